// The handled model effects (layouts 21 and 22): their installation by
// option, the per-pass pause, start and speed, the end with the model, the
// reference-point placement, and the creators' answers.

#include "game/effects/handled_effect_objects.h"
#include "game/effects/model_effect_records.h"
#include "game/figures/brmv_points.h"
#include "game/tasks/game_clock.h"
#include "tests/support/unmarked_stage_zero.h"
#include "tests/game/effects/model_effect_fixture.h"

#include <string>

namespace korvend::effects::test {
namespace {

// Runs the handled model effects in their two layouts, several tests repeating the same steps on
// each through a flag. A creator reads its arguments from numbered scratch slots and returns an
// object address; the model key in that object leads to the model entry. Requests such as options,
// speed and alpha are written to the object, and a pass carries them to the entry, where the test
// reads them. Make rewrites slot 0 whenever it passes a word, so the tests rely on the object
// keeping its own options.
constexpr uint32_t kModel = 0x02050000;

class HandledModelEffectsTest : public ModelEffectFixture {
 protected:
  // Reference points are read from group 0, an unmarked stage's.
  korvend::test::UnmarkedStageZero unmarked_stage_;

 protected:
  // The clock rate and the point table are reached through globals, so both get neutral values
  // here: at rate 1 a division by the clock leaves a speed as it is, and a zeroed point adds
  // nothing to a translation.
  void SetUp() override {
    ModelEffectFixture::SetUp();
    tasks::gGameClock->rate = 1.0f;
    for (auto& point : *figures::gBrmvPointTable) point = {};
  }
  // A type-21 (or, with `point`, type-22) object made with the options.
  uint32_t Make(uint32_t options, bool point = false) const {
    // The marker becomes a null options address, while options of 0 give a valid address holding a
    // zero word, so both ways of asking for nothing can be tested.
    const uint32_t words = options == kNoOptions ? 0u : PutWord(0, options);
    return point ? CreateHandledEffectObjectC(kModel, 0, words) : CreateHandledEffectObject(kModel, 0, words);
  }
  // A reads the layout that holds a matrix and B the one that holds a position. Neither checks the
  // object's type, so the caller has to pick by the same flag it gave Make.
  static HandledModelEffect& A(uint32_t object) { return *GuestRecord<HandledModelEffect>(object); }
  static HandledPointModelEffect& B(uint32_t object) { return *GuestRecord<HandledPointModelEffect>(object); }
  // All bits set marks the missing address. It is compared in Make and never written to guest
  // memory as an option word.
  static constexpr uint32_t kNoOptions = 0xFFFFFFFFu;
};

TEST_F(HandledModelEffectsTest, InstallationFollowsTheOptionsOnBothLayouts) {
  struct Case {
    std::string what;
    uint32_t options;
    bool started, hidden, auto_remove;
    uint8_t special;
    uint32_t draw_flags;  // 0: a new model's
  };
  // A model made without an effect shows the draw flags a new entry starts with, so the cases that
  // leave them alone need no fixed number.
  const uint32_t fresh = models::CreateModel(kModel, GuestPtr<be_f32>(), GuestPtr<be_f32>());
  const uint32_t default_draw_flags = Entry(fresh)->draw_flags;
  const Case cases[] = {
      {"no options address", kNoOptions, true, false, false, 0, 0},
      {"auto-remove", kHandledAutoRemove, true, false, true, 0, 0},
      {"special byte", kHandledSpecialByte, true, false, false, 1, 0},
      {"draw flags 4", kHandledDrawFlags, true, false, false, 0, 4},
      {"kept paused: not started", kHandledKeepPaused, false, false, false, 0, 0},
      {"hidden", kHandledHidden, true, true, false, 0, 0},
  };
  for (bool point : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what + (point ? " (22)" : " (21)"));
      const uint32_t object = Make(c.options, point);
      ASSERT_NE(object, 0u);
      const uint32_t key = Key(object);
      ASSERT_NE(Entry(key), nullptr);
      const EffectObject& o = *GuestRecord<EffectObject>(object);
      EXPECT_EQ(o.type.get(), point ? kHandledPointEffectLayout : kHandledEffectLayout);
      EXPECT_EQ(o.run_state.get(), 1u);
      EXPECT_EQ(o.draw_handler.get(), 0u);
      const uint32_t state = point ? B(object).state.get() : A(object).state.get();
      // The state word records the start as well as the entry's playing flag, and the two must
      // agree: a kept-paused object has a state of 0 and a model that is not playing.
      EXPECT_EQ(state, c.started ? kHandledStarted : 0u);
      EXPECT_EQ(Playing(key), c.started);
      EXPECT_EQ(Hidden(key), c.hidden);
      EXPECT_EQ((Flags(object) & kEffectAutoRemove) != 0u, c.auto_remove);
      EXPECT_EQ(Entry(key)->special, c.special);
      EXPECT_EQ(Entry(key)->draw_flags.get(), c.draw_flags == 0u ? default_draw_flags : c.draw_flags);
      EXPECT_EQ(Entry(key)->sprite_param.get(), kDefaultHandledSpriteParam);
      // With no reference point asked for, the group is -1 in both layouts. It can't be 0, which
      // is a real group.
      EXPECT_EQ(point ? B(object).point_group.get() : A(object).point_group.get(), -1);
      EXPECT_EQ(point ? B(object).options.get() : A(object).options.get(), c.options == kNoOptions ? 0u : c.options);
    }
  }
}

