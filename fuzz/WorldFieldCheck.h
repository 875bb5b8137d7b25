#pragma once

#include <string>

class World;

// Whether a world file reaches the game fuzz target whole: a value a build cannot read is passed
// over in silence (the load goes on with the default), so a target built otherwise than the game
// would run worlds the game never sees. The file is loaded into the world as the game loads it,
// the behaviours' start-up held (its work derives run-time values of its own), written out again
// to scratchPath and compared with the file value by value, in file order. Returns where the first
// value lost or changed sits ("Entities[3].Data[2].Bullet Archetype Name.std::string"), or empty
// when every value came through.
std::string FirstValueLostOnLoad(World& world, const std::string& path,
                                 const std::string& scratchPath);
