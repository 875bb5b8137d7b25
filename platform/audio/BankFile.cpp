/*
 * Turns the text of a bank file into BankContent. The JSON is parsed, then the buses, events,
 * snapshots and strings arrays are read in that order, each entry through an EntryReader that
 * knows where it is. The first problem stops the reading and leaves one message in error, such as
 * events[2]: "volume" is not a volume (a number, 0 or more). Entries read before it stay in
 * content.
 */
#include "platform/audio/BankFile.h"

#include <cmath>
#include <optional>

#include "platform/json/BoundedNumber.h"
#include "platform/json/JsonParser.h"

namespace AudioStudio {

namespace {

using Value = rapidjson::Value;

// A finite number of 0 or more that a float holds.
std::optional<float> Volume(const Value& value) {
    const auto volume = FloatValue(value);
    // The comparison is negated so that NaN, which compares false with everything, is refused
    // along with negative numbers.
    if (!volume || !(*volume >= 0.0f) || std::isinf(*volume)) return std::nullopt;
    return volume;
}

// Each reader answers false with error naming the member when the member is of the wrong kind.
// Absent optional members keep the value they had.
struct EntryReader {
    const Value& entry;
    std::string where;
    std::string& error;

    bool Fail(const char* member, const char* problem) {
        error = where + ": \"" + member + "\" " + problem;
        return false;
    }

    bool ReadGuid(Guid& id) {
        // A non-string id is reported as missing too.
        if (!entry.HasMember("id") || !entry["id"].IsString()) return Fail("id", "is missing");
        const auto parsed = Guid::Parse(entry["id"].GetString());
        if (!parsed) return Fail("id", "is not a GUID");
        id = *parsed;
        return true;
    }

    bool ReadString(const char* member, std::string& value, bool required) {
        // An absent optional member leaves the caller's default, as with an event's bus; a present
        // member of the wrong kind always fails.
        if (!entry.HasMember(member)) return required ? Fail(member, "is missing") : true;
        if (!entry[member].IsString()) return Fail(member, "is not a string");
        value = entry[member].GetString();
        return true;
    }

    bool ReadVolume(const char* member, float& value) {
        if (!entry.HasMember(member)) return true;
        const auto volume = Volume(entry[member]);
        if (!volume) return Fail(member, "is not a volume (a number, 0 or more)");
        value = *volume;
        return true;
    }

    bool ReadBool(const char* member, bool& value) {
        if (!entry.HasMember(member)) return true;
        if (!entry[member].IsBool()) return Fail(member, "is not true or false");
        value = entry[member].GetBool();
        return true;
    }
};

bool StartsWith(const std::string& text, const char* prefix) {
    // Searching backwards from position 0 matches only a prefix at the very start of the text.
    return text.rfind(prefix, 0) == 0;
}

bool ReadBus(EntryReader& reader, BankContent& content) {
    BankContent::BusEntry bus;
    if (!reader.ReadGuid(bus.id) || !reader.ReadString("path", bus.path, true) ||
        !reader.ReadVolume("volume", bus.volume)) {
        return false;
    }
    // The root itself is refused, so "bus:/SFX" passes but "bus:/" does not.
    if (!StartsWith(bus.path, "bus:/") || bus.path == "bus:/") {
        return reader.Fail("path", "must name a bus below \"bus:/\"");
    }
    content.buses.push_back(std::move(bus));
    return true;
}

bool ReadEvent(EntryReader& reader, BankContent& content) {
    BankContent::EventEntry event;
    // The reads short-circuit, so the error names the first bad member in the order id, sound,
    // loop, volume, bus.
    if (!reader.ReadGuid(event.id) || !reader.ReadString("sound", event.sound, true) ||
        !reader.ReadBool("loop", event.loop) || !reader.ReadVolume("volume", event.volume) ||
        !reader.ReadString("bus", event.bus, false)) {
        return false;
    }
    content.events.push_back(std::move(event));
    return true;
}

bool ReadSnapshot(EntryReader& reader, BankContent& content) {
    BankContent::SnapshotEntry snapshot;
    if (!reader.ReadGuid(snapshot.id)) return false;
    if (reader.entry.HasMember("buses")) {
        const Value& buses = reader.entry["buses"];
        if (!buses.IsObject()) return reader.Fail("buses", "is not an object of bus volumes");
        // One bad volume refuses the whole snapshot: the snapshot is never pushed, so the good
        // volumes read before it are dropped with it.
        for (const auto& member : buses.GetObject()) {
            const auto volume = Volume(member.value);
            if (!volume) {
                return reader.Fail("buses", "holds a volume that is not a number, 0 or more");
            }
            snapshot.busVolumes.emplace_back(member.name.GetString(), *volume);
        }
    }
    content.snapshots.push_back(std::move(snapshot));
    return true;
}

bool ReadString(EntryReader& reader, BankContent& content) {
    BankContent::StringEntry string;
    if (!reader.ReadGuid(string.id) || !reader.ReadString("path", string.path, true)) return false;
    content.strings.push_back(std::move(string));
    return true;
}

using EntryFunction = bool (*)(EntryReader&, BankContent&);

bool ReadArray(const Value& root, const char* name, EntryFunction read, BankContent& content,
               std::string& error) {
    // A bank may leave out any of the arrays.
    if (!root.HasMember(name)) return true;
    const Value& array = root[name];
    if (!array.IsArray()) {
        error = std::string("\"") + name + "\" is not an array";
        return false;
    }
    for (rapidjson::SizeType index = 0; index < array.Size(); ++index) {
        // The index in the message counts from 0 within the named array, e.g. buses[0].
        const std::string where = std::string(name) + "[" + std::to_string(index) + "]";
        if (!array[index].IsObject()) {
            error = where + " is not an object";
            return false;
        }
        // The reader writes its failures straight into the caller's error string.
        EntryReader reader{array[index], where, error};
        if (!read(reader, content)) return false;
    }
    return true;
}

}  // namespace

bool BankFile::Parse(const std::string& text, BankContent& content, std::string& error) {
    rapidjson::Document document;
    if (!ParseJson(text, document, error)) return false;
    if (!document.IsObject()) {
        error = "a bank is a JSON object";
        return false;
    }
    // The && chain stops at the first array that fails, so the arrays after it are not read.
    return ReadArray(document, "buses", ReadBus, content, error) &&
           ReadArray(document, "events", ReadEvent, content, error) &&
           ReadArray(document, "snapshots", ReadSnapshot, content, error) &&
           ReadArray(document, "strings", ReadString, content, error);
}

}  // namespace AudioStudio
