#pragma once
// The program's own flags, registered before the host entry runs.

#include <string>

namespace korvend::flags {

const std::string& window_title();
bool window_title_build_stamp();
const std::string& gpu_plugin();

// The text appended to the window title when the build stamp is on.
extern const char* const kSdkBuildStamp;

}  // namespace korvend::flags
