/*
 * Builds a started batch around each test and takes it apart again. SetUp zeroes the shared
 * statics, fills in program ids and streams, and then runs SpriteBatchInit, which needs both in
 * place. The accessors read through record_, so they show what the init copied rather than the
 * statics. TearDown exits before it frees anything, because the record itself lives in one of the
 * blocks.
 */
#pragma once
// What the sprite batch tests share: a device on the recorder, the twelve
// stream blocks of full size in physical memory, program ids of their own
// in the statics, and a live record published by the real init.

#include "game/effects/sprite_batch_reserve.h"
#include "game/effects/sprite_batch_resources.h"
#include "game/effects/sprite_batch_task.h"
#include "game/render/gl/gl_buffer_objects.h"
#include "generated/default/guest_pointer.h"
#include "platform/xapi/physical_memory.h"
#include "tests/game/render/gl/gl_device_fixture.h"
#include "tests/support/log_recorder.h"

#include <cstring>
#include <vector>

namespace korvend::effects::test {

class SpriteBatchFixture : public render::test::GlDeviceFixture {
 protected:
  void SetUp() override {
    GlDeviceFixture::SetUp();
    SpriteBatchStatics& statics = *gSpriteBatchStatics;
    std::memset(static_cast<void*>(&statics), 0, sizeof(statics));
    for (uint32_t k = 0; k < kSpriteBatchProgramPairs; ++k) {
      // Vertex ids start at 10 and fragment ids at 20, so a value names both its kind and its
      // pair: 13 is vertex pair 3, 21 is fragment pair 1.
      statics.vertex_programs[k] = 10 + k;
      statics.fragment_programs[k] = 20 + k;
    }
    for (uint32_t set = 0; set < kSpriteBatchSetCount; ++set) {
      for (uint32_t k = 0; k < kStreamsPerSet; ++k) {
        StreamSlot slot = StreamSlotAt(statics.streams, set, k);
        slot.word = Physical(slot.stride * kSpriteBatchCapacity);
      }
    }
    record_ = Physical(sizeof(SpriteBatchRecord));
    SpriteBatchInit(record_);
    ASSERT_EQ(uint32_t{statics.live_record}, record_);
  }
  void TearDown() override {
    // Tests that exit the batch themselves, or whose init is refused, leave live_record at 0, and
    // the exit is skipped for them.
    if (gSpriteBatchStatics->live_record != 0u) SpriteBatchExit(record_);
    std::memset(static_cast<void*>(gSpriteBatchStatics.get()), 0, sizeof(SpriteBatchStatics));
    for (uint32_t block : blocks_) xapi::XPhysicalFree(block);
    GlDeviceFixture::TearDown();
  }

  uint32_t Physical(uint32_t size) {
    const uint32_t block = xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
    std::memset(GuestRecord<uint8_t>(block), 0, size);
    blocks_.push_back(block);
    return block;
  }
  SpriteBatchRecord& Batch() const { return *GuestRecord<SpriteBatchRecord>(record_); }
  uint32_t StreamWord(uint32_t set, uint32_t k) const { return StreamSlotAt(Batch().streams, set, k).word; }
  uint32_t BufferName(uint32_t set, uint32_t k) const { return StreamSlotAt(Batch().buffers, set, k).word; }

  uint32_t record_ = 0;
  std::vector<uint32_t> blocks_;
  korvend::test::LogRecorder log_;
};

}  // namespace korvend::effects::test
