// The display's gauge and meter slots over the demo folder's bank 2: the
// dial's nodes and value, the alert's sequence and the gauge height it
// drives, the gauge frame and fill, the energy bar's time, the second
// resident figure and the low-energy warning's levels. A last test walks
// the bank's display models for every node and label the routines name.

#include "game/audio/sound_calls.h"
#include "game/player/image_constants_player.h"
#include "game/player/image_constants_player_display.h"
#include "game/player/player_gauge_slots.h"
#include "game/player/player_scene_slots.h"
#include "game/scene/scene_object.h"
#include "tests/game/player/player_stage_fixture.h"
#include "tests/support/installed_scene_banks.h"
#include "generated/default/guest_string.h"
#include "tools/demo_player_display_models.h"
#include "tests/support/cue_requests.h"

#include <cmath>
#include <string>

namespace korvend::player {
namespace {

// Drives the display slots as small state machines: `step` holds a slot's state and `handle` its
// scene object. The tests change the record's inputs, call a routine and read back state, node,
// start label or scale.
class PlayerGaugeSlotsTest : public PlayerStageFixture {
 protected:
  void SetUp() override {
    PlayerStageFixture::SetUp();
    banks_.Install(2, tools::DemoSceneBanks()[2].second);
    // The frame and fill routines copy this height into the vertical scale, so one is the neutral
    // size.
    Record(0).fill_height = 1.0f;
  }
  static PartSlot& Slot(int k) { return Record(0).slots[k]; }
  static scene::SceneHandlePtr Handle(int k) { return GuestPtrTo(&Slot(k).handle); }
  static std::string Node(int k) { return korvend::test::SelectedSceneNodeName(Handle(k)); }
  static std::string StartLabel(int k) {
    // An empty slot gives an empty string, so a case table can use "" for no object instead of
    // dereferencing a null handle.
    if (!Slot(k).handle || !Slot(k).handle->start_label) return {};
    return std::string(ReadGuestString(Slot(k).handle->start_label->name));
  }
  static void Special(bool on) {
    Record(0).flags = on ? (Record(0).flags | kPlayerStatus) : (Record(0).flags & ~kPlayerStatus);
  }
  // One slot routine followed by its animation step, as the slots run.
  static void Run(void (*routine)(RecordPtr), int k) {
    // The routine runs before the animation advances, so it decides on the time left by the
    // previous frame. The slot number must be the one the routine itself works on, or another
    // slot's object is advanced.
    routine(Guest(0));
    scene::AdvanceSceneObjectAnimation(Handle(k));
  }
  // Runs until the slot's state is `state`; the frames it took (at most 300).
  static int RunUntil(void (*routine)(RecordPtr), int k, int32_t state) {
    int n = 0;
    // Returns 0 when the state is already reached and 300 when it never is, so the callers' upper
    // bounds of 20 and 40 also catch a slot that is stuck.
    while (Slot(k).step != state && n < 300) {
      Run(routine, k);
      ++n;
    }
    return n;
  }

