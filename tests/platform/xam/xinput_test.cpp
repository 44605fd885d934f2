/*
 * Drives the guest's XInput calls against an input system whose controllers are scripted by the
 * tests, and checks return codes, the records written to guest memory and the packet numbers. The
 * calls take no input system as an argument: they find the one the fixture has created. Packet
 * numbers matter throughout, since a title may convert a state only when the number has changed.
 * Two tests withhold input, by an inactive callback and by an open message box, and expect a
 * connected but neutral pad.
 */
#include "platform/xam/xinput.h"

#include "platform/runtime/guest_memory.h"
#include "platform/runtime/system/input_system.h"
#include "platform/xam/message_box.h"
#include "platform/xapi/last_error.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace korvend::xam {
namespace {

using vela::input::GamepadState;
using vela::input::Vibration;
namespace buttons = vela::input::buttons;

constexpr uint32_t kRecordAddress = 0x40100000;

class XInputTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { vela::GuestMemory::Reserve(); }
  void SetUp() override { vela::GuestMemory::Commit(kRecordAddress, 0x1000, "xinput test records"); }
  void TearDown() override { vela::GuestMemory::Decommit(kRecordAddress, 0x1000); }

  GuestPtr<XInputState> state_{kRecordAddress};
  // Created before each test body and found by the XInput calls without being passed to them;
  // resetting it leaves them with no controllers at all.
  std::unique_ptr<vela::input::DefaultInputSystem> input_ = vela::input::CreateDefaultInputSystem(false);
};

// Copies the raw bytes, so the byte order in guest memory can be checked without the big-endian
// field types converting it back. Sixteen bytes cover a whole state record: 4 of packet number and
// 12 of gamepad.
std::array<uint8_t, 16> BytesAt(uint32_t address) {
  std::array<uint8_t, 16> bytes;
  std::memcpy(bytes.data(), vela::GuestMemory::HostAddress(address), bytes.size());
  return bytes;
}

TEST_F(XInputTest, ScriptedStateReachesTheGuestRecordBigEndianWithAPacketNumberThatFollowsChanges) {
  GamepadState pad{.buttons = buttons::kA | buttons::kDpadUp,
                   .left_trigger = 0x80,
                   .right_trigger = 0xFF,
                   .thumb_lx = -32768,
                   .thumb_ly = 0x1234,
                   .thumb_rx = -2,
                   .thumb_ry = 32767};
  input_->SetScriptedController(1, pad);

  ASSERT_EQ(XInputGetState(1, state_), 0u);
  std::array<uint8_t, 16> bytes = BytesAt(kRecordAddress);
  // Buttons 0x1001 come out as 10 01, the triggers take one byte each, and the sticks follow high
  // byte first: -32768 is 80 00, 0x1234 is 12 34, -2 is FF FE and 32767 is 7F FF.
  std::array<uint8_t, 12> expected_gamepad = {0x10, 0x01, 0x80, 0xFF, 0x80, 0x00, 0x12, 0x34, 0xFF, 0xFE, 0x7F, 0xFF};
  // The first 4 bytes are the packet number, which has no fixed value to compare with.
  EXPECT_TRUE(std::equal(expected_gamepad.begin(), expected_gamepad.end(), bytes.begin() + 4));
  // Kept in a local because the next call writes over the same guest record.
  uint32_t first_packet = state_->packet_number;
  EXPECT_NE(first_packet, 0u);

  ASSERT_EQ(XInputGetState(1, state_), 0u);
  EXPECT_EQ(state_->packet_number.get(), first_packet) << "an unchanged state keeps its packet number";

  pad.buttons = buttons::kB;
  input_->SetScriptedController(1, pad);
  ASSERT_EQ(XInputGetState(1, state_), 0u);
  EXPECT_NE(state_->packet_number.get(), first_packet);
  EXPECT_EQ(state_->gamepad.buttons.get(), buttons::kB);
}

