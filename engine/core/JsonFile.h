#pragma once

// The file routines for JSON files (worlds, archetypes, key bindings). A file's root object holds
// the payload under "value0"; reading takes the root's first member whatever its key.
//
// The payload is read and written by T's own code: a member Load/Save taking the archive when T has
// one (World), otherwise cereal's load/save of T (Archetype, plain arrays).
//
// Neither routine throws. Reading a file that cannot be opened logs "Cereal Error: Unable to open
// <T> file"; a file that is not JSON, or whose content does not fit the payload, logs "Cereal
// Error: Failed to read file!!!" and "Error Message: %s". What was read before a read error stays
// in the target. Writing goes to a temporary file beside the target, renamed over it only once
// complete, so a failed save leaves the old file as it was.

#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/JsonArchive.h"

enum class LoadResult {
    Loaded,
    // The file could not be opened; the target is untouched.
    CannotOpen,
    // The file is not JSON, or its top level is neither an object nor an array; the target is
    // untouched.
    NotJson,
    // The content did not fit the payload; the target holds what was read before the error.
    ReadFailed,
};

namespace JsonFileDetail {

template <class T, class = void>
struct HasLoadMember : std::false_type {};
template <class T>
struct HasLoadMember<
    T, std::void_t<decltype(std::declval<T&>().Load(std::declval<cereal::JSONInputArchive&>()))>>
    : std::true_type {};

template <class T, class = void>
struct HasSaveMember : std::false_type {};
template <class T>
struct HasSaveMember<T, std::void_t<decltype(std::declval<const T&>().Save(
                            std::declval<cereal::JSONOutputArchive&>()))>> : std::true_type {};

// Runs read on an archive over the file; logs and classifies what goes wrong, and puts the reason
// of a failure in reason when given.
LoadResult ReadJsonFile(const std::string& path, void (*read)(cereal::JSONInputArchive&, void*),
                        void* target, std::string* reason);
// Runs write on an archive over a temporary file and renames it over path once complete.
bool WriteJsonFile(const std::string& path, void (*write)(cereal::JSONOutputArchive&, const void*),
                   const void* source);

template <class T>
void ReadPayload(cereal::JSONInputArchive& archive, void* target) {
    T& value = *static_cast<T*>(target);
    if constexpr (HasLoadMember<T>::value) {
        archive.startNode();
        value.Load(archive);
        archive.finishNode();
    } else {
        archive(value);
    }
}

template <class T>
void WritePayload(cereal::JSONOutputArchive& archive, const void* source) {
    const T& value = *static_cast<const T*>(source);
    if constexpr (HasSaveMember<T>::value) {
        archive.startNode();
        value.Save(archive);
        archive.finishNode();
    } else {
        archive(value);
    }
}

}  // namespace JsonFileDetail

// reason, when given, receives what went wrong on a failure.
template <class T>
LoadResult LoadFromFile(const std::string& path, T& target, std::string* reason = nullptr) {
    return JsonFileDetail::ReadJsonFile(path, &JsonFileDetail::ReadPayload<T>, &target, reason);
}

// True when the file was written completely and now holds source.
template <class T>
bool SaveToFile(const std::string& path, const T& source) {
    return JsonFileDetail::WriteJsonFile(path, &JsonFileDetail::WritePayload<T>, &source);
}
