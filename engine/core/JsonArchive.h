#pragma once

// Every JSON file of the engine is read and written through cereal's JSON archives over RapidJSON,
// and every file that uses them includes this header rather than cereal's own, so that all of them
// parse the same way: iteratively (a deeply nested file cannot exhaust the stack), at full
// precision, accepting NaN and infinities as the writer produces them.

#define RAPIDJSON_PARSE_DEFAULT_FLAGS \
    (kParseFullPrecisionFlag | kParseNanAndInfFlag | kParseIterativeFlag)

#include <cereal/archives/json.hpp>
