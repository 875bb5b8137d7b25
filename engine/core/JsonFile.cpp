#include "engine/core/JsonFile.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <system_error>

#include "engine/core/Log.h"

namespace JsonFileDetail {

namespace {

void LogFailure(const std::string& path, const char* what) {
    Log(3, "%s", "Cereal Error: Failed to read file!!!");
    Log(3, "Error Message: %s", (path + ": " + what).c_str());
}

// Runs step and turns whatever it throws into the logged failure.
template <class Step>
bool Guarded(const std::string& path, Step&& step) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        LogFailure(path, error.what());
    } catch (...) {
        LogFailure(path, "unknown error");
    }
    return false;
}

}  // namespace

LoadResult ReadJsonFile(const std::string& path, void (*read)(cereal::JSONInputArchive&, void*),
                        void* target) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream.is_open()) {
        Log(3, "%s", "Cereal Error: Unable to open <T> file");
        return LoadResult::CannotOpen;
    }

    // Building the archive parses the file; it fails when the top level is neither an object nor
    // an array, which leaves the target untouched.
    std::unique_ptr<cereal::JSONInputArchive> archive;
    if (!Guarded(path, [&] { archive = std::make_unique<cereal::JSONInputArchive>(stream); })) {
        return LoadResult::NotJson;
    }
    if (!Guarded(path, [&] { read(*archive, target); })) return LoadResult::ReadFailed;
    return LoadResult::Loaded;
}

bool WriteJsonFile(const std::string& path, void (*write)(cereal::JSONOutputArchive&, const void*),
                   const void* source) {
    const std::string temporaryPath = path + ".tmp";
    std::ofstream file(temporaryPath, std::ios::binary | std::ios::trunc);
    if (!file.is_open()) {
        Log(3, "%s", "Cereal Error: Unable to save <T> file");
        return false;
    }
    Log(0, "%s", "Cereal Info: Saving <T> file");

    bool written = false;
    {
        // The archive closes the root object when it is destroyed.
        cereal::JSONOutputArchive archive(file);
        written = Guarded(path, [&] { write(archive, source); });
    }
    file.close();
    if (written && file.fail()) {
        LogFailure(path, "the file could not be written completely");
        written = false;
    }
    if (written && std::rename(temporaryPath.c_str(), path.c_str()) != 0) {
        LogFailure(path, std::generic_category().message(errno).c_str());
        written = false;
    }
    if (!written) std::remove(temporaryPath.c_str());
    return written;
}

}  // namespace JsonFileDetail
