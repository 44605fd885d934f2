#pragma once
// What the global-initialisation tests share: the title image with a few
// recording functions of the tests' own at free code addresses, a guest
// thread, and the start-up walk run once per process (again after a test
// that ran the exit handlers).

#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace korvend::globals::test {

// The calls of the recording functions, in order: each stores its own tag.
std::vector<uint32_t>& RecordedCalls();
void RecordA();
void RecordB();
void RecordStubA();
void RecordStubB();
void InitRecordingRowA();  // records, then registers RecordStubA at exit
void InitRecordingRowB();
void RecordAbort(uint32_t data, uint32_t context);  // records the context

inline constexpr uint32_t kTagA = 0xA;
inline constexpr uint32_t kTagB = 0xB;
inline constexpr uint32_t kTagStubA = 0x5A;
inline constexpr uint32_t kTagStubB = 0x5B;

class GlobalsTest : public testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override { RecordedCalls().clear(); }

  // Runs the start-up walk over the title's table unless it already ran.
  static void EnsureWalked();
  // Runs the exit handlers; the next EnsureWalked walks again.
  static void RunExit();

  GuestThreadContext thread_;
};

}  // namespace korvend::globals::test
