#pragma once
// Guest memory for the maths helpers' pointer arguments: the title image
// loaded, a guest context on the test thread, and an arena of floats that
// each test starts afresh.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

namespace korvend::math {

class GuestFloatsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;

 public:
  // A fresh guest copy of `values` (room for at least four floats).
  static GuestPtr<be_f32> Floats(std::initializer_list<float> values);
  // Room for `bytes` zero bytes.
  static uint32_t Room(uint32_t bytes);

 protected:

  GuestThreadContext thread_;
};

}  // namespace korvend::math
