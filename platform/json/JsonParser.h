#pragma once

// Parses JSON from outside the program (skeletons, banks, worlds, archetypes, key layouts) into a
// RapidJSON document, the same way for every reader:
// - iteratively, and refusing values nested deeper than kMaxJsonDepth, so neither the parse nor
//   the recursive destruction of the document can exhaust the stack;
// - with every number read exactly as its text says (correctly rounded, whatever the build), where
//   RapidJSON's own number paths are inexact or, at full precision, wrong for some valid forms;
// - accepting NaN, Infinity and -Infinity as the engine's writer produces them.
// Numbers that overflow a double ("1e400") are refused; those that underflow read as the nearest
// double (0 or a subnormal).

// clang-format off
// First: it configures RapidJSON for every RapidJSON header that follows.
#include "platform/json/RapidJsonConfig.h"
#include <rapidjson/document.h>
// clang-format on

#include <cstddef>
#include <string>

constexpr unsigned kMaxJsonDepth = 64;

// Fills document from text. False with error naming the offset and the fault when the text is not
// JSON, nests too deep or holds an unreadable number; the document is then null.
bool ParseJson(const char* text, std::size_t size, rapidjson::Document& document,
               std::string& error);

inline bool ParseJson(const std::string& text, rapidjson::Document& document, std::string& error) {
    return ParseJson(text.data(), text.size(), document, error);
}
