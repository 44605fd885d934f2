#pragma once
// The title's one writable device, "cache:\": a folder of the host that the
// runtime registers beside the game data folder (and tests with a folder of
// their own). Its guest paths follow the game data folder's rules: each step
// is matched exactly or else ignoring case, and ".." steps, absolute or
// drive paths and symbolic links that would leave the folder are refused and
// logged. Steps that do not exist yet keep their given names, so a file or
// directory can be created there.

#include "platform/runtime/system/guest_file.h"

#include <filesystem>
#include <string_view>

namespace korvend::kernel {

// Replaces the registered folder (created when missing); an empty path
// unregisters it.
void SetCacheDeviceFolder(const std::filesystem::path& folder);
std::filesystem::path CacheDeviceFolder();

// True for a path on "cache:" (the device name ignoring case).
bool IsCacheDevicePath(std::string_view guest_path);

// The host path behind a "cache:\..." path, whether or not anything lies
// there yet, or why there is none (no folder registered, or refused). The
// device root itself resolves to the folder.
vela::system::GuestFileLookup ResolveCachePath(std::string_view guest_path);

}  // namespace korvend::kernel
