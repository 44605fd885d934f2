/*
 * Sets up parts, their source nodes and a view in guest memory, and records what a draw pass does
 * with them. The pass calls back through the guest function table, so SetUpTestSuite installs a
 * table with the recording routines before SetUp stores the address of one in each part. Those
 * routines are plain functions without access to the fixture, so they append to global lists,
 * which SetUp empties for each test. The query helpers then turn recorded guest addresses back
 * into part indices.
 */
#pragma once
// What the draw pass tests share: parts and nodes made in place and linked
// by hand, each drawn through a recording draw routine that notes the part,
// its alpha, the top of the matrix stack and the sprite parameter word, and
// a current view made by hand.

#include "game/math/matrix_stack.h"
#include "game/models/model_records.h"
#include "game/sprites/sprite_queue.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"
#include "tests/support/hand_made_view.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace korvend::models::test {

using Matrix = std::array<float, 16>;
constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Holds copies taken at the moment of the draw, because the matrix stack and the sprite parameter
// change as the pass goes on.
struct DrawnPart {
  uint32_t part = 0;
  float alpha = 0;
  Matrix top{};
  int32_t param = 0;
  int32_t depth = 0;
};
inline std::vector<DrawnPart> g_drawn_parts;
inline std::vector<uint32_t> g_class_draws;  // the keys

inline void NotePartDraw(uint32_t part, float alpha) {
  DrawnPart drawn{part, alpha, {}, sprites::gSpriteQueueState->params.model_param, math::gMatrixStack->depth};
  for (int i = 0; i < 16; ++i) drawn.top[i] = math::MatrixTop()[i];
  g_drawn_parts.push_back(drawn);
}
inline void NoteClassDraw(uint32_t key, uint32_t) { g_class_draws.push_back(key); }

inline const GuestFunctionDef kDrawNoteFunctions[] = {GUEST_FUNCTION(NotePartDraw), GUEST_FUNCTION(NoteClassDraw)};

// Rotation about Y by `angle`, then translation t and uniform scale s.
inline Matrix Placed(float angle, std::array<float, 3> t, float s = 1.0f) {
  // Matrices are row-major with the translation in elements 3, 7 and 11. Angle 0, t = (1, 2, 3)
  // and s = 2 give the rows (2, 0, 0, 1), (0, 2, 0, 2), (0, 0, 2, 3).
  const float c = std::cos(angle) * s, n = std::sin(angle) * s;
  return {c, 0, n, t[0], 0, s, 0, t[1], -n, 0, c, t[2], 0, 0, 0, 1};
}

class ModelDrawFixture : public testing::Test {
 protected:
  static constexpr int kPartCount = 16;

  static void SetUpTestSuite() {
    LoadTitleImage();
    // Static, so it is built once and outlives the tests that call through it.
    static const GuestFunctionTable table = TitleFunctionsWith(kDrawNoteFunctions);
    InstallGuestFunctionTable(table);
  }
  void SetUp() override {
    // The stack is global and outlives a test, so only the first SetUp that finds it empty
    // constructs it.
    if (math::gMatrixStack->capacity == 0) math::ConstructMatrixStack();
    block_ = xapi::XPhysicalAlloc(kPartCount * (sizeof(ModelPart) + sizeof(ModelSourceNode)), 0, 0, 0x20000404);
    // Zeroing leaves every child and sibling link null and every flag clear, which Link relies on.
    std::memset(GuestRecord<uint8_t>(block_), 0, kPartCount * (sizeof(ModelPart) + sizeof(ModelSourceNode)));
    for (int i = 0; i < kPartCount; ++i) {
      ModelPart& part = Part(i);
      part.in_use = 1;
      part.node = NodeAddress(i);
      part.draw = GuestAddressOf<&NotePartDraw>();
      part.alpha = 1.0f;
      part.frame = -1;
      SetWorld(i, kIdentity);
      // The index is in the low half, so part 3's sprite is 0x00050003 and each part has its own.
      Node(i).sprite_id = 0x00050000u | static_cast<uint32_t>(i);
    }
    g_drawn_parts.clear();
    g_class_draws.clear();
    view_ = &korvend::test::MakeCurrentView(0);
    // Writes through view_, so it must follow the line that sets it.
    SetView({0.0f, 0.0f, 10.0f}, kIdentity);
    sprites::gSpriteQueueState->params.model_param = -1;
  }
  void TearDown() override {
    views::gViewTable->current = GuestPtr<views::ViewRecord>();
    xapi::XPhysicalFree(block_);
  }

  uint32_t PartAddress(int i) const { return block_ + i * static_cast<uint32_t>(sizeof(ModelPart)); }
  uint32_t NodeAddress(int i) const {
    // The nodes follow all sixteen parts in the same block.
    return block_ + kPartCount * static_cast<uint32_t>(sizeof(ModelPart)) + i * static_cast<uint32_t>(sizeof(ModelSourceNode));
  }
  ModelPart& Part(int i) const { return *GuestRecord<ModelPart>(PartAddress(i)); }
  ModelSourceNode& Node(int i) const { return *GuestRecord<ModelSourceNode>(NodeAddress(i)); }
  void SetWorld(int i, const Matrix& m) const {
    for (int k = 0; k < 16; ++k) Part(i).world[k] = m[k];
  }
  // Children of `parent`, in order.
  void Link(int parent, std::vector<int> children) const {
    // Needs at least one child. Link(0, {1, 2, 3}) sets 0's child to 1, 1's sibling to 2 and 2's
    // to 3; the last sibling is not written and stays null from SetUp.
    Part(parent).child = PartAddress(children[0]);
    for (size_t k = 0; k + 1 < children.size(); ++k) Part(children[k]).sibling = PartAddress(children[k + 1]);
  }
  void SetView(std::array<float, 3> position, const Matrix& view_matrix) const {
    for (int i = 0; i < 3; ++i) view_->position[i] = position[i];
    for (int i = 0; i < 16; ++i) view_->view_matrix[i] = view_matrix[i];
  }

  // The parts drawn, in order, by index.
  std::vector<int> DrawnOrder() const {
    std::vector<int> order;
    for (const DrawnPart& drawn : g_drawn_parts) order.push_back(static_cast<int>((drawn.part - block_) / sizeof(ModelPart)));
    return order;
  }
  // Gives the first record when a part was drawn more than once; DrawnOrder shows repeats.
  const DrawnPart& Drawn(int i) const {
    for (const DrawnPart& drawn : g_drawn_parts) {
      if (drawn.part == PartAddress(i)) return drawn;
    }
    ADD_FAILURE() << "part " << i << " not drawn";
    return g_drawn_parts.front();
  }
  // Column c of the top matrix a part was drawn with.
  std::array<float, 3> Column(int i, int c) const {
    // Columns 0 to 2 are the axes, scale included, and column 3 is the translation.
    const Matrix& m = Drawn(i).top;
    return {m[c], m[4 + c], m[8 + c]};
  }

  GuestThreadContext thread_;
  uint32_t block_ = 0;
  views::ViewRecord* view_ = nullptr;
};

inline void ExpectNear(std::array<float, 3> actual, std::array<float, 3> expected, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << " [" << i << "]";
}

}  // namespace korvend::models::test
