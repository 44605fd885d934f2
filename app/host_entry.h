#pragma once

#include <map>
#include <string>
#include <vector>

namespace korvend {

// Positional arguments by the names the application declares, in order;
// arguments beyond the names are dropped, each named on standard error.
std::map<std::string, std::string> MapPositionalOptions(const std::vector<std::string>& names,
                                                        const std::vector<std::string>& arguments);

// The process: flags, early logging, the UI context, the application's
// start-up, the message loop and the teardown. Returns the exit code.
int HostEntry(int argc, const char* const* argv);

}  // namespace korvend
