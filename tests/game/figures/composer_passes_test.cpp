// The composer's passes one by one on the recorder: the switches and time
// words, each body's calls (the shadow slots', the sprite batches with the
// depth clamp and the texture on unit 6, the device calls that mark it),
// and the mirrored layer pass.

#include "game/figures/composer/composer_batches.h"
#include "game/figures/composer/frame_composer.h"
#include "game/figures/draw_pass_switches.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_fragment_state.h"
#include "game/render/gl/gl_polygon_state.h"
#include "game/render/gl/gl_render_state.h"
#include "game/render/gl/gl_texture_state.h"
#include "game/score/shadow_slot_bank.h"
#include "game/score/slot_bank_operations.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "game/stage/scene_layer/scene_layer_work.h"
#include "tests/game/screen_effects/screen_effect_task_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace korvend::figures {
namespace {

using screen_effects::kSceneTarget;

// Holds the parts of a recorded batch draw that the tests compare as whole lists, so order and
// count matter too. The texture on unit 6 is left out and checked separately.
struct Draw {
  uint32_t pass, batch;
  bool clamp;
  bool operator==(const Draw&) const = default;
};

// Differs from 0, which the composer writes for a pass that is switched off, so a time word that
// was never touched can be told from one that was cleared.
constexpr uint32_t kUnstamped = 0xFFFFFFFFu;

// Every test starts with all passes on, a shadow slot bank, an empty list of batch draws and
// unstamped time words. Parameter set, bank and scene-layer pointer are globals, so TearDown
// resets them before the base fixture goes down.
class ComposerPassesTest : public screen_effects::test::ScreenEffectTaskFixture {
 protected:
  void SetUp() override {
    ScreenEffectTaskFixture::SetUp();
    MakeTarget(kSceneTarget, 64, 32);
    MakeTarget(kMirror, 32, 32);
    // Makes the slot bank that ActivateSlotsZeroAndTwo and ActiveSlots work on, and that
    // TearDown's ReleaseStageReference destroys.
    ResetStageReferences();
    ClearComposerBatchDraws();
    for (ComposerPassTime& time : *gComposerPassTimes) time = {be_u32{kUnstamped}, be_u32{kUnstamped}};
  }
  void TearDown() override {
    object_pool::gCurrentParamSet->body.scene_to_render_target = 0;
    ReleaseStageReference();
    *stage::gSceneLayerTask = 0u;
    ScreenEffectTaskFixture::TearDown();
  }
  // Writes all the pass switches, so nothing remains of an earlier choice. With -1 no index
  // matches and every pass is off.
  static void OnlyPass(int32_t pass) {
    for (uint32_t p = 0; p < kComposerPassCount; ++p) SetBrmvFlagByte(p, static_cast<int32_t>(p) == pass ? 1 : 0);
  }
  static std::vector<Draw> Draws() {
    std::vector<Draw> draws;
    for (const ComposerBatchDraw& d : GetComposerBatchDraws()) draws.push_back({d.pass, d.batch, d.depth_clamp});
    return draws;
  }
  // Slots 0 and 2 asked for this frame, the mode back to none.
  static void ActivateSlotsZeroAndTwo() {
    score::SetSlotBankMode(0);
    score::SetSlotBankMode(2);
    score::SetSlotBankMode(255);
  }
  // Adds up the active fields themselves, so the sum is a number of slots as long as each field
  // holds 0 or 1.
  static uint32_t ActiveSlots() {
    uint32_t count = 0;
    for (const score::SlotBankSlot& slot : score::CurrentSlotBank()->slots) count += slot.active;
    return count;
  }
  // Both scene-layer tests true: an active layer in a mode, its cue byte set.
  static void HoldSceneLayer() {
    const uint32_t none = GuestAddressOf<&tasks::NullTaskHandler>();
    const tasks::TaskPtr task = tasks::CreateTask(stage::kSceneLayerTaskId, sizeof(stage::SceneLayerWork), 2);
    ASSERT_TRUE(task);
    // With null handlers the passes leave the work area alone, and the fields set below keep their
    // values until the composer reads them.
    tasks::SetTaskHandlers(task, none, none, none, none);
    Pass();
    *stage::gSceneLayerTask = task.address();
    stage::SceneLayerWork& work = *GuestRecord<stage::SceneLayerWork>(tasks::GetTaskWorkArea(task));
    work.flags = work.flags | stage::kLayerActive;
    work.mode_id = 1;
    work.request_byte = 1;
  }
  // Texture names count from 1 while the records count from 0, hence the - 1. A name of 0 would
  // index before the array, so the target has to exist first, as SetUp ensures.
  static uint32_t MirrorTextureRecord() {
    const uint32_t name = EntryRecord(kMirror).texture_name;
    return GuestPtrTo(&render::TextureState().records[name - 1]).address();
  }
  static constexpr uint32_t kMirror = 11;
};

// Compares whole texts, so a call with one different argument is not found. It says nothing about
// order or about how often the call was made.
bool Contains(const std::vector<std::string>& calls, const std::string& text) {
  return std::find(calls.begin(), calls.end(), text) != calls.end();
}

TEST_F(ComposerPassesTest, EveryPassOffMakesNoCallAndClearsItsTimeWords) {
  // With this word at 0 the mirrored pass is silent anyway; setting it to 1 leaves the pass
  // switches as the reason for the empty recording.
  object_pool::gCurrentParamSet->body.scene_to_render_target = 1;
  OnlyPass(-1);
  // Takes the recorded texts and drops them, so the next TakeTexts returns just the calls of the
  // frame.
  TakeTexts();
  RunFrameComposer();
  EXPECT_TRUE(TakeTexts().empty());
  EXPECT_TRUE(GetComposerBatchDraws().empty());
  for (const ComposerPassTime& time : *gComposerPassTimes) {
    // The words held kUnstamped since SetUp, so 0 proves that the composer writes them even for a
    // pass it skips.
    EXPECT_EQ(time.start, 0u);
    EXPECT_EQ(time.end, 0u);
  }
}

// One row per pass, run alone: its time words stamped, the others cleared,
// and its calls.
TEST_F(ComposerPassesTest, EachPassRunsItsBodyAlone) {
  struct Case {
    uint32_t pass;
    uint32_t active_slots_after;  // the receivers' unbind leaves none
    std::vector<Draw> draws;
    std::vector<std::string> marks;  // device calls the body makes
  };
  // Two slots are active before each row. Pass 4 is the one that leaves none, since its receivers
  // unbind the slots; the other passes leave both as they were.
  const Case cases[] = {
      {0, 2, {{0, 5, false}, {0, 7, false}}, {}},
      {1, 2, {{1, 1, true}, {1, 3, false}}, {"SetCullMode(mode=4)", "SetColorWriteEnable(mask=15)"}},
      {2, 2, {}, {"SetColorWriteEnable(mask=15)", "Clear(rects=[], flags=63, color=0, depth=1, stencil=0)"}},
      {3, 2, {}, {"SetZEnable(enable=0)"}},
      {4,
       0,
       {{4, 1, true}, {4, 0, false}, {4, 4, false}, {4, 2, false}},
       {"SetSamplerAddressU(unit=6, code=2)", "SetSamplerAddressV(unit=6, code=2)", "SetTexture(unit=6, texture=0)"}},
      {5, 2, {}, {}},
      {6, 2, {}, {"SetViewport(viewport={0, 0, 1280, 720, 0, 1}, scissor_effective={0, 0, 1280, 720})"}},
      {7, 2, {}, {"SetZEnable(enable=0)", "DrawVertices(primitive=13, start=0, count=4)"}},
      {8, 2, {}, {"SetZEnable(enable=0)"}},
      {9, 2, {}, {"SetZEnable(enable=0)", "SetZEnable(enable=1)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pass);
    object_pool::gCurrentParamSet->body.scene_to_render_target = 1;
    // Has to be repeated for each row, because the row for pass 4 ends with no slot active and the
    // rows after it expect two.
    ActivateSlotsZeroAndTwo();
    ClearComposerBatchDraws();
    // Each row starts with the depth test on, whatever the row before left. Passes 3, 7, 8 and 9
    // are then expected to turn it off.
    render::glEnable(render::kGlDepthTest);
    OnlyPass(static_cast<int32_t>(c.pass));
    TakeTexts();
    RunFrameComposer();
    const std::vector<std::string> calls = TakeTexts();
    EXPECT_EQ(ActiveSlots(), c.active_slots_after);
    EXPECT_EQ(Draws(), c.draws);
    for (const std::string& mark : c.marks) EXPECT_TRUE(Contains(calls, mark)) << mark;
    // The row for pass 5 lists no marks, so the loop above checks nothing for it; here the whole
    // recording has to be empty.
    if (c.pass == 5) {
      EXPECT_TRUE(calls.empty());
    }
    for (uint32_t p = 0; p < kComposerPassCount; ++p) {
      const ComposerPassTime& time = (*gComposerPassTimes)[p];
      if (p == c.pass) {
        EXPECT_NE(time.start, kUnstamped);
        // Equal times are accepted, since a short pass can start and end on the same tick.
        EXPECT_GE(time.end, time.start);
      } else {
        EXPECT_EQ(time.start, 0u) << p;
      }
    }
  }
}

// The set-up switches every pass on, clears the selection scene byte and
// makes the one shadow slot bank; the release destroys it (1), and a second
// release finds none (0).
TEST_F(ComposerPassesTest, ResetStageReferencesSwitchesEveryPassOnAndMakesTheBankThatTheReleaseDestroys) {
  for (uint32_t p = 0; p < kComposerPassCount; ++p) SetBrmvFlagByte(p, 0);
  SetBrmvModeByte(0x1FF);
  EXPECT_EQ(gDrawPassSwitches->selection_scene_byte, 0xFF) << "the low byte";
  // SetUp has already made a bank. It is released first, so the bank found after the next
  // ResetStageReferences must be a new one.
  ASSERT_EQ(ReleaseStageReference(), 1u);
  ResetStageReferences();
  for (uint32_t p = 0; p < kComposerPassCount; ++p) EXPECT_EQ(gDrawPassSwitches->pass_enabled[p], 1) << p;
  EXPECT_EQ(gDrawPassSwitches->selection_scene_byte, 0);
  ASSERT_NE(score::CurrentSlotBank(), nullptr);
  EXPECT_EQ(score::CurrentSlotBank()->class_table, score::kSlotBankClass.address());
  EXPECT_NE(score::CurrentSlotBank()->render_target, 0u);
  EXPECT_EQ(ReleaseStageReference(), 1u);
  EXPECT_EQ(*score::gSlotBankPointer, 0u);
  // TearDown releases once more after this, which also finds no bank.
  EXPECT_EQ(ReleaseStageReference(), 0u);
}

TEST_F(ComposerPassesTest, PassTwoLeavesAlphaWritesOffAndSetBrmvFlagByteStopsOnlyItsPass) {
  OnlyPass(2);
  RunFrameComposer();
  // The pass opens the mask to 15 for its clear and ends at 7, which is 15 without the alpha bit,
  // 8.
  EXPECT_EQ(render::RenderState().tracked.color_write_mask.get(), 0x7u);

  // OnlyPass(2) left the other nine passes off. This turns them on again, so the two flag writes
  // below act on a full set.
  ResetStageReferences();
  SetBrmvFlagByte(3, 0);
  SetBrmvFlagByte(10, 0);  // refused
  RunFrameComposer();
  for (uint32_t p = 0; p < kComposerPassCount; ++p) {
    // Both words are zero for pass 3 and for no other pass, so the equality checks the skipped
    // pass and the nine that ran at once.
    EXPECT_EQ((*gComposerPassTimes)[p].start == 0u && (*gComposerPassTimes)[p].end == 0u, p == 3) << p;
    EXPECT_EQ(gDrawPassSwitches->pass_enabled[p], p == 3 ? 0 : 1) << p;
  }
  EXPECT_EQ(gDrawPassSwitches->selection_scene_byte, 0) << "pass 10 is no byte of the switches";
}

// The sprite layer pass: batch 1 always clamped, 0, 4 and 2 only while both
// scene-layer tests hold; render target 11's texture on unit 6 for all four.
TEST_F(ComposerPassesTest, SpriteLayerPassClampsTheSceneBatchesOnlyWhileTheSceneLayerAsks) {
  OnlyPass(4);
  RunFrameComposer();
  EXPECT_EQ(Draws(), (std::vector<Draw>{{4, 1, true}, {4, 0, false}, {4, 4, false}, {4, 2, false}}));
  // The list keeps the texture that was bound when each batch was drawn; the checks below it look
  // at unit 6 after the pass, when it is empty again.
  for (const ComposerBatchDraw& d : GetComposerBatchDraws()) EXPECT_EQ(d.unit6_texture, MirrorTextureRecord());
  EXPECT_EQ(render::TextureState().bound_by_unit[6], 0u) << "unit 6 emptied";
  EXPECT_EQ(render::TextureState().active_unit, 0);

  // The list grows from frame to frame, so without this the second frame's four draws would follow
  // the first frame's.
  ClearComposerBatchDraws();
  HoldSceneLayer();
  RunFrameComposer();
  EXPECT_EQ(Draws(), (std::vector<Draw>{{4, 1, true}, {4, 0, true}, {4, 4, true}, {4, 2, true}}));
}

TEST_F(ComposerPassesTest, MirroredPassRunsOnlyForItsParameterSetAndPutsTheStateBack) {
  OnlyPass(1);
  object_pool::gCurrentParamSet->body.scene_to_render_target = 0;
  // Clockwise is the value that the pass does not end with, so finding it unchanged shows that the
  // front face was not touched.
  render::glFrontFace(render::kGlCw);
  TakeTexts();
  RunFrameComposer();
  EXPECT_TRUE(TakeTexts().empty()) << "enable word 0: no call";
  EXPECT_TRUE(GetComposerBatchDraws().empty());
  EXPECT_EQ(render::RenderState().tracked.front_face.get(), render::kGlCw);

  object_pool::gCurrentParamSet->body.scene_to_render_target = 1;
  // The pass ends counter-clockwise from either start, so a caller that had clockwise set does not
  // get it back.
  for (uint32_t before : {render::kGlCw, render::kGlCcw}) {
    SCOPED_TRACE(before);
    ClearComposerBatchDraws();
    render::glFrontFace(before);
    // A base target other than 0 goes in, so the 0 expected afterwards shows that the pass
    // returned to the back buffer.
    screen_effects::SetBaseRenderTarget(Entry(kSceneTarget));
    TakeTexts();
    RunFrameComposer();
    const std::vector<std::string> calls = TakeTexts();
    EXPECT_TRUE(Contains(calls, "Clear(rects=[], flags=63, color=0, depth=1, stencil=0)"));
    EXPECT_EQ(Draws(), (std::vector<Draw>{{1, 1, true}, {1, 3, false}})) << "the scene-layer flag is clear";
    EXPECT_EQ(render::RenderState().tracked.front_face.get(), render::kGlCcw);
    EXPECT_EQ(screen_effects::GetBaseRenderTarget(), 0u);
    EXPECT_EQ(render::RenderState().tracked.color_write_mask.get(), 0x7u);
  }
}

}  // namespace
}  // namespace korvend::figures