TEST_F(XInputTest, MissingControllersAndIndexesAbove3AreNotConnected) {
  // A pad with nothing pressed still counts as connected; only disconnecting it changes the return
  // code.
  input_->SetScriptedController(2, GamepadState{});
  EXPECT_EQ(XInputGetState(2, state_), 0u);

  input_->DisconnectScriptedController(2);
  EXPECT_EQ(XInputGetState(2, state_), xapi::kErrorDeviceNotConnected);
  EXPECT_EQ(XInputGetState(3, state_), xapi::kErrorDeviceNotConnected);

  // With slot 0 connected, an index cut down to its low two bits would be noticed: 4 would become
  // 0 and succeed.
  input_->SetScriptedController(0, GamepadState{});
  for (uint32_t index : {4u, 0xFFu, 0xFFFFFFFFu}) {
    EXPECT_EQ(XInputGetState(index, state_), xapi::kErrorDeviceNotConnected) << index;
    EXPECT_EQ(XInputGetCapabilities(index, kCapabilitiesGamepadOnly, GuestPtr<XInputCapabilities>(kRecordAddress)),
              xapi::kErrorDeviceNotConnected)
        << index;
  }

  input_.reset();
  EXPECT_EQ(XInputGetState(0, state_), xapi::kErrorDeviceNotConnected) << "no input system, no controllers";
}

TEST_F(XInputTest, CapabilitiesDescribeAGamepadWithMotors) {
  GuestPtr<XInputCapabilities> caps(kRecordAddress);
  // The same call fails before a controller is scripted and succeeds after, so capabilities depend
  // on the connection.
  EXPECT_EQ(XInputGetCapabilities(0, kCapabilitiesGamepadOnly, caps), xapi::kErrorDeviceNotConnected);

  input_->SetScriptedController(0, GamepadState{});
  ASSERT_EQ(XInputGetCapabilities(0, kCapabilitiesGamepadOnly, caps), 0u);
  EXPECT_EQ(caps->type.get(), kDeviceTypeGamepad);
  EXPECT_EQ(caps->sub_type.get(), kDeviceSubTypeGamepad);
  // Nonzero speeds tell the title that both motors are there.
  EXPECT_NE(caps->vibration.left_motor_speed.get(), 0u);
  EXPECT_NE(caps->vibration.right_motor_speed.get(), 0u);
}

TEST_F(XInputTest, VibrationIsRecordedPerConnectedController) {
  // Fills the record at the address that the vibration pointer below passes to the call.
  auto* speeds = GuestRecord<XInputVibration>(kRecordAddress);
  speeds->left_motor_speed = 0x1234;
  speeds->right_motor_speed = 0xABCD;
  GuestPtr<XInputVibration> vibration(kRecordAddress);

  input_->SetScriptedController(3, GamepadState{});
  EXPECT_EQ(XInputSetState(3, vibration), 0u);
  // The speeds must arrive in host order and in place: swapped bytes would give 0x3412 for the
  // left motor. Slot 0 stays at rest, as the speeds belong to slot 3 alone.
  EXPECT_EQ(input_->GetVibration(3), (Vibration{0x1234, 0xABCD}));
  EXPECT_EQ(input_->GetVibration(0), Vibration{});

  EXPECT_EQ(XInputSetState(1, vibration), xapi::kErrorDeviceNotConnected);
  // A refused call must leave nothing recorded for that slot.
  EXPECT_EQ(input_->GetVibration(1), Vibration{});
}

