/*
 * Mutates a world-file input as a JSON document, so libFuzzer inputs stay parseable worlds. Mutate
 * parses the bytes and applies one to three random steps: an extreme number, a dropped or doubled
 * component, copied entities, a particle flood, a shared-sound bank, or a broken string. It then
 * writes the document back with NaN and the infinities allowed. Each step collects the reachable
 * values again, because earlier steps may have added or moved them. Input that does not parse, is
 * not an object, or grows past maxSize falls back to libFuzzer's byte mutation. Every choice is
 * drawn through Below.
 */
#include "fuzz/GameWorldMutator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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
    // The last "Entities" array met in the walk; a nested one visited later overwrites an outer
    // one.
    Value* entities = nullptr;
    Value* systems = nullptr;
};

// Walks the whole tree depth-first and records pointers into the document. A PushBack may move
// array elements, so the pointers hold only until the next change, which is why Mutate collects
// again at each step.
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
        if (member.value.IsArray() && key == "Systems") reachable.systems = &member.value;
        Collect(member.value, reachable);
    }
}

std::size_t ByteMutation(std::uint8_t* data, std::size_t size, std::size_t maxSize) {
    // Without libFuzzer's mutator the input comes back unchanged, at its old size.
    return LLVMFuzzerMutate ? LLVMFuzzerMutate(data, size, maxSize) : size;
}

// A number as the world files write it, NaN and the infinities included.
std::string NumberText(double number) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    char text[32];
    // Seventeen significant digits are enough to read back the same double, e.g. 5.0 prints as "5"
    // and 0.5 as "0.5".
    std::snprintf(text, sizeof text, "%.17g", number);
    return text;
}

Value Parsed(const std::string& text, rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Document parsed;
    std::string error;
    ParseJson(text, parsed, error);
    // Deep-copies the parsed value into the target document's allocator, because parsed is freed
    // on return.
    return Value(parsed, allocator);
}

// The extremes a number of a mutated world may take.
const double kExtremes[] = {0.0,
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

// The shipped emitters that loop: a world of thousands of them floods by numbers alone.
const char* const kLoopingEmitterArchetypes[] = {"CaptainKnockbackTrail", "EnemyKnockbackTrail",
                                                 "PlayerWalkParticles"};

// Emitter settings a designer could type, each beside the flood value it starts from.
struct EmitterSetting {
    const char* name;
    const char* type;
    double flood;
};
const EmitterSetting kEmitterSettings[] = {
    {"Range X", "double", 5.0},       {"Range Y", "double", 5.0},
    {"Size X", "double", 1.0},        {"Size Y", "double", 1.0},
    {"Growth Rate X", "double", 0.0}, {"Growth Rate Y", "double", 0.0},
    {"Emission Rate", "double", 0.0}, {"Lifetime Min", "double", 60.0},
    {"Lifetime Max", "double", 1e9},  {"emission Count", "float", 500.0},
};

}  // namespace

std::size_t GameWorldMutator::Below(std::size_t bound) {
    // A bound of zero gives 0 rather than dividing by zero; otherwise the draw is in [0, bound).
    return bound == 0 ? 0 : static_cast<std::size_t>(random() % bound);
}

double GameWorldMutator::Extreme() {
    return kExtremes[Below(std::size(kExtremes))];
}

