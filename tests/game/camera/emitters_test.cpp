// Emitter slots: the claim (own slot, highest free, lifetime default, kind
// transform), the slot's step, the auto-release and the owner's release,
// and what the operations do for an object without a slot.

#include "game/camera/effects/emitter_slot_motion.h"
#include "game/camera/effects/emitter_slots.h"
#include "game/camera/effects/image_constants_emitters.h"
#include "game/effects/effect_object_access.h"
#include "game/flow/game_state.h"
#include "game/tasks/game_clock.h"
#include "tests/game/camera/effect_spawn_fixture.h"

namespace korvend::camera::test {
namespace {

// Follows an emitter from its descriptor through the slot claim and the per-frame step to its
// release, checking object, slot and handle word against each other. The object finds its slot by
// record_index, the slot names its object as owner, and the handle in guest memory holds the
// object until a release clears it. The clock rate is global, so it is saved, set to 1 for the
// test and restored; one update then adds 1 to a slot's age.
class EmittersTest : public EffectSpawnFixture {
 protected:
  void SetUp() override {
    EffectSpawnFixture::SetUp();
    saved_rate_ = tasks::gGameClock->rate;
    tasks::gGameClock->rate = 1.0f;
    // Allocates guest memory, so the base SetUp must have set up the heap before this. A fresh
    // word per test means no test sees another's handle.
    handle_ = Words({0});
  }
  void TearDown() override {
    tasks::gGameClock->rate = saved_rate_;
    EffectSpawnFixture::TearDown();
  }
  // Builds the four-word descriptor. Word 0 points to the position and word 3 to the lifetime, so
  // lifetime is the address of a float and 0 leaves the kind's default in force. A param of -1
  // means no kind entry.
  uint32_t Spawn(int32_t kind, Vec3 p, uint32_t lifetime = 0, int32_t param = -1) {
    return SpawnEmitterIntoHandle(kind, param, Words({Floats({p[0], p[1], p[2]}), 0, 0, lifetime}), handle_);
  }
  uint32_t Handle() const { return *GuestRecord<be_u32>(handle_); }
  // Goes by the object's current record_index, so tests that end an object copy the index first.
  static EmitterSlot& SlotOf(uint32_t object) { return Slot(Frame(object).record_index); }

