#pragma once
// The effect families over a test pool of the effect manager: a burst
// record table and an emitter slot table of their own in physical memory,
// the player module's flag clear, and guest memory for the vectors and
// descriptors a test hands over.

#include "game/camera/effects/burst_records.h"
#include "game/camera/effects/emitter_records.h"
#include "game/camera/effects/spawn_objects.h"
#include "game/memory/heap_set.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_records.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"
#include "tests/game/effects/effect_pool_support.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace korvend::camera::test {

using Vec3 = std::array<float, 3>;

class EffectSpawnFixture : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    player::gPlayerModuleState->flags = 0;
    *gBurstRecordTable = Physical(kBurstRecordTableSize);
    gEmitterTableWords->table = Physical(kEmitterSlotTableSize);
  }
  void TearDown() override {
    *gBurstRecordTable = 0u;
    gEmitterTableWords->table = 0u;
    player::gPlayerModuleState->flags = 0;
    for (uint32_t block : blocks_) xapi::XPhysicalFree(block);
  }

  uint32_t Physical(uint32_t size) {
    const uint32_t block = xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
    std::memset(GuestRecord<uint8_t>(block), 0, size);
    blocks_.push_back(block);
    return block;
  }
  uint32_t Floats(std::initializer_list<float> values) {
    const uint32_t block = Physical(4 * static_cast<uint32_t>(values.size()));
    be_f32* out = GuestRecord<be_f32>(block);
    for (float v : values) *out++ = v;
    return block;
  }
  uint32_t Words(std::initializer_list<uint32_t> values) {
    const uint32_t block = Physical(4 * static_cast<uint32_t>(values.size()));
    be_u32* out = GuestRecord<be_u32>(block);
    for (uint32_t v : values) *out++ = v;
    return block;
  }
  static Vec3 Read3(const be_f32* v) { return {v[0], v[1], v[2]}; }
  static SpawnFrame& Frame(uint32_t object) { return ObjectAs<SpawnFrame>(object); }
  static bool Live(uint32_t object) { return (Frame(object).flags & effects::kEffectLive) != 0u; }
  static BurstRecord& Record(int32_t n) { return *BurstRecordAt(n); }
  static EmitterSlot& Slot(int32_t i) { return *EmitterSlotAt(i); }
  // Purges what the last pass ended (and steps the rest once).
  void Pass() const { effects::EffectManagerUpdate(pool_.work()); }

  GuestThreadContext thread_;
  effects::test::TestEffectPool pool_;
  std::vector<uint32_t> blocks_;
  korvend::test::LogRecorder log_;
};

}  // namespace korvend::camera::test
