/*
 * Maps level numbers to world files in one switch.
 */
#include "game/gameplay/LevelWorlds.h"

std::string LevelWorldPath(int level) {
    switch (level) {
        case 1:
            return "assets/Worlds/MurkvaleLevelOne.world";
        case 2:
            return "assets/Worlds/MurkvaleLevelTwo.world";
        case 3:
            return "assets/Worlds/MurkvaleLevelThree.world";
        default:
            return "assets/Worlds/MainMenu.world";
    }
}

std::string NextWorldAfterLevel(int level) {
    // Only level 3 leads to the win world, 1 and 2 lead to the next level, and any other number
    // gets an empty string.
    if (level == LastLevel) return "assets/Worlds/Win.world";
    if (level >= 1 && level < LastLevel) return LevelWorldPath(level + 1);
    return "";
}
