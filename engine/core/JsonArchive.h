#pragma once

// Every JSON file of the engine is read and written through cereal's JSON archives over RapidJSON,
// and every file that uses them includes this header rather than cereal's own, so that all of them
// parse the same way as every other reader of outside data: through ParseJson (iterative, depth-
// capped, numbers exact, NaN and infinities accepted as the writer produces them).

// clang-format off
// First: it configures RapidJSON for every RapidJSON header that follows.
#include "platform/json/JsonParser.h"
#include <rapidjson/istreamwrapper.h>
// clang-format on

namespace rapidjson {

// cereal's input archive parses its stream with RapidJSON's own number code, which misreads some
// valid numbers; this specialisation of the one parse it calls hands the stream to ParseJson. It
// throws cereal::Exception naming the fault when the text is refused. It must be seen before
// cereal's archive is, which this header ensures.
template <>
template <>
GenericDocument<UTF8<>>& GenericDocument<UTF8<>>::ParseStream<IStreamWrapper>(
    IStreamWrapper& stream);

}  // namespace rapidjson

#include <cereal/archives/json.hpp>

namespace cereal {

// cereal reads a float by casting the double the file holds, which is undefined beyond a float's
// range. This overload is chosen over cereal's own for every float an archive reads (vertex
// members, a world's version, reflected float properties): it refuses such a number by throwing
// NumberOutOfRange.
void CEREAL_LOAD_FUNCTION_NAME(JSONInputArchive& archive, float& value);
// cereal reads an int as RapidJSON's int, whose check throws its own internal text for a number
// beyond an int's range or with a fraction. This overload, chosen for every int an archive reads
// (a texture's filter and wrapping, reflected int properties), refuses such a number by throwing
// NumberOutOfRange.
void CEREAL_LOAD_FUNCTION_NAME(JSONInputArchive& archive, int& value);

}  // namespace cereal

// The error that refuses a number read from a file that its field's type (typeName, as in "a
// float") cannot hold.
cereal::Exception NumberOutOfRange(double number, const char* typeName);

// Writes each element of list with save inside a member array keyed name (by the next unnamed key
// when name is null).
template <class List, class SaveElement>
void SaveArray(cereal::JSONOutputArchive& archive, const char* name, const List& list,
               SaveElement save) {
    archive.setNextName(name);
    archive.startNode();
    archive.makeArray();
    for (const auto& element : list) save(element);
    archive.finishNode();
}

// Reads the member keyed name (the next member when name is null) as an array, calling
// loadElement once per element. The number of elements is the array's own, never a count the file
// claims.
template <class LoadElement>
void LoadArray(cereal::JSONInputArchive& archive, const char* name, LoadElement loadElement) {
    archive.setNextName(name);
    archive.startNode();
    cereal::size_type size = 0;
    archive.loadSize(size);
    for (cereal::size_type index = 0; index < size; ++index) loadElement();
    archive.finishNode();
}

// Passes over the next value (the next member when name is null), whatever its kind. cereal offers
// no way to ask a value's kind, so each kind is tried in turn: a failed try throws before it moves.
inline void SkipValue(cereal::JSONInputArchive& archive) {
    const auto tried = [](auto step) {
        try {
            step();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    if (tried([&] {
            archive.startNode();
            archive.finishNode();
        })) {
        return;
    }
    std::string text;
    double number = 0.0;
    bool flag = false;
    std::nullptr_t null;
    if (tried([&] { archive.loadValue(text); }) || tried([&] { archive.loadValue(number); }) ||
        tried([&] { archive.loadValue(flag); })) {
        return;
    }
    archive.loadValue(null);
}
