#pragma once
// What the effect-entry tests share: the default view as the camera, an
// entry table and a model key table in the fixture's list area, pool
// objects to stand in slots, and the recorded calls of one kind.

#include "game/effects/effect_calls.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/linked_objects.h"
#include "game/views/view_table.h"
#include "game/scene/effect_entries.h"
#include "game/scene/image_constants_model_update.h"
#include "tests/game/scene/model_feature_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace korvend::scene::test {

struct EntryFields {
  uint32_t flags;
  uint32_t kind;
  std::array<float, 3> position;
  std::array<float, 3> direction;
};

class EffectEntryFixture : public ModelFeatureFixture {
 protected:
  void SetUp() override {
    ModelFeatureFixture::SetUp();
    saved_views_ = *views::gViewTable;
    views::gViewTable->default_view = GuestPtrTo(&views::gViewTable->views[0]);
    ModelKeyEntry* keys = At<ModelKeyEntry>(KeyTableAddress());
    keys[0] = {0x1234, 0};
    keys[1] = {0x5678, 1};
    for (int32_t k = 2; k < kModelKeyTableCount; ++k) keys[k] = {kNoModelKey, 0};
    Instance().level = 1.0f;
  }
  void TearDown() override {
    *views::gViewTable = saved_views_;
    ModelFeatureFixture::TearDown();
  }

  void SetCamera(float x, float y, float z) { StoreVec3(views::gViewTable->views[0].position, x, y, z); }
  // The entries then the end marker (none when `end` is false).
  GuestPtr<InstanceEffectEntry> MakeEntries(const std::vector<EntryFields>& rows, bool end = true) const {
    InstanceEffectEntry* out = At<InstanceEffectEntry>(Lists());
    for (const EntryFields& row : rows) {
      out->flags = row.flags;
      out->kind = row.kind;
      StoreVec3(out->position, row.position[0], row.position[1], row.position[2]);
      StoreVec3(out->direction, row.direction[0], row.direction[1], row.direction[2]);
      ++out;
    }
    if (end) out->flags = kEffectEntryEnd;
    return GuestPtr<InstanceEffectEntry>(Lists());
  }
  uint32_t KeyTableAddress() const { return Lists() + 0x800; }
  GuestPtr<ModelKeyEntry> Keys() const { return GuestPtr<ModelKeyEntry>(KeyTableAddress()); }

  // Pool objects in the given slots, as a creator would have left them.
  void FillSlots(std::initializer_list<int> slots) {
    for (int i : slots) Instance().entry_slots[i] = effects::test::HandedOutEffectObject(16);
  }
  // A slotted object's payload (layout 16): the mode word, six floats and
  // the matrix the state parameters give it.
  static be_u32* PayloadOf(uint32_t object) { return GuestRecord<effects::EffectObject>(object)->payload; }
  static constexpr int kSlottedModeWord = 30;
  static constexpr int kSlottedFloats = 1;
  static constexpr int kSlottedMatrix = 7;
  static Matrix SlottedMatrix(uint32_t object) {
    return MatrixAt(reinterpret_cast<const be_f32*>(PayloadOf(object) + kSlottedMatrix));
  }
  uint32_t SlotAddress(int i) const { return GuestPtrTo(&Instance().entry_slots[i]).address(); }
  static std::vector<uint32_t> CreatedIds() {
    std::vector<uint32_t> ids;
    for (const effects::EffectCall& call : CallsOf(effects::EffectCallKind::kCreateEffectObject)) ids.push_back(call.args[0]);
    return ids;
  }

  views::ViewTable saved_views_{};
};

}  // namespace korvend::scene::test
