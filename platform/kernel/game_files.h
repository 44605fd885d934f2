#pragma once
// Finding and reading files of the game data folder. The runtime registers
// how a guest path ("game:\..." or relative to the game data folder) finds
// its host file when it starts the kernel (ResolveGamePath over its folder);
// until then no file can be found.

#include "platform/kernel/game_path.h"
#include "platform/runtime/system/guest_file.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace korvend::kernel {

// A lookup by guest path and target; one that takes only the path finds
// regular files alone.
class GameFileResolver {
 public:
  using Lookup = std::function<vela::system::GuestFileLookup(std::string_view guest_path, GamePathTarget target)>;
  GameFileResolver() = default;
  template <typename F>
  GameFileResolver(F lookup) {  // NOLINT(google-explicit-constructor)
    if constexpr (std::is_invocable_v<F&, std::string_view, GamePathTarget>) {
      lookup_ = std::move(lookup);
    } else {
      lookup_ = [files = std::move(lookup)](std::string_view guest_path, GamePathTarget) { return files(guest_path); };
    }
  }
  explicit operator bool() const { return static_cast<bool>(lookup_); }
  vela::system::GuestFileLookup operator()(std::string_view guest_path, GamePathTarget target) const {
    return lookup_(guest_path, target);
  }

 private:
  Lookup lookup_;
};

// Replaces the registered lookup; an empty one unregisters it.
void SetGameFileResolver(GameFileResolver resolver);

// The host file behind `guest_path`, or why there is none.
vela::system::GuestFileLookup FindGameFile(std::string_view guest_path);
// The same for a regular file or a directory.
vela::system::GuestFileLookup FindGameEntry(std::string_view guest_path);

struct GameFileContents {
  std::vector<uint8_t> bytes;
  std::string error;  // empty on success; else names the path and why it could not be read
};

GameFileContents ReadGameFile(std::string_view guest_path);

}  // namespace korvend::kernel