TEST_F(HandledModelEffectsTest, NoPlacementGivesTheIdentityOrTheOrigin) {
  const uint32_t a = Make(kNoOptions);
  const uint32_t b = Make(kNoOptions, true);
  // The placement address was null, so the matrix must be filled in as the identity and not left
  // as zeros, which would collapse the model.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(A(a).matrix[i].get(), kIdentity[i]) << i;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(B(b).position[i].get(), 0.0f);
  EXPECT_EQ(A(a).alpha.get(), 1.0f);
  EXPECT_EQ(A(a).speed.get(), 1.0f);
}

TEST_F(HandledModelEffectsTest, KeptPausedIsNeverStartedUntilTheOptionIsCleared) {
  for (bool point : {false, true}) {
    SCOPED_TRACE(point ? "22" : "21");
    const uint32_t object = Make(kHandledKeepPaused, point);
    const uint32_t key = Key(object);
    // 7 serves as a probe: the object's own speed is 1, so if either pass wrote the speed of a
    // model that isn't started, the 7 would be gone.
    Entry(key)->speed = 7.0f;
    Pass();
    Pass();
    EXPECT_FALSE(Playing(key));
    EXPECT_EQ(Entry(key)->speed.get(), 7.0f) << "no speed while not started";
    // This refers to the word inside the guest object, so each assignment below is what the next
    // pass reads.
    be_u32& options = point ? B(object).options : A(object).options;
    options = 0;
    Pass();
    EXPECT_TRUE(Playing(key));
    EXPECT_EQ(Entry(key)->speed.get(), 1.0f);
    // Setting the option again doesn't undo the start. The started model gets the pause flag on
    // its root instead.
    options = kHandledKeepPaused;
    Pass();
    EXPECT_NE(RootFlags(key) & models::kPartPaused, 0u) << "paused once started";
  }
}

TEST_F(HandledModelEffectsTest, TheClockRateDividesTheSpeed) {
  tasks::gGameClock->rate = 2.0f;
  const uint32_t a = Make(kHandledDivideByClock);
  const uint32_t b = Make(kHandledDivideByClock, true);
  // The speeds are changed after creation and reach the entries in the pass: 3 / 2 = 1.5 with the
  // option, and 3 unchanged without it, though the clock rate is 2 for all three.
  A(a).speed = 3.0f;
  B(b).speed = 3.0f;
  const uint32_t plain = Make(0);
  A(plain).speed = 3.0f;
  Pass();
  EXPECT_EQ(Entry(Key(a))->speed.get(), 1.5f);
  EXPECT_EQ(Entry(Key(b))->speed.get(), 1.5f);
  EXPECT_EQ(Entry(Key(plain))->speed.get(), 3.0f);
}

TEST_F(HandledModelEffectsTest, AStoppedModelFinishesTheObjectAndAutoRemoveEndsItInThatPass) {
  for (bool point : {false, true}) {
    SCOPED_TRACE(point ? "22" : "21");
    const uint32_t kept = Make(0, point);
    const uint32_t removed = Make(kHandledAutoRemove, point);
    // The key is read now because the object is gone after the second pass, and the key is then
    // the one way left to ask for its model.
    const uint32_t removed_key = Key(removed);
    if (!point) A(kept).alpha = 0.25f;
    Pass();
    EXPECT_EQ(Flags(kept) & kEffectFinished, 0u);
    for (uint32_t object : {kept, removed}) {
      // Clearing the playing flag by hand ends the animation at once. The pass before it shows
      // that a playing model does not finish its object.
      Entry(Key(object))->root.flags = RootFlags(Key(object)) & ~models::kPartPlaying;
    }
    // Counted just before the pass, so the difference of one below means that the removed object's
    // model went and the kept one's stayed.
    const uint32_t entries = EntryCount();
    Pass();
    EXPECT_NE(Flags(kept) & kEffectFinished, 0u);
    EXPECT_NE(Flags(kept) & kEffectLive, 0u) << "without auto-remove it stays";
    EXPECT_EQ(Entry(removed_key), nullptr) << "purged in the same pass, its model destroyed";
    EXPECT_EQ(EntryCount(), entries - 1u);
    if (!point) {
      EXPECT_EQ(Entry(Key(kept))->alpha.get(), 0.25f);
    }
  }
}