  korvend::test::InstalledSceneBanks banks_;
};

TEST_F(PlayerGaugeSlotsTest, TheWarningShowsItsLevelsByTheShownShare) {
  struct Case {
    int32_t shown, max, state;
    const char* anim;
  };
  // The states are ten times the level plus one. Of the shares tried, 60 % shows nothing, 40 %
  // level 1, 20 % level 2 and 10 % level 3. The two cases with a maximum of zero pin down the
  // division: 0/0 must end at level 3 and 5/0 must show nothing.
  const Case cases[] = {{0, 0, 31, "warn3_in"},  // 0/0: below every level
                        {5, 0, 0, ""},           // positive/0: above every level
                        {60, 100, 0, ""},        {40, 100, 11, "warn1_in"},
                        {20, 100, 21, "warn2_in"}, {10, 100, 31, "warn3_in"}};
  for (const Case& c : cases) {
    Slot(10) = PartSlot{};
    Record(0).meter_shown = c.shown;
    Record(0).meter_max = c.max;
    // Called without the animation step: one call must choose the level, create the object and set
    // its start label.
    UpdateMeterWarningSlot(Guest(0));
    EXPECT_EQ(int32_t{Slot(10).step}, c.state) << c.shown << "/" << c.max;
    EXPECT_EQ(StartLabel(10), c.anim) << c.shown << "/" << c.max;
    EXPECT_EQ(bool{Slot(10).handle}, c.state != 0);
  }
}

TEST_F(PlayerGaugeSlotsTest, AWarningLevelChangeRecreatesTheObjectInOneFrameAndAFullMeterRemovesIt) {
  Record(0).meter_max = 100;
  Record(0).meter_shown = 20;
  UpdateMeterWarningSlot(Guest(0));
  UpdateMeterWarningSlot(Guest(0));
  ASSERT_EQ(int32_t{Slot(10).step}, 21) << "level 2 stays";
  // A marker value: an object that was kept and merely given another label could still read 7, so
  // zero after the change shows that a new one was made.
  Slot(10).handle->time = 7.0f;
  Record(0).meter_shown = 40;
  UpdateMeterWarningSlot(Guest(0));
  EXPECT_EQ(int32_t{Slot(10).step}, 11);
  EXPECT_EQ(StartLabel(10), "warn1_in");
  EXPECT_FLOAT_EQ(Slot(10).handle->time, 0.0f) << "a fresh object at its level's start";
  Record(0).meter_shown = 90;
  UpdateMeterWarningSlot(Guest(0));
  EXPECT_EQ(int32_t{Slot(10).step}, 0);
  EXPECT_FALSE(Slot(10).handle);
}

TEST_F(PlayerGaugeSlotsTest, TheAlertRisesOnAFullGaugeOrTheFlagAndTheFlagWinsInTheHold) {
  // Both passes share the path 2 (idle), 3, 4 (rising), 6 (hold). Each one isolates its trigger:
  // the first fills the gauge with the flag clear, the second sets the flag with the gauge at one
  // half.
  for (bool by_flag : {false, true}) {
    SCOPED_TRACE(by_flag ? "by the flag" : "by a full gauge");
    Slot(4) = PartSlot{};
    Special(false);
    Record(0).fill_level = 0.5f;
    Run(UpdateAlertSlot, 4);
    EXPECT_EQ(int32_t{Slot(4).step}, 2);
    EXPECT_EQ(Node(4), "alert");
    EXPECT_FLOAT_EQ(Record(0).fill_height, 1.0f);
    if (by_flag) Special(true); else Record(0).fill_level = 1.0f;
    Run(UpdateAlertSlot, 4);
    EXPECT_EQ(int32_t{Slot(4).step}, 3);
    // Emptied just before the frame that enters state 4, so the list checked below holds only that
    // frame's cues and proves the sound is requested once.
    korvend::test::ResetCueRequests();
    Run(UpdateAlertSlot, 4);
    EXPECT_EQ(int32_t{Slot(4).step}, 4);
    EXPECT_EQ(korvend::test::PlayedCues(), std::vector<uint32_t>{0x10042});
    Run(UpdateAlertSlot, 4);
    // Only a range is checked, since this is a value partway through the rise; the exact height is
    // compared once the hold is reached.
    EXPECT_GT(Record(0).fill_height, 1.0f) << "the gauge swells over the rise";
    EXPECT_LT(Record(0).fill_height, 1.0f + *kDisplayLayer);
    EXPECT_LT(RunUntil(UpdateAlertSlot, 4, 6), 20);
    EXPECT_FLOAT_EQ(Record(0).fill_height, *kDefaultLevel);
  }
  // In the hold the flag wins over a gauge that emptied in the same frame.
  Record(0).fill_level = 0.0f;
  // Continues from the second pass, which left the slot in the hold, state 6, with the flag set.
  // With the gauge now at zero both ways out apply, and the single frame must go to state 8 and
  // not to the fall at 12.
  Special(true);
  Run(UpdateAlertSlot, 4);
  EXPECT_EQ(int32_t{Slot(4).step}, 8) << "the flag's animation started at once";
  EXPECT_EQ(StartLabel(4), "al_flag_in");
  EXPECT_LT(RunUntil(UpdateAlertSlot, 4, 10), 20);
  // The gauge is still empty, so nothing but the flag was keeping the alert up, and the fall
  // starts from the flag's loop, state 10.
  Special(false);
  Run(UpdateAlertSlot, 4);
  EXPECT_EQ(int32_t{Slot(4).step}, 12) << "falls as soon as the flag clears";
  EXPECT_EQ(StartLabel(4), "al_fall_in");
  EXPECT_LT(RunUntil(UpdateAlertSlot, 4, 2), 20) << "back to idle after the fall";
  EXPECT_FLOAT_EQ(Record(0).fill_height, 1.0f);
}

TEST_F(PlayerGaugeSlotsTest, TheDialSwitchesNodesTheFrameAfterTheFlagAndFollowsTheLever) {
  Record(0).speed_factor = 1.0f;
  Run(UpdateDialSlot, 1);
  EXPECT_EQ(Node(1), "dial_a");
  const GuestPtr<scene::SceneNode> a = Slot(1).handle->scene_node;
  EXPECT_FLOAT_EQ(a->own_time, 60.0f) << "full throttle at the needle's end";
  // A flag change takes two frames: one to notice it while the old node still shows, one to select
  // the new node. The way back below has the same delay.
  Special(true);
  Run(UpdateDialSlot, 1);
  EXPECT_EQ(Node(1), "dial_a") << "the flag is seen first";
  Run(UpdateDialSlot, 1);
  EXPECT_EQ(Node(1), "dial_b");
  Special(false);
  Run(UpdateDialSlot, 1);
  Run(UpdateDialSlot, 1);
  EXPECT_EQ(Node(1), "dial_a");
  struct Case {
    float lever;
    int32_t state;
    float value;
  };
  // From lever 0 to 1 the value is 30 + 30 * lever, so 0.75 gives 52.5. At lever -1 the state
  // matters: state 2 stops at 15, while 1, 4 and 6 drop to 0. Full lever gives 60 in state 0 as
  // well.
  const Case cases[] = {{-1.0f, 2, 15.0f}, {-1.0f, 1, 0.0f}, {-1.0f, 4, 0.0f}, {-1.0f, 6, 0.0f},
                        {0.0f, 2, 30.0f},  {0.5f, 2, 45.0f}, {0.75f, 2, 52.5f}, {1.0f, 0, 60.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(DialValue(c.lever, c.state), c.value) << c.lever << " " << c.state;
}

TEST_F(PlayerGaugeSlotsTest, TheFillStretchesFromItsPivotAndKeepsNodeBWhileTheFlagIsSet) {
  Record(0).fill_level = 0.25f;
  Record(0).fill_height = 2.0f;
  Run(UpdateGaugeFillSlot, 6);
  EXPECT_EQ(Node(6), "fill_a");
  const scene::SceneObject& o = *Slot(6).handle;
  EXPECT_FLOAT_EQ(o.position[0], *kGaugeX);
  EXPECT_FLOAT_EQ(o.pivot[1], *kGaugeY);
  // The level stretches the fill sideways and the height stretches it vertically, so 0.25 and 2.0
  // must land on different axes.
  EXPECT_FLOAT_EQ(o.scale[0], 0.25f);
  EXPECT_FLOAT_EQ(o.scale[1], 2.0f);
  // The full gauge alone brings up node B here, as the flag is still clear; two frames are allowed
  // for the switch.
  Record(0).fill_level = 1.0f;
  Run(UpdateGaugeFillSlot, 6);
  Run(UpdateGaugeFillSlot, 6);
  EXPECT_EQ(Node(6), "fill_b");
  Special(true);
  // The level is no longer full, so from here only the flag can hold node B. After it clears, one
  // frame passes with B still selected before A returns.
  Record(0).fill_level = 0.5f;
  Run(UpdateGaugeFillSlot, 6);
  EXPECT_EQ(Node(6), "fill_b") << "kept while the flag is set";
  Special(false);
  Run(UpdateGaugeFillSlot, 6);
  EXPECT_EQ(Node(6), "fill_b") << "the flag's clearing is seen first";
  Run(UpdateGaugeFillSlot, 6);
  EXPECT_EQ(Node(6), "fill_a");
}

TEST_F(PlayerGaugeSlotsTest, TheFrameIsOnlySetUpInItsFirstCallAndThenFollowsTheGaugeHeight) {
  Record(0).fill_height = 3.0f;
  // The first call only creates the object and picks its node, so scale and position still have
  // their defaults although the height is already 3. The second call writes them.
  UpdateGaugeFrameSlot(Guest(0));
  EXPECT_EQ(Node(5), "gauge_frame");
  EXPECT_FLOAT_EQ(Slot(5).handle->scale[1], 1.0f) << "no state written in the first call";
  EXPECT_FLOAT_EQ(Slot(5).handle->position[0], 0.0f);
  UpdateGaugeFrameSlot(Guest(0));
  const scene::SceneObject& o = *Slot(5).handle;
  EXPECT_FLOAT_EQ(o.position[0], *kGaugeX);
  EXPECT_FLOAT_EQ(o.position[1], *kGaugeY);
  EXPECT_FLOAT_EQ(o.pivot[0], *kGaugeX);
  EXPECT_FLOAT_EQ(o.scale[0], 1.0f);
  EXPECT_FLOAT_EQ(o.scale[1], 3.0f);
  // Forces a state the routine does not handle. The scale staying at 3 and not following the new
  // height of 1.5 shows that the call left the object alone.
  Slot(5).step = 2;
  Record(0).fill_height = 1.5f;
  UpdateGaugeFrameSlot(Guest(0));
  EXPECT_FLOAT_EQ(Slot(5).handle->scale[1], 3.0f) << "other step values do nothing";
}

TEST_F(PlayerGaugeSlotsTest, TheEnergyBarsTimeIsTheShownShareSetInTheCallThatCreatesIt) {
  struct Case {
    int32_t shown, max;
    float time;
  };
  // The time is the bar's length times shown / max, so 25 of 100 gives 25. A maximum of zero gives
  // 0, even with 50 shown.
  const Case cases[] = {{100, 100, tools::kDemoMeterBarLength}, {0, 100, 0.0f}, {25, 100, 25.0f}, {50, 0, 0.0f}};
  for (const Case& c : cases) {
    Slot(8) = PartSlot{};
    Record(0).meter_shown = c.shown;
    Record(0).meter_max = c.max;
    UpdateMeterBarSlot(Guest(0));
    EXPECT_EQ(int32_t{Slot(8).step}, 1);
    EXPECT_FLOAT_EQ(scene::GetSceneObjectTime(Handle(8)), c.time) << c.shown << "/" << c.max;
    // The object is paused, so advancing must not move the time; only the routine sets it.
    scene::AdvanceSceneObjectAnimation(Handle(8));
    EXPECT_FLOAT_EQ(scene::GetSceneObjectTime(Handle(8)), c.time) << "paused";
  }
  // Reuses the object of the last case, whose time is 0, to show that an existing bar is updated
  // as well as a new one.
  Record(0).meter_shown = 50;
  Record(0).meter_max = 100;
  UpdateMeterBarSlot(Guest(0));
  EXPECT_FLOAT_EQ(scene::GetSceneObjectTime(Handle(8)), 50.0f) << "followed every frame";
}

TEST_F(PlayerGaugeSlotsTest, TheSecondResidentFigureFollowsSpecialModeEvenDuringItsClosing) {
  Run(UpdateResidentSlot9, 9);
  EXPECT_EQ(int32_t{Slot(9).step}, 2);
  EXPECT_EQ(StartLabel(9), "r9_idle_in");
  Run(UpdateResidentSlot9, 9);
  EXPECT_EQ(int32_t{Slot(9).step}, 2) << "idle while special mode is off";
  // Idle is state 2, active 4 and closing 6. Each change is given two frames, one for the
  // transition state and one to enter the next animation.
  Special(true);
  Run(UpdateResidentSlot9, 9);
  Run(UpdateResidentSlot9, 9);
  EXPECT_EQ(int32_t{Slot(9).step}, 4);
  EXPECT_EQ(StartLabel(9), "r9_act_in");
  Run(UpdateResidentSlot9, 9);
  EXPECT_EQ(int32_t{Slot(9).step}, 4) << "active while it is on";
  Special(false);
  Run(UpdateResidentSlot9, 9);
  Run(UpdateResidentSlot9, 9);
  EXPECT_EQ(int32_t{Slot(9).step}, 6);
  EXPECT_EQ(StartLabel(9), "r9_close_in");
  // Set again while the closing animation, state 6, has only begun: the slot must turn back to
  // state 3 without finishing the close or passing through idle.
  Special(true);
  Run(UpdateResidentSlot9, 9);
  EXPECT_EQ(int32_t{Slot(9).step}, 3) << "back toward active in the same frame";
  Special(false);
  // From state 3 with the mode off, the slot still has to go through its closing before it reaches
  // idle, hence the wider bound of 40 frames.
  EXPECT_LT(RunUntil(UpdateResidentSlot9, 9, 2), 40) << "closes and idles again";
}

// Every node and label the display routines name is in the demo bank's
// models, and the tables are complete.
TEST_F(PlayerGaugeSlotsTest, TheDemoDisplayModelsHoldEveryNodeAndLabelTheRoutinesName) {
  auto name = [](uint32_t address) { return std::string(ReadGuestString(address)); };
  // One demo model: its entry in bank 2, the guest addresses of the node names it must contain,
  // and the animations whose labels it must have. An empty list means that nothing of that kind is
  // looked up for the model.
  struct Model {
    uint32_t entry;
    std::vector<uint32_t> nodes;
    std::vector<const ImageConstant<DisplayAnim>*> anims;
  };
  auto names = [](const auto& table) {
    std::vector<uint32_t> out;
    // The lookups take guest addresses, so the i-th name is passed as the table's base plus i
    // times the size of a name, not as a host string.
    for (size_t i = 0; i < table->size(); ++i) out.push_back(table.address() + static_cast<uint32_t>(i * sizeof(DisplayName)));
    return out;
  };
  std::vector<uint32_t> emblem = names(kEmblemNode);
  std::vector<uint32_t> reticle = names(kReticlePlayerIdleNodes);
  for (const auto* n : {&kReticleIdleNode, &kReticleEngageNode, &kReticleLoopNode, &kReticleReleaseNode}) {
    reticle.push_back(n->address());
  }
  std::vector<uint32_t> marker = names(kMarkerNodes);
  for (uint32_t n : names(kMarkerCompanionNodes)) marker.push_back(n);
  // The popup node names are split between models: the first two belong to the dial entry and the
  // third to the gauge entry.
  const uint32_t popups = kPopupNodes.address();
  const Model models[] = {
      {tools::kDemoReticleEntry, reticle, {}},
      {tools::kDemoScreenMarkerEntry, marker, {}},
      {tools::kDemoEmblemEntries[0], emblem, {}},
      {tools::kDemoEmblemEntries[1], emblem, {}},
      {tools::kDemoGaugeEntry,
       {kAlertNode.address(), kGaugeNodeA.address(), kGaugeNodeB.address(), kGaugeFrameNode.address(),
        popups + 2 * uint32_t{sizeof(DisplayName)}},
       {&kAlertIdleAnim, &kAlertRiseAnim, &kAlertHoldAnim, &kAlertFlagAnim, &kAlertFlagLoopAnim, &kAlertFallAnim,
        &kPopupOpenAnim, &kPopupLoopAnim, &kPopupCloseAnim}},
      {tools::kDemoResident9Entry, {}, {&kResident9IdleAnim, &kResident9ActiveStartAnim, &kResident9ActiveLoopAnim,
                                        &kResident9CloseAnim}},
      {tools::kDemoResident0Entry, {}, {&kResidentIdleAnim, &kResidentActiveStartAnim, &kResidentActiveLoopAnim,
                                        &kResidentCloseAnim}},
      {tools::kDemoBadgeEntry, names(kBadgeNodes), {}},
      {tools::kDemoDialEntry, {kDialNodeA.address(), kDialNodeB.address(), popups, popups + uint32_t{sizeof(DisplayName)}},
       {&kPopupOpenAnim, &kPopupLoopAnim, &kPopupCloseAnim}},
      {0x0F, {}, {&kPopupOpenAnim, &kPopupLoopAnim}},
  };
  for (const Model& m : models) {
    // The bank number fills the upper 16 bits and the entry the lower ones, so entry 0x0F becomes
    // 0x2000F.
    const uint32_t id = 2u << 16 | m.entry;
    // Slot 0 serves as the work slot for every model, so the previous object is destroyed before
    // the next is created.
    scene::DestroySceneObject(Handle(0));
    scene::CreateSceneObjectFromData(Handle(0), id, 0.0f);
    // Fatal, because the node searches below need a created object with a root group.
    ASSERT_TRUE(Slot(0).handle && Slot(0).handle->root_group) << std::hex << m.entry;
    for (uint32_t node : m.nodes) EXPECT_NE(scene::FindSceneObjectNode(Handle(0), node), 0u) << std::hex << m.entry << " " << name(node);
    for (const auto* anim : m.anims) {
      // An animation record begins with two names, its start label and a second one directly after
      // it, and both must exist in the model's data.
      for (uint32_t label : {anim->address(), anim->address() + uint32_t{sizeof(DisplayName)}}) {
        EXPECT_NE(scene::FindAnimationLabel(id, 0, label), 0u) << std::hex << m.entry << " " << name(label);
      }
    }
  }
  for (int level = 0; level < 3; ++level) {
    // The warning animations lie in one table, a full animation record apart, so level 2 starts
    // two records after the base.
    const uint32_t at = kWarnAnim.address() + static_cast<uint32_t>(level) * sizeof(DisplayAnim);
    for (uint32_t label : {at, at + uint32_t{sizeof(DisplayName)}}) {
      EXPECT_NE(scene::FindAnimationLabel(2u << 16 | tools::kDemoWarningEntry, 0, label), 0u) << name(label);
    }
  }
  for (int mode = 0; mode < 3; ++mode) {
    const uint32_t at = kEmblemAnim.address() + static_cast<uint32_t>(mode) * sizeof(DisplayAnim);
    EXPECT_NE(scene::FindAnimationLabel(2u << 16 | tools::kDemoEmblemEntries[0], 0, at), 0u) << name(at);
  }
}

}  // namespace
}  // namespace korvend::player
