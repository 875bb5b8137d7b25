#pragma once

namespace AudioStudio {

// Where a System sends its mix.
enum class OutputMode {
    // The sound device through SDL2; where none opens, a null output paced by Update, so the game
    // runs on without sound.
    Automatic,
    // Never a device: the mix advances only when the caller asks for it with Render, so what would
    // be heard can be measured or written to a file.
    Null,
};

}  // namespace AudioStudio
