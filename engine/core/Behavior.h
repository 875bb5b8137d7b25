#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

class World;

// The base of every scripted component. The owner and world are set by whoever adds the behaviour,
// before its first Init; they are not reflected and never stored in files. Every operation is empty
// here; BehaviorSystem, the collision step and the component store decide when each one runs.
class Behavior : public Component {
public:
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void Start() {}
    virtual void Init() {}
    virtual void OnCollisionStay(Entity& other) { (void)other; }
    virtual void OnCollisionEnter(Entity& other) { (void)other; }
    virtual void OnCollisionExit(Entity& other) { (void)other; }
    virtual void Exit() {}

    // The owner's component of type T in the behaviour's world, or null (defined in World.h).
    template <class T>
    T* GetComponent() const;

    Entity GetOwner() const { return owner; }
    World* GetWorld() const { return world; }
    void SetOwner(Entity entity, World* ownerWorld) {
        owner = entity;
        world = ownerWorld;
    }

    RTTR_ENABLE(Component)

protected:
    Entity owner;
    World* world = nullptr;
};
