#pragma once

#include <string>

// The chain of worlds the game is played through: the three levels, then the win world.

inline constexpr int LastLevel = 3;

// The world file of level 1, 2 or 3; the main menu's for any other number.
std::string LevelWorldPath(int level);
// The world a level-change door of that level leads to: the next level, the win world after
// level 3, nothing (empty) for any other number.
std::string NextWorldAfterLevel(int level);
