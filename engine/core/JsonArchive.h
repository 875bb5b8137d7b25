#pragma once

// Every JSON file of the engine is read and written through cereal's JSON archives over RapidJSON,
// and every file that uses them includes this header rather than cereal's own, so that all of them
// parse the same way: iteratively (a deeply nested file cannot exhaust the stack), at full
// precision, accepting NaN and infinities as the writer produces them.

#define RAPIDJSON_PARSE_DEFAULT_FLAGS \
    (kParseFullPrecisionFlag | kParseNanAndInfFlag | kParseIterativeFlag)

#include <cereal/archives/json.hpp>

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
