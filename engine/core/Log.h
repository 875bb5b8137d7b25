#pragma once

#include <string>

// The program's one log. A message with a level (0 info, 1 debug, 2 warning, 3 error; any other
// level gets no prefix, a negative one is dropped) goes to the console stream that the editor's log
// console shows, to standard output with its level prefix, and to "log.txt" without it once
// OpenLog has opened the file. The game build compiles all of it out.

// Opens "log.txt" in the working directory, truncating it.
void OpenLog();

// Formats printf-style and hands the text on followed by one space.
void Log(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Writes the message unchanged.
void LogMessage(int level, std::string message);

// A failure the user must hear of although the program goes on (a world that would not load): one
// line to standard error in both build forms, so the game never fails in silence. The log is the
// caller's to write, with whatever detail it has.
void ErrorMessage(const std::string& message);

// A problem the program works around (a world with nothing to run, a sprite it cannot draw): a
// warning in the log, and one line to standard error in both build forms.
void WarningMessage(const std::string& message);

// WarningMessage formatted printf-style, for the warnings the program adds of its own about the
// data it is given (a follower with nothing to follow, a particle limit reached, a value that is
// not a number). The line names the entity and the value at fault; the caller says it once, not
// every frame.
void Warning(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A message after which the program cannot go on (no window, no shaders, no sound banks): it goes
// to standard error in both build forms, so the game never ends in silence, and to the log.
void FatalMessage(const std::string& message);

// Everything written to the console stream since the last call; the stream is emptied.
std::string TakeLogText();
