/*
 * Formats printf-style messages and sends each through one lazily built set of streams. In the
 * editor build a message goes to an in-memory console stream and to standard output with a level
 * prefix, and to log.txt without one; the game build keeps only stubs for these. ErrorMessage,
 * WarningMessage, FatalMessage and Warning exist in both forms, so standard error gets their line
 * either way.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// Formats into message, the formatter's terminating NUL kept as its last character. False when the
// formatter rejects the format: nothing trustworthy to write.
bool Format(const char* format, va_list arguments, std::string& message) {
    va_list counting;
    // A va_list can be walked only once, so the measuring pass gets its own copy and the writing
    // pass the original.
    va_copy(counting, arguments);
    // With a null buffer of size zero, vsnprintf returns only the length, e.g. 5 for "a=%d" with
    // 123 ("a=123").
    const int length = std::vsnprintf(nullptr, 0, format, counting);
    va_end(counting);
    if (length < 0) return false;
    // length + 1 bytes so vsnprintf's NUL fits; the string's size includes that NUL.
    message.assign(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(message.data(), message.size(), format, arguments);
    return true;
}

}  // namespace

#ifdef VONN_EDITOR

namespace {

struct LogStreams {
    std::ostringstream console;
    std::ofstream file;
    int minimumLevel = 0;
};

LogStreams& Streams() {
    // Constructed on the first call, so the streams exist whenever any function here first logs.
    static LogStreams streams;
    return streams;
}

const char* LevelPrefix(int level) {
    switch (level) {
        case 0:
            return "[info] ";
        case 1:
            return "[debug] ";
        case 2:
            return "[warning] ";
        case 3:
            return "[error] ";
        default:
            return "";
    }
}

}  // namespace

void OpenLog() {
    LogStreams& streams = Streams();
    streams.file.close();
    streams.file.clear();
    streams.file.open("log.txt", std::ios::out | std::ios::trunc);
    // On failure the file stays closed and LogMessage writes only to the console stream and
    // standard output.
    if (!streams.file.is_open()) {
        std::cout << "Error: cannot open log file" << std::flush;
        return;
    }
    // Reset on each successful open, so every level from 0 up is kept.
    streams.minimumLevel = 0;
    std::cout << "Log started" << std::endl;
    streams.file << "Log started" << std::endl;
}

void Log(int level, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string message;
    const bool formatted = Format(format, arguments, message);
    va_end(arguments);
    if (!formatted) return;
    // The formatter's terminating NUL becomes the separating space every message ends with.
    const std::size_t terminator = message.find('\0');
    // "ok" arrives as "ok\0" and leaves as "ok ". A terminator at 0 means an empty message, whose
    // lone NUL is kept, giving "\0" rather than " ".
    if (terminator != 0 && terminator != std::string::npos) message[terminator] = ' ';
    LogMessage(level, std::move(message));
}

void LogMessage(int level, std::string message) {
    LogStreams& streams = Streams();
    // minimumLevel is 0 after OpenLog, so a negative level stops here.
    if (level < streams.minimumLevel) return;
    const char* prefix = LevelPrefix(level);
    streams.console << prefix << message << '\n' << std::flush;
    std::cout << prefix << message << std::endl;
    if (!streams.file.is_open()) return;
    streams.file << message << "\n";
    // Warnings and errors reach the disk at once, so they survive a crash that follows them.
    if (level >= 2) streams.file.flush();
}

std::string TakeLogText() {
    std::ostringstream& console = Streams().console;
    std::string text = console.str();
    // str("") empties the buffer and clear() resets its state, so the next write starts a fresh
    // batch for the next caller.
    console.str(std::string());
    console.clear();
    return text;
}

#else

void OpenLog() {}
void Log(int, const char*, ...) {}
void LogMessage(int, std::string) {}
std::string TakeLogText() {
    return {};
}

#endif

void FatalMessage(const std::string& message) {
    ErrorMessage(message);
    LogMessage(3, message);
}

void WarningMessage(const std::string& message) {
    LogMessage(2, message);
    ErrorMessage(message);
}

void Warning(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string message;
    const bool formatted = Format(format, arguments, message);
    va_end(arguments);
    if (!formatted) return;
    // Drops the formatter's NUL, so a warning carries neither the trailing NUL nor the space Log
    // would put there.
    message.pop_back();
    WarningMessage(message);
}

void ErrorMessage(const std::string& message) {
    // A line break is added only when the message lacks one, so each message ends with exactly one
    // on standard error.
    const bool ended = !message.empty() && message.back() == '\n';
    std::fprintf(stderr, "%s%s", message.c_str(), ended ? "" : "\n");
    std::fflush(stderr);
}