TEST_F(XInputTest, InputIsWithheldAsANeutralConnectedControllerWhileInactive) {
  bool active = true;
  // The callback captures the variable by reference, so flipping it takes effect at the next
  // reading without setting the callback again.
  input_->SetActiveCallback([&] { return active; });
  input_->SetScriptedController(0, GamepadState{.buttons = buttons::kStart, .right_trigger = 200, .thumb_lx = 9000});
  ASSERT_EQ(XInputGetState(0, state_), 0u);
  uint32_t live_packet = state_->packet_number;

  active = false;
  // Success, not an error: a title that got "not connected" here could treat the pad as unplugged.
  ASSERT_EQ(XInputGetState(0, state_), 0u);
  EXPECT_NE(state_->packet_number.get(), live_packet) << "a reader must notice the change";
  EXPECT_EQ(state_->gamepad.buttons.get(), 0u);
  EXPECT_EQ(state_->gamepad.right_trigger.get(), 0u);
  EXPECT_EQ(state_->gamepad.thumb_lx.get(), 0);

  active = true;
  // The scripted state was only hidden, so it comes back without being set again.
  ASSERT_EQ(XInputGetState(0, state_), 0u);
  EXPECT_EQ(state_->gamepad.buttons.get(), buttons::kStart);
  EXPECT_EQ(state_->gamepad.thumb_lx.get(), 9000);
}

// The title reads its pads neutral while a system message box is open, with a
// packet number of their own so that a reader converting only changed states
// sees both the neutral state and the live one coming back.
TEST_F(XInputTest, PadsReadNeutralWhileAMessageBoxIsOpen) {
  // "Hi" and its one label "OK" as UTF-16 guest strings, the label table, the
  // result and the overlapped record, after the state record.
  constexpr uint32_t kText = kRecordAddress + 0x100;
  // Offsets from kText leave room for what comes before: "Hi" with its terminator takes 6 bytes,
  // so the label starts at 8; "OK" ends at 14, so the label table starts at 16.
  constexpr uint32_t kLabel = kText + 8;
  constexpr uint32_t kLabels = kText + 16;
  constexpr uint32_t kResult = kText + 32;
  constexpr uint32_t kOverlapped = kText + 48;
  GuestPtr<be_u16> text(kText);
  // Each element is stored as a big-endian 16-bit unit, and the closing 0 ends the string.
  text[0] = 'H', text[1] = 'i', text[2] = 0;
  GuestPtr<be_u16> label(kLabel);
  label[0] = 'O', label[1] = 'K', label[2] = 0;
  *GuestPtr<be_u32>(kLabels) = kLabel;

  input_->SetScriptedController(0, GamepadState{.buttons = buttons::kA, .left_trigger = 90, .thumb_ry = -7000});
  ASSERT_EQ(XInputGetState(0, state_), 0u);
  uint32_t live_packet = state_->packet_number;

  // The box has to stay open across the readings below until AnswerMessageBox closes it, so
  // holding is switched on before the box is shown.
  HoldMessageBoxes(true);
  // Pending means the call comes back while the box is still open; the answer is to arrive later
  // through the result and overlapped records.
  ASSERT_EQ(XShowMessageBoxUI(0, 0, kText, 1, kLabels, 0, 0, GuestPtr<XMessageBoxResult>(kResult),
                              GuestPtr<XOverlapped>(kOverlapped)),
            xapi::kErrorIoPending);
  ASSERT_TRUE(IsMessageBoxOpen());
  ASSERT_EQ(XInputGetState(0, state_), 0u) << "still connected";
  EXPECT_NE(state_->packet_number.get(), live_packet) << "a reader must notice the change";
  EXPECT_EQ(state_->gamepad.buttons.get(), 0u);
  EXPECT_EQ(state_->gamepad.left_trigger.get(), 0u);
  EXPECT_EQ(state_->gamepad.thumb_ry.get(), 0);

  // Picks button 0, the only label in the table.
  ASSERT_TRUE(AnswerMessageBox(0));
  HoldMessageBoxes(false);
  ASSERT_EQ(XInputGetState(0, state_), 0u);
  // The pad itself never changed, so its live state returns under its earlier number, and the
  // neutral state in between must not have used that number up.
  EXPECT_EQ(state_->packet_number.get(), live_packet);
  EXPECT_EQ(state_->gamepad.buttons.get(), buttons::kA);
  EXPECT_EQ(state_->gamepad.thumb_ry.get(), -7000);
}

}  // namespace
}  // namespace korvend::xam
