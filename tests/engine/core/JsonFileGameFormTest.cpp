#include <gtest/gtest.h>

#include "support/NumberForms.h"
#include "support/TemporaryFolder.h"

namespace {

// The game form reads numbers by the same code as the editor form.
TEST(JsonFileGameFormTest, NumbersReadExactlyAsWritten) {
    TemporaryFolder folder;
    ExpectNumbersReadAsWritten(folder.File("numbers.json"));
}

}  // namespace
