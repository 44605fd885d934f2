#pragma once
// Task 13 (and its runner's pass) over the effect model bank
// (tests/support/effect_model_bank.h), a current view made by hand, and
// readers of what the effects set on an entry.

#include "game/effects/effect_manager_records.h"
#include "game/math/matrix_stack.h"
#include "game/memory/memory_api.h"
#include "game/models/model_accessors.h"
#include "game/models/model_entries.h"
#include "game/models/model_records.h"
#include "tests/game/effects/effect_manager_fixture.h"
#include "tests/support/hand_made_view.h"
#include "tests/support/effect_model_bank.h"

#include <array>
#include <cstring>
#include <memory>

namespace korvend::effects::test {

using Matrix = std::array<float, 16>;
inline constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

class ModelEffectFixture : public EffectManagerFixture {
 protected:
  static constexpr int kScratchSlots = 6;
  static constexpr uint32_t kScratchSlotSize = 64;

  void SetUp() override {
    EffectManagerFixture::SetUp();
    bank_ = std::make_unique<korvend::test::EffectModelBank>();
    korvend::test::MakeCurrentView(0);
    scratch_ = core::AllocFromHeap(4, kScratchSlots * kScratchSlotSize, 0, 0);
  }
  // The effect objects still alive give their models back as task 13 goes,
  // so the tasks go before the bank that holds the models.
  void TearDown() override {
    EffectManagerFixture::TearDown();
    bank_.reset();
    if (scratch_ != 0u) core::FreeToHeap(4, scratch_);
  }

  // Makes the model `id` unservable (its bank's table word cleared).
  void DropModel(uint32_t id) const { bank_->Drop(id); }
  uint32_t EntryCount() const { return bank_->EntryCount(); }

  // Guest copies of test values in a scratch block: slot n holds 16 words.
  uint32_t SlotAddress(int slot) const {
    EXPECT_LT(slot, kScratchSlots) << "the scratch block has no slot " << slot;
    return scratch_ + kScratchSlotSize * static_cast<uint32_t>(slot);
  }
  uint32_t Put(int slot, std::initializer_list<float> values) const {
    const uint32_t address = SlotAddress(slot);
    be_f32* to = GuestRecord<be_f32>(address);
    int i = 0;
    for (float v : values) to[i++] = v;
    return address;
  }
  uint32_t PutWord(int slot, uint32_t word) const {
    const uint32_t address = SlotAddress(slot);
    *GuestRecord<be_u32>(address) = word;
    return address;
  }
  uint32_t PutMatrix(int slot, const Matrix& m) const {
    const uint32_t address = SlotAddress(slot);
    for (int i = 0; i < 16; ++i) GuestRecord<be_f32>(address)[i] = m[i];
    return address;
  }

  // One pass: the runner's handlers, then task 13's step and purge.
  void Pass() const {
    RunEffectObjects(work_);
    Update();
  }

  static models::ModelEntry* Entry(uint32_t key) { return models::LookupModelEntry(key); }
  static uint32_t RootFlags(uint32_t key) { return Entry(key)->root.flags; }
  static bool Hidden(uint32_t key) { return (RootFlags(key) & models::kPartHidden) != 0u; }
  static bool Playing(uint32_t key) { return (RootFlags(key) & models::kPartPlaying) != 0u; }
  static Matrix PartMatrix(uint32_t key, uint32_t part = 0) {
    Matrix m{};
    const be_f32* world = GuestRecord<be_f32>(models::GetModelMatrix(key, part, GuestPtr<be_f32>()));
    for (int i = 0; i < 16; ++i) m[i] = world[i];
    return m;
  }
  static uint32_t Key(uint32_t object) { return GuestRecord<EffectObject>(object)->payload[0]; }
  static uint32_t Flags(uint32_t object) { return GuestRecord<EffectObject>(object)->flags; }

  std::unique_ptr<korvend::test::EffectModelBank> bank_;
  uint32_t scratch_ = 0;
};

}  // namespace korvend::effects::test
