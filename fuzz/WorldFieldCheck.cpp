/*
 * Checks that a world file survives a load and save unchanged. `FirstValueLostOnLoad` loads the
 * file into a world with behaviour start-up held, saves it to a scratch path, and parses both
 * files with `ReadDocument`. `FirstDifference` then walks the two JSON trees side by side and
 * returns the path of the first value that differs. An empty path means every value came through.
 */
#include "fuzz/WorldFieldCheck.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/World.h"
#include "engine/graphics/WorldFile.h"
#include "platform/json/JsonParser.h"

namespace {

using rapidjson::Value;

// A file that cannot be read or parsed gives false; the parser's error text is dropped.
bool ReadDocument(const std::string& path, rapidjson::Document& document) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    return ParseJson(text.str(), document, error);
}

// NaN counts as equal to NaN, since `==` alone would report every NaN in a file as lost.
bool SameNumber(const Value& a, const Value& b) {
    const double x = a.GetDouble();
    const double y = b.GetDouble();
    return x == y || (std::isnan(x) && std::isnan(y));
}

// Objects are compared member by member in order: a world file repeats some keys ("filter").
std::string FirstDifference(const Value& file, const Value& saved, const std::string& at) {
    // Numbers are compared by their double value, so only a change in value is reported.
    if (file.IsNumber() && saved.IsNumber()) return SameNumber(file, saved) ? "" : at;
    if (file.GetType() != saved.GetType()) return at;
    if (file.IsArray()) {
        if (file.Size() != saved.Size()) return at;
        for (rapidjson::SizeType index = 0; index < file.Size(); ++index) {
            const std::string found =
                FirstDifference(file[index], saved[index], at + "[" + std::to_string(index) + "]");
            if (!found.empty()) return found;
        }
        return "";
    }
    if (file.IsObject()) {
        if (file.MemberCount() != saved.MemberCount()) return at;
        for (auto f = file.MemberBegin(), s = saved.MemberBegin(); f != file.MemberEnd();
             ++f, ++s) {
            const std::string name = f->name.GetString();
            // Paths grow as they descend, e.g. "Entities", then "Entities[3]", then
            // "Entities[3].Data".
            const std::string place = at.empty() ? name : at + "." + name;
            // Names must match position by position: the same keys in another order are reported
            // at the first name that differs.
            if (name != s->name.GetString()) return place;
            const std::string found = FirstDifference(f->value, s->value, place);
            if (!found.empty()) return found;
        }
        return "";
    }
    // Strings, booleans and null are compared with rapidjson's equality.
    return file == saved ? "" : at;
}

}  // namespace

std::string FirstValueLostOnLoad(World& world, const std::string& path,
                                 const std::string& scratchPath) {
    // Start-up is held only while the file loads, and released before the world is saved.
    world.HoldBehaviorStartUp(true);
    const bool loaded = LoadWorldFile(world, path);
    world.HoldBehaviorStartUp(false);
    rapidjson::Document file;
    rapidjson::Document saved;
    if (!loaded || !SaveWorldFile(world, scratchPath) || !ReadDocument(path, file) ||
        !ReadDocument(scratchPath, saved)) {
        // Any failed load, save or parse is reported as a loss of the whole file.
        return "the whole file";
    }
    return FirstDifference(file, saved, "");
}
