#pragma once
// The runtime's own flags.

#include <cstdint>
#include <string>

namespace vela::cvar::flags {

// Registers the runtime's flags on the first call. The flag system calls it
// before every lookup, so registration does not hang on a static initialiser
// that the linker may drop or run too late.
void EnsureRegistered();

std::string game_data_root();
std::string user_data_root();
std::string update_data_root();
std::string cache_root();
std::string metadata_root();
std::string log_file();
std::string log_level();    // default "info"
bool log_verbose();         // default false
bool fullscreen();          // default false
bool show_debug_overlay();  // default false
uint32_t velacrt_heap_size_mb();  // default 256

}  // namespace vela::cvar::flags
