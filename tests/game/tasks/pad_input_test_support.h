#pragma once
// The pad-input module as boot leaves it, over a cleared input-state block, with
// builds run as the first or a catch-up pass of a frame.

#include "game/flow/input_state_block.h"
#include "game/tasks/pad_input.h"
#include "game/tasks/task_record.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace korvend::tasks::test {

inline constexpr int32_t kFirstPass = 0;
inline constexpr int32_t kCatchUpPass = 1;

class PadInputFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    std::memset(static_cast<void*>(flow::gInputStateBlock.get()), 0, sizeof(flow::InputStateBlock));
    std::memset(static_cast<void*>(flow::gCurrentPadSnapshots.get()), 0, sizeof(flow::PadSnapshotArray));
    gTaskManager->pass_index = kFirstPass;
    InitPadInputModule();
  }
  void TearDown() override { gTaskManager->pass_index = kFirstPass; }

  static PadInputSample& Sample(int i) { return flow::gCurrentPadSnapshots->pads[i]; }

  // One build in the given pass, sample 0 carrying these action bits.
  static void Build(uint32_t sample0_bits, int32_t pass = kFirstPass) {
    Sample(0).action_bits = sample0_bits;
    gTaskManager->pass_index = pass;
    BuildPadInputs();
  }

  static PadInput& Live(int i) { return *PadInputSlot(i); }
  static PadInput& State(int i) { return *PadStateSlot(i); }

  GuestThreadContext thread_;
};

}  // namespace korvend::tasks::test
