/*
 * Maps each Result to a short fixed English phrase for log lines; a value the switch names no case
 * for falls through to a catch-all phrase instead.
 */
#include "platform/audio/StudioResult.h"

namespace AudioStudio {

const char* ResultText(Result result) {
    switch (result) {
        case Result::Ok:
            return "no error";
        case Result::ErrInvalidParam:
            return "invalid parameter";
        case Result::ErrNotInitialized:
            return "system not initialised";
        case Result::ErrInitialized:
            return "system already initialised";
        case Result::ErrFileNotFound:
            return "file not found";
        case Result::ErrFileBad:
            return "malformed file";
        case Result::ErrFormat:
            return "unsupported sound format";
        case Result::ErrNotFound:
            return "no such event, bus or string";
        case Result::ErrMaxInstances:
            return "too many event instances";
        case Result::ErrInvalidHandle:
            return "invalid handle";
        case Result::ErrOutput:
            return "operation not available on this output";
    }
    // Reached only by a value with no case above, such as an integer cast to Result, since every
    // listed case returns.
    return "unknown result";
}

}  // namespace AudioStudio
