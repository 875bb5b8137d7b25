#pragma once

// Writes any reflected value to a JSON archive and reads it back, by its registered type name and
// registered properties alone, so a new component type needs no serialisation code of its own.
//
// A value is written as the members of an object the caller has opened: first "type", the
// registered type name, then members that depend on the type (a primitive under the given name, a
// container as an array under "value0", a class property by property under their display names).
// Types with a form of their own (materials, meshes, textures, post-processing lists) register it
// with RegisterVariantForm.
//
// Reading throws cereal's exceptions on malformed input (a missing member, a member of the wrong
// JSON kind, reading past the end); the file routines of JsonFile.h catch them.

#include <rttr/variant.h>

#include <functional>
#include <memory>
#include <rttr/type>
#include <string>

#include "engine/core/JsonArchive.h"

// Writes the value object's members into the object currently open. An invalid value writes
// nothing.
void SaveVariant(cereal::JSONOutputArchive& archive, const rttr::variant& value,
                 const std::string& name);

// Reads the value object of the object currently entered and replaces value with the value it
// describes. A type name that no type has leaves value untouched; the caller skips the rest of the
// object by leaving it. Returns the type name the object gave, so a caller can report one that no
// type has.
std::string LoadVariant(cereal::JSONInputArchive& archive, rttr::variant& value);

// Opens an object (keyed by the archive's pending name if one was set, else by the next unnamed
// key), writes the value into it with its own type name and closes it.
void SaveVariantElement(cereal::JSONOutputArchive& archive, const rttr::variant& value);

// Enters the next object (by the archive's pending name if one was set, else the next member),
// reads it with LoadVariant and leaves it. Returns the type name the object gave.
std::string LoadVariantElement(cereal::JSONInputArchive& archive, rttr::variant& value);

// The registered name under which a value is written: a wrapped value (a shared pointer) is named
// by the type it wraps.
std::string SerializedTypeName(const rttr::variant& value);

// A type's own form: save writes the members after "type" (it opens the member keyed by the given
// name itself); load reads them, the "type" member already consumed, and replaces the value.
struct VariantForm {
    std::function<void(cereal::JSONOutputArchive&, const rttr::variant&, const std::string&)> save;
    std::function<void(cereal::JSONInputArchive&, rttr::variant&)> load;
};

// Gives type its own form, replacing any earlier one. Called by the libraries that define such
// types, during static start-up.
void RegisterVariantForm(rttr::type type, VariantForm form);

// The object a value holds by value, by plain pointer or by shared pointer; null when it holds
// none of these. Lets a form read its type however the value reached it.
template <class T>
const T* HeldObject(const rttr::variant& value) {
    if (value.is_type<T>()) return &value.get_value<T>();
    if (value.is_type<T*>()) return value.get_value<T*>();
    if (value.is_type<std::shared_ptr<T>>()) return value.get_value<std::shared_ptr<T>>().get();
    return nullptr;
}
