#pragma once
// The console's disc read error screen. On the console it never returns: the
// player can only leave the title. Here it logs what could not be read,
// shows the runtime's message box and ends the program.

#include <cstdint>
#include <string>
#include <string_view>

namespace korvend::xam {

// The exit status of a program that a disc read error ended.
constexpr int kDiscErrorExitStatus = 3;

// Notes which file or read failed, for the screen to name.
void NoteDiscReadError(std::string_view what);
std::string NotedDiscReadError();

// Shows the screen for `user_index` (0..3, or 255 for any user) and ends the
// program with kDiscErrorExitStatus. One screen at a time: a second caller
// waits for the first, whose exit ends it too.
void XShowDirtyDiscErrorUI(uint32_t user_index);

// For a thread that stops on an error after a disc read error was noted (the
// loader raises one on the title's main thread once it halts): the error is
// the disc's, so the screen ends the program, whichever thread shows it
// first. `error` is what stopped the thread, for the log. Returns false,
// doing nothing, when no disc read error was noted.
bool EndOnNotedDiscReadError(std::string_view error);

// For tests: while kept, the screen is only counted and the call returns, so
// the program goes on.
void KeepTitleAfterDirtyDisc(bool keep);
uint32_t DirtyDiscScreensShown();

}  // namespace korvend::xam
