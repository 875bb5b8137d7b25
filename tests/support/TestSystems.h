#pragma once

// Registered systems and a journal of their calls, shared by the engine core tests.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behavior.h"
#include "engine/core/System.h"

class World;

// Every call of the test systems and journaled behaviours, in order, as "<name>.<operation>".
std::vector<std::string>& Journal();

// A system that journals its calls under its registered name and then runs the action set for
// that operation of its class, if any.
class JournalSystem : public System {
public:
    using Action = std::function<void(World&)>;
    struct Actions {
        Action onInit;
        Action onUpdate;
        Action onExit;
    };

    JournalSystem(EntityList& entities, World& world, int order) : System(entities, world, order) {}

    void Init() override { Run("Init", GetActions().onInit); }
    void Update() override { Run("Update", GetActions().onUpdate); }
    void Exit() override { Run("Exit", GetActions().onExit); }

    RTTR_ENABLE(System)

protected:
    virtual Actions& GetActions() = 0;

private:
    void Run(const char* operation, const Action& action) {
        Journal().push_back(get_type().get_name().to_string() + "." + operation);
        if (action) action(*world);
    }
};

#define WYRM_TEST_JOURNAL_SYSTEM(Name, Order)                                               \
    class Name : public JournalSystem {                                                     \
    public:                                                                                 \
        Name(EntityList& entities, World& world) : JournalSystem(entities, world, Order) {} \
        static inline Actions actions;                                                      \
        RTTR_ENABLE(JournalSystem)                                                          \
    protected:                                                                              \
        Actions& GetActions() override { return actions; }                                  \
    }

WYRM_TEST_JOURNAL_SYSTEM(EarlySystem, 0);
WYRM_TEST_JOURNAL_SYSTEM(LateSystem, 100);
WYRM_TEST_JOURNAL_SYSTEM(OtherLateSystem, 100);
WYRM_TEST_JOURNAL_SYSTEM(EditorSystem, 150);  // registered to run in the editor's edit mode

// A behaviour that journals each call as "<prefix><entity id>.<operation>" (collision calls with
// the other entity's id) and then runs the action set for Update, if any.
class JournalBehavior : public Behavior {
public:
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void Start() override { Note("Start"); }
    void Init() override { Note("Init"); }
    void OnCollisionEnter(Entity& other) override { Note("Enter", other); }
    void OnCollisionStay(Entity& other) override { Note("Stay", other); }
    void OnCollisionExit(Entity& other) override { Note("Exit", other); }
    void Exit() override { Note("Exit"); }

    static inline std::function<void(JournalBehavior&)> onUpdate;

    RTTR_ENABLE(Behavior)

protected:
    virtual const char* Prefix() const { return ""; }

private:
    void Note(const std::string& operation) {
        Journal().push_back(Prefix() + std::to_string(owner.GetID()) + "." + operation);
    }
    void Note(const std::string& operation, Entity other) {
        Note(operation + " " + std::to_string(other.GetID()));
    }
};

// A second behaviour class, derived from the first, journaling with the prefix "B".
class OtherJournalBehavior : public JournalBehavior {
protected:
    const char* Prefix() const override { return "B"; }

    RTTR_ENABLE(JournalBehavior)
};

// A behaviour whose per-frame passes only count, for measuring the dispatch itself.
class CountingBehavior : public Behavior {
public:
    void Update() override { ++updates; }
    void LateUpdate() override { ++updates; }

    int updates = 0;

    RTTR_ENABLE(Behavior)
};

inline void ResetTestSystems() {
    JournalBehavior::onUpdate = nullptr;
    Journal().clear();
    EarlySystem::actions = {};
    LateSystem::actions = {};
    OtherLateSystem::actions = {};
    EditorSystem::actions = {};
}
