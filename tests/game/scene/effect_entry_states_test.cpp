// The flag-0x400 feature's first form: kind 0's objects and their hold-over,
// the timed kinds 6 and 7, the mounted kinds 3 to 5, and the fading kinds 1
// and 2.

#include "game/camera/effects/spawn_objects.h"
#include "tests/support/unmarked_stage_zero.h"
#include "tests/game/camera/group_row_probe.h"
#include "game/math/image_constants_math.h"
#include "game/figures/brmv_points.h"
#include "game/scene/effect_entry_states.h"
#include "game/scene/image_constants_model_update.h"
#include "game/scene/image_constants_scene_draw.h"
#include "game/tasks/game_clock.h"
#include "tests/game/scene/effect_entry_fixture.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace korvend::scene::test {
namespace {

using effects::EffectCallKind;
using Vec3 = std::array<float, 3>;

// A translation by (0, 0, 10); the owner looks from A = (0, 0, 10) at
// B = (0, 8, 10): the local direction is (0, direction scale, 0).
constexpr Matrix kOwner = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 10, 0, 0, 0, 1};

// Runs one update at a time over entries the test builds, then reads back the recorded effect
// calls, the mode words and the instance's slots, states, levels and timers. Entry i works on slot
// i, state i and level i, so a row's place in MakeEntries decides which of them a test has to look
// at.
class EffectEntryStatesTest : public EffectEntryFixture {
 protected:
  // Reference points are read from group 0, an unmarked stage's.
  korvend::test::UnmarkedStageZero unmarked_stage_;

 protected:
  void SetUp() override {
    EffectEntryFixture::SetUp();
    // The clock rate and the point table are globals that outlive the test, so both values are
    // kept here and put back in TearDown; otherwise later tests would run at 1.5 and with a moved
    // point.
    saved_rate_ = tasks::gGameClock->rate;
    saved_point_ = (*figures::gBrmvPointTable)[kFadingEntryPoint];
    tasks::gGameClock->rate = 1.5f;
    StoreMatrix(Owner().matrix, kOwner);
    StoreVec3(Owner().point, 0.0f, 0.0f, 10.0f);
    StoreVec3(Owner().position, 0.0f, 8.0f, 10.0f);
    Owner().key_index = 1;  // key 0x5678, enabled
  }
  void TearDown() override {
    tasks::gGameClock->rate = saved_rate_;
    (*figures::gBrmvPointTable)[kFadingEntryPoint] = saved_point_;
    EffectEntryFixture::TearDown();
  }
  // The slots' objects lose their mode word first, so that the words read
  // after it are the ones this update gave.
  void Update(GuestPtr<InstanceEffectEntry> entries, GuestPtr<PartMount> mounts = {}) {
    // An empty slot holds 0, which is no object's address, so it has no payload to write to.
    for (const be_u32& slot : Instance().entry_slots) {
      if (slot != 0u) PayloadOf(slot)[kSlottedModeWord] = kNoModeWord;
    }
    UpdateEffectEntryStates(InstancePtr(), entries, OwnerPtr(), mounts, Keys());
  }
  // The mode word slot i's object got in the last update (kNoModeWord: none).
  uint32_t ModeWordOf(size_t i) const {
    const uint32_t slot = Instance().entry_slots[i];
    // The braces turn the stored big-endian word into a plain uint32_t, the same type as the other
    // arm.
    return slot == 0u ? kNoModeWord : uint32_t{PayloadOf(slot)[kSlottedModeWord]};
  }
  // The mode words the slots' objects got in the last update, in slot order.
  std::vector<uint32_t> ModeWords() const {
    // Slots without a word are left out, so a place in this list is not a slot number; ModeWordOf
    // tells which slot a word belongs to.
    std::vector<uint32_t> words;
    for (size_t i = 0; i < std::size(Instance().entry_slots); ++i) {
      if (ModeWordOf(i) != kNoModeWord) words.push_back(ModeWordOf(i));
    }
    return words;
  }
  static constexpr uint32_t kNoModeWord = 0xFFFFFFFFu;
  float Scale() const { return *math::kCentringFactor; }

