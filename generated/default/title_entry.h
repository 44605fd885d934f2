#pragma once
// The C run-time start-up at the title's entry point.

#include <cstdint>

namespace korvend {

// Longest argument list the start-up builds, the program name included.
constexpr int kMaxTitleArguments = 17;

// Runs the initialisers of the global objects, splits the command line at
// `command_line` (a guest string) into at most kMaxTitleArguments arguments
// and returns what the title's main returns.
uint32_t TitleEntry(uint32_t command_line);

}  // namespace korvend
