#pragma once

#include <string>

// The asset root, relative to the working directory: always "assets".
std::string GetAssetsPath();
