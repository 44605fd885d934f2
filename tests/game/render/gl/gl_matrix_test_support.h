#pragma once
// The GL matrix stacks set up over a test arena: the title image loaded, a
// guest context on the test thread, and graphics allocation hooks that hand
// out arena memory (or fail, on request).

#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_texture_state.h"
#include "generated/default/be.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>

namespace korvend::render {

using Floats = std::array<float, 16>;

constexpr Floats kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Makes the next graphics allocations fail (true) or succeed again.
void FailGraphicsAllocations(bool fail);

class GlMatrixTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  // The same with the test's own guest functions registered too (once per
  // program: the table lives until it ends).
  static void SetUpTestSuiteWith(std::span<const GuestFunctionDef> extra);
  // Zeroes the device block and the active unit, then sets the stacks up.
  void SetUp() override;

  GuestThreadContext thread_;
};

// A copy of the values in guest memory, for the calls that take a pointer.
GuestPtr<const be_f32> InGuest(const Floats& values);
Floats Read(const be_f32* m);
Floats Current();
GlMatrixStack& Stack(uint32_t index);
uint32_t StackAddress(uint32_t index);

}  // namespace korvend::render
