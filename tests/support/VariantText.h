#pragma once

// A reflected value written to and read from JSON text, the way files hold it: as the root's
// first member ("value0").

#include <sstream>
#include <string>

#include "engine/core/JsonArchive.h"
#include "engine/core/VariantSerialization.h"

inline std::string Write(const rttr::variant& value) {
    std::ostringstream text;
    {
        cereal::JSONOutputArchive archive(text);
        SaveVariantElement(archive, value);
    }
    return text.str();
}

inline rttr::variant Read(const std::string& json) {
    std::istringstream text(json);
    cereal::JSONInputArchive archive(text);
    rttr::variant value;
    LoadVariantElement(archive, value);
    return value;
}
