#pragma once
// Finding and reading files of the game data folder. The runtime registers
// how a guest path ("game:\..." or relative to the game data folder) finds
// its host file when it starts the kernel (ResolveGamePath over its folder);
// until then no file can be found.

#include "platform/runtime/system/guest_file.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvend::kernel {

using GameFileResolver = std::function<vela::system::GuestFileLookup(std::string_view guest_path)>;

// Replaces the registered lookup; an empty one unregisters it.
void SetGameFileResolver(GameFileResolver resolver);

// The host file behind `guest_path`, or why there is none.
vela::system::GuestFileLookup FindGameFile(std::string_view guest_path);

struct GameFileContents {
  std::vector<uint8_t> bytes;
  std::string error;  // empty on success; else names the path and why it could not be read
};

GameFileContents ReadGameFile(std::string_view guest_path);

}  // namespace korvend::kernel