// A looping emitter drawn with the particle shader: each setting a flood value or an extreme.
std::string GameWorldMutator::FloodEmitterText() {
    // Each number flips its own coin: half the time its flood value, otherwise any of the
    // extremes.
    const auto number = [&](double flood) { return NumberText(Below(2) == 0 ? flood : Extreme()); };
    // x gets the negated flood and y the flood, each with its own coin flip.
    const auto vector = [&](const char* name, double flood) {
        return std::string("\"") + name +
               "\":{\"type\":\"vec2\",\"x\":{\"type\":\"float\",\"float\":" + number(-flood) +
               "},\"y\":{\"type\":\"float\",\"float\":" + number(flood) + "}}";
    };
    const auto colour = [&](const char* name) {
        std::string text = std::string("\"") + name + "\":{\"type\":\"Color\"";
        for (const char* channel : {"r", "g", "b", "a"}) {
            text += std::string(",\"") + channel +
                    "\":{\"type\":\"float\",\"float\":" + number(1.0) + "}";
        }
        return text + "}";
    };
    std::string settings;
    // Each setting becomes a typed member with a trailing comma for the vectors that follow.
    // "Range X" with flood 5 gives "Range X":{"type":"double","double":5},.
    for (const EmitterSetting& setting : kEmitterSettings) {
        settings += std::string("\"") + setting.name + "\":{\"type\":\"" + setting.type + "\",\"" +
                    setting.type + "\":" + number(setting.flood) + "},";
    }
    // Position x and y may take extremes, while z is fixed at 0.0.
    return R"({"Is Archetype?":false,"Entity Name":"Flood","Data":[)"
           R"({"type":"Position","value":{"type":"vec3","x":{"type":"float","float":)" +
           number(0.0) + R"(},"y":{"type":"float","float":)" + number(0.0) +
           R"(},"z":{"type":"float","float":0.0}}},{"type":"ParticleSystemComponent",)" + settings +
           vector("Initial Velocity Min", 1.0) + "," + vector("Initial Velocity Max", 1.0) + "," +
           vector("Acceleration", 1.0) + "," + colour("Start Color") + "," + colour("End Color") +
           R"(,"Renderer":{"type":"Renderer","Mesh":{"type":"vector<Graphics::Mesh>","value0":[)"
           R"({"type":"Graphics::Mesh","Graphics::Mesh":{"value0":"unit_square"}}]},)"
           R"("Material":{"type":"Graphics::Material","Graphics::Material":{"Render Type":1,)"
           R"("shaderName":"unlit_particles","texture0":{"type":"Texture","Texture":)"
           R"({"value0":"WhiteTexture"}}}}},"Is Looping":{"type":"bool","bool":true}}]})";
}

// Emitters by the hundred or thousand: shipped looping ones by archetype, or one set to flood
// values and extremes, repeated as often as the size allows. The world gets the systems that move
// and draw them.
void GameWorldMutator::AddParticleFlood(rapidjson::Document& document, std::size_t room) {
    Reachable reachable;
    Collect(document, reachable);
    // A document lacking either array is left as it was.
    if (reachable.entities == nullptr || reachable.systems == nullptr) return;
    auto& allocator = document.GetAllocator();
    // Each system is appended only when no string of that name is listed, so repeated floods do
    // not list it twice.
    for (const char* system : {"ParticleSystem", "RenderSystem"}) {
        const auto& systems = reachable.systems->GetArray();
        if (std::none_of(systems.begin(), systems.end(), [&](const Value& name) {
                return name.IsString() && std::string(name.GetString()) == system;
            })) {
            reachable.systems->PushBack(Value(system, allocator), allocator);
        }
    }
    static const std::size_t counts[] = {1, 20, 100, 1000, 3000, 10000};
    const std::string record =
        Below(2) == 0 ? FloodEmitterText()
                      : std::string(R"({"Is Archetype?":true,"Entity Name":")") +
                            kLoopingEmitterArchetypes[Below(std::size(kLoopingEmitterArchetypes))] +
                            R"(","Data":[]})";
    // room is the spare bytes below maxSize. With 60000 spare bytes and a 600-byte record, fitting
    // is 100, so a drawn count of 3000 becomes 100. A record larger than the room gives no copies.
    const std::size_t fitting = room / record.size();
    const std::size_t copies = std::min(counts[Below(std::size(counts))], fitting);
    // Parsed once, then deep-copied for each PushBack, because PushBack takes the value it is
    // given.
    const Value emitter = Parsed(record, allocator);
    for (std::size_t copy = 0; copy < copies; ++copy) {
        reachable.entities->PushBack(Value(emitter, allocator), allocator);
    }
}

