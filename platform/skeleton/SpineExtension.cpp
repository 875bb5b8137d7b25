/*
 * Reads whole files from disk for the default extension, and keeps the single application-supplied
 * extension for as long as the process runs.
 */
#include "platform/skeleton/SpineExtension.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace spine {

bool DefaultSpineExtension::readFile(const std::string& path, std::string& out) {
    // Binary mode leaves line endings untranslated, so out holds the file's exact bytes.
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) return false;
    out = text.str();
    return true;
}

SpineExtension& extension() {
    // The application's factory is called on the first call only, and the unique_ptr deletes its
    // result when the process exits.
    static std::unique_ptr<SpineExtension> instance(getDefaultExtension());
    return *instance;
}

}  // namespace spine
