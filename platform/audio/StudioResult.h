#pragma once

namespace AudioStudio {

// The outcome of every studio call that can fail. The numbers are stable: callers print them.
enum class Result : int {
    Ok = 0,
    ErrInvalidParam = 1,
    ErrNotInitialized = 2,
    ErrInitialized = 3,
    ErrFileNotFound = 4,
    ErrFileBad = 5,
    ErrFormat = 6,
    ErrNotFound = 7,
    ErrMaxInstances = 8,
    ErrInvalidHandle = 9,
    ErrOutput = 10,
};

// A short English description of a result, for log lines.
const char* ResultText(Result result);

}  // namespace AudioStudio
