#pragma once

// The conventions every registration block follows. A block names its type explicitly, so no
// registered name is ever derived from a declaration in the source:
//
//   RTTR_REGISTRATION {
//       rttr::registration::class_<Position> position("Position");
//       position(rttr::metadata(Metadata::ComponentRequirements, ComponentRequireMap{...}));
//       AddComponentConstructors(position);
//       position.property("value", &Position::value);
//   }
//
//   RTTR_REGISTRATION { REGISTER_SYSTEM(Graphics::RenderSystem, "RenderSystem", RunInEditor()); }

#include <rttr/registration>
#include <string>

class EntityList;
class World;

// The keys are strings, not character pointers: RTTR compares keys as values of their type, and
// two pointers to equal text are equal only where the linker happens to merge the literals (it
// does not in the sanitizer build).
namespace Metadata {
// Components an entity must hold before this one is added (a ComponentRequireMap). The spelling is
// the one stored data and every reader use.
inline const std::string ComponentRequirements = "__comprequirments";
// Present on a system that the editor also updates in edit mode; only its presence counts.
inline const std::string RunEditor = "__run_editor";
// A property's tooltip text in the inspector.
inline const std::string Information = "INFORMATION";
}  // namespace Metadata

// Gives a component (or plain reflected value type) the two constructors every component has:
// default, then copy, both creating the object itself inside the variant. Creating the type by name
// with no arguments therefore yields a default-constructed value held by the variant.
template <class T>
void AddComponentConstructors(rttr::registration::class_<T>& registration) {
    registration.template constructor<>()(rttr::policy::ctor::as_object);
    registration.template constructor<T>()(rttr::policy::ctor::as_object);
}

// The metadata that marks a system as one the editor updates in edit mode.
inline rttr::detail::metadata RunInEditor() {
    return rttr::metadata(Metadata::RunEditor, true);
}

// Registers a system under an explicit name ("RenderSystem", not "Graphics::RenderSystem") with
// its one constructor (EntityList, World) creating a shared pointer, and "Init", "Update" and
// "Exit" bound to the virtual operations, so invoking them by name runs the most derived override.
// Further arguments are class metadata.
#define REGISTER_SYSTEM(Class, Name, ...)                                          \
    rttr::registration::class_<Class>(Name)(__VA_ARGS__)                           \
        .constructor<EntityList&, World&>()(rttr::policy::ctor::as_std_shared_ptr) \
        .method("Init", &Class::Init)                                              \
        .method("Update", &Class::Update)                                          \
        .method("Exit", &Class::Exit)