  float saved_rate_ = 0.0f;
  figures::BrmvPoint saved_point_{};
};

TEST_F(EffectEntryStatesTest, KindZeroHoldsModeOneForFivePassiveUpdatesAfterActiveOnes) {
  const camera::test::GroupRowProbe group(kEntrySpawnGroup);
  const auto entries = MakeEntries({{0, 0, {1, 2, 3}, {}}});
  Owner().flags = kOwnerActive;
  Update(entries);
  const auto created = CallsOf(EffectCallKind::kCreateSlottedModelEffect);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].args[0], 0x5678u);
  EXPECT_EQ(created[0].args[2], SlotAddress(0));
  // The entry's own position is handed over untouched: z stays 3 and does not become 13, because
  // the owner's matrix goes along as a separate argument.
  EXPECT_EQ(created[0].position, (Vec3{1, 2, 3}));
  EXPECT_EQ(created[0].second, (Vec3{0, Scale(), 0}));
  EXPECT_EQ(created[0].matrix, kOwner);
  EXPECT_EQ(created[0].word, kEntryModeFresh);
  ASSERT_EQ(camera::test::gAcceptedGroups.size(), 1u);
  const auto& spawned = *GuestRecord<camera::GroupObject>(camera::test::gAcceptedGroups[0]);
  EXPECT_EQ(spawned.frame.kind_param, kEntrySpawnGroup);
  EXPECT_EQ(spawned.frame.record_index, -1);
  // The group appears at the owner's position, not at the entry's (1, 2, 3).
  EXPECT_EQ((Vec3{spawned.frame.position[0], spawned.frame.position[1], spawned.frame.position[2]}), (Vec3{0, 8, 10}));
  EXPECT_EQ((Vec3{spawned.direction[0], spawned.direction[1], spawned.direction[2]}), (Vec3{0, 0, 0}));
  camera::test::gAcceptedGroups.clear();

  // The recorded creation leaves no object in the slot here, so one is put there by hand; the
  // updates from now on refresh it instead of creating another.
  FillSlots({0});
  // Four active updates in a row still give just five held passive ones below, so an active update
  // sets the hold-over anew and does not add to it.
  for (int update = 0; update < 4; ++update) {
    effects::ClearEffectCalls();
    camera::test::gAcceptedGroups.clear();
    Update(entries);
    EXPECT_EQ(ModeWords(), std::vector<uint32_t>{kEntryModeHeld});
  }
  Owner().flags = 0;
  std::vector<uint32_t> passive;
  // Seven passes are needed to see both sides of the change: five with mode 1, then two with mode
  // 3 to show that it stays there.
  for (int update = 0; update < 7; ++update) {
    effects::ClearEffectCalls();
    camera::test::gAcceptedGroups.clear();
    Update(entries);
    const auto words = ModeWords();
    // Must stop the test here, since words[0] on an empty list would be undefined.
    ASSERT_EQ(words.size(), 1u);
    passive.push_back(words[0]);
  }
  EXPECT_EQ(passive, (std::vector<uint32_t>{1, 1, 1, 1, 1, 3, 3}));
  EXPECT_TRUE(camera::test::gAcceptedGroups.empty());
}

TEST_F(EffectEntryStatesTest, KeyIndexOutsideTheTableCreatesNothingAndIsLogged) {
  Owner().flags = kOwnerActive | kOwnerTimedKinds;
  // The table's indices run from 0 to the count less one, so the count itself is the first index
  // outside it.
  Owner().key_index = kModelKeyTableCount;
  korvend::test::LogRecorder log;
  Update(MakeEntries({{0, 0, {}, {}}, {0, 6, {}, {}}}));
  EXPECT_TRUE(effects::GetEffectCalls().empty());  // no object, no spawn group, no kind 6
  // The hold-over is set although no object was made. Two entries are passed, yet the update logs
  // a single warning.
  EXPECT_EQ(Instance().entry_states[0], kEntryHoldOver);
  ASSERT_EQ(log.LinesAt(spdlog::level::warn).size(), 1u);
  EXPECT_NE(log.LinesAt(spdlog::level::warn)[0].text.find("index " + std::to_string(kModelKeyTableCount)), std::string::npos);
}

