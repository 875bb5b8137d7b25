/*
 * Supplies the fixed asset root, relative to the working directory.
 */
#include "engine/core/AssetsPath.h"

std::string GetAssetsPath() {
    return "assets";
}
