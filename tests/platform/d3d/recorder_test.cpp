/*
 * Calls the D3D entry points with a recording backend in place and compares the text logged for
 * each call, which pins both the decoding of guest arguments and the device state derived from
 * them. A test writes its records into guest scratch memory, passes their addresses to the entry
 * points, and then reads the recorder's texts or the device record. The texts are compared as
 * whole lists, so an extra, missing or reordered call fails a test as surely as a wrong value.
 */
#include "platform/d3d/recorder.h"

#include "platform/d3d/buffers.h"
#include "platform/d3d/render_state.h"
#include "platform/d3d/render_targets.h"
#include "platform/d3d/shader_constants.h"
#include "platform/d3d/vertex_format.h"
#include "platform/d3d/vertex_input.h"
#include "tests/platform/d3d/d3d_test_support.h"

#include <fmt/format.h>

#include <bit>

namespace korvend::d3d::test {
namespace {

class RecorderTest : public D3DTest {
 protected:
  void SetUp() override {
    D3DTest::SetUp();
    // Installed after the base set-up, so nothing the base class did reaches this recorder and a
    // test's log starts with its own calls.
    SetD3DBackend(&recorder_);
  }

  uint32_t WriteViewport(uint32_t offset, uint32_t x, uint32_t y, uint32_t w, uint32_t h) {
    // The record is cleared before it is filled, which leaves the fields not named here at zero.
    // With max_z at 1 the log shows a depth range of "0, 1" at the end of the viewport.
    auto* v = GuestRecord<D3DViewportRecord>(Scratch(offset));
    *v = {};
    v->x = x;
    v->y = y;
    v->width = w;
    v->height = h;
    v->max_z = 1.0f;
    return Scratch(offset);
  }

  // Takes four edges, not a position and a size, and returns the guest address because the entry
  // points read the record from there.
  uint32_t WriteRect(uint32_t offset, int32_t l, int32_t t, int32_t r, int32_t b) {
    *GuestRecord<D3DRectRecord>(Scratch(offset)) = {l, t, r, b};
    return Scratch(offset);
  }

