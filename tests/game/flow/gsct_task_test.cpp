/*
 * Drives the decision screen's task frame by frame and checks which state, visibility and
 * animation range each step leaves in its slots. The scripts run through one test that rebuilds
 * the fixture before each of them. A typical script calls Start, then ReachWaiting, changes the
 * variant, the player record or the decision, and runs frames so that the updates see the change.
 * The remaining tests walk the demo bank's model, kill the task from outside, and call the alpha
 * and number placing functions directly, without Start.
 */
#include "tests/game/flow/gsct_fixture.h"

#include "game/math/image_constants_math.h"
#include "game/scene/scene_part_table.h"
#include "game/settings/image_constants_settings.h"

#include <cmath>
#include <functional>
#include <limits>

namespace korvend::flow::test {
namespace {

constexpr uint32_t kFlag21 = 0x200000;

// A false result says only that at least one of records 0 and 1 lacks the flag, not that both do.
bool Flag21OnBoth() {
  return (player::PlayerRecordAt(0)->flags & kFlag21) != 0 && (player::PlayerRecordAt(1)->flags & kFlag21) != 0;
}

struct ScriptCase {
  const char* name;
  std::function<void(GsctTest&)> script;
};

// The decision screen's behaviours, each from a fresh task.
const std::vector<ScriptCase>& Scripts() {
  static const std::vector<ScriptCase> cases = {
      {"variant 1 from the start hides slots 6 and 3 and shows 5 and 2 at once",
       [](GsctTest& t) {
         // Set before Start, so the first update already sees variant 1: slots 6 and 3 go straight
         // to not shown instead of playing a leave range as in the next script.
         GsctTest::SetVariant(1);
         t.Start();
         EXPECT_EQ(t.State(6), kSlotNotShown);
         EXPECT_EQ(t.State(3), kSlotNotShown);
         EXPECT_FALSE(t.Shown(6));
         EXPECT_FALSE(t.Shown(3));
         EXPECT_EQ(t.State(5), 2);
         EXPECT_EQ(t.State(2), 2);
         EXPECT_TRUE(t.Shown(5));
         EXPECT_TRUE(t.Shown(2));
         EXPECT_EQ(t.Range(4), Text(kVariantInStart.address()));
       }},
      {"variant 0 then 1 while waiting: slot 6 leaves, 5 and 2 enter, 3 leaves, 4 switches loops",
       [](GsctTest& t) {
         t.Start();
         t.ReachWaiting();
         t.Frames(3);  // every intro has played
         // Preconditions: the change below must meet slots 3 and 4 settled in state 2 and slot 5
         // still hidden, or it would not show as a leave, a loop switch and an enter.
         ASSERT_EQ(t.State(3), 2);
         ASSERT_EQ(t.State(4), 2);
         ASSERT_FALSE(t.Shown(5));
         GsctTest::SetVariant(1);
         t.Frames(1);
         // State numbers differ by slot: slot 6 leaves in state 2 and is gone in 3, while slot 3
         // leaves in 3 and is gone in 4.
         EXPECT_EQ(t.State(6), 2);
         EXPECT_EQ(t.Range(6), Text(kAltInStart.address()));
         EXPECT_EQ(t.State(5), 2);
         EXPECT_TRUE(t.Shown(5));
         EXPECT_EQ(t.State(2), 2);
         EXPECT_EQ(t.Range(2), Text(kLeaveC0Start.address()));
         EXPECT_EQ(t.State(3), 3);
         EXPECT_EQ(t.Range(3), Text(kLeaveC0Start.address()));
         EXPECT_EQ(t.Range(4), Text(kAltLoopStart.address()));
         t.Frames(3);
         EXPECT_FALSE(t.Shown(6));
         EXPECT_EQ(t.State(6), 3);
         EXPECT_FALSE(t.Shown(3));
         EXPECT_EQ(t.State(3), 4);
       }},
      {"intro sets flag 21, waiting clears it",
       [](GsctTest& t) {
         t.Start();
         EXPECT_TRUE(Flag21OnBoth());
         EXPECT_EQ(t.Work().phase, kGsctIntro);
         t.ReachWaiting();
         EXPECT_FALSE(Flag21OnBoth());
       }},
      {"a yes destroys slot 6 at once; 4 plays yes-b, 9 and 0 play yes",
       [](GsctTest& t) {
         t.Start();
         t.ReachWaiting();
         t.Frames(3);
         ASSERT_TRUE(t.Shown(6));
         t.Decide(kDecidedYes);
         // Decide has already run one update of the new phase, so the ranges checked below are
         // those picked in the first decided frame.
         EXPECT_EQ(t.Work().frame_count, 1);
         EXPECT_TRUE(Flag21OnBoth());
         EXPECT_FALSE(t.Shown(6));
         EXPECT_EQ(t.State(6), kSlotNotShown);
         EXPECT_EQ(t.Range(4), Text(kYesBStart.address()));
         EXPECT_EQ(t.Range(9), Text(kYesStart.address()));
         EXPECT_EQ(t.Range(0), Text(kYesStart.address()));
         EXPECT_EQ(t.Range(1), Text(kOutroStartMarker.address()));
         t.Frames(3);  // slot 9's exit has played
         EXPECT_FALSE(t.Shown(9));
         EXPECT_FALSE(Flag21OnBoth());
       }},
      {"a no: 9 and 0 play the outro, 4 plays no in variant 0",
       [](GsctTest& t) {
         t.Start();
         t.ReachWaiting();
         t.Frames(3);
         // In variant 0 slots 6 and 3 are on screen and so play the no range; in variant 1 that
         // falls to slots 5 and 2.
         t.Decide(kDecidedNo);
         EXPECT_EQ(t.Range(9), Text(kOutroStartMarker.address()));
         EXPECT_EQ(t.Range(0), Text(kOutroStartMarker.address()));
         EXPECT_EQ(t.Range(4), Text(kNoStart.address()));
         EXPECT_EQ(t.Range(6), Text(kNoStart.address()));
         EXPECT_EQ(t.Range(3), Text(kNoStart.address()));
       }},
      {"a no in variant 1: 4 plays alt-no, 5 and 2 play no",
       [](GsctTest& t) {
         GsctTest::SetVariant(1);
         t.Start();
         t.ReachWaiting();
         t.Frames(3);
         t.Decide(kDecidedNo);
         EXPECT_EQ(t.Range(4), Text(kAltNoStart.address()));
         EXPECT_EQ(t.Range(5), Text(kNoStart.address()));
         EXPECT_EQ(t.Range(2), Text(kNoStart.address()));
       }},
      {"the counter rising twice restarts slot 8's range and slot 7's time each time",
       [](GsctTest& t) {
         t.Start();
         t.ReachWaiting();
         t.Frames(1);  // slot 7 is created in the waiting phase
         ASSERT_EQ(t.State(7), 1);
         t.Frames(5);
         const float before = t.Slot(7).object->time;
         // The second rise comes one frame after the first, while the restarted range is still
         // running. The time must read start + 1 again; without a second restart it would read
         // start + 2.
         for (int rise = 0; rise < 2; ++rise) {
           SCOPED_TRACE(rise);
           GsctTest::Player().continue_count = GsctTest::Player().continue_count + 1;
           t.Frames(1);
           EXPECT_EQ(t.Range(8), Text(kCounterRestart.address()));
           // The restart marker, then one advance.
           EXPECT_FLOAT_EQ(t.Slot(8).object->time, t.Slot(8).object->start_label->time + 1.0f);
           EXPECT_LT(t.Slot(7).object->time, before);
         }
         t.Frames(1);  // no rise: the range runs on
         EXPECT_FLOAT_EQ(t.Slot(8).object->time, t.Slot(8).object->start_label->time + 2.0f);
       }},
      {"counters fade from frame 30 of the decided phase",
       [](GsctTest& t) {
         t.Start();
         t.ReachWaiting();
         t.Frames(1);
         t.Decide(kDecidedYes);
         t.Frames(29);  // the updates see frame counts 1..29
         EXPECT_FLOAT_EQ(scene::GetSceneObjectAlpha(SlotHandle(t.Slot(8))), 1.0f);
         // Decide leaves the count at 1 and 29 frames bring it to 30, so this is the first update
         // to see 30 and it takes off one step.
         t.Frames(1);
         const float step = static_cast<float>(kDecisionFadeStep.value());
         EXPECT_FLOAT_EQ(scene::GetSceneObjectAlpha(SlotHandle(t.Slot(8))), 1.0f - step);
         EXPECT_FLOAT_EQ(scene::GetSceneObjectAlpha(SlotHandle(t.Slot(7))), 1.0f - step);
         t.Frames(60);
         // Compared exactly: the fade has to stop at zero and not run below it.
         EXPECT_EQ(scene::GetSceneObjectAlpha(SlotHandle(t.Slot(8))), 0.0f);
       }},
      {"slot 2's single-marker range in category 1 is done at once and moves on to its loop",
       [](GsctTest& t) {
         GsctTest::Player().continue_choice = 1;
         t.Start();
         t.ReachWaiting();
         GsctTest::SetVariant(1);
         t.Frames(1);
         ASSERT_EQ(t.State(2), 2);
         EXPECT_EQ(t.Range(2), Text(kLeaveC1Start.address()));
         // A range of one marker has no length to play, so the next update finds it finished and
         // moves slot 2 from state 2 to 3.
         t.Frames(1);
         EXPECT_EQ(t.State(2), 3);
         EXPECT_EQ(t.Range(2), Text(kLoopC1Start.address()));
       }},
      {"a category change switches the category display and stays",
       [](GsctTest& t) {
         t.Start();
         t.ReachWaiting();
         t.Frames(3);
         ASSERT_EQ(t.State(3), 2);
         GsctTest::Player().continue_choice = 1;
         t.Frames(1);
         EXPECT_EQ(t.State(3), 2);
         EXPECT_EQ(t.Range(3), Text(kSwitchC1Start.address()));
       }},
      {"slot 10 only in roster play, at the node of the player's id",
       [](GsctTest& t) {
         t.Start();
         EXPECT_FALSE(t.Shown(10));
         EXPECT_EQ(t.State(10), 0);
         // Raised after Start, so slot 10 has to be created by an ordinary update, not just by the
         // set-up.
         gGameState->flags = gGameState->flags | kGameFlagRosterPlay;
         t.Frames(1);
         EXPECT_TRUE(t.Shown(10));
         EXPECT_EQ(korvend::test::SelectedSceneNodeName(SlotHandle(t.Slot(10))), Text(kDecisionOwnNode.address()));
       }},
      {"the exit destroys the eleven objects and marks entry 3",
       [](GsctTest& t) {
         t.Start();
         ASSERT_EQ(figures::GetTask47EntryFlags(kGsctTask47Key), figures::kTask47EntryInUse);
         ASSERT_TRUE(t.Shown(9));
         GsctTaskExit(t.WorkPtr());
         for (int k = 0; k < kGsctSlotCount; ++k) EXPECT_FALSE(t.Shown(k)) << k;
         // The exit adds the ended mark but leaves the entry in use; it does not free it.
         EXPECT_EQ(figures::GetTask47EntryFlags(kGsctTask47Key), figures::kTask47EntryInUse | figures::kTask47EntryEnded);
       }},
  };
  return cases;
}

TEST_F(GsctTest, ScriptedBehaviours) {
  for (const ScriptCase& c : Scripts()) {
    SCOPED_TRACE(c.name);
    // The test framework has already called SetUp and will call TearDown after the body, so
    // tearing down first keeps the two paired for every script.
    TearDown();
    SetUp();
    // A failed ASSERT inside a script returns from that lambda alone; the loop goes on with the
    // next script.
    c.script(*this);
  }
}

// Bank 2 of the demo data holds the screen's model: every slot's node with
// every range the screen plays, and a picture to draw.
TEST_F(GsctTest, TheDemoBankHoldsTheScreensModel) {
  korvend::test::InstalledSceneBanks demo;
  demo.Install(kDecisionBank, tools::DemoSceneBanks()[kDecisionBank].second);
  // The names come from this description while the objects are built from the installed demo bank,
  // so a node or label missing there shows up as a mismatch.
  const tools::ScenePackageSpec expected = DecisionBank();
  const tools::SceneModelSpec& model = expected.models[korvend::test::kDecisionModelIndex];
  GuestStackScratch handle_word(sizeof(be_u32));
  const scene::SceneHandlePtr handle(handle_word.address());
  *handle = scene::SceneObjectHandle();
  // Two strings of 16 bytes: the node name at offset 0 and the label name at 16, so writing a
  // label leaves the node name intact.
  GuestStackScratch names(2 * 16);
  for (const tools::NodeSpec& node : model.lists.back().nodes) {
    SCOPED_TRACE(node.name);
    WriteGuestString(names.address(), node.name, 16);
    // The key holds the bank in the high half and the model index in the low half: bank 2 gives
    // 0x00020000 | index.
    scene::CreateSceneObjectWithNode(handle, kDecisionBank << 16 | korvend::test::kDecisionModelIndex,
                                     names.address(), 0.0f);
    ASSERT_EQ(korvend::test::SelectedSceneNodeName(handle), node.name);
    for (const tools::LabelSpec& label : node.labels) {
      WriteGuestString(names.address() + 16, label.name, 16);
      scene::SetSceneObjectAnimation(handle, names.address() + 16, names.address() + 16);
      ASSERT_TRUE((*handle)->start_label);
      EXPECT_EQ(Text((*handle)->start_label->name), label.name);
    }
  }
  scene::DestroySceneObject(handle);
}

TEST_F(GsctTest, KillGsctTaskEndsTheTaskThroughItsExit) {
  Start();
  KillGsctTask();
  tasks::RunTaskPass();
  EXPECT_EQ(tasks::IsTaggedTaskAlive(kGsctTag), 0u);
  // The ended mark shows that the exit handler ran; the dead task alone would not.
  EXPECT_EQ(figures::GetTask47EntryFlags(kGsctTask47Key), figures::kTask47EntryInUse | figures::kTask47EntryEnded);
  KillGsctTask();  // no task: nothing
}

TEST(GsctScreenAlpha, RampsInBeforeAndOutAfterTheDecision) {
  LoadTitleImage();
  const float c = settings::kSoundLevelScale.value();
  struct Row {
    uint32_t phase;
    int32_t frame;
    float alpha;
  };
  // Before the decision alpha follows c * (frame - 10), held within 0 and 1: frame 10 gives 0 and
  // frame 13 gives 3c. Once decided, it follows 1 - c * frame with the same limits.
  const Row rows[] = {{kGsctIntro, 0, 0.0f},          {kGsctIntro, 10, 0.0f},         {kGsctWaiting, 11, c},
                      {kGsctWaiting, 13, 3.0f * c},   {kGsctWaiting, 1000, 1.0f},     {kGsctDecided, 0, 1.0f},
                      {kGsctDecided, 3, 1.0f - 3 * c}, {kGsctDecided, 1000, 0.0f}};
  for (const Row& row : rows) {
    GsctWork work{};
    work.phase = row.phase;
    work.frame_count = row.frame;
    EXPECT_FLOAT_EQ(GsctScreenAlpha(work), row.alpha) << row.phase << " " << row.frame;
  }
}

class GsctNumberPlaceTest : public GsctTest {
 protected:
  void AddPart(const GuestGlobalBase& name, float x, float y) {
    scene::ScenePartRecord record{};
    record.name = name.address();
    record.values[0] = x;
    record.values[1] = y;
    scene::AppendScenePart((*Handle())->parts, record);
    scene::SortScenePartTable((*Handle())->parts);
  }
  scene::SceneHandlePtr Handle() { return scene::SceneHandlePtr(handle_.address()); }

