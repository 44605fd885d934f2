#pragma once
// What the collision tests share: the title image, a fresh heap set and
// matrix stack, an emptied collision block, and a guest scratch for points.

#include "game/collision/collision_block.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/collision_groups.h"

#include <gtest/gtest.h>

#include <array>

namespace korvend::collision::test {

using V = std::array<float, 3>;

class CollisionTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    math::ConstructMatrixStack();
    korvend::test::ClearCollisionBlock();
  }
  // A group a test left installed gives its file and face planes back to
  // heap 4, so a later test that fills the heap finds only its own blocks.
  void TearDown() override { korvend::test::ReleaseCollisionBlock(); }

  // Point k of the scratch (eight of them), written with v.
  GuestPtr<be_f32> P(int k) const { return GuestPtr<be_f32>(scratch_.address() + 12u * static_cast<uint32_t>(k)); }
  GuestPtr<be_f32> P(int k, V v) const {
    for (int i = 0; i < 3; ++i) P(k)[i] = v[static_cast<size_t>(i)];
    return P(k);
  }
  V Read(int k) const { return {P(k)[0], P(k)[1], P(k)[2]}; }

  GuestThreadContext thread_;
  GuestStackScratch scratch_{8 * 12};
};

}  // namespace korvend::collision::test
