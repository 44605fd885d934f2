#pragma once
// Guest copies and the sprite name directory as a finished load leaves them,
// shared by the sprite benchmarks.

#include "game/data/load_request.h"
#include "game/data/name_directory.h"
#include "game/sprites/sprite_package_table.h"
#include "generated/default/guest_pointer.h"
#include "platform/xapi/physical_memory.h"
#include "tools/name_directory_writer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace korvend::sprites {

[[noreturn]] inline void BenchFail(const char* bench, const char* what) {
  std::fprintf(stderr, "%s: %s\n", bench, what);
  std::abort();
}

inline uint32_t BenchZeroedBlock(const char* bench, uint32_t size) {
  const uint32_t block = xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
  if (block == 0) BenchFail(bench, "no guest memory");
  std::memset(GuestRecord<uint8_t>(block), 0, size);
  return block;
}

inline uint32_t BenchGuestCopy(const char* bench, const std::vector<uint8_t>& bytes) {
  uint32_t block = xapi::XPhysicalAlloc(static_cast<uint32_t>(bytes.size()), 0, 0, 0x20000404);
  if (block == 0) BenchFail(bench, "no guest memory");
  std::memcpy(GuestRecord<uint8_t>(block), bytes.data(), bytes.size());
  return block;
}

inline void InstallSpriteDirectory(const char* bench, const std::vector<tools::DirectoryName>& names) {
  tools::BuiltDirectory built = tools::BuildNameDirectory(names);
  uint32_t block = BenchGuestCopy(bench, built.bytes);
  if (data::CheckDirectoryBlock(block, static_cast<uint32_t>(built.bytes.size())) != "") {
    BenchFail(bench, "directory refused");
  }
  data::FixupDirectoryBlock(block);
  uint32_t request = BenchGuestCopy(bench, std::vector<uint8_t>(sizeof(data::LoadRequest)));
  data::InitLoadRequest(request);
  data::LoadRequest& load = *GuestRecord<data::LoadRequest>(request);
  load.state = data::kLoadComplete;
  load.data = block;
  load.size = static_cast<uint32_t>(built.bytes.size());
  gSpritePackageHeader->directory_request = request;
}

}  // namespace korvend::sprites
