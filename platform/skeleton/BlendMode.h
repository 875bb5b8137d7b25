#pragma once

namespace spine {

// How a slot's pixels combine with what is drawn below them.
enum class BlendMode { Normal, Additive, Multiply, Screen };

}  // namespace spine