TEST_F(EffectEntryStatesTest, TimedKindsShareTheirTimerAndGoOnlyWhenPassiveAndRunOut) {
  Owner().flags = kOwnerActive | kOwnerTimedKinds;
  const auto entries = MakeEntries({{0, 6, {1, 0, 0}, {0, 0, 4}}, {0, 6, {2, 0, 0}, {0, 0, 4}}, {0, 7, {3, 0, 0}, {0, 0, 4}}});
  Update(entries);
  // Kind 6 makes object 50 and kind 7 object 51, in entry order.
  EXPECT_EQ(CreatedIds(), (std::vector<uint32_t>{50, 50, 51}));
  const auto created = CallsOf(EffectCallKind::kCreateEffectObject);
  // Kind 6: the entry's direction and a factor; kind 7: the scaled unit
  // direction and the pair, no factor.
  EXPECT_EQ(created[0].second, (Vec3{0, 0, 4}));
  EXPECT_NE(created[0].source[2], 0u);
  EXPECT_EQ(created[0].factor, Scale());
  EXPECT_EQ(created[0].source[4], 0u);
  // The entry's (0, 0, 4) is brought to length 1 and then multiplied by the scale, so its length
  // of 4 drops out.
  EXPECT_EQ(created[2].second, (Vec3{0, 0, Scale()}));
  EXPECT_EQ(created[2].source[2], 0u);
  EXPECT_EQ(created[2].block[0], Bits(Scale()));
  EXPECT_EQ(created[2].block[1], Bits(Scale()));
  // Creating does not use up time: after the first update both timers still stand at their start
  // values.
  EXPECT_EQ(float{Instance().kind6_timer}, float{*kEntryKind6TimerStart});
  EXPECT_EQ(float{Instance().kind7_timer}, float{*kEntryKind7TimerStart});

  effects::ClearEffectCalls();
  Update(entries);
  EXPECT_EQ(CallsOf(EffectCallKind::kApplyObjectTransform).size(), 3u);
  // Each kind 6 entry takes the clock rate off the one shared timer, so two entries cost 2 * 1.5 =
  // 3 an update, while the single kind 7 entry costs 1.5.
  EXPECT_FLOAT_EQ(Instance().kind6_timer, *kEntryKind6TimerStart - 2 * 1.5f);
  EXPECT_FLOAT_EQ(Instance().kind7_timer, *kEntryKind7TimerStart - 1.5f);

  // Passive: the timer runs out and the objects go; the active variant never
  // lets them go.
  Instance().kind6_timer = 2.0f;
  Owner().flags = kOwnerTimedKinds;
  effects::ClearEffectCalls();
  effects::ClearLinkedObjectCalls();
  // Read before the update, which empties the slot.
  const uint32_t second = Instance().entry_slots[1];
  Update(entries);
  const auto passive = CallsOf(EffectCallKind::kApplyObjectTransform);
  // The object that is let go in this update still gets its transform, hence three calls and not
  // two.
  ASSERT_EQ(passive.size(), 3u);
  EXPECT_EQ(passive[0].source[2], 0u);  // no factor while passive
  EXPECT_EQ(Instance().entry_slots[0], passive[0].args[0]);  // 0.5 left after the first
  // The second kind 6 entry takes the timer from 0.5 to -1, so its object goes while the first
  // entry's stays.
  EXPECT_EQ(Instance().entry_slots[1], 0u);
  EXPECT_EQ(effects::GetLinkedObjectCalls(),
            (std::vector<effects::LinkedObjectCall>{{effects::LinkedObjectCall::Kind::kMarkUsed, second, 0, 0}}));
}

