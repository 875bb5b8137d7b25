#pragma once

#include <rttr/type>
#include <stdexcept>
#include <string>
#include <type_traits>

// T's registered name, resolved once per type.
template <class T>
const std::string& RegisteredName() {
    static const std::string name = rttr::type::get<T>().get_name().to_string();
    return name;
}

// The misuse check of the typed templates: throws, naming T, unless T's reflected type is Base or
// derived from it. The message is the one every component and system template gives.
template <class Base, class T>
void RequireDerivedFrom() {
    static const bool valid = rttr::type::get<T>().is_derived_from(rttr::type::get<Base>());
    if (!valid) {
        throw std::runtime_error(RegisteredName<T>() +
                                 " is not a valid component type (Must be derived from component" +
                                 " and be registered properly!");
    }
}

// The pointer a typed template hands out for a stored object. Only reached after the check above;
// the branch only keeps templates over unrelated types compiling.
template <class T, class Stored>
T* DownCast(Stored* object) {
    if constexpr (std::is_base_of_v<Stored, T>) {
        return static_cast<T*>(object);
    } else {
        return nullptr;
    }
}
