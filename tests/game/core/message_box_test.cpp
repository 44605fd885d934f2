/*
 * Opens message boxes through the system call and checks how they complete. The fixture keeps one
 * call's texts, labels, result and overlapped record in guest memory, and Show passes their
 * addresses on. An open box is completed by AnswerMessageBox, or by its focus button when boxes
 * are not held, and the tests read the outcome back from the same block.
 */
#include "platform/xam/message_box.h"

#include "platform/xam/notify.h"
#include "platform/xapi/close_handle.h"
#include "platform/xapi/event.h"
#include "platform/xapi/wait.h"
#include "system_state_test_support.h"

#include <gtest/gtest.h>

namespace korvend::xam {
namespace {

// The console call as the platform services make it: UTF-16 texts, the label
// list, the result and the overlapped record in guest memory.
struct BoxCall {
  be_u16 text[4] = {'H', 'i', 0, 0};
  be_u16 label[4] = {'O', 'K', 0, 0};
  be_u32 labels[3];
  XMessageBoxResult result;
  XOverlapped overlapped;
};

class MessageBoxTest : public core::testing_support::SystemStateTest {
 protected:
  void SetUp() override {
    SystemStateTest::SetUp();
    *call_.as<BoxCall>() = BoxCall{};
    // Has to follow the reset of the block, which zeroes the labels. The entries share one text,
    // so a button is told apart by its index alone.
    for (be_u32& label : Call().labels) label = Address(Call().label);
  }

  BoxCall& Call() const { return *call_.as<BoxCall>(); }
  static uint32_t Address(const void* field) { return vela::GuestMemory::GuestAddress(field); }

  uint32_t Show(uint32_t user, uint32_t count, uint32_t focus) {
    return XShowMessageBoxUI(user, 0, Address(Call().text), count, Address(Call().labels), focus, 0,
                             GuestPtrTo(&Call().result), GuestPtrTo(&Call().overlapped));
  }

  // The call takes guest addresses, so its arguments cannot be plain host members of the fixture.
  GuestStackScratch call_{sizeof(BoxCall)};
};

TEST_F(MessageBoxTest, BoxIsPendingUntilAnsweredThenSignalsItsEvent) {
  HoldMessageBoxes(true);
  // Manual reset and not signalled at first, so the zero-timeout wait below succeeds only if
  // answering the box set the event.
  uint32_t event = xapi::CreateEventA(0, 1, 0, 0);
  Call().overlapped.event = event;
  ASSERT_EQ(Show(1, 2, 1), xapi::kErrorIoPending);
  EXPECT_FALSE(XHasOverlappedIoCompleted(Call().overlapped));
  EXPECT_EQ(Show(1, 1, 0), kErrorBusy) << "one box at a time";
  // Buttons count from 0: with two of them, 1 is the last valid answer. The refused answer leaves
  // the box open for the next one.
  EXPECT_FALSE(AnswerMessageBox(2)) << "the box has two buttons";

  ASSERT_TRUE(AnswerMessageBox(1));
  EXPECT_TRUE(XHasOverlappedIoCompleted(Call().overlapped));
  EXPECT_EQ(Call().overlapped.internal_low, xapi::kErrorSuccess);
  EXPECT_EQ(Call().result.button_pressed, 1u);
  EXPECT_EQ(xapi::WaitForSingleObject(event, 0), 0u) << "the event is signalled";
  EXPECT_FALSE(AnswerMessageBox(0)) << "no box is open any more";
  xapi::CloseHandle(event);
}

TEST_F(MessageBoxTest, WithoutAHoldTheFocusButtonAnswersAtOnce) {
  ASSERT_EQ(Show(0, 3, 2), xapi::kErrorIoPending);
  EXPECT_TRUE(XHasOverlappedIoCompleted(Call().overlapped));
  EXPECT_EQ(Call().result.button_pressed, 2u);
}

TEST_F(MessageBoxTest, MalformedCallsAreRefused) {
  struct Case {
    const char* name;
    uint32_t user;
    uint32_t count;
    uint32_t focus;
  };
  // The highest valid user is 3, and focus must be below the button count, so focus 2 of 2 is
  // already outside.
  for (const Case& c : {Case{"user 4", 4, 1, 0}, Case{"no buttons", 0, 0, 0}, Case{"four buttons", 0, 4, 0},
                        Case{"focus outside", 0, 2, 2}}) {
    EXPECT_EQ(Show(c.user, c.count, c.focus), xapi::kErrorInvalidParameter) << c.name;
  }
  Call().labels[1] = 0;
  EXPECT_EQ(Show(0, 2, 0), xapi::kErrorInvalidParameter) << "a label missing";
  // One button reads only labels[0], which is still set, so the missing text is the sole reason
  // for this refusal.
  EXPECT_EQ(XShowMessageBoxUI(0, 0, 0, 1, Address(Call().labels), 0, 0, GuestPtrTo(&Call().result),
                              GuestPtrTo(&Call().overlapped)),
            xapi::kErrorInvalidParameter)
      << "no text";
}

}  // namespace
}  // namespace korvend::xam