  // The backend is installed by address, so this object has to stay alive while D3D calls are
  // made; as a member it lasts for the whole test body.
  D3DRecorder recorder_;
};

TEST_F(RecorderTest, ScriptedSequenceGivesTheExactLog) {
  uint32_t buffer = D3DCreateVertexBuffer(48, 0, 0);
  uint32_t declaration = D3DCreateVertexDeclaration(WriteElements(0, {{0, 0, kElementFloat3, 0, kUsagePosition, 0}}));
  D3DSetVertexDeclaration(device_, declaration);
  D3DSetStreamSource(device_, 0, buffer, 0, 12, 1);
  D3DSetBlendState(device_, 0, 0x10001);
  // The entry point takes the float as its raw 32 bits, so 1.5f is passed by bit pattern; a plain
  // conversion would pass the integer 1.
  D3DSetSlopeScaleDepthBias(device_, std::bit_cast<uint32_t>(1.5f));
  D3DSetViewport(device_, WriteViewport(0x100, 10, 20, 100, 50));
  D3DSetScissorTestEnable(device_, 1);
  // The viewport {10, 20, 100, 50} covers x 10 to 110 and y 20 to 70. Cutting the rectangle {0, 0,
  // 50, 200} to it gives the logged {10, 20, 50, 70}.
  D3DSetScissorRect(device_, WriteRect(0x140, 0, 0, 50, 200));
  D3DSetVertexShaderConstantF(device_, 4, WriteFloats(0x180, {1, 2, 3, 4, 5, 6, 7, 8.5f}), 2);
  uint32_t block = D3DSetShaderConstantBlock(device_, kShaderKindPixel, 40, 1);
  // The call returns the guest address where the caller writes the registers, and zero when it
  // refuses, so the test must stop here before writing through it.
  ASSERT_NE(block, 0u);
  // Written after the call, as the renderer does; shown at the next call.
  auto* registers = GuestRecord<be_f32>(block);
  registers[0] = 0.5f;
  registers[1] = 0.25f;
  registers[2] = -1.0f;
  registers[3] = 2.0f;
  D3DClear(device_, 1, WriteRect(0x1C0, 1, 2, 3, 4), kClearColorTargets | kClearDepth, 0xFF336699, 1.0f, 0);
  D3DDrawVertices(device_, kPrimitiveTriangleList, 0, 3);

  EXPECT_EQ(recorder_.Texts(),
            (std::vector<std::string>{
                fmt::format("ResourceCreated(kind=2, resource=0x{:X})", buffer),
                fmt::format("CreateVertexDeclaration(declaration=0x{:X}, elements=[{{stream 0, offset 0, float3, "
                            "usage 0.0}}])",
                            declaration),
                fmt::format("SetVertexDeclaration(declaration=0x{:X})", declaration),
                fmt::format("SetStreamSource(stream=0, buffer=0x{:X}, offset=0, stride=12, dirty_mask=1)", buffer),
                "SetBlendState(target=0, control=0x10001)",
                "SetSlopeScaleDepthBias(factor=1.5)",
                "SetViewport(viewport={10, 20, 100, 50, 0, 1}, scissor_effective={0, 0, 1280, 720})",
                "SetScissorTestEnable(enable=1, effective={10, 20, 110, 70})",
                "SetScissorRect(rect={0, 0, 50, 200}, effective={10, 20, 50, 70})",
                "SetVertexShaderConstantF(start=4, values=[(1, 2, 3, 4), (5, 6, 7, 8.5)])",
                "SetShaderConstantBlock(kind=1, start=40, values=[(0.5, 0.25, -1, 2)])",
                "Clear(rects=[{1, 2, 3, 4}], flags=31, color=0xFF336699, depth=1, stencil=0)",
                "DrawVertices(primitive=4, start=0, count=3)",
            }));
  // Nothing enabled the depth offset directly: the non-zero slope bias set above did.
  EXPECT_EQ(device().render.depth_offset_enable.get(), 1u);
  // Two registers starting at 4 fill 4 and 5, so the eighth float is the last component of
  // register 5.
  EXPECT_EQ(device().vertex_constants[5][3].get(), 8.5f);
}

TEST_F(RecorderTest, ResolveArgumentsAreDecodedAndOptionalOnesShownAsNone) {
  uint32_t texture = CreateResourceRecord(ResourceKind::kTexture, 52, "test");
  // Drops whatever creating the texture record logged, so that the list below holds nothing but
  // resolves.
  recorder_.Clear();
  uint32_t source = WriteRect(0, 0, 0, 640, 360);
  *GuestRecord<D3DRectRecord>(Scratch(0x20)) = {16, 32, 0, 0};
  uint32_t clear = WriteFloats(0x40, {0.5f, 0, 1, 1});
  D3DResolve(device_, 4, source, texture, Scratch(0x20), 2, 1, clear, 1.0f, 0, 0);
  // Zero for the source, point and clear addresses means the argument is absent, which the log
  // shows as "none" rather than as zeros.
  D3DResolve(device_, 0, 0, texture, 0, 0, 0, 0, 0.5f, 3, 0);
  // A device is not a resolve destination, so this call must leave no entry: three calls, two
  // expected texts.
  D3DResolve(device_, 0, 0, device_, 0, 0, 0, 0, 0.5f, 3, 0);
  EXPECT_EQ(recorder_.Texts(),
            (std::vector<std::string>{
                fmt::format("Resolve(args={{flags 4, source {{0, 0, 640, 360}}, destination 0x{:X}, point (16, 32), "
                            "level 2, slice 1, clear (0.5, 0, 1, 1), depth 1, stencil 0}})",
                            texture),
                fmt::format("Resolve(args={{flags 0, source none, destination 0x{:X}, point none, level 0, slice 0, "
                            "clear none, depth 0.5, stencil 3}})",
                            texture)}));
}

TEST_F(RecorderTest, ScissorFollowsTheViewportOnlyWhileTheTestIsOn) {
  D3DSetScissorRect(device_, WriteRect(0, -5, -5, 2000, 300));
  // With the test off the effective rectangle is the one that was set, even where it reaches
  // outside the viewport. Turning the test on cuts -5 to 0 and 2000 to 1280, while 300 already
  // lies inside.
  EXPECT_EQ(device().render.scissor_effective.right.get(), 2000);
  D3DSetScissorTestEnable(device_, 1);
  EXPECT_EQ(device().render.scissor_effective.left.get(), 0);
  EXPECT_EQ(device().render.scissor_effective.right.get(), 1280);
  EXPECT_EQ(device().render.scissor_effective.bottom.get(), 300);
  // A viewport below the rectangle leaves it no height.
  D3DSetViewport(device_, WriteViewport(0x40, 400, 400, 10, 10));
  const D3DRectRecord& cut = device().render.scissor_effective;
  // The rectangle ends at y 300 and the viewport starts at 400. The bottom is raised to the top,
  // giving 400 to 400, so the height is zero and never negative.
  EXPECT_EQ((std::vector<int32_t>{cut.left, cut.top, cut.right, cut.bottom}), (std::vector<int32_t>{400, 400, 410, 400}));
}

TEST_F(RecorderTest, BadConstantRangesAreRefusedWithoutACall) {
  uint32_t values = WriteFloats(0, {1, 2, 3, 4});
  // Two registers from 255 would need register 256, and below seven from 250 would need it too. A
  // count of zero and a shader kind of 2 are refused as well.
  D3DSetPixelShaderConstantF(device_, 255, values, 2);
  D3DSetVertexShaderConstantF(device_, 0, values, 0);
  EXPECT_EQ(D3DSetShaderConstantBlock(device_, 2, 0, 1), 0u);
  EXPECT_EQ(D3DSetShaderConstantBlock(device_, kShaderKindVertex, 250, 7), 0u);
  EXPECT_TRUE(recorder_.Texts().empty());
  // A refused call is not counted either, so the counter agrees with the empty log.
  EXPECT_EQ(device().call_count.get(), 0u);
}

TEST_F(RecorderTest, InvalidatedBytesAreShownWhenAsked) {
  recorder_.set_log_invalidated_bytes(true);
  *GuestRecord<be_u32>(Scratch(0)) = 0x01020304;
  // The word is stored big-endian, so its bytes appear in the log in reading order, most
  // significant first.
  D3DInvalidateGpuCache(device_, Scratch(0), 4, 0);
  EXPECT_EQ(recorder_.Texts(),
            (std::vector<std::string>{"InvalidateGpuCache(address=0x40010000, size=4, flags=0) bytes=[01 02 03 04]"}));
}

}  // namespace
}  // namespace korvend::d3d::test
