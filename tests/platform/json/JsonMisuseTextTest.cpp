#include <gtest/gtest.h>

#include <string>

#include "platform/json/JsonMisuseText.h"

namespace {

// A failed check of a value's kind reads as what the file should have held there; any other text
// is passed on as it is.
TEST(JsonMisuseTextTest, AFailedKindCheckIsToldAsWhatTheFileShouldHold) {
    const std::string check = "rapidjson internal assertion failure: ";
    struct Case {
        std::string thrown;
        std::string told;
    };
    const Case cases[] = {
        {check + "IsNumber()", "expected a number here, the file holds another kind of value"},
        {check + "IsString()", "expected a string here, the file holds another kind of value"},
        {check + "IsObject()", "expected an object here, the file holds another kind of value"},
        {check + "IsUint64()",
         "expected a whole number here, the file holds another kind of value"},
        {check + "index < size",
         "the file does not have the form expected here (index < size does not hold)"},
        {"the number 1e+39 does not fit a float", "the number 1e+39 does not fit a float"},
    };
    for (const Case& entry : cases) EXPECT_EQ(ReadableJsonError(entry.thrown), entry.told);
}

}  // namespace
