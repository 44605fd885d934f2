// The message box service, the active user and the profile reader, presence
// and award publication, each over the live service manager.

#include "game/app_modes/app_mode_record.h"
#include "game/core/app_state.h"
#include "game/core/localized_text.h"
#include "game/core/service_manager.h"
#include "game/core/system_state.h"
#include "game/memory/memory_api.h"
#include "game/services/award_publisher.h"
#include "game/services/image_constants_services.h"
#include "game/services/profile_service.h"
#include "game/services/system_ui_requests.h"
#include "game/services/user_presence.h"
#include "game/ui/front_end_mode.h"
#include "generated/default/guest_string.h"
#include "platform/runtime/log_capture_sink.h"
#include "platform/runtime/logging.h"
#include "platform/runtime/system/kernel_state.h"
#include "platform/xam/message_box.h"
#include "platform/xam/notify.h"
#include "platform/xam/profile_settings.h"
#include "platform/xam/system_screens.h"
#include "platform/xam/user.h"
#include "tests/game/core/system_state_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvend::services {
namespace {

// Runs the message box, profile, presence and award services over the live service manager and
// checks the guest records they leave behind. A test sets the sign-in masks and the active user,
// starts a service, then steps it with whole frames or with service updates alone. Platform
// answers come from hooks that hold, answer or dismiss a box, supply profile values or refuse
// award writes. These services share the active pad index and the application state, so each test
// sets the values it depends on.
std::string WideText(uint32_t address) {
  std::string text;
  for (const be_u16* units = GuestRecord<be_u16>(address); *units != 0u; ++units) {
    // Keeps the low byte of each big-endian unit, which is enough for the ASCII texts used here:
    // 0x0048 becomes 'H'.
    text += static_cast<char>(uint16_t{*units});
  }
  return text;
}

// Whether a captured line holds `text`.
bool Logged(vela::LogCaptureSink& sink, const std::string& text) {
  // The lock is held for the whole scan, since a line logged meanwhile would change the ring under
  // the loop.
  std::lock_guard guard(sink.capture_mutex);
  for (const vela::CapturedLogLine& line : sink.ring) {
    if (line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

class PlatformServicesTest : public core::testing_support::SystemStateTest {
 protected:
  void SetUp() override {
    SystemStateTest::SetUp();
    listener_ = xam::XNotifyCreateListener(xam::kNotifyAreaSystem);
    core::gAppState->notification_listener = listener_;
    ConstructProfileService();
    ConstructOnlineScreenService(gAwardPublisher.address());
    // Award bits left in the words, or a pending flag still set, would be published by the next
    // poll and add to a test's counts.
    for (be_u32& word : *gAwardWords) word = 0;
    *gAwardPending = 0;
  }
  void TearDown() override {
    // Profile values and user contexts belong to the platform side and would otherwise carry over
    // into the next test.
    xam::RestoreProfileValues();
    xam::ClearUserContexts();
    SystemStateTest::TearDown();
  }

  static void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  // A box "Note" with the one button "OK" for `user`.
  uint32_t RequestNote(int32_t user) {
    // The 36 bytes of the scratch hold the text at 0, the button label at 16 and, at 32, a label
    // array of one pointer.
    WriteGuestString(note_.address(), "Note", 16);
    WriteGuestString(note_.address() + 16, "OK", 16);
    // Word 8 lies at byte 32 (8 * 4), the address passed below as the label array.
    note_.as<be_u32>()[8] = note_.address() + 16;
    // The title is passed as 0, so the service picks it itself. The final 0 makes the only button
    // the focus button.
    return RequestUserMessageBox(user, 0, note_.address(), note_.address() + 32, 1, 0);
  }

  uint32_t listener_ = 0;
  // Kept as a member so that the text and the label array stay valid while the test steps the box.
  GuestStackScratch note_{36};
};

// Follows one box from request to clean-up: it waits in its init phase, opens once the interface
// is free, is answered, and ends with its text pointers cleared. The texts are read back as wide
// strings because the request converts the narrow ones it is given.
TEST_F(PlatformServicesTest, MessageBoxWaitsForTheInterfaceShowsAndFreesItsTexts) {
  GuestStackScratch labels(12);
  GuestStackScratch texts(64);
  WriteGuestString(texts.address(), "Hello", 16);
  WriteGuestString(texts.address() + 16, "Yes", 16);
  WriteGuestString(texts.address() + 32, "No", 16);
  labels.as<be_u32>()[0] = texts.address() + 16;
  labels.as<be_u32>()[1] = texts.address() + 32;
  // Without the hold the box would be answered by itself, and the state with the box open could
  // not be checked.
  xam::HoldMessageBoxes(true);
  // Set before the request, so that the service's first update already finds the interface busy.
  core::gAppState->system_ui_showing = 1;
  ASSERT_EQ(RequestUserMessageBox(-1, 0, texts.address(), labels.address(), 2, 1), 1u);
  EXPECT_EQ(RequestUserMessageBox(0, 0, texts.address(), labels.address(), 2, 1), 0u) << "one box at a time";
  MessageBoxRequest& box = *gMessageBoxRequest;
  EXPECT_EQ(WideText(box.title), "  ") << "user -1: the image's title";
  EXPECT_EQ(WideText(box.text), "Hello");
  EXPECT_EQ(WideText(box.buttons[1]), "No");
  core::UpdateServices();
  EXPECT_EQ(box.base.phase, core::kServiceInit) << "waits while the interface shows";
  core::gAppState->system_ui_showing = 0;
  Frames(2);
  EXPECT_EQ(core::gAppState->system_ui_showing, 1u);
  EXPECT_EQ(IsSystemUiServiceIdle(), 0u);
  // The focus button of this request is 1, so the 0 found in the result comes from this answer and
  // not from the focus.
  ASSERT_TRUE(xam::AnswerMessageBox(0));
  Frames(4);
  EXPECT_EQ(IsSystemUiServiceIdle(), 1u);
  EXPECT_EQ(box.result.button_pressed, 0u);
  EXPECT_EQ(box.title, 0u);
  EXPECT_EQ(box.text, 0u);
  EXPECT_EQ(box.buttons[0], 0u);
  EXPECT_EQ(box.buttons[1], 0u);
}

TEST_F(PlatformServicesTest, NullTitleIsTheUsersTitleText) {
  // The built entries read "text" and their number, so the title seen below tells which entry the
  // service chose.
  std::vector<uint8_t> file = core::testing_support::BuildTextFile(core::kTextEntryCount);
  uint32_t table = core::testing_support::PlaceAtRegionEnd(file);
  ASSERT_EQ(core::RelocateTextFile(table, static_cast<uint32_t>(file.size())), "");
  *core::gTextTable = table;
  ASSERT_EQ(RequestNote(2), 1u);
  EXPECT_EQ(WideText(gMessageBoxRequest->title), "text 304");
  // The first box must be over before the next request, because a second one is turned away while
  // the service is busy.
  Frames(6);
  EXPECT_EQ(IsSystemUiServiceIdle(), 1u);
  ASSERT_EQ(RequestNote(-1), 1u);
  EXPECT_EQ(WideText(gMessageBoxRequest->title), "  ") << "no user: the image's title";
  Frames(6);
  *core::gTextTable = 0;
}

// No host is set and no hold is asked for, so the box answers itself with the focus button, which
// RequestNote sets to 0. With no text table loaded, even a request for a user gets the image's
// title.
TEST_F(PlatformServicesTest, HeadlessBoxAnswersWithTheFocusButtonForAnyUser) {
  ASSERT_EQ(RequestNote(7), 1u);
  EXPECT_EQ(WideText(gMessageBoxRequest->title), "  ") << "no title text before the text file";
  Frames(6);
  EXPECT_EQ(IsSystemUiServiceIdle(), 1u) << "user 7 is shown to any user and answered";
  EXPECT_EQ(gMessageBoxRequest->result.button_pressed, 0u);
}

TEST_F(PlatformServicesTest, ActiveUserIsResolvedWithinTheSignInLimits) {
  core::gAppState->min_signed_in_users = 1;
  *core::gMaxSignedInUsers = 1;
  struct Case {
    const char* name;
    uint32_t mask;
    uint32_t count;
    int32_t active;
  };
  // With minimum and maximum both 1, a count of 2 is too many and 0 too few, so both give -1. Mask
  // 0b0100 with count 1 passes, and its set bit gives user 2.
  for (const Case& c : {Case{"two users, maximum 1", 0b0011, 2, -1}, Case{"user 2 alone", 0b0100, 1, 2},
                        Case{"nobody", 0, 0, -1}}) {
    *core::gActivePadIndex = -1;
    // The mask and the count are separate fields that nothing here keeps in step, so each case
    // states both.
    core::gAppState->signed_in_mask = c.mask;
    core::gAppState->signed_in_count = c.count;
    EXPECT_EQ(static_cast<int32_t>(ResolveActiveUser()), c.active) << c.name;
    EXPECT_EQ(*core::gActivePadIndex, c.active) << c.name;
  }
}

// With the active index at -1 the service falls back to user 0. That user is not signed in, so it
// is marked as watched and as signed out, and the run ends without reading a profile.
TEST_F(PlatformServicesTest, ProfileServiceWithoutAUserExcludesUserZeroAndEnds) {
  *core::gActivePadIndex = -1;
  core::gAppState->signed_in_mask = 0;
  StartProfileService();
  core::UpdateServices();
  EXPECT_EQ(gProfileService->state, kProfileDone);
  EXPECT_EQ(*core::gActivePadIndex, 0);
  EXPECT_EQ(core::gAppState->watched_mask & 1u, 1u);
  EXPECT_EQ(core::gAppState->watched_signed_out_mask & 1u, 1u);
  EXPECT_EQ(TestActiveUserSignIn(), 0u);
  // Reaching kProfileDone is not yet being idle. The service manager needs further updates to
  // finish the service.
  for (int i = 0; i < 4; ++i) core::UpdateServices();
  EXPECT_EQ(IsProfileServiceIdle(), 1u);
}

// The four values are difficulty, sensitivity, vibration and invert, each a type and a value. In
// the second case 2 stays 2, sensitivity 3 becomes 0, vibration 0 switches the flag off and invert
// 1 sets it. A type other than 1 is ignored, which leaves the defaults 0, 0, 1, 0.
TEST_F(PlatformServicesTest, ProfileValuesBecomeTheDefaults) {
  struct Case {
    const char* name;
    std::array<xam::ProfileValue, 4> values;
    uint32_t difficulty, sensitivity;
    uint8_t vibration, invert;
  };
  const Case cases[] = {
      {"the local profile", {{{1, 1}, {1, 1}, {1, 3}, {1, 0}}}, 1, 1, 1, 0},
      {"difficulty 2, vibration 0", {{{1, 2}, {1, 3}, {1, 0}, {1, 1}}}, 2, 0, 0, 1},
      {"type not 1: nothing changes", {{{2, 2}, {0, 2}, {3, 0}, {2, 1}}}, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    xam::SetProfileValues(c.values);
    *core::gActivePadIndex = 0;
    core::gAppState->signed_in_mask = 1;
    // Neither a default nor any case's result is 7, so the value found afterwards was written by
    // this run.
    core::gSystemState->profile_control_value = 7;
    StartProfileService();
    // The bound turns a service that never finishes into a failed assertion.
    for (int i = 0; i < 12 && IsProfileServiceIdle() == 0u; ++i) core::UpdateServices();
    ASSERT_EQ(IsProfileServiceIdle(), 1u) << c.name;
    const core::SystemState& state = *core::gSystemState;
    EXPECT_EQ(state.profile_control_value, c.difficulty) << c.name;
    EXPECT_EQ(state.profile_second_value, c.sensitivity) << c.name;
    EXPECT_EQ(state.profile_flag, c.vibration) << c.name;
    EXPECT_EQ(state.platform_25, c.invert) << c.name;
    EXPECT_EQ(gProfileService->results, 0u) << c.name << ": the results block is given back";
    EXPECT_EQ(core::gAppState->watched_mask & 1u, 1u) << c.name << ": user 0 usable";
  }
}

// Starves the heap that the results block comes from. The service must still finish, keep user 0
// usable and leave the defaults in place.
TEST_F(PlatformServicesTest, ResultsBlockHeapFiveCannotGiveEndsWithTheDefaults) {
  // Each of these values would give a result other than its default or is told apart by the
  // others: difficulty 2 against 0, vibration off against on, invert 1 against 0.
  xam::SetProfileValues({{{1, 2}, {1, 3}, {1, 0}, {1, 1}}});
  *core::gActivePadIndex = 0;
  core::gAppState->signed_in_mask = 1;
  std::vector<uint32_t> blocks;
  // Going from 1 MiB down to 4 bytes, each size is taken until the heap refuses it. The smaller
  // sizes fill the gaps the larger ones leave, so no room remains for the results.
  for (uint32_t size : {1u << 20, 1u << 16, 1u << 12, 256u, 16u, 4u}) {
    while (uint32_t block = core::AllocFromHeap(kProfileResultsHeap, size, 0, 0)) blocks.push_back(block);
  }
  auto sink = std::make_shared<vela::LogCaptureSink>();
  vela::AddSink(sink);
  StartProfileService();
  for (int i = 0; i < 12 && IsProfileServiceIdle() == 0u; ++i) core::UpdateServices();
  vela::RemoveSink(sink);
  // The blocks go back before the first assertion, which could otherwise leave the test with the
  // heap still full.
  for (uint32_t block : blocks) core::FreeToHeap(kProfileResultsHeap, block);
  ASSERT_EQ(IsProfileServiceIdle(), 1u);
  EXPECT_EQ(gProfileService->state, kProfileDone);
  EXPECT_EQ(gProfileService->results, 0u);
  const core::SystemState& state = *core::gSystemState;
  EXPECT_EQ(state.profile_control_value, 0u) << "the defaults, not the profile's values";
  EXPECT_EQ(state.profile_second_value, 0u);
  EXPECT_EQ(state.profile_flag, 1u);
  EXPECT_EQ(state.platform_25, 0u);
  EXPECT_EQ(core::gAppState->watched_mask & 1u, 1u) << "user 0 stays usable";
  EXPECT_TRUE(Logged(*sink, "heap 5 has no"));
}

TEST_F(PlatformServicesTest, NotSignedInUserIsOfferedTheSignInOnceThenExcluded) {
  *core::gActivePadIndex = 1;
  core::gAppState->signed_in_mask = 0;
  StartProfileService();
  core::UpdateServices();
  core::UpdateServices();
  EXPECT_EQ(gProfileService->state, kProfileAwaitSignIn);
  EXPECT_EQ(core::gAppState->signin_ui_requested, 1u);
  // Nobody signs in during these frames, so the wait ends with the user excluded instead of a
  // profile being read.
  for (int i = 0; i < 6 && IsProfileServiceIdle() == 0u; ++i) Frame();
  EXPECT_EQ(IsProfileServiceIdle(), 1u);
  // User 1 is bit 1 of the mask, hence 0b10.
  EXPECT_EQ(core::gAppState->watched_signed_out_mask & 0b10u, 0b10u) << "user 1 excluded";
}

// A context that was never set reads as 0xFFFFFFFF. Signed-in user 1 gets a presence of 0 but no
// title, active user 0 gets a presence, and user 2, outside the mask, gets nothing.
TEST_F(PlatformServicesTest, PresenceFollowsTheActiveUserOnly) {
  core::gAppState->signed_in_mask = 0b011;
  xam::SetSigninState(1, xam::kSignedInLocally);
  *core::gActivePadIndex = 0;
  UpdateUserPresence(kAllSignedInUsers);
  EXPECT_EQ(xam::UserContextValue(1, kPresenceContext), 0u) << "a non-active user";
  EXPECT_EQ(xam::UserContextValue(1, kTitleContext), 0xFFFFFFFFu);
  EXPECT_NE(xam::UserContextValue(0, kPresenceContext), 0xFFFFFFFFu);
  EXPECT_EQ(xam::UserContextValue(2, kPresenceContext), 0xFFFFFFFFu) << "not signed in";
}

TEST_F(PlatformServicesTest, PresenceValuesFollowTheModes) {
  struct Case {
    int32_t app_mode;
    int32_t front_end_mode;
    PresenceValues values;
  };
  // Only mode 7 passes the front-end mode on as the title, so 7 with 3 gives presence 1 and title
  // 3. The other modes give kNoTitleValue.
  const Case cases[] = {
      {2, 0, {6, kNoTitleValue}},
      {4, 0, {4, kNoTitleValue}},  // the front-end manager is not running
      {7, 3, {1, 3}},
      {7, 1, {1, 1}},
      {7, 0, {1, 0}},
      {8, 0, {6, kNoTitleValue}},
  };
  for (const Case& c : cases) {
    app_modes::gAppModeRecord->current_mode = c.app_mode;
    *ui::gFrontEndMode = c.front_end_mode;
    PresenceValues values = ActiveUserPresence();
    EXPECT_EQ(values.presence, c.values.presence) << "mode " << c.app_mode << "/" << c.front_end_mode;
    EXPECT_EQ(values.title, c.values.title) << "mode " << c.app_mode << "/" << c.front_end_mode;
  }
  // The mode record is a global that outlives the test, so it goes back to 0.
  app_modes::gAppModeRecord->current_mode = 0;
  *ui::gFrontEndMode = 0;
}

TEST_F(PlatformServicesTest, DismissedBoxEndsWithAnErrorAndNoButton) {
  // A host that does nothing leaves the box open, where a box without a host would be answered by
  // itself.
  xam::SetMessageBoxHost([](const xam::MessageBoxView&) {});
  // The box has one button, so 9 cannot be a real answer. Finding it again at the end proves that
  // a dismissal writes no button.
  gMessageBoxRequest->result.button_pressed = 9;
  ASSERT_EQ(RequestNote(0), 1u);
  Frames(3);
  EXPECT_TRUE(xam::IsMessageBoxOpen()) << "the window's dialog holds it";
  ASSERT_TRUE(xam::DismissMessageBox());
  Frames(6);
  xam::SetMessageBoxHost(nullptr);
  EXPECT_EQ(IsSystemUiServiceIdle(), 1u);
  EXPECT_NE(gMessageBoxRequest->request.extended_error, 0u);
  EXPECT_EQ(gMessageBoxRequest->result.button_pressed, 9u) << "no button pressed";
}

// Follows award bits from publication through the poll to the publisher's queues and the
// achievement list. Publishing only records bits for signed-in users. The poll takes the words and
// starts the publisher, whose updates then collect and write them.
TEST_F(PlatformServicesTest, AwardWordBecomesOrderedRequestsAndReachesTheAchievements) {
  vela::system::KernelState kernel;
  core::gAppState->signed_in_mask = 0b0101;
  PublishUserAwardBits(1, 0x1);
  EXPECT_EQ(*gAwardPending, 0u) << "user 1 is not signed in";
  // 0x7001 has bits 0, 12, 13 and 14: one achievement, one picture and two items for user 2.
  // 0x1000 is bit 12 alone, a second picture, this one for user 0.
  PublishUserAwardBits(2, 0x7001);
  PublishUserAwardBits(0, 0x1000);
  ASSERT_EQ(*gAwardPending, 1u);
  PollSystemUiRequest();
  EXPECT_EQ(*gAwardPending, 0u);
  EXPECT_EQ((*gAwardWords)[2], 0u);
  core::UpdateServices();
  AwardPublisher& publisher = *gAwardPublisher;
  ASSERT_EQ(AwardCount(publisher.achievements), 1u);
  EXPECT_EQ(GuestRecord<xam::AwardRecord>(publisher.achievements.begin)->user_index, 2u);
  EXPECT_EQ(GuestRecord<xam::AwardRecord>(publisher.achievements.begin)->award_id, 1u);
  EXPECT_EQ(publisher.pictures.count, 2u) << "pictures of users 0 and 2";
  // User 2 published first, yet user 0's picture is at the front: the words are collected in user
  // order, not in order of publication.
  EXPECT_EQ(GuestRecord<xam::AwardRecord>(FrontInvite(GuestPtrTo(&publisher.pictures).address()))->user_index, 0u);
  ASSERT_EQ(AwardCount(publisher.items), 2u);
  // Bit 13 is collected first and bit 14 second, which gives this entry the id 3.
  EXPECT_EQ(GuestRecord<xam::AwardRecord>(publisher.items.begin)[1].award_id, 3u);
  for (int i = 0; i < 12 && core::IsServiceListed(gAwardPublisher.address()); ++i) core::UpdateServices();
  EXPECT_FALSE(core::IsServiceListed(gAwardPublisher.address()));
  EXPECT_EQ(publisher.pictures.count, 0u);
  ASSERT_EQ(kernel.achievement_manager()->unlocked().size(), 1u);
  EXPECT_EQ(kernel.achievement_manager()->unlocked()[0].achievement_id, 1u);
}

// A write the platform refuses ends the run: the kinds after it are not
// written. Refused achievements leave both pictures queued; with no
// achievements, the refused first picture leaves the second and the items.
TEST_F(PlatformServicesTest, RefusedAwardWriteEndsTheRun) {
  struct Case {
    const char* name;
    uint32_t word;
    uint32_t frames;  // until the run ends
    uint32_t pictures_left;
  };
  // With 0x7001 the first write is the achievements, refused in frame 1 with both pictures still
  // queued. 0x7000 has no achievement bit, so the refusal meets the first picture in frame 2 and
  // one picture is left.
  for (const Case& c : {Case{"achievements refused", 0x7001, 1, 2}, Case{"picture refused", 0x7000, 2, 1}}) {
    SCOPED_TRACE(c.name);
    // A kernel state for each case starts with no unlocked achievements, so the final check speaks
    // for this case alone.
    vela::system::KernelState kernel;
    core::gAppState->signed_in_mask = 0b0101;
    PublishUserAwardBits(0, c.word);
    PublishUserAwardBits(2, c.word);
    PollSystemUiRequest();
    // Must be set before the first update, which already makes the first write.
    xam::RefuseAwardWrites(true);
    AwardPublisher& publisher = *gAwardPublisher;
    core::UpdateServices();
    // Bits 13 and 14 for two users make four items.
    ASSERT_EQ(AwardCount(publisher.items), 4u) << "collected, and the first write made, in the first frame";
    // Starts at 1 to count the update made above.
    uint32_t frames = 1;
    for (; frames < 12 && publisher.state != kAwardIdle; ++frames) core::UpdateServices();
    EXPECT_EQ(publisher.state, kAwardIdle);
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(publisher.pictures.count, c.pictures_left);
    EXPECT_EQ(AwardCount(publisher.items), 4u) << "the items are not written";
    // An idle publisher can stay listed for some updates more, and the next case needs it gone
    // from the service list.
    for (int i = 0; i < 4 && core::IsServiceListed(gAwardPublisher.address()); ++i) core::UpdateServices();
    xam::RefuseAwardWrites(false);
    EXPECT_FALSE(core::IsServiceListed(gAwardPublisher.address()));
    EXPECT_TRUE(kernel.achievement_manager()->unlocked().empty());
  }
}

}  // namespace
}  // namespace korvend::services
