// The render-target table as the draw path uses it: entries 0..20, the base
// target, one pushed target over it, and the bound-target word.

#include "game/render/render_targets.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::render {
namespace {

TEST(RenderTargetsTest, EntriesBaseAndPushedTargetKeepTheBoundTarget) {
  LoadTitleImage();
  // Clears the whole table, so that no target is base, pushed or bound and both counters start at
  // 0.
  std::memset(reinterpret_cast<uint8_t*>(gRenderTargets.get()), 0, sizeof(RenderTargetTable));
  const uint32_t first = GetRenderTargetEntry(0);
  EXPECT_EQ(first, GuestPtrTo(&gRenderTargets->entries[0]).address());
  EXPECT_EQ(GetRenderTargetEntry(20), first + 20 * sizeof(RenderTargetEntry));
  EXPECT_EQ(GetRenderTargetEntry(21), 0u);
  // As a signed number this index would be -1 and pass a test against the upper limit alone.
  EXPECT_EQ(GetRenderTargetEntry(0xFFFFFFFF), 0u);

  const uint32_t base = GetRenderTargetEntry(1), aux = GetRenderTargetEntry(12), other = GetRenderTargetEntry(13);
  // With nothing pushed, setting the base also binds it at once.
  EXPECT_EQ(SetBaseRenderTarget(base), 1u);
  EXPECT_EQ(GetBaseRenderTarget(), base);
  EXPECT_EQ(uint32_t{gRenderTargets->bound}, base);

  EXPECT_EQ(PopRenderTarget(), 0u) << "nothing pushed";
  EXPECT_EQ(PushRenderTarget(aux), 1u);
  EXPECT_EQ(uint32_t{gRenderTargets->bound}, aux);
  // The refused push must leave the bound word alone, or the later pop would run with the wrong
  // target bound.
  EXPECT_EQ(PushRenderTarget(other), 0u) << "one pushed target at a time";
  EXPECT_EQ(uint32_t{gRenderTargets->bound}, aux);
  EXPECT_EQ(SetBaseRenderTarget(base), 1u);
  EXPECT_EQ(uint32_t{gRenderTargets->bound}, aux) << "the same base binds nothing";
  EXPECT_EQ(PopRenderTarget(), 1u);
  EXPECT_EQ(uint32_t{gRenderTargets->bound}, base);
  EXPECT_EQ(GetBaseRenderTarget(), base);

  // One capture is followed by two restores, and each call is counted by itself; the counts need
  // not pair up.
  CaptureBaseTarget();
  RestoreBaseTarget();
  RestoreBaseTarget();
  EXPECT_EQ(uint32_t{gRenderTargets->captures}, 1u);
  EXPECT_EQ(uint32_t{gRenderTargets->restores}, 2u);
}

}  // namespace
}  // namespace korvend::render
