/*
 * Loads the sounds behind a bank's event descriptions and hands out its string table one entry at
 * a time, copied into the caller's buffer.
 */
#include "platform/audio/Bank.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/EventDescription.h"
#include "platform/audio/System.h"

namespace AudioStudio {

Bank::Bank(System& owner, std::string bankPath) : system(owner), path(std::move(bankPath)) {}

// Every description is asked to load even after one fails; the result only records that at least
// one did.
Result Bank::LoadSampleData() {
    Result result = Result::Ok;
    for (const auto& description : descriptions) {
        if (!description->LoadSampleData()) result = Result::ErrFormat;
    }
    return result;
}

Result Bank::GetStringCount(int* count) const {
    if (count == nullptr) return Result::ErrInvalidParam;
    *count = static_cast<int>(strings.size());
    return Result::Ok;
}

Result Bank::GetStringInfo(int index, Guid* id, char* pathOut, int size, int* retrieved) const {
    if (index < 0 || index >= static_cast<int>(strings.size())) return Result::ErrInvalidParam;
    const auto& [guid, text] = strings[static_cast<std::size_t>(index)];
    if (id != nullptr) *id = guid;
    // With size 5 and the path "event:/SFX/Hit", four characters and the NUL are written and
    // *retrieved is 5; a null buffer or a size of 0 writes nothing and reports 0, though the id is
    // still given.
    if (pathOut != nullptr && size > 0) {
        const std::size_t copied = std::min(text.size(), static_cast<std::size_t>(size - 1));
        std::memcpy(pathOut, text.data(), copied);
        pathOut[copied] = '\0';
        if (retrieved != nullptr) *retrieved = static_cast<int>(copied + 1);
    } else if (retrieved != nullptr) {
        *retrieved = 0;
    }
    return Result::Ok;
}

}  // namespace AudioStudio