  void SetUp() override {
    GsctTest::SetUp();
    *Handle() = scene::SceneObjectHandle{};
    scene::CreateSceneObject(Handle());
  }
  void TearDown() override {
    scene::DestroySceneObject(Handle());
    GsctTest::TearDown();
  }

 private:
  GuestStackScratch handle_{sizeof(scene::SceneObjectHandle)};
};

TEST_F(GsctNumberPlaceTest, PlacesAtTheSecondPartOrFallsBack) {
  const uint32_t first = kValueRightPart.address();
  const uint32_t second = kValueLeftPart.address();
  GsctNumberPlace place = PlaceGsctNumber(Handle(), first, second);
  EXPECT_EQ(place.x, 0.0f);
  EXPECT_EQ(place.y, 0.0f);
  EXPECT_EQ(place.width, 19);

  // With the first part alone its x is used but not its y: 30 is ignored and y stays 0.
  AddPart(kValueRightPart, 150.0f, 30.0f);
  place = PlaceGsctNumber(Handle(), first, second);
  EXPECT_EQ(place.x, 150.0f);
  EXPECT_EQ(place.y, 0.0f);
  EXPECT_EQ(place.width, 19);

  // The place is now the second part's, and the width is the gap to the first: 150 - 100.5 = 49.5,
  // cut to 49.
  AddPart(kValueLeftPart, 100.5f, 40.0f);
  place = PlaceGsctNumber(Handle(), first, second);
  EXPECT_EQ(place.x, 100.5f);
  EXPECT_EQ(place.y, 40.0f);
  EXPECT_EQ(place.width, 49);

  // A gap that is not a number gives the smallest width.
  *GuestRecord<be_f32>(scene::FindSceneObjectPart(Handle(), first)) = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(PlaceGsctNumber(Handle(), first, second).width, std::numeric_limits<int32_t>::min());
}

}  // namespace
}  // namespace korvend::flow::test
