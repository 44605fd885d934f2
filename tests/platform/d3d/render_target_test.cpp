/*
 * Checks which guest addresses the render target, depth surface and resolve calls accept. Besides
 * records the runtime created, they take a bare header, whose first word names the right kind, if
 * it lies in allocated memory or in a committed part of the image. Refusals are seen through the
 * warning log, the bindings left in the device record, or a missing backend call.
 */
#include "platform/d3d/render_targets.h"

#include "generated/default/image_layout.h"
#include "platform/d3d/buffers.h"
#include "platform/d3d/recorder.h"
#include "platform/d3d/resource.h"
#include "tests/platform/d3d/d3d_test_support.h"
#include "tests/support/log_recorder.h"

namespace korvend::d3d::test {
namespace {

using RenderTargetTest = D3DTest;

// A header the title filled over memory of its own, as a frame buffer keeps
// its surface or a texture object its texture.
uint32_t BareHeader(ResourceKind kind) {
  // Just the kind word is written, since that is what marks the memory as a header. The caller
  // owns the allocation and has to free it.
  uint32_t header = PhysicalAlloc(4096, 0);
  *GuestRecord<be_u32>(header) = static_cast<uint32_t>(kind);
  return header;
}

TEST_F(RenderTargetTest, BareSurfaceHeadersAreBoundWithoutAReference) {
  uint32_t colour = BareHeader(ResourceKind::kSurface);
  uint32_t depth = BareHeader(ResourceKind::kSurface);
  korvend::test::LogRecorder log;
  D3DSetRenderTarget(device_, 0, colour);
  D3DSetDepthStencilSurface(device_, depth);
  EXPECT_EQ(D3DGetRenderTarget(device_, 0), colour);
  EXPECT_EQ(D3DGetDepthStencilSurface(device_), depth);
  // Callers release whatever the Get calls gave them.
  EXPECT_EQ(D3DResourceRelease(colour), 0u);
  EXPECT_EQ(D3DResourceRelease(depth), 0u);
  // A bare header carries no count kept by the runtime, so releasing one returns zero and must
  // stay silent.
  EXPECT_TRUE(log.Texts("d3d", spdlog::level::warn).empty());
  PhysicalFree(colour, 0);
  PhysicalFree(depth, 0);
}

TEST_F(RenderTargetTest, ASurfaceHeaderInACommittedImageGlobalIsARenderTarget) {
  // The image's globals are committed at load; here one page stands for them.
  constexpr uint32_t kGlobal = kImageBase + 0x1000;
  // Committing a single page matters for the second half of the test, where a header has to run
  // off its end.
  vela::GuestMemory::Commit(kGlobal, 0x1000, "image global");
  *GuestRecord<be_u32>(kGlobal) = static_cast<uint32_t>(ResourceKind::kSurface);
  korvend::test::LogRecorder log;
  D3DSetRenderTarget(device_, 0, kGlobal);
  EXPECT_EQ(device().render_targets[0].get(), kGlobal);
  // A header running past the committed page is a stray address again.
  constexpr uint32_t kStraddling = kGlobal + 0x1000 - 16;
  *GuestRecord<be_u32>(kStraddling) = static_cast<uint32_t>(ResourceKind::kSurface);
  uint32_t depth = device().depth_stencil.get();
  // The header starts 16 bytes before the end of the page, so its kind word is readable but the
  // rest does not fit. The call warns and keeps the earlier depth surface.
  D3DSetDepthStencilSurface(device_, kStraddling);
  EXPECT_EQ(device().depth_stencil.get(), depth);
  EXPECT_EQ(log.Texts("d3d", spdlog::level::warn).size(), 1u);
  // Unbound before the page is decommitted, so the device does not keep pointing at memory that is
  // gone.
  D3DSetRenderTarget(device_, 0, 0);
  vela::GuestMemory::Decommit(kGlobal, 0x1000);
}

TEST_F(RenderTargetTest, OtherKindsAndStrayAddressesAreNotRenderTargets) {
  uint32_t texture_header = BareHeader(ResourceKind::kTexture);
  uint32_t buffer = D3DCreateVertexBuffer(64, 0, 0);
  *GuestRecord<be_u32>(Scratch(0)) = static_cast<uint32_t>(ResourceKind::kSurface);
  // In turn: a bare header of the wrong kind, a runtime record of the wrong kind, the right kind
  // word in memory that was not allocated, and an arbitrary address. The log recorder is made anew
  // in the loop, so each refusal must give exactly one warning.
  for (uint32_t refused : {texture_header, buffer, Scratch(0), 0x12345678u}) {
    korvend::test::LogRecorder log;
    D3DSetRenderTarget(device_, 0, refused);
    EXPECT_NE(D3DGetRenderTarget(device_, 0), refused) << std::hex << refused;
    EXPECT_EQ(log.Texts("d3d", spdlog::level::warn).size(), 1u) << std::hex << refused;
  }
  PhysicalFree(texture_header, 0);
}

TEST_F(RenderTargetTest, ResolveTakesABareTextureHeaderAsItsDestination) {
  D3DRecorder recorder;
  SetD3DBackend(&recorder);
  uint32_t texture_header = BareHeader(ResourceKind::kTexture);
  uint32_t surface_header = BareHeader(ResourceKind::kSurface);
  D3DResolve(device_, 0, 0, texture_header, 0, 0, 0, 0, 1.0f, 0, 0);
  D3DResolve(device_, 0, 0, surface_header, 0, 0, 0, 0, 1.0f, 0, 0);
  // Bare headers are not created through the runtime and log nothing themselves, so the one entry
  // is the resolve into the texture; the surface was refused as a destination.
  ASSERT_EQ(recorder.Calls().size(), 1u);
  EXPECT_TRUE(recorder.Calls()[0].text.starts_with("Resolve(")) << recorder.Calls()[0].text;
  PhysicalFree(texture_header, 0);
  PhysicalFree(surface_header, 0);
}

}  // namespace
}  // namespace korvend::d3d::test
