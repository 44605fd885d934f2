/*
 * Builds one small but complete effect out of guest memory and the global tables that the emitters
 * read. SetUp ties definition 10 to its rows, materials, draw record and instance record 0; Add
 * then emits particles into that record, and a test runs an emitter over them. The result is read
 * back from the sprite queue for the draws and from the batch's streams for the vertices. The
 * tables are global, so SetUp saves the entries it replaces and TearDown puts them back before the
 * base class tears down.
 */
#pragma once
// What the emitter tests share: the sprite batch on the recorder, the sprite
// queue, the instance records and pool, definition 10 in physical memory
// with two frames of texture rows and materials, bank 7 with one image,
// record 0 under an identity matrix, and view 0 current (identity) with
// its culling off.

#include "game/draw/asset_slots.h"
#include "game/effects/effect_definitions.h"
#include "game/effects/effect_instance_hooks.h"
#include "game/effects/emitter_images.h"
#include "game/effects/facing_quad_writers.h"
#include "game/effects/instance_records.h"
#include "game/effects/particle_jobs.h"
#include "game/effects/particle_pool.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"
#include "generated/default/function_table.h"
#include "tests/game/effects/sprite_batch_fixture.h"
#include "tests/support/hand_made_view.h"

#include <bit>

namespace korvend::effects::test {

class EmitterFixture : public SpriteBatchFixture {
 protected:
  static constexpr int32_t kDefinition = 10;
  static constexpr uint32_t kLayer = 5;
  // Byte offsets inside the definition's 0x400-byte block. The rows take 2 frames of 16 floats,
  // 128 bytes, so they end at 0x280, short of the material addresses at 0x300.
  static constexpr uint32_t kRows = 0x200;
  static constexpr uint32_t kMaterials = 0x300;
  static constexpr uint32_t kImage = 0x00070000;
  // The image's rectangle s0, t0, s1, t1.
  static constexpr float kRect[4] = {0.25f, 0.125f, 0.75f, 0.625f};

  void SetUp() override {
    SpriteBatchFixture::SetUp();
    sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
    sprites::SpriteResetQueue();
    *gInstanceRecords = Physical(kInstanceRecordBlockSize);
    InitInstanceRecords();
    for (be_u32& word : gParticlePool->bits) word = 0u;
    // The whole table is kept although only entry 10 changes; a test can also take the replaced
    // entry back from this copy.
    saved_table_ = *kEffectDefinitionTable;
    saved_init_ = (*kParticleInitTable)[kDefinition];
    (*kParticleInitTable)[kDefinition] = 0u;
    definition_ = Physical(0x400);
    (*kEffectDefinitionTable)[kDefinition] = definition_;
    (*gDefinitionDrawRecords)[kDefinition] = gBatchDrawRecords.address();
    SetWord(72, 0x100 | kLayer);
    SetWord(definition::kImageId, kImage);
    SetWord(definition::kFrameCount, 2);
    SetWord(definition::kFrameTexCoords, definition_ + kRows);
    SetWord(definition::kFrameMaterials, definition_ + kMaterials);
    for (uint32_t f = 0; f < 2; ++f) {
      materials_[f] = Physical(sizeof(EffectEntryValue));
      GuestRecord<be_u32>(definition_ + kMaterials)[f] = materials_[f];
      // The value names its own place: float 13 of frame 1 holds 113. Floats 0 to 7 are coordinate
      // set 0 and 8 to 15 are set 1, two for a vertex, so a wrong frame, set or vertex shows in
      // the number itself.
      for (uint32_t i = 0; i < 16; ++i) GuestRecord<be_f32>(definition_ + kRows)[16 * f + i] = 100.0f * f + i;
    }
    InstallBank();
    korvend::test::MakeCurrentView(0);
    Identity(views::gViewTable->views[0].view_matrix);
    InstanceRecord& r = InstanceRecordAt(0);
    r.definition = kDefinition;
    r.factor = 1.0f;
    Identity(r.matrix);
    r.vertex_routine = GuestAddressOf<&WriteFacingQuadPlain>();
    *gEffectViewRoll = 0.0f;
    // A warning is logged once for a definition and a test counts them, so one given in an earlier
    // test must not carry over.
    ResetEmitterImageWarnings();
  }
  void TearDown() override {
    draw::AssetSlotAt(7) = saved_slot_;
    *kEffectDefinitionTable = saved_table_;
    (*kParticleInitTable)[kDefinition] = saved_init_;
    (*gDefinitionDrawRecords)[kDefinition] = 0u;
    *gInstanceRecords = 0u;
    SpriteBatchFixture::TearDown();
  }

