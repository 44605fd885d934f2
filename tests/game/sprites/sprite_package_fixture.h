#pragma once
// What the package loading tests share: a started loader over a game data
// folder of the test's own, a fresh package table with a name directory,
// and package files built by the sprite package writer.

#include "game/data/load_request.h"
#include "game/draw/texture_table.h"
#include "game/memory/heap_set.h"
#include "game/memory/heap_stats.h"
#include "game/memory/inline_heap.h"
#include "game/memory/memory_api.h"
#include "game/sprites/sprite_package_load.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_package_table.h"
#include "game/sprites/sprite_queue.h"
#include "game/tasks/frame_timer.h"
#include "tests/game/sprites/sprite_model_fixture.h"
#include "tests/support/fresh_loader.h"
#include "tests/support/game_data_folder.h"
#include "tools/name_directory_writer.h"
#include "tools/sprite_package_writer.h"

#include <chrono>
#include <cstddef>
#include <cstring>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace korvend::sprites::test {

class SpritePackageFixture : public SpriteModelFixture {
 protected:
  void SetUp() override {
    core::InitHeapSet();
    SpriteModelFixture::SetUp();
    draw::InitTextureTable();
    folder_.emplace();
    loader_.emplace();
    WriteDirectory({});
    // Built before main by the initialiser table; the table's start-up resets it.
    SpriteQueueConstruct(GuestPtrTo(gSpriteQueueState.get()));
    InitSpritePackageTable();
    korvend::test::FreshLoader::PumpUntilIdle(gSpritePackageHeader->directory_request);
  }
  void TearDown() override {
    tasks::SetFrameTimeSource(nullptr);
    for (int32_t slot = 0; slot < kSpritePackageSlotCount; ++slot) {
      while (IsSpritePackageHeld(slot) != 0) ReleaseSpritePackage(slot);
    }
    DestroySpriteNameDirectory();
    loader_.reset();
    folder_.reset();
    SpriteModelFixture::TearDown();
  }

  static std::string FileName(int32_t slot, const char* kind) {
    char name[32];
    std::snprintf(name, sizeof(name), "sprite/pkg%02d.%s", slot, kind);
    return name;
  }
  // The writer's demo model ("<base>_00".."<base>_02") and a pack of
  // `textures` textures, without an id table unless ids are given.
  void WritePackage(int32_t slot, uint32_t textures = 3, const std::vector<uint32_t>& ids = {},
                    const std::string& base = "elem") const {
    folder_->Write(FileName(slot, "spt"), tools::BuildSpritePack(textures, ids, !ids.empty()));
    folder_->Write(FileName(slot, "spm"), tools::BuildSpriteModel(tools::DemoSpriteModel(base)).bytes);
  }
  void WriteDirectory(const std::vector<tools::DirectoryName>& names) const {
    tools::BuiltDirectory built = tools::BuildNameDirectory(names);
    ASSERT_EQ(built.error, "");
    folder_->Write("sprite/names.dir", built.bytes);
  }
  // A fresh table whose directory lists the writer's demo elements of `slot`
  // ("<base>_00".."<base>_02"), so lookups find them.
  void ListDemoElements(int32_t slot, const std::string& base = "elem") {
    DestroySpriteNameDirectory();
    std::vector<tools::DirectoryName> names;
    for (int32_t i = 0; i < 3; ++i) names.push_back({base + "_0" + std::to_string(i), (slot << 16) | i});
    WriteDirectory(names);
    InitSpritePackageTable();
    korvend::test::FreshLoader::PumpUntilIdle(gSpritePackageHeader->directory_request);
  }

  static uint32_t SlotAddress(int32_t slot) { return SpritePackageSlotAddress(slot); }
  static SpritePackageSlot& Slot(int32_t slot) { return SpritePackageSlotAt(SpritePackageSlotAddress(slot)); }
  static uint32_t PackRequest(int32_t slot) { return SlotAddress(slot) + offsetof(SpritePackageSlot, pack_request); }
  static uint32_t ModelRequest(int32_t slot) { return SlotAddress(slot) + offsetof(SpritePackageSlot, model_request); }

  // Loader passes until no package is loading.
  static void PumpUntilLoaded() {
    for (int i = 0; i < 20'000 && IsSpritePackageLoading(-1) != 0; ++i) {
      data::PumpLoader();
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ASSERT_EQ(IsSpritePackageLoading(-1), 0u) << "a package never finished loading";
  }

  // The bytes as the request's data in its completion state, in a block of
  // the heap the request frees it to.
  static uint32_t HandOver(uint32_t request, const std::vector<uint8_t>& bytes) {
    uint32_t size = static_cast<uint32_t>(bytes.size());
    uint32_t data = core::AllocFromHeap(5, size, 0, 0);
    std::memcpy(GuestRecord<uint8_t>(data), bytes.data(), size);
    data::LoadRequest& record = data::LoadRequestAt(request);
    record.heap = 5;
    record.operation = data::kLoadOperationRead;
    record.state = data::kLoadDataReady;
    record.data = data;
    record.size = size;
    return data;
  }
  // The slot as RequestSpritePackage leaves it at the head of the queue,
  // without its texture pack submitted.
  static void MakeQueueHead(int32_t slot) {
    Slot(slot).references = 1;
    Slot(slot).pack_pending = 1;
    gSpritePackageHeader->queue_head = SlotAddress(slot);
  }

  static uint32_t GameHeapBlocksInUse() {
    uint32_t heap = (*core::gHeapSlots)[core::kGameHeapSlot];
    return GuestRecord<core::HeapStats>(core::InlineHeapStats(heap))->used_blocks;
  }

  std::optional<korvend::test::GameDataFolder> folder_;
  std::optional<korvend::test::FreshLoader> loader_;
};

}  // namespace korvend::sprites::test
