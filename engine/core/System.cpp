/*
 * Makes the System base and SystemOrder known to the reflection, so that systems can be created by
 * name and driven through their reflected methods.
 */
#include "engine/core/System.h"

#include <rttr/registration>

#include "engine/core/EntityList.h"
#include "engine/core/World.h"

// Calls through &System::Update and the other member pointers dispatch virtually, so they reach
// each system's override.
RTTR_REGISTRATION {
    rttr::registration::enumeration<SystemOrder>("SystemOrder")();
    rttr::registration::class_<System>("System")
        .constructor<EntityList&, World&, SystemOrder>()(rttr::policy::ctor::as_std_shared_ptr)
        .constructor<EntityList&, World&, int>()(rttr::policy::ctor::as_std_shared_ptr)
        .method("GetOrder", &System::GetOrder)
        .method("Init", &System::Init)
        .method("Update", &System::Update)
        .method("Exit", &System::Exit);
}
