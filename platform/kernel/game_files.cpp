/*
 * Holds the one registered lookup behind a mutex and reads whole game files through it. Both
 * finders pass through Find, which differs only in the target it hands on; ReadGameFile finds,
 * sizes and then loads the file, and turns a failure at any of these steps into an error text with
 * no bytes.
 */
#include "platform/kernel/game_files.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <system_error>

namespace korvend::kernel {
namespace {

struct ResolverSlot {
  std::mutex lock;
  GameFileResolver resolver;
};

ResolverSlot& Slot() {
  static ResolverSlot slot;
  return slot;
}

GameFileContents Failed(std::string_view guest_path, std::string_view why) {
  return {{}, fmt::format("cannot read {}: {}", guest_path, why)};
}

}  // namespace

void SetGameFileResolver(GameFileResolver resolver) {
  ResolverSlot& slot = Slot();
  std::lock_guard guard(slot.lock);
  slot.resolver = std::move(resolver);
}

namespace {

vela::system::GuestFileLookup Find(std::string_view guest_path, GamePathTarget target) {
  ResolverSlot& slot = Slot();
  std::lock_guard guard(slot.lock);
  if (!slot.resolver) return {{}, "no game data folder is registered"};
  // The lookup runs with the lock held, so replacing it waits for running lookups; a resolver must
  // not call back into these functions, as the mutex is not recursive.
  return slot.resolver(guest_path, target);
}

}  // namespace

vela::system::GuestFileLookup FindGameFile(std::string_view guest_path) {
  return Find(guest_path, GamePathTarget::kRegularFile);
}

vela::system::GuestFileLookup FindGameEntry(std::string_view guest_path) {
  return Find(guest_path, GamePathTarget::kFileOrDirectory);
}

GameFileContents ReadGameFile(std::string_view guest_path) {
  vela::system::GuestFileLookup lookup = FindGameFile(guest_path);
  if (lookup.path.empty()) return Failed(guest_path, lookup.error);

  std::error_code error;
  uintmax_t size = std::filesystem::file_size(lookup.path, error);
  if (error) return Failed(guest_path, error.message());
  // Guest sizes are 32-bit words.
  if (size > std::numeric_limits<uint32_t>::max()) return Failed(guest_path, fmt::format("{} bytes do not fit", size));

  GameFileContents contents;
  contents.bytes.resize(size);
  std::ifstream file(lookup.path, std::ios::binary);
  // Fails when the file cannot be opened or has shrunk since it was sized; an empty file reads
  // zero bytes and succeeds.
  if (!file.read(reinterpret_cast<char*>(contents.bytes.data()), static_cast<std::streamsize>(size))) {
    return Failed(guest_path, "the read stopped early");
  }
  return contents;
}

}  // namespace korvend::kernel