TEST_F(HandledModelEffectsTest, TheReferencePointPlacesTheModelOnceAndLeavesTheMatrix) {
  (*figures::gBrmvPointTable)[4].position[0] = 1.0f;   // current group, point 4
  (*figures::gBrmvPointTable)[4].position[1] = 2.0f;
  (*figures::gBrmvPointTable)[10].position[2] = 3.0f;  // group 1, point 4
  // The translation sits in elements 3, 7 and 11. Point 4 adds (1, 2, 0) for group -1, giving (11,
  // 22, 30). Group 1 reads index 6 + 4 = 10, which adds (0, 0, 3) and gives (10, 20, 33).
  Matrix m = kIdentity;
  m[3] = 10.0f;
  m[7] = 20.0f;
  m[11] = 30.0f;
  const uint32_t options = PutWord(1, kHandledReferencePoint);
  struct Case {
    int32_t group;
    std::array<float, 3> translation;
  };
  for (const Case& c : {Case{-1, {11.0f, 22.0f, 30.0f}}, Case{1, {10.0f, 20.0f, 33.0f}}}) {
    SCOPED_TRACE(c.group);
    const uint32_t object = CreateHandledEffectObjectAtPoint(kModel, GuestPtr<be_f32>(PutMatrix(2, m)), options,
                                                             c.group, 7);
    ASSERT_NE(object, 0u);
    EXPECT_EQ(A(object).point_group.get(), c.group);
    EXPECT_EQ(Entry(Key(object))->sprite_param.get(), 7u);
    // Several passes show that the point is added once: adding it in each pass would bring x to 13
    // instead of 11 for group -1.
    for (int pass = 0; pass < 3; ++pass) Pass();
    const Matrix placed = PartMatrix(Key(object));
    EXPECT_EQ(placed[3], c.translation[0]);
    EXPECT_EQ(placed[7], c.translation[1]);
    EXPECT_EQ(placed[11], c.translation[2]);
    EXPECT_EQ(A(object).matrix[3].get(), 10.0f) << "the object's own matrix is unchanged";
    EXPECT_EQ(A(object).matrix[11].get(), 30.0f);
  }
}

TEST_F(HandledModelEffectsTest, ThePositionLayoutPlacesAtItsPositionInPointMode) {
  (*figures::gBrmvPointTable)[4].position[0] = 9.0f;
  // Point 4 is set to 9 on x, yet the model must land on x = 1. In this layout the option places
  // the model at the object's own position and the point is not added.
  const uint32_t object =
      CreateHandledEffectObjectC(kModel, Put(1, {1.0f, 2.0f, 3.0f}), PutWord(0, kHandledReferencePoint));
  Pass();
  const models::ModelEntry& entry = *Entry(Key(object));
  EXPECT_EQ(entry.root.position[0].get(), 1.0f);
  EXPECT_EQ(entry.root.position[2].get(), 3.0f);
  EXPECT_EQ(B(object).position[0].get(), 1.0f);
}

TEST_F(HandledModelEffectsTest, CreatorsAnswerZeroWhenNothingCanBeMade) {
  // The failing creators below do take an object before the model turns out to be unavailable, so
  // the count returns to this value only after the update has purged them.
  const uint32_t objects = Work().object_count;
  EXPECT_EQ(CreateHandledEffectObject(0x02600000, 0, 0), 0u) << "index past the bank";
  EXPECT_EQ(CreateHandledEffectObjectAtPoint(0x02600000, GuestPtr<be_f32>(), 0, 3, 16), 0u);
  EXPECT_EQ(CreateHandledEffectObjectC(0x03000000, 0, 0), 0u) << "bank not loaded";
  Update();
  EXPECT_EQ(Work().object_count.get(), objects) << "the given-up objects are purged";
  // With the tasks destroyed and the manager pointer cleared there is nowhere to take an object
  // from. This step comes last because the checks above still read the manager's work area.
  tasks::DestroyAllTasks();
  *gActiveEffectManager = 0;
  EXPECT_EQ(CreateHandledEffectObjectB(kModel, GuestPtr<be_f32>(), 0, 16), 0u);
  EXPECT_EQ(EntryCount(), 0u);
}

}  // namespace
}  // namespace korvend::effects::test
