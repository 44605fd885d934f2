// The error-message task: what it captures when it starts, how it is
// dismissed, and which heading and body it draws for a code and status.

#include "game/app_modes/app_mode_record.h"
#include "game/app_modes/image_constants_mmie.h"
#include "game/app_modes/mmie_task.h"
#include "game/audio/stop_all_sound.h"
#include "game/flow/frame_draw_state.h"
#include "game/flow/game_frame_record.h"
#include "game/flow/input_state_block.h"
#include "game/memory/heap_set.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/pad_input.h"
#include "game/tasks/task_manager.h"
#include "game/text/draw_state.h"
#include "generated/default/guest_call.h"
#include "tests/game/draw/draw_layer_fixture.h"
#include "tests/game/tasks/input_test_support.h"
#include "tests/game/text/text_state_fixture.h"
#include "tests/support/cue_requests.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace korvend::app_modes {
namespace {

using draw::test::GuestBytes;

constexpr uint32_t kPadRecordStart = 0x100;  // Start in a pad record's pressed bits

void SetForcedMode(int32_t code, int32_t aux) {
  flow::gGameFrameRecord->forced_mode = code;
  flow::gGameFrameRecord->forced_mode_aux = aux;
}

// Clears the code before setting the new one, so the result does not depend on what was held
// before.
void SetStatusCode(int32_t code) {
  flow::SetSystemStatusCode(0);
  flow::SetSystemStatusCode(code);
}

// A work area that belongs to no task, so tests can call the handlers on it directly without a
// task pass.
MmieWorkPtr NewWork() { return MmieWorkPtr(GuestBytes(sizeof(MmieTaskWork))); }

// A task manager with an idle root, over the input map as start-up leaves it.
class MmieTaskTest : public tasks::test::InputMapFixture {
 protected:
  void SetUp() override {
    InputMapFixture::SetUp();
    core::InitHeapSet();
    const uint32_t idle = GuestAddressOf<&tasks::NullTaskHandler>();
    tasks::InitTaskManager(idle, idle);
    *flow::gGameFrameRecord = flow::GameFrameRecord{};
    SetStatusCode(0);
    *gAppModeRecord = AppModeRecord{};
    // Zeroing the record leaves 0 here, which does not mean "none". A pending deferred switch
    // would keep a Start press on pad 0 from counting.
    gAppModeRecord->deferred_mode = kNoMode;
    *tasks::PadInputSlot(0) = tasks::PadInput{};
    korvend::test::ArmStopAllSound();
  }
  void TearDown() override {
    // The status code is global, so it is cleared again for the tests that follow.
    SetStatusCode(0);
    InputMapFixture::TearDown();
  }
};

TEST_F(MmieTaskTest, InitTakesTheStatusThatBelongsToTheCode) {
  struct Case {
    int32_t code;
    int32_t status;
  };
  constexpr int32_t kSystemStatus = -104;
  constexpr int32_t kFrameRecordValue = 55;
  // Codes 1, 3, 4 and 8 take the system status, here -104. Code 7 takes the second word of the
  // frame record, here 55, and the rest, negative codes included, get 0.
  const Case kCases[] = {
      {0, 0},
      {1, kSystemStatus},
      {2, 0},
      {3, kSystemStatus},
      {4, kSystemStatus},
      {5, 0},
      {6, 0},
      {7, kFrameRecordValue},
      {8, kSystemStatus},
      {9, 0},
      {-3, 0},
  };
  SetStatusCode(kSystemStatus);
  const MmieWorkPtr work = NewWork();
  for (const Case& c : kCases) {
    SetForcedMode(c.code, kFrameRecordValue);
    // Filled with a value no case expects, so a field that init fails to write would show up.
    work->error_code = 1234;
    work->status = 1234;
    work->frames = 1234;
    // Armed for each case, so a stop from the previous start cannot pass for this one.
    korvend::test::ArmStopAllSound();
    MmieTaskInit(work);
    EXPECT_TRUE(korvend::test::StoppedAllSound()) << "every start silences the game, code " << c.code;
    EXPECT_EQ(work->error_code, c.code);
    EXPECT_EQ(work->status, c.status) << "code " << c.code;
    EXPECT_EQ(work->frames, 0) << "code " << c.code;
  }
}

TEST_F(MmieTaskTest, InitDimsTheClearColour) {
  // Starts from full white: each colour component is halved from 255 to 127, and the fourth
  // component drops to 0.
  flow::SetClearColorPacked(0xFFFFFFFF);
  MmieTaskInit(NewWork());
  const flow::FrameColour& colour = *flow::gFrameClearColor;
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(colour[i], 127.0f / 255.0f) << "component " << i;
  EXPECT_EQ(colour[3], 0.0f);
}

TEST_F(MmieTaskTest, TheTaskStartsInTheNextPassAndCountsItsFrames) {
  SetForcedMode(7, 3);
  // Creates the task through a guest call, so the task has to be found again by its tag.
  ASSERT_NE(CallGuest<uint32_t>(0x821E22B8), 0u);
  const tasks::TaskPtr task = tasks::FindTaskByTag(kMmieTag);
  ASSERT_TRUE(task);
  const MmieWorkPtr work(tasks::GetTaskWorkArea(task));
  EXPECT_EQ(work->error_code, 0) << "no init before the pass";
  // Init sets the frame count to 0 and three passes bring it to 3, so the first pass runs init and
  // also counts a frame.
  for (int frame = 0; frame < 3; ++frame) tasks::RunTaskPass();
  EXPECT_EQ(work->error_code, 7);
  EXPECT_EQ(work->status, 3);
  EXPECT_EQ(work->frames, 3);
  EXPECT_EQ(task->exit_handler, GuestAddressOf<&tasks::NullTaskHandler>());
}

TEST_F(MmieTaskTest, APressEndsTheMessageOnlyOnceItHasShownItsMinimumTime) {
  enum class Dismissal { kNone, kConfirm, kStartOnPadZero };
  struct Case {
    const char* name;
    Dismissal press;
    bool ends;
  };
  const Case kCases[] = {
      {"no press", Dismissal::kNone, false},
      {"confirm", Dismissal::kConfirm, true},
      {"Start on pad 0", Dismissal::kStartOnPadZero, true},
  };
  const int32_t minimum = *kMmieDismissFrames;
  // Five passes beyond the minimum, enough to tell a message that stays from one that ends on
  // time.
  const int32_t last_frame = minimum + 5;
  for (const Case& c : kCases) {
    CreateMmieTask();
    ASSERT_TRUE(tasks::FindTaskByTag(kMmieTag)) << c.name;
    // Held from the first frame on.
    Press(0, c.press == Dismissal::kConfirm ? uint32_t{core::PadA} : 0u);
    // Start is read from pad 0's own record, while the confirm press goes through the input map,
    // so each case sets one source and clears the other.
    tasks::PadInputSlot(0)->pressed = c.press == Dismissal::kStartOnPadZero ? kPadRecordStart : 0u;
    int32_t frames_shown = 0;
    while (frames_shown < last_frame) {
      tasks::RunTaskPass();
      // The pass that ends the task is not counted as shown.
      if (tasks::IsTaggedTaskAlive(kMmieTag) == 0) break;
      ++frames_shown;
    }
    // A press held from the first frame ends the message in the pass numbered by the minimum. Were
    // the minimum 60, the 60th pass would end it and 59 frames would be counted.
    EXPECT_EQ(frames_shown, c.ends ? minimum - 1 : last_frame) << c.name;
    tasks::KillTask(tasks::FindTaskByTag(kMmieTag));
    // A killed task stays listed until a pass removes it, and the next case needs the tag free.
    tasks::RunTaskPass();
    EXPECT_FALSE(tasks::FindTaskByTag(kMmieTag)) << c.name;
  }
}

// The text drawing state of the draw tests, with the draw layers to queue on.
class MmieDrawTest : public text::test::TextStateFixture {
 protected:
  // Drawing queues its glyphs on the draw layers, so their entry pool and the asset module must
  // exist before a draw.
  void SetUp() override {
    TextStateFixture::SetUp();
    draw::ConstructDrawLayerEntryPool(draw::test::Pool());
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
  }

