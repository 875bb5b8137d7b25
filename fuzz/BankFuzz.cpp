// Bank JSON, as the studio reads a bank's text.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/audio/BankFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    AudioStudio::BankContent content;
    std::string error;
    AudioStudio::BankFile::Parse(std::string(reinterpret_cast<const char*>(data), size), content,
                                 error);
    return 0;
}
