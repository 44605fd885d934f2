#pragma once
// A live sprite batch and an effect manager whose built-in entries 0 and 1
// name textured materials, for tests of what the beam strips queue; and the
// strips read back from the queued quads (a strip is a run of queued quads
// of one material).

#include "game/effects/effect_manager_task.h"
#include "game/effects/sprite_batch_records.h"
#include "game/effects/sprite_batch_reserve.h"
#include "game/effects/sprite_batch_resources.h"
#include "game/effects/sprite_batch_task.h"
#include "game/sprites/sprite_queue.h"
#include "platform/xapi/physical_memory.h"
#include "tests/game/effects/effect_pool_support.h"

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace korvend::scene::test {

// What one strip queued: the ends of its first and last pieces (the middles
// of their quads' short sides), the width across, the first vertex's colour.
struct QueuedStrip {
  int32_t kind = -1;  // the built-in entry whose material it used
  int32_t pieces = 0;
  std::array<float, 3> from{};
  std::array<float, 3> to{};
  std::array<float, 4> colour{};
  float width = 0.0f;
};

class BeamBatch {
 public:
  BeamBatch() {
    effects::SpriteBatchStatics& statics = *effects::gSpriteBatchStatics;
    std::memset(static_cast<void*>(&statics), 0, sizeof(statics));
    for (uint32_t set = 0; set < effects::kSpriteBatchSetCount; ++set) {
      for (uint32_t k = 0; k < effects::kStreamsPerSet; ++k) {
        effects::StreamSlot slot = effects::StreamSlotAt(statics.streams, set, k);
        slot.word = Physical(slot.stride * effects::kSpriteBatchCapacity);
      }
    }
    record_ = Physical(sizeof(effects::SpriteBatchRecord));
    effects::SpriteBatchInit(record_);
    effects::EffectManagerWork& work = *GuestRecord<effects::EffectManagerWork>(pool_.work());
    for (int32_t k = 0; k < 2; ++k) {
      materials_[k] = Physical(sizeof(effects::EffectEntryValue));
      auto& value = *GuestRecord<effects::EffectEntryValue>(materials_[k]);
      value.flags = 0x02000000;
      value.texture_slots[0] = Physical(28);  // a pack texture
      work.entry_refs[k] = materials_[k];
      const uint32_t area = pool_.work() + offsetof(effects::EffectManagerWork, uv_areas) + 64 * k;
      work.uv_slots[k][0] = area;
      work.uv_slots[k][1] = area + 32;
      work.uv_areas[k].set[0][2] = 1.0f;  // corner 1 at u = 1
    }
  }
  ~BeamBatch() {
    effects::SpriteBatchExit(record_);
    std::memset(static_cast<void*>(effects::gSpriteBatchStatics.get()), 0, sizeof(effects::SpriteBatchStatics));
    for (uint32_t block : blocks_) xapi::XPhysicalFree(block);
  }
  BeamBatch(const BeamBatch&) = delete;
  BeamBatch& operator=(const BeamBatch&) = delete;

  uint32_t record() const { return record_; }
  uint32_t material(int32_t k) const { return materials_[k]; }
  const effects::SpriteBatchRecord& batch() const { return *GuestRecord<effects::SpriteBatchRecord>(record_); }

  // The queued quads, strip by strip in queue order.
  std::vector<QueuedStrip> Strips() const {
    const sprites::SpriteQueueState& queue = *sprites::gSpriteQueueState;
    std::vector<QueuedStrip> strips;
    uint32_t run_material = 0;
    for (int32_t n = 0; n < queue.records_used; ++n) {
      const sprites::SpriteRecord& r = queue.records[n];
      if (r.kind != sprites::kSpriteKindVertexBatch) continue;
      const uint32_t material = r.payload.words[0];
      const uint32_t first = r.payload.batch.first_vertex;
      if (strips.empty() || material != run_material) {
        QueuedStrip strip;
        strip.kind = material == materials_[0] ? 0 : material == materials_[1] ? 1 : -1;
        strip.from = Middle(first, first + 1);
        strip.width = Distance(first, first + 1);
        const be_f32* rgba = GuestRecord<be_f32>(batch().streams.colour[batch().set]) + 4 * first;
        for (int i = 0; i < 4; ++i) strip.colour[i] = rgba[i];
        strips.push_back(strip);
        run_material = material;
      }
      strips.back().to = Middle(first + 2, first + 3);
      ++strips.back().pieces;
    }
    return strips;
  }

 private:
  uint32_t Physical(uint32_t size) {
    const uint32_t block = xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
    std::memset(GuestRecord<uint8_t>(block), 0, size);
    blocks_.push_back(block);
    return block;
  }
  const be_f32* Vertex(uint32_t v) const {
    return GuestRecord<be_f32>(batch().streams.position[batch().set]) + 3 * v;
  }
  std::array<float, 3> Middle(uint32_t a, uint32_t b) const {
    std::array<float, 3> m{};
    for (int i = 0; i < 3; ++i) m[i] = 0.5f * (Vertex(a)[i] + Vertex(b)[i]);
    return m;
  }
  float Distance(uint32_t a, uint32_t b) const {
    float d = 0.0f;
    for (int i = 0; i < 3; ++i) d += (Vertex(a)[i] - Vertex(b)[i]) * (Vertex(a)[i] - Vertex(b)[i]);
    return std::sqrt(d);
  }

  effects::test::TestEffectPool pool_;
  uint32_t record_ = 0;
  uint32_t materials_[2] = {};
  std::vector<uint32_t> blocks_;
};

}  // namespace korvend::scene::test
