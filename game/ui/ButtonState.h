#pragma once

#include <cstdint>

// What a button shows this frame.
enum class ButtonState : std::int32_t { Static = 0, Active = 1, Pressed = 2 };