  void InstallBank() {
    saved_slot_ = draw::AssetSlotAt(7);
    const uint32_t block = Physical(sizeof(draw::BankHeader) + sizeof(draw::ImageEntry));
    auto* header = GuestRecord<draw::BankHeader>(block);
    header->entry_count = 1;
    header->entries = block + sizeof(draw::BankHeader);
    auto* entry = GuestRecord<draw::ImageEntry>(header->entries);
    for (int k = 0; k < 4; ++k) entry->values[k] = kRect[k];
    draw::AssetSlotAt(7).block = block;
  }

  static void Identity(be_f32* m) {
    for (int32_t i = 0; i < 16; ++i) m[i] = i % 5 == 0 ? 1.0f : 0.0f;
  }
  // The offset counts bytes and must be a multiple of 4: 72 is word 18.
  void SetWord(uint32_t offset, uint32_t v) const { GuestRecord<be_u32>(definition_)[offset / 4] = v; }
  // Stores the float's bits, not its value as an integer: 1.0f goes in as 0x3F800000.
  void SetFloat(uint32_t offset, float v) const { SetWord(offset, std::bit_cast<uint32_t>(v)); }

  // A particle emitted into record 0 (newest last), visible at (x, y, z),
  // its owner's scale 1.
  Particle& Add(float x, float y, float z, uint32_t frame = 0) {
    // Three 16-byte vectors lie at 0, 16 and 32. Of these only the scale at 32 is filled here, as
    // the particle's position is written over after the emission.
    const uint32_t locals = Physical(64);
    GuestRecord<be_f32>(locals + 32)[0] = 1.0f;
    GuestRecord<be_f32>(locals + 32)[1] = 1.0f;
    const uint32_t node = EmitInstanceNode(0, kDefinition, locals, locals + 16, locals + 32);
    nodes_.push_back(node);
    Particle& p = *GuestRecord<Particle>(NodeAt(node).particle);
    p.position[0] = x;
    p.position[1] = y;
    p.position[2] = z;
    p.position[3] = 0.0f;
    for (be_f32& v : p.velocity) v = 0.0f;
    p.trail_age = 0.0f;
    p.life = 10.0f;
    p.alpha = 255.0f;
    p.size = 1.0f;
    p.height = 1.0f;
    p.rotation = 0.0f;
    for (int32_t k = 0; k < 3; ++k) p.colour[k] = 0.5f;
    p.frame = frame;
    return p;
  }
  static sprites::SpriteQueueState& Queue() { return *sprites::gSpriteQueueState; }
  static int32_t Queued() { return Queue().records_used; }
  static const sprites::SpriteRecord& Queued(int32_t n) { return Queue().records[n]; }
  void ResetBatch() {
    sprites::SpriteResetQueue();
    Batch().vertex_count = 0;
    Batch().index_count = 0;
  }
  float Stream(uint32_t k, uint32_t vertex, uint32_t component, uint32_t stride) const {
    return GuestRecord<be_f32>(StreamWord(Batch().set, k) + stride * vertex)[component];
  }
  float Position(uint32_t vertex, uint32_t i) const { return Stream(0, vertex, i, kPositionStride); }
  float Colour(uint32_t vertex, uint32_t i) const { return Stream(3, vertex, i, kColourStride); }
  // Sets 0 and 1 are streams 1 and 2; a set of 2 would read the colours in stream 3.
  float TexCoord(uint32_t set, uint32_t vertex, uint32_t i) const {
    return Stream(1 + set, vertex, i, kTexCoordStride);
  }
  // SetUp points definition 10 at the first draw record, so this is the command its emitters fill.
  const SpriteBatchCommand& Command() const { return *GuestRecord<SpriteBatchCommand>(gBatchDrawRecords.address()); }

  uint32_t definition_ = 0;
  uint32_t materials_[2] = {};
  std::vector<uint32_t> nodes_;
  DefinitionAddressTable saved_table_{};
  uint32_t saved_init_ = 0;
  draw::AssetSlot saved_slot_{};
};

}  // namespace korvend::effects::test