TEST_F(EffectEntryStatesTest, TimedKindsNeedTheOwnerFlagAndTheKeysEnableWord) {
  const auto entries = MakeEntries({{0, 6, {}, {}}, {0, 7, {}, {}}});
  Owner().flags = kOwnerActive;
  Update(entries);
  Owner().flags = kOwnerActive | kOwnerTimedKinds;
  Owner().key_index = 0;  // enable word 0
  Update(entries);
  // The calls are not cleared between the two updates, so this one check covers both the missing
  // owner flag and the zero enable word.
  EXPECT_TRUE(effects::GetEffectCalls().empty());
}

// Kind 4 hangs on mount 0 and node 3, kind 5 on mount 1 and node 4 (turned
// the other way); the model has node 4 only, turned 90 degrees about X.
TEST_F(EffectEntryStatesTest, OnlyTheOwnersMountedKindIsPlacedAndRefreshed) {
  Owner().flags = kOwnerMounted;
  // Stored angles are in units of kAngleScale radians, so dividing the radians by it gives a
  // quarter turn.
  Instance().pose[kPosePivot] = 90.0f * (std::numbers::pi_v<float> / 180.0f) / float{*kAngleScale};
  Instance().model = MakeModel(Lists() + 0x400, {Node(4, {0, 0, 0}, {90.0f * (std::numbers::pi_v<float> / 180.0f) /
                                                                         float{*kAngleScale}, 0, 0})});
  PartMount* mounts = At<PartMount>(Lists() + 0x600);
  mounts[0] = {kPartMountRotateZ, {1, 0, 3}};
  mounts[1] = {kPartMountRotateZ, {0, 2, 0}};
  const auto entries = MakeEntries({{0, 3, {0, 1, 0}, {}}, {0, 4, {0, 1, 0}, {}}, {0, 5, {0, 1, 0}, {}}});
  const struct {
    int32_t kind;
    Vec3 place;
  } cases[] = {{3, {0, 1, 0}}, {4, {0, 0, 3}}, {5, {0, 2, 1}}};
  // Kind 3 keeps its place. Kind 4: the quarter turn about Z takes (0, 1, 0) to (-1, 0, 0), and
  // the mount's (1, 0, 3) brings it to (0, 0, 3); the absent node 3 adds nothing. Kind 5: node 4's
  // turn about X gives (0, 0, 1), which a turn about Z leaves alone, and the mount's (0, 2, 0)
  // makes it (0, 2, 1).
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    effects::ClearEffectCalls();
    // Each case has to start with empty slots and zero states, or the hold-over set by the case
    // before would fail the state check at the end.
    std::fill(std::begin(Instance().entry_slots), std::end(Instance().entry_slots), be_u32{0});
    std::fill(std::begin(Instance().entry_states), std::end(Instance().entry_states), be_i32{0});
    Owner().mounted_kind = c.kind;
    Update(entries, GuestPtr<PartMount>(Lists() + 0x600));
    const auto created = CallsOf(EffectCallKind::kCreateSlottedModelEffect);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].args[0], static_cast<uint32_t>(kMountedEntryModelKey));
    EXPECT_EQ(created[0].args[2], SlotAddress(c.kind - 3));
    // The turns go through float sines and cosines, so the places are compared with a tolerance.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(created[0].position[k], c.place[k], 1e-5f) << k;
    // The entries' directions are zero, so this one does not come from them; it is also not
    // scaled.
    EXPECT_EQ(created[0].second, (Vec3{0, 0, 1}));
    EXPECT_EQ(created[0].word, kEntryModeFresh);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Instance().entry_states[i], i == c.kind - 3 ? kEntryHoldOver : 0);
  }

  // Refreshing: the selected kind gets mode 1, the others nothing; without
  // the mounted flag every set slot takes the passive step.
  FillSlots({0, 1, 2});
  // Slot 0 has hold-over left and slot 2 has none. Slot 1 gets its own from the next update, which
  // selects kind 4. The passive update after that therefore yields held, held, fresh.
  Instance().entry_states[0] = 2;
  Instance().entry_states[2] = 0;
  Owner().mounted_kind = 4;
  effects::ClearEffectCalls();
  Update(entries);
  EXPECT_EQ(ModeWords(), std::vector<uint32_t>{kEntryModeHeld});
  EXPECT_EQ(ModeWordOf(1), kEntryModeHeld);
  Owner().flags = 0;
  effects::ClearEffectCalls();
  Update(entries);
  EXPECT_EQ(ModeWords(), (std::vector<uint32_t>{kEntryModeHeld, kEntryModeHeld, kEntryModeFresh}));
}

