#pragma once
// Guest copies and the sprite name directory as a finished load leaves them,
// shared by the sprite benchmarks.

#include "game/data/load_request.h"
#include "game/data/name_directory.h"
#include "game/sprites/sprite_package_records.h"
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

// Every block handed out below, oldest first, until a scope gives it back.
inline std::vector<uint32_t>& BenchBlocks() {
  static std::vector<uint32_t> blocks;
  return blocks;
}

inline uint32_t BenchBlock(const char* bench, uint32_t size) {
  const uint32_t block = xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
  if (block == 0) BenchFail(bench, "no guest memory");
  BenchBlocks().push_back(block);
  return block;
}

inline uint32_t BenchZeroedBlock(const char* bench, uint32_t size) {
  const uint32_t block = BenchBlock(bench, size);
  std::memset(GuestRecord<uint8_t>(block), 0, size);
  return block;
}

inline uint32_t BenchGuestCopy(const char* bench, const std::vector<uint8_t>& bytes) {
  const uint32_t block = BenchBlock(bench, static_cast<uint32_t>(bytes.size()));
  std::memcpy(GuestRecord<uint8_t>(block), bytes.data(), bytes.size());
  return block;
}

// A package slot whose model stands in `block` is emptied, so that no lookup
// reads the model once the block is given back.
inline void ForgetSpritePackageIn(uint32_t block) {
  for (int32_t slot = 0; slot < kSpritePackageSlotCount; ++slot) {
    SpritePackageSlot& record = SpritePackageSlotAt(SpritePackageSlotAddress(slot));
    if (record.model == block) std::memset(static_cast<void*>(&record), 0, sizeof(SpritePackageSlot));
  }
}

// Gives back, when it ends, the blocks handed out while it lived, and drops
// the name directory and the package slots that stood in them: a benchmark
// that builds its scene on each run leaves the guest's physical memory as it
// found it.
class BenchBlockScope {
 public:
  BenchBlockScope() = default;
  BenchBlockScope(const BenchBlockScope&) = delete;
  BenchBlockScope& operator=(const BenchBlockScope&) = delete;
  ~BenchBlockScope() {
    std::vector<uint32_t>& blocks = BenchBlocks();
    for (size_t i = mark_; i < blocks.size(); ++i) {
      if (gSpritePackageHeader->directory_request == blocks[i]) gSpritePackageHeader->directory_request = 0;
      ForgetSpritePackageIn(blocks[i]);
      xapi::XPhysicalFree(blocks[i]);
    }
    blocks.resize(mark_);
  }

 private:
  size_t mark_ = BenchBlocks().size();
};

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
