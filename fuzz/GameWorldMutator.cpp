#include "fuzz/GameWorldMutator.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/json/JsonParser.h"
// clang-format off
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
// clang-format on

// libFuzzer's byte mutation; absent where the mutation loop stands in for libFuzzer.
extern "C" __attribute__((weak)) std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size,
                                                              std::size_t maxSize);

namespace {

using rapidjson::Value;

// The values of a document a mutation can reach.
struct Reachable {
    std::vector<Value*> numbers;
    std::vector<Value*> strings;
    // Arrays of component objects ("Data") and the "Entities" array.
    std::vector<Value*> componentLists;
    Value* entities = nullptr;
};

void Collect(Value& value, Reachable& reachable) {
    if (value.IsNumber()) reachable.numbers.push_back(&value);
    if (value.IsString()) reachable.strings.push_back(&value);
    if (value.IsArray()) {
        for (Value& element : value.GetArray()) Collect(element, reachable);
    }
    if (!value.IsObject()) return;
    for (auto& member : value.GetObject()) {
        const std::string key = member.name.GetString();
        if (member.value.IsArray() && key == "Data")
            reachable.componentLists.push_back(&member.value);
        if (member.value.IsArray() && key == "Entities") reachable.entities = &member.value;
        Collect(member.value, reachable);
    }
}

std::size_t ByteMutation(std::uint8_t* data, std::size_t size, std::size_t maxSize) {
    return LLVMFuzzerMutate ? LLVMFuzzerMutate(data, size, maxSize) : size;
}

}  // namespace

std::size_t GameWorldMutator::Mutate(std::uint8_t* data, std::size_t size, std::size_t maxSize) {
    rapidjson::Document document;
    std::string error;
    if (!ParseJson(reinterpret_cast<const char*>(data), size, document, error)) {
        return ByteMutation(data, size, maxSize);
    }
    const auto below = [this](std::size_t bound) {
        return bound == 0 ? 0 : static_cast<std::size_t>(random() % bound);
    };
    auto& allocator = document.GetAllocator();
    const std::size_t steps = 1 + below(3);
    for (std::size_t step = 0; step < steps; ++step) {
        Reachable reachable;
        Collect(document, reachable);
        switch (below(5)) {
            case 0: {
                if (reachable.numbers.empty()) break;
                static const double extremes[] = {0.0,
                                                  -1.0,
                                                  0.5,
                                                  2147483647.0,
                                                  -2147483648.0,
                                                  4294967296.0,
                                                  3e9,
                                                  1e10,
                                                  -3e9,
                                                  3.4e38,
                                                  -3.4e38,
                                                  1e39,
                                                  1e-45,
                                                  std::numeric_limits<double>::quiet_NaN(),
                                                  std::numeric_limits<double>::infinity(),
                                                  -std::numeric_limits<double>::infinity()};
                Value& number = *reachable.numbers[below(reachable.numbers.size())];
                const double extreme = extremes[below(std::size(extremes))];
                if (std::isfinite(extreme) && extreme == std::trunc(extreme) &&
                    std::fabs(extreme) < 9e15) {
                    number.SetInt64(static_cast<std::int64_t>(extreme));
                } else {
                    number.SetDouble(extreme);
                }
                break;
            }
            case 1: {
                if (reachable.componentLists.empty()) break;
                Value& list = *reachable.componentLists[below(reachable.componentLists.size())];
                if (list.Empty()) break;
                list.Erase(list.Begin() + below(list.Size()));
                break;
            }
            case 2: {
                if (reachable.componentLists.empty()) break;
                Value& list = *reachable.componentLists[below(reachable.componentLists.size())];
                if (list.Empty()) break;
                Value copy(list[static_cast<rapidjson::SizeType>(below(list.Size()))], allocator);
                list.PushBack(copy, allocator);
                break;
            }
            case 3: {
                if (reachable.entities == nullptr || reachable.entities->Empty()) break;
                Value& entities = *reachable.entities;
                const auto picked = static_cast<rapidjson::SizeType>(below(entities.Size()));
                for (std::size_t copies = 1 + below(8); copies > 0; --copies) {
                    Value copy(entities[picked], allocator);
                    entities.PushBack(copy, allocator);
                }
                break;
            }
            default: {
                if (reachable.strings.empty()) break;
                Value& name = *reachable.strings[below(reachable.strings.size())];
                const std::string nothing =
                    below(4) == 0 ? "" : "NoSuch" + std::string(name.GetString());
                name.SetString(nothing.c_str(), static_cast<rapidjson::SizeType>(nothing.size()),
                               allocator);
                break;
            }
        }
    }
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>,
                      rapidjson::CrtAllocator, rapidjson::kWriteNanAndInfFlag>
        writer(text);
    document.Accept(writer);
    if (text.GetSize() > maxSize) return ByteMutation(data, size, maxSize);
    std::memcpy(data, text.GetString(), text.GetSize());
    return text.GetSize();
}
