#pragma once

// Awkward but valid JSON number forms and the doubles they name, read through the engine's JSON
// file routines: a check shared by the tests of both build forms.

#include <gtest/gtest.h>

#include <cereal/types/vector.hpp>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/JsonFile.h"
#include "support/TextFiles.h"

inline void ExpectNumbersReadAsWritten(const std::string& path) {
    const struct {
        const char* text;
        double value;
    } forms[] = {
        {"0e39", 0.0},
        {"-0", -0.0},
        {"1e-400", 0.0},
        {"184467440737095516156e-16", 18446.7440737095516156},
        {"12345678901234567890e10", 1.234567890123456789e29},
        {"0.30000000000000004", 0.30000000000000004},
        {"2.2250738585072014e-308", 2.2250738585072014e-308},
    };
    std::string list;
    for (const auto& form : forms) list += (list.empty() ? "" : ", ") + std::string(form.text);
    WriteText(path, "{\"value0\": [" + list + "]}");

    std::vector<double> read;
    ASSERT_EQ(LoadFromFile(path, read), LoadResult::Loaded);
    ASSERT_EQ(read.size(), std::size(forms));
    for (std::size_t index = 0; index < read.size(); ++index) {
        EXPECT_EQ(read[index], forms[index].value) << forms[index].text;
        EXPECT_EQ(std::signbit(read[index]), std::signbit(forms[index].value)) << forms[index].text;
    }
}
