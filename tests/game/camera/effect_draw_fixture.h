#pragma once
// The effect families' draws on the recorder: the sprite batch's live
// record, an empty sprite queue, the view manager with view 0 current and
// its matrices the identity (the eye at the origin looking down -z), a
// test pool of the effect manager, and the families' tables of their own.

#include "game/camera/effects/burst_records.h"
#include "game/camera/effects/emitter_records.h"
#include "game/score/view_settings.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "game/views/view_manager.h"
#include "game/views/view_table.h"
#include "tests/game/effects/effect_pool_support.h"
#include "tests/game/effects/sprite_batch_fixture.h"

#include <array>
#include <initializer_list>
#include <optional>

namespace korvend::camera::test {

class EffectDrawFixture : public effects::test::SpriteBatchFixture {
 protected:
  void SetUp() override {
    SpriteBatchFixture::SetUp();
    sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
    sprites::SpriteResetQueue();
    tasks::InitTaskManager(0, 0);
    score::SetViewSize(1280.0f, 720.0f);
    views::ViewManagerInit(0);
    views::ViewRecord& view = *views::gViewTable->current;
    for (int i = 0; i < 16; ++i) {
      const float one = i % 5 == 0 ? 1.0f : 0.0f;
      view.view_matrix[i] = one;
      view.inverse_view_matrix[i] = one;
    }
    pool_.emplace();
    *gBurstRecordTable = Physical(kBurstRecordTableSize);
    gEmitterTableWords->table = Physical(kEmitterSlotTableSize);
  }
  void TearDown() override {
    *gBurstRecordTable = 0u;
    gEmitterTableWords->table = 0u;
    pool_.reset();
    tasks::DestroyAllTasks();
    SpriteBatchFixture::TearDown();
  }

  uint32_t Floats(std::initializer_list<float> values) {
    const uint32_t block = Physical(4 * static_cast<uint32_t>(values.size()));
    be_f32* out = GuestRecord<be_f32>(block);
    for (float v : values) *out++ = v;
    return block;
  }
  static sprites::SpriteQueueState& Queue() { return *sprites::gSpriteQueueState; }
  static int32_t Queued() { return Queue().records_used; }
  static const sprites::SpriteRecord& QueuedRecord(int32_t n) { return Queue().records[n]; }
  float Stream(uint32_t k, uint32_t vertex, uint32_t component, uint32_t stride) const {
    return GuestRecord<be_f32>(StreamWord(Batch().set, k) + stride * vertex)[component];
  }

  std::optional<effects::test::TestEffectPool> pool_;
};

}  // namespace korvend::camera::test