// A bank beside the world (the member "Bank") whose events all name one sound: the long track the
// game target provides, a short one, or one that does not exist; some loop.
void GameWorldMutator::AddSharedSoundBank(rapidjson::Document& document) {
    static const char* const sounds[] = {"long.flac", "short.wav", "NoSuch.wav"};
    const std::string sound = sounds[Below(std::size(sounds))];
    std::string events;
    // One to sixteen events, counted down, so the ids run from the count to 1.
    for (std::size_t event = 1 + Below(16); event > 0; --event) {
        char id[64];
        // The event number fills the last twelve hex digits: event 10 gives
        // {00000000-0000-0000-0000-00000000000a}. This keeps the ids within one bank distinct.
        std::snprintf(id, sizeof id, "{00000000-0000-0000-0000-%012zx}", event);
        if (!events.empty()) events += ",";
        events += std::string(R"({"id":")") + id + R"(","sound":")" + sound + R"(","loop":)" +
                  (Below(2) == 0 ? "true" : "false") + "}";
    }
    auto& allocator = document.GetAllocator();
    Value bank = Parsed(R"({"events":[)" + events + "]}", allocator);
    // An earlier bank is removed first, so the document ends with a single "Bank" member.
    if (document.HasMember("Bank")) document.RemoveMember("Bank");
    document.AddMember("Bank", bank, allocator);
}

std::size_t GameWorldMutator::Mutate(std::uint8_t* data, std::size_t size, std::size_t maxSize) {
    rapidjson::Document document;
    std::string error;
    if (!ParseJson(reinterpret_cast<const char*>(data), size, document, error)) {
        return ByteMutation(data, size, maxSize);
    }
    const auto below = [this](std::size_t bound) { return Below(bound); };
    // A parseable input that is not an object has no world members to reach, so it is mutated as
    // bytes.
    if (!document.IsObject()) return ByteMutation(data, size, maxSize);
    auto& allocator = document.GetAllocator();
    // One to three steps per call.
    const std::size_t steps = 1 + below(3);
    for (std::size_t step = 0; step < steps; ++step) {
        Reachable reachable;
        Collect(document, reachable);
        // Cases 0 to 5 each come up one time in seven; the default case, string breaking, takes
        // the draw of 6.
        switch (below(7)) {
            case 0: {
                if (reachable.numbers.empty()) break;
                Value& number = *reachable.numbers[below(reachable.numbers.size())];
                const double extreme = Extreme();
                // Whole extremes below 9e15 in size are stored as integers: 2147483647 and 1e10
                // are written without a fraction. 0.5, 1e-45, 3.4e38, 1e39, NaN and the infinities
                // stay doubles.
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
                // Drops one random component from one entity's or archetype's Data list.
                list.Erase(list.Begin() + below(list.Size()));
                break;
            }
            case 2: {
                if (reachable.componentLists.empty()) break;
                Value& list = *reachable.componentLists[below(reachable.componentLists.size())];
                if (list.Empty()) break;
                // Copies a random component and appends the copy, so the list holds that component
                // twice.
                Value copy(list[static_cast<rapidjson::SizeType>(below(list.Size()))], allocator);
                list.PushBack(copy, allocator);
                break;
            }
            case 3: {
                if (reachable.entities == nullptr || reachable.entities->Empty()) break;
                Value& entities = *reachable.entities;
                // The index is fixed before appending, so every copy is of the same original
                // entity; there are one to eight copies.
                const auto picked = static_cast<rapidjson::SizeType>(below(entities.Size()));
                for (std::size_t copies = 1 + below(8); copies > 0; --copies) {
                    Value copy(entities[picked], allocator);
                    entities.PushBack(copy, allocator);
                }
                break;
            }
            case 4:
                // Zero room when the input is already at or over maxSize, so the flood adds no
                // entities then.
                AddParticleFlood(document, maxSize > size ? maxSize - size : 0);
                break;
            case 5:
                AddSharedSoundBank(document);
                break;
            default: {
                if (reachable.strings.empty()) break;
                Value& name = *reachable.strings[below(reachable.strings.size())];
                // A quarter of the strings become empty; the rest get "NoSuch" in front, e.g.
                // "Position" becomes "NoSuchPosition".
                const std::string nothing =
                    below(4) == 0 ? "" : "NoSuch" + std::string(name.GetString());
                name.SetString(nothing.c_str(), static_cast<rapidjson::SizeType>(nothing.size()),
                               allocator);
                break;
            }
        }
    }
    rapidjson::StringBuffer text;
    // kWriteNanAndInfFlag lets the NaN and infinities set above be written as the words NumberText
    // uses.
    rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>,
                      rapidjson::CrtAllocator, rapidjson::kWriteNanAndInfFlag>
        writer(text);
    document.Accept(writer);
    // A document grown past maxSize is dropped and the original bytes are mutated instead, so
    // nothing is written beyond data's capacity.
    if (text.GetSize() > maxSize) return ByteMutation(data, size, maxSize);
    std::memcpy(data, text.GetString(), text.GetSize());
    return text.GetSize();
}