TEST_F(EffectEntryStatesTest, FadingKindsFallAtTheReferencePointAndGoTheUpdateAfterZero) {
  StoreVec3((*figures::gBrmvPointTable)[kFadingEntryPoint].position, 4, 5, 6);
  Owner().fade = 1.0f;
  const auto entries = MakeEntries({{0, 1, {}, {}}, {0, 2, {}, {}}});
  const float fall = *kEntryLevelFall;
  Instance().entry_levels[1] = 0.25f;
  FillSlots({0});
  // Doubling a float and taking the value off again is exact, so the levels below can be compared
  // for equality: 2 * fall, fall, 0. The fall is not multiplied by the clock rate of 1.5.
  Instance().entry_levels[0] = 2 * fall;
  const uint32_t object = Instance().entry_slots[0];

  Update(entries);
  EXPECT_EQ(float{Instance().entry_levels[1]}, 1.0f);  // empty slot: re-armed
  EXPECT_EQ(float{Instance().entry_levels[0]}, fall);
  const auto factor = CallsOf(EffectCallKind::kSetInstanceFactor);
  ASSERT_EQ(factor.size(), 1u);
  EXPECT_EQ(factor[0].factor, fall);
  const auto placed = CallsOf(EffectCallKind::kSetInstancePosition);
  ASSERT_EQ(placed.size(), 1u);
  // The entry's position is zero, so the place comes from the reference point alone.
  EXPECT_EQ(placed[0].position, (Vec3{4, 5, 6}));

  Update(entries);
  EXPECT_EQ(float{Instance().entry_levels[0]}, 0.0f);
  // Reaching zero does not yet free the slot; the object goes in the following update, which finds
  // the level already at zero.
  EXPECT_EQ(Instance().entry_slots[0], object);
  effects::ClearLinkedObjectCalls();
  Update(entries);
  EXPECT_EQ(Instance().entry_slots[0], 0u);
  EXPECT_EQ(effects::GetLinkedObjectCalls(),
            (std::vector<effects::LinkedObjectCall>{{effects::LinkedObjectCall::Kind::kMarkUsed, object, 1, 0}}));
}

TEST_F(EffectEntryStatesTest, FadingKindsRestWhileTheFadeInputIsNotPositive) {
  const auto entries = MakeEntries({{0, 1, {}, {}}, {0, 2, {}, {}}});
  FillSlots({0});
  // Both entries are set up to change if the fade were positive: a filled slot at level 0 would
  // lose its object, and an empty slot's 0.25 would be re-armed.
  Instance().entry_levels[0] = 0.0f;
  Instance().entry_levels[1] = 0.25f;
  // NaN fails every ordered comparison, so it rests under a test for greater than zero but would
  // slip past one for zero or less.
  for (float fade : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(fade);
    Owner().fade = fade;
    Update(entries);
    EXPECT_NE(Instance().entry_slots[0], 0u);
    EXPECT_EQ(float{Instance().entry_levels[1]}, 0.25f);
  }
  EXPECT_TRUE(effects::GetEffectCalls().empty());
}

}  // namespace
}  // namespace korvend::scene::test