  float saved_rate_ = 0.0f;
  uint32_t handle_ = 0;
};

TEST_F(EmittersTest, SpawnsRefuseBadArgumentsAndAFullTableIntoTheHandle) {
  struct Case {
    const char* name;
    int32_t kind, param;
    bool descriptor;
  };
  for (const Case& c : {Case{"kind 2", 2, -1, true}, Case{"kind -1", -1, -1, true}, Case{"param 12", 0, 12, true},
                        Case{"param -2", 0, -2, true}, Case{"no descriptor", 0, -1, false}}) {
    SCOPED_TRACE(c.name);
    *GuestRecord<be_u32>(handle_) = 0x1234u;
    // The handle held 0x1234 before the call, so a 0 afterwards was written by the refused spawn.
    EXPECT_EQ(SpawnEmitterIntoHandle(c.kind, c.param, c.descriptor ? Words({0, 0, 0, 0}) : 0u, handle_), 0u);
    EXPECT_EQ(Handle(), 0u);
  }
  EXPECT_EQ(pool_.LinkedCount(), 0u);
  EXPECT_EQ(SpawnEmitterIntoHandle(0, -1, Words({0, 0, 0, 0}), 0), 0u);
  EXPECT_EQ(pool_.LinkedCount(), 0u) << "nothing without a handle";
  // With every slot in use the arguments are fine and only the claim fails. What counts then is
  // that no live object remains.
  for (int32_t i = 0; i < kEmitterSlotCount; ++i) Slot(i).slot_in_use = 1;
  EXPECT_EQ(Spawn(0, {0, 0, 0}), 0u);
  EXPECT_EQ(pool_.LiveCount(), 0u);
}

TEST_F(EmittersTest, TheClaimTakesItsOwnSlotFirstElseTheHighestFree) {
  for (int32_t i = 0; i < kEmitterSlotCount; ++i) Slot(i).slot_in_use = 1;
  // Two free slots far apart show the direction of the search: 20 wins over 3.
  Slot(3).slot_in_use = 0;
  Slot(20).slot_in_use = 0;
  const uint32_t object = Spawn(1, {1, 2, 3});
  ASSERT_NE(object, 0u);
  EXPECT_EQ(Frame(object).record_index, 20);
  EXPECT_EQ(Handle(), object);
  EXPECT_EQ(ObjectAs<EmitterObject>(object).owner_handle, handle_);
  EXPECT_EQ(Frame(object).type, kEmitterObjectType);
  // A second claim by the same object must succeed and keep slot 20, not move to another or hold
  // two.
  EXPECT_EQ(ClaimEmitterSlot(object), 1u);
  EXPECT_EQ(Frame(object).record_index, 20) << "its own slot, though 3 is free";
  const EmitterSlot& s = Slot(20);
  EXPECT_EQ(Read3(s.position), (Vec3{1, 2, 3}));
  EXPECT_EQ(float{s.lifetime}, float{EmitterConfigOf(1)->default_lifetime}) << "no lifetime given";
  EXPECT_EQ(s.capture.sprite_id, EmitterConfigOf(1)->capture_sprite_id);
  EXPECT_EQ(float{s.capture.fade}, 1.0f);
  EXPECT_EQ(s.owner, object);
}

TEST_F(EmittersTest, AGivenLifetimeHoldsAndTheKindEntryPlacesTheSlot) {
  const uint32_t object = Spawn(0, {1, 0, 0}, Floats({5.0f}));
  EXPECT_EQ(float{SlotOf(object).lifetime}, 5.0f);
  // The fourth value puts a shift of 10 on x. The inverse takes it off again, so x goes from 1 to
  // 1 - 10 = -9.
  const uint32_t matrix = Floats({1, 0, 0, 10, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  effects::SetEffectKindMatrix(2, matrix);
  const uint32_t placed = Spawn(0, {1, 0, 0}, 0, 2);
  EXPECT_EQ(Read3(SlotOf(placed).position), (Vec3{-9, 0, 0})) << "through the entry's inverse";
  // The entry set above is still in place, so this shows that parameter -1 passes it by.
  const uint32_t plain = Spawn(0, {1, 0, 0});
  EXPECT_EQ(Read3(SlotOf(plain).position), (Vec3{1, 0, 0})) << "parameter -1: the position";
}

TEST_F(EmittersTest, TheFirstStepOnlyAgesThenSizeAnglesDriftAndFadeAdvance) {
  const uint32_t object = Spawn(0, {0, 0, 0}, Floats({4.0f}));
  EmitterSlot& s = SlotOf(object);
  const EmitterKindConfig& c = *EmitterConfigOf(0);
  EXPECT_EQ(SetEmitterDrift(object, Floats({0.5f, 0, 0})), 1u);
  // Only the low byte is kept: 0x1FF is stored as 0xFF.
  EXPECT_EQ(SetEmitterSlotFlag(object, 0x1FF), 1u);
  EXPECT_EQ(s.push_flag, 0xFFu);
  // Game point A and the player's vector zero: no push.
  std::memset(static_cast<void*>(flow::gGameState.get()), 0, sizeof(flow::GameState));
  std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0, sizeof(player::PlayerRecord));
  // The push flag is on, so both vectors must be zero for the drift to be the only thing that
  // moves the slot.
  player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
  const int32_t i = Frame(object).record_index;
  EXPECT_EQ(UpdateEmitterSlot(i), 1u);
  // The drift of 0.5 is already set but has no effect in the first step; only the age goes up.
  EXPECT_EQ(Read3(s.position), (Vec3{0, 0, 0}));
  EXPECT_EQ(float{s.slot_age}, 1.0f);
  EXPECT_EQ(UpdateEmitterSlot(i), 1u);
  EXPECT_EQ(Read3(s.position), (Vec3{0.5f, 0, 0}));
  EXPECT_EQ(float{s.size[0]}, c.start_size[0] + c.size_step[0]);
  EXPECT_EQ(float{s.angles[2]}, c.start_angles[2] + c.angle_step[2]);
  // 0.75 is 1 - 1/4: the age of 1 left by the first step over the lifetime of 4.
  EXPECT_EQ(float{s.capture.fade}, 0.75f);
  // Slots run from 0 to 31, and the step returns 0 for the index on either side.
  EXPECT_EQ(UpdateEmitterSlot(-1), 0u);
  EXPECT_EQ(UpdateEmitterSlot(32), 0u);
  s.lifetime = 0.0f;
  UpdateEmitterSlot(i);
  EXPECT_EQ(float{s.capture.fade}, 0.0f) << "a zero lifetime fades out at once";
}

TEST_F(EmittersTest, AnAutoReleasingKindEndsItselfAndTheOtherKeepsItsSlot) {
  const uint32_t object = Spawn(0, {0, 0, 0}, Floats({1.5f}));
  // Read before the updates, because the object is ended by the time its slot is checked.
  const int32_t i = Frame(object).record_index;
  UpdateEmitterObject(object);
  // The first update brings the age to 1, still short of 1.5; the second uses up the lifetime and
  // releases the slot.
  UpdateEmitterObject(object);
  EXPECT_EQ(Handle(), 0u) << "auto-release clears the handle";
  EXPECT_FALSE(Live(object));
  EXPECT_EQ(Slot(i).slot_in_use, 0u);
  EXPECT_EQ(Slot(i).kind_param, -1);

  const uint32_t kept = Spawn(1, {0, 0, 0}, Floats({1.0f}));
  // Four updates run well past the lifetime of 1. The slot fades to 0 but stays claimed until its
  // owner releases it.
  for (int n = 0; n < 4; ++n) UpdateEmitterObject(kept);
  EXPECT_TRUE(Live(kept));
  EXPECT_EQ(SlotOf(kept).slot_in_use, 1u);
  EXPECT_EQ(float{SlotOf(kept).capture.fade}, 0.0f);
  const float size = SlotOf(kept).size[0];
  const int32_t j = Frame(kept).record_index;
  EXPECT_EQ(ReleaseEmitterSlot(kept), 1u);
  EXPECT_EQ(float{Slot(j).size[0]}, size) << "the size stays for the next claim";
  EXPECT_EQ(Handle(), 0u);
}

TEST_F(EmittersTest, AnObjectWithoutASlotTouchesNoSlotYetIsReleased) {
  const uint32_t object = Spawn(0, {0, 0, 0});
  // Copied after the spawn, which writes a slot of its own. The whole table is compared at the
  // end, so a stray write to any slot shows.
  const std::vector<uint8_t> before(GuestRecord<uint8_t>(gEmitterTableWords->table),
                                    GuestRecord<uint8_t>(gEmitterTableWords->table) + kEmitterSlotTableSize);
  for (int32_t index : {-1, 32}) {
    // Both values lie just outside the table and cut the object off from the slot it claimed.
    Frame(object).record_index = index;
    EXPECT_EQ(SetEmitterDrift(object, Floats({1, 1, 1})), 0u);
    EXPECT_EQ(SetEmitterSlotFlag(object, 1), 0u);
    UpdateEmitterObject(object);
    DrawEmitterObject(object);
    // Succeeds without a slot, since the position is also kept in the object itself.
    EXPECT_EQ(ApplyEmitterDescriptor(object, Words({Floats({7, 7, 7}), 0, 0, 0})), 1u);
  }
  EXPECT_EQ(Read3(Frame(object).position), (Vec3{7, 7, 7}));
  EXPECT_EQ(ApplyEmitterDescriptor(object, 0), 0u);
  // The missing slot must not block the release: the handle is cleared and the object ended all
  // the same.
  EXPECT_EQ(ReleaseEmitterSlot(object), 1u);
  EXPECT_EQ(Handle(), 0u);
  EXPECT_FALSE(Live(object));
  EXPECT_EQ(ReleaseEmitterSlot(0), 0u);
  const std::vector<uint8_t> after(GuestRecord<uint8_t>(gEmitterTableWords->table),
                                   GuestRecord<uint8_t>(gEmitterTableWords->table) + kEmitterSlotTableSize);
  EXPECT_EQ(before, after);
}

}  // namespace
}  // namespace korvend::camera::test