  static std::string TextAt(uint32_t address) { return GuestRecord<const char>(address); }
  // Holds just the text drawn last, which is the body because the heading is drawn before it.
  static std::string LastDrawnText() { return text::gFirstDrawState->narrow_text; }
};

TEST_F(MmieDrawTest, TheCodeAndStatusChooseTheMessage) {
  struct Case {
    int32_t code;
    int32_t status;
    int32_t message;
  };
  // Some statuses decide within a code, and each code has a fallback: code 7 with 2, 3 or 4 gives
  // 12 to 14 and otherwise 15, while code 8 with -119 or -125 gives 20. Codes outside the known
  // ones give 21. Message 11 does not occur here; code 6 draws it in a test below.
  const Case kCases[] = {
      {1, -108, 1},  {3, -107, 2},  {4, -107, 2},  {1, -106, 3},  {1, -105, 4},  {3, -104, 5},  {1, -103, 6},
      {1, 5, 6},     {4, -109, 6},  {1, -100, 6},  {1, -102, 7},  {4, -101, 8},  {2, -104, 9},  {5, 0, 10},
      {7, 2, 12},    {7, 3, 13},    {7, 4, 14},    {7, -104, 15}, {8, -124, 16}, {8, -122, 17}, {8, -120, 18},
      {8, -121, 19}, {8, -123, 19}, {8, -125, 20}, {8, -119, 20}, {0, 0, 21},    {9, -104, 21}, {-1, 0, 21},
  };
  const MmieWorkPtr work = NewWork();
  for (const Case& c : kCases) {
    work->error_code = c.code;
    work->status = c.status;
    EXPECT_EQ(SelectMmieMessage(c.code, c.status), c.message) << c.code << " / " << c.status;
    MmieTaskDraw(work);
    // Compares the drawn text with the expected message's body, so the draw handler is checked to
    // make the same choice as SelectMmieMessage.
    EXPECT_EQ(LastDrawnText(), TextAt(MmieBodyText(c.message))) << c.code << " / " << c.status;
  }
}

TEST_F(MmieDrawTest, EveryMessageHasItsOwnTextsAndNoneFormatsAnArgument) {
  std::vector<std::string> bodies;
  for (int32_t m = 1; m <= kMmieMessageCount; ++m) {
    const std::string heading = TextAt(MmieHeadingText(m));
    const std::string body = TextAt(MmieBodyText(m));
    EXPECT_FALSE(heading.empty()) << m;
    EXPECT_FALSE(body.empty()) << m;
    // Drawn as formats without arguments.
    for (const std::string& text : {heading, body}) EXPECT_EQ(text.find('%'), std::string::npos) << m;
    // Only message 11 has a second line; for the others the address is 0 and must not be read as
    // text.
    EXPECT_EQ(MmieSecondLineText(m) != 0, m == 11) << m;
    // Only bodies must differ from one another; headings may be shared.
    for (const std::string& other : bodies) EXPECT_NE(body, other) << m;
    bodies.push_back(body);
  }
  EXPECT_EQ(TextAt(MmieSecondLineText(11)).find('%'), std::string::npos);
}

TEST_F(MmieDrawTest, TheHeadingIsDrawnInItsColourThenBothBodyLinesInTheFontColour) {
  const MmieWorkPtr work = NewWork();
  // Code 6 selects message 11, the one with two body lines.
  work->error_code = 6;
  MmieTaskDraw(work);
  // Read after the draw, when the state again holds the font's colour and no longer the heading's.
  const uint32_t font_colour = text::gFirstDrawState->colour;
  std::vector<uint32_t> colours;
  for (int32_t layer = 0; layer < draw::kDrawLayerCount; ++layer) {
    for (const auto& entry : draw::test::LayerEntries(layer)) colours.push_back(entry->item.colour);
  }
  ASSERT_FALSE(colours.empty());
  // With equal colours the end of the heading could not be told from the start of the body.
  ASSERT_NE(font_colour, 0xFFFFFF00u);
  // The heading's glyphs first, then only the font's colour.
  size_t heading_glyphs = 0;
  while (heading_glyphs < colours.size() && colours[heading_glyphs] == 0xFFFFFF00u) ++heading_glyphs;
  EXPECT_GT(heading_glyphs, 0u);
  const std::vector<uint32_t> rest(colours.begin() + static_cast<ptrdiff_t>(heading_glyphs), colours.end());
  // Fails if the heading colour turns up again after the first body glyph, so it checks the order
  // as well as the colours.
  EXPECT_EQ(rest, std::vector<uint32_t>(rest.size(), font_colour));
  // Both body lines: more glyphs than the last line alone has characters.
  const std::string last = TextAt(MmieBodyText(11));
  EXPECT_GT(rest.size(), last.size());
  // The text from MmieBodyText comes last even when there is a second line, so that other line is
  // drawn before it.
  EXPECT_EQ(LastDrawnText(), last);
}

}  // namespace
}  // namespace korvend::app_modes
