#pragma once

// Included before any RapidJSON header (through JsonParser.h), so every file of the program
// compiles RapidJSON the same way. Its internal checks (a value read as a kind it is not) throw in
// every build instead of asserting in one and running on into undefined behaviour in the other.
// cereal's JSON archive expects exactly that and keeps these definitions; its callers catch
// cereal::Exception, which the thrown error therefore is.

#include <cereal/details/helpers.hpp>

struct JsonMisuse : cereal::Exception {
    using cereal::Exception::Exception;
};

#define RAPIDJSON_ASSERT_THROWS
#define RAPIDJSON_ASSERT(x)                                            \
    if (!(x)) {                                                        \
        throw JsonMisuse("rapidjson internal assertion failure: " #x); \
    }
#define RAPIDJSON_PARSE_DEFAULT_FLAGS (kParseIterativeFlag | kParseNanAndInfFlag)
#define RAPIDJSON_WRITE_DEFAULT_FLAGS kWriteNanAndInfFlag
