#pragma once

#include <rttr/type>
#include <vector>

#include "engine/core/World.h"

// The components a behaviour works with on its own entity, looked up where they are used. A
// behaviour keeps no pointer to a component from one frame to the next: the designer may remove
// any component from a running entity in the properties window (it is destroyed at the end of that
// world update) and add it back later. A component found missing is said once in the log, naming
// the entity, the behaviour and the component, and again only if it went missing anew after being
// back: the designer learns why part of the behaviour stopped, without a line every frame.
class NeededComponents {
public:
    // The owner's component of type T, or null (logged as above).
    template <class T>
    T* Find(const Behavior& behavior) {
        T* found = behavior.GetComponent<T>();
        Note(behavior, rttr::type::get<T>(), found != nullptr);
        return found;
    }

private:
    void Note(const Behavior& behavior, rttr::type type, bool found);

    std::vector<rttr::type> missing;
};
