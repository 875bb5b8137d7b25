/*
 * Defines the shared call journal and registers the journal systems and behaviours, so tests can
 * find them by name.
 */
#include "support/TestSystems.h"

#include "engine/core/EntityList.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"

// A function-local static, so the journal is built on first use whatever order static initialisers
// run in, and lasts until ResetTestSystems clears it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

RTTR_REGISTRATION {
    REGISTER_SYSTEM(EarlySystem, "EarlySystem");
    REGISTER_SYSTEM(LateSystem, "LateSystem");
    REGISTER_SYSTEM(OtherLateSystem, "OtherLateSystem");
    REGISTER_SYSTEM(EditorSystem, "EditorSystem", RunInEditor());

    rttr::registration::class_<JournalBehavior> journal("JournalBehavior");
    AddComponentConstructors(journal);
    rttr::registration::class_<OtherJournalBehavior> other("OtherJournalBehavior");
    AddComponentConstructors(other);
    rttr::registration::class_<CountingBehavior> counting("CountingBehavior");
    AddComponentConstructors(counting);
}
