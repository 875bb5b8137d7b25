#pragma once

// Tells the failure of a RapidJSON check on a value's kind (RapidJsonConfig.h turns each failed
// check into a thrown "rapidjson internal assertion failure: <check>") in the words of whoever
// wrote the file: "expected a number here, ...". Any other text comes back unchanged.

#include <string>

std::string ReadableJsonError(const std::string& what);
