#include "engine/core/JsonFile.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "platform/json/JsonMisuseText.h"

namespace {

// The text the archive being built on this thread parses in place of its stream: pulling a whole
// file through the stream costs a checked call per character, most of a large world's load.
thread_local const std::string* textInMemory = nullptr;

// Offers text to the archive built while it lives.
class TextInMemoryScope {
public:
    explicit TextInMemoryScope(const std::string& text) { textInMemory = &text; }
    ~TextInMemoryScope() { textInMemory = nullptr; }
    TextInMemoryScope(const TextInMemoryScope&) = delete;
    TextInMemoryScope& operator=(const TextInMemoryScope&) = delete;
};

}  // namespace

namespace rapidjson {

template <>
template <>
GenericDocument<UTF8<>>& GenericDocument<UTF8<>>::ParseStream<IStreamWrapper>(
    IStreamWrapper& stream) {
    std::string streamed;
    const std::string* text = std::exchange(textInMemory, nullptr);
    if (text == nullptr) {
        while (stream.Peek() != '\0') streamed.push_back(stream.Take());
        text = &streamed;
    }
    std::string error;
    if (!ParseJson(*text, *this, error)) throw cereal::Exception(error);
    return *this;
}

}  // namespace rapidjson

namespace JsonFileDetail {

namespace {

void LogFailure(const std::string& path, const char* what) {
    Log(3, "%s", "Cereal Error: Failed to read file!!!");
    Log(3, "Error Message: %s", (path + ": " + what).c_str());
}

// Runs step and turns whatever it throws into the logged failure, whose text goes to reason when
// given.
template <class Step>
bool Guarded(const std::string& path, Step&& step, std::string* reason = nullptr) {
    std::string what;
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        what = ReadableJsonError(error.what());
    } catch (...) {
        what = "unknown error";
    }
    LogFailure(path, what.c_str());
    if (reason) *reason = std::move(what);
    return false;
}

// One read of the file's size. What is not a regular file (a folder) reads as empty text, which
// no payload accepts. The text ends at the first NUL, where a stream reader stops too.
std::string ReadWholeFile(std::ifstream& file, const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return {};
    std::string text(static_cast<std::size_t>(size), '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

}  // namespace

LoadResult ReadJsonFile(const std::string& path, void (*read)(cereal::JSONInputArchive&, void*),
                        void* target, std::string* reason) {
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        Log(3, "%s", "Cereal Error: Unable to open <T> file");
        if (reason) *reason = "the file cannot be opened";
        return LoadResult::CannotOpen;
    }

    // Building the archive parses the text; it fails when the top level is neither an object nor
    // an array, which leaves the target untouched. The archive keeps the stream it was given but
    // never reads it: it parses the text.
    std::istringstream unread;
    std::unique_ptr<cereal::JSONInputArchive> archive;
    if (!Guarded(
            path,
            [&] {
                const std::string text = ReadWholeFile(file, path);
                TextInMemoryScope inMemory(text);
                archive = std::make_unique<cereal::JSONInputArchive>(unread);
            },
            reason)) {
        return LoadResult::NotJson;
    }
    if (!Guarded(
            path, [&] { read(*archive, target); }, reason))
        return LoadResult::ReadFailed;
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
