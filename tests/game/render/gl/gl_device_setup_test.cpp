// The device set-up: the calls in their order, the state it leaves, and the
// two ways it ends the program (no device; set-up shaders that do not
// compile).

#include "game/render/gl/gl_device_setup.h"
#include "game/render/gl/gl_display_list_state.h"
#include "game/render/gl/gl_framebuffer_state.h"
#include "game/render/gl/gl_gpu_lock.h"
#include "game/render/gl/gl_state_buffer_sets.h"
#include "game/render/gl/gl_swap.h"
#include "game/render/gl/gl_vertex_array_state.h"
#include "game/render/graphics_device.h"
#include "game/render/image_constants_programs.h"
#include "platform/d3d/state_buffer.h"
#include "platform/shader_compiler/compile_shader.h"
#include "tests/game/render/gl/gl_device_fixture.h"
#include "tests/game/render/gl/gl_reset_calls.h"

#include <fmt/format.h>

#include <cstring>

namespace korvend::render::test {
namespace {

// Compares the device calls recorded during one set-up with a list written out in order, then
// checks the state that set-up left behind and the two ways it can fail. The fixture has already
// run the set-up when a test body starts, so the first two tests only read its results. Resource
// addresses in the expected texts come from the globals the set-up filled, so order and arguments
// are checked, not fixed addresses. The failing cases run the set-up again, and where the program
// ends they do so in a child process.
class GlDeviceSetupTest : public GlDeviceFixture {
 protected:
  // Upper-case digits without padding, because the texts are compared character by character with
  // those of the recorder: 0x1a0 must read "0x1A0".
  static std::string Hex(uint32_t value) { return fmt::format("0x{:X}", value); }
};

// The fixture's set-up ran with the recorder installed.
TEST_F(GlDeviceSetupTest, InitGraphicsDeviceMakesItsCallsInOrder) {
  const GlDeviceGlobals& globals = DeviceGlobals();
  const GlDeviceState& s = state();
  const GlFramebufferState& framebuffers = FramebufferState();
  // The addresses are read after the whole set-up has run, so a resource created and later
  // replaced in its global would show here as a mismatch.
  std::vector<std::string> expected = {
      "ResourceCreated(kind=1, resource=" + Hex(globals.current_device) + ")",
      "ResourceCreated(kind=1, resource=" + Hex(globals.secondary_device) + ")",
      "StoreDeviceSetting(value=1)",
      "SetDeviceSettingBits(value=0)",
      "SetDeviceFlagBit(value=1)",
      "ResourceCreated(kind=7, resource=" + Hex(s.render_target) + ")",
      "ResourceCreated(kind=4, resource=" + Hex(s.front_buffers[0]) + ")",
      "ResourceCreated(kind=4, resource=" + Hex(s.front_buffers[1]) + ")",
      "SetRenderTarget(index=0, surface=" + Hex(s.render_target) + ")",
      "SetDepthStencilSurface(surface=0)",
      "SetScissorRect(rect={0, 0, 4095, 4095}, effective={0, 0, 4095, 4095})",
  };
  // Each ring buffer is locked once, and its lock ends at once.
  for (uint32_t frame = 0; frame < kGlFrameCount; ++frame) {
    // Creation and unlock of one frame's buffer stand side by side before the next frame's. All
    // vertex rings come ahead of the declarations and all index rings after them.
    expected.push_back("ResourceCreated(kind=2, resource=" + Hex(s.vertex_ring[frame].buffer) + ")");
    expected.push_back("ResourceUnlocked(resource=" + Hex(s.vertex_ring[frame].buffer) + ", level=0)");
  }
  // The 18 client declarations: colour as floats below 9, then bytes; i mod 9 coordinate sets.
  for (uint32_t i = 0; i < kGlPrebuiltDeclarationCount; ++i) {
    // Doubled braces are fmt's way to write a literal brace; the lone pair takes the colour type.
    std::string elements = fmt::format(
        "{{stream 0, offset 0, float3, usage 0.0}}, {{stream 2, offset 0, float3, usage 3.0}}, "
        "{{stream 3, offset 0, {}, usage 10.0}}, {{stream 6, offset 0, float3, usage 6.0}}",
        i < 9 ? "float4" : "ubyte4n");
    // For i = 12 this adds 12 % 9 = 3 sets, on streams 8, 9 and 10 with usages 5.0, 5.1 and 5.2,
    // after a byte colour since 12 is not below 9. For i = 0 and i = 9 it adds none.
    for (uint32_t k = 0; k < i % 9; ++k) {
      elements += fmt::format(", {{stream {}, offset 0, float2, usage 5.{}}}", 8 + k, k);
    }
    expected.push_back("CreateVertexDeclaration(declaration=" + Hex(s.declarations[i]) + ", elements=[" + elements +
                       "])");
  }
  for (uint32_t frame = 0; frame < kGlFrameCount; ++frame) {
    expected.push_back("ResourceCreated(kind=3, resource=" + Hex(s.index_ring[frame].buffer) + ")");
    expected.push_back("ResourceUnlocked(resource=" + Hex(s.index_ring[frame].buffer) + ", level=0)");
  }
  std::vector<std::string> reset = ResetRenderStateCalls(1280, 720, 4095, 4095);
  expected.insert(expected.end(), reset.begin(), reset.end());
  // The vertex-array reset unbinds the 16 streams; then the constant vectors.
  for (uint32_t stream = 0; stream < 16; ++stream) {
    // Three neighbouring streams share one dirty bit: streams 0 to 2 give 1, streams 3 to 5 give
    // 2, and stream 15 gives 1 << 5 = 32.
    expected.push_back(fmt::format("SetStreamSource(stream={}, buffer=0, offset=0, stride=0, dirty_mask={})", stream,
                                   1u << (stream / 3)));
  }
  const uint32_t constant_vectors = VertexArrayState().constant_vectors;
  expected.push_back("ResourceCreated(kind=2, resource=" + Hex(constant_vectors) + ")");
  expected.push_back("ResourceUnlocked(resource=" + Hex(constant_vectors) + ", level=0)");
  expected.insert(
      expected.end(),
      {
          "ResourceCreated(kind=9, resource=" + Hex(framebuffers.setup_vertex_shader) + ")",
          "ResourceCreated(kind=10, resource=" + Hex(framebuffers.setup_pixel_shader) + ")",
          "CreateVertexDeclaration(declaration=" + Hex(framebuffers.setup_declaration) +
              ", elements=[{stream 0, offset 0, float3, usage 0.0}])",
          // The display lists' recording buffer.
          "ResourceCreated(kind=11, resource=" + Hex(DisplayListState().recording_buffer) + ")",
      });
  // Sets are the outer loop and buffers the inner one, which is also the creation order the
  // recorder must show.
  for (const auto& set : StateBufferSets().sets) {
    for (uint32_t buffer : set) expected.push_back("ResourceCreated(kind=12, resource=" + Hex(buffer) + ")");
  }
  // The clear has to precede the resolve, since the resolve copies the cleared surface into front
  // buffer 0. The register split is sent last, first as 0 and 0, then as 48 and 80.
  expected.insert(
      expected.end(),
      {
          "Clear(rects=[], flags=1, color=0, depth=1, stencil=0)",
          "Resolve(args={flags 0, source none, destination " + Hex(s.front_buffers[0]) +
              ", point none, level 0, slice 0, clear none, depth 0, stencil 0})",
          "SetShaderGPRAllocation(flags=0, vertex_count=0, pixel_count=0)",
          "SetShaderGPRAllocation(flags=0, vertex_count=48, pixel_count=80)",
      });
  // Whole lists are compared, so an added, dropped or swapped call fails the test; a new call in
  // the set-up needs its place in the list above.
  EXPECT_EQ(recorder_.Texts(), expected);
}

TEST_F(GlDeviceSetupTest, TheDeviceIsLeftSetUpForTheFirstFrame) {
  const GlDeviceGlobals& globals = DeviceGlobals();
  const d3d::D3DPresentParameters& params = globals.present_params;
  // Packing the fields into arrays lets one failure print all nine values together.
  EXPECT_EQ((std::array<uint32_t, 9>{params.back_buffer_width, params.back_buffer_height, params.back_buffer_format,
                                     params.swap_effect, params.enable_auto_depth_stencil,
                                     params.auto_depth_stencil_format, params.fullscreen_refresh_rate,
                                     params.flag_word_15, params.flag_word_16}),
            (std::array<uint32_t, 9>{1280, 720, 0x18280186, 1, 0, 0x2DA00196, 60, 1, 1}));
  EXPECT_EQ(params.front_buffer_format, 0x28280106u);

  const d3d::D3DDevice& d = device();
  EXPECT_EQ(d.device_type, d3d::kDeviceTypeHardware);
  // The second device is of the recording type; display lists are compiled on it.
  EXPECT_EQ(GuestRecord<d3d::D3DDevice>(globals.secondary_device)->device_type, d3d::kDeviceTypeRecording);
  EXPECT_EQ((std::array<uint32_t, 3>{d.stored_setting, d.setting_bits, d.flag_bit_setting}),
            (std::array<uint32_t, 3>{1, 0, 1}));
  // Only bit 0 is looked at, so other option bits may change without failing here.
  EXPECT_NE(shader_compiler::D3DXGetOptionFlags() & 1, 0u);
  EXPECT_EQ(d.swap_routine, GuestAddressOf<&SwapCallback>());
  EXPECT_EQ(d.swaps_queued, 1u) << "the cleared first frame";
  // This is the same texture the resolve of the first frame writes to.
  EXPECT_EQ(d.pending_swap_texture, state().front_buffers[0]);
  // Claimed after the present: the renderer's groups taken, the device's own few left to it.
  EXPECT_EQ(d.vertex_constant_mask, 0x0000'8067'FFFF'FFFFull);
  EXPECT_EQ(d.pixel_constant_mask, 0x10DF'FFFF'FFFF'FFFFull);

  const GlDeviceState& s = state();
  // One frame has already been presented by now, yet both indexes are still 0: that present does
  // not advance them.
  EXPECT_EQ((std::array<uint32_t, 5>{s.front_index, s.frame_index, s.last_swap_time, s.previous_swap_time,
                                     s.swap_interval}),
            (std::array<uint32_t, 5>{0, 0, 0, 0, 0}));
  EXPECT_EQ(s.swap_pacing, 1);
  EXPECT_NE(FramebufferState().setup_vertex_shader, 0u);
  EXPECT_NE(FramebufferState().setup_pixel_shader, 0u);
  EXPECT_NE(FramebufferState().setup_declaration, 0u);

  // Every set: buffer 0 of one state, buffer k of k, all of kind 9.
  for (uint32_t set = 0; set < kGlStateBufferSetCount; ++set) {
    for (uint32_t k = 0; k < kGlStateBuffersPerSet; ++k) {
      SCOPED_TRACE(testing::Message() << "set " << set << ", buffer " << k);
      const auto* buffer = GuestRecord<d3d::D3DStateBuffer>(StateBufferSets().sets[set][k]);
      EXPECT_EQ(buffer->device, globals.current_device);
      EXPECT_EQ(buffer->state_kind, 9u);
      // A buffer has no zero count: k = 0, 1, 2, 3 give counts 1, 1, 2, 3.
      EXPECT_EQ(buffer->count, k == 0 ? 1u : k);
    }
  }
}

TEST_F(GlDeviceSetupTest, NoDeviceSetsNothingUpAndTheStartUpEndsThere) {
  // In this style the child process starts the test binary afresh and runs the test from its
  // beginning, instead of going on from a plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The fixture's own set-up filled the recorder, so it must be emptied before the check for no
  // calls means anything.
  recorder_.Clear();
  // One failure is armed and the call below uses it up, which is why the death test arms another
  // inside its own statement.
  d3d::FailNextD3DCreations(1);
  EXPECT_EQ(InitGraphicsDevice(), 0u);
  EXPECT_TRUE(recorder_.Texts().empty());

  EXPECT_DEATH(
      {
        d3d::FailNextD3DCreations(1);
        StartGraphicsDevice();
      },
      "graphics device could not be created");
}

TEST_F(GlDeviceSetupTest, ASetUpShaderThatDoesNotCompileEndsTheProgramWithExitCodeOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The shader text is overwritten inside the statement, so only the child process sees the broken
  // text. The fill comes first because the copied 14 characters bring no terminator: the zeros end
  // the string and wipe the rest of the old shader.
  EXPECT_EXIT(
      {
        kSetupPixelShaderText->fill('\0');
        std::memcpy(kSetupPixelShaderText->data(), "float4 main( {", 14);
        InitGraphicsDevice();
      },
      testing::ExitedWithCode(1), "Set-up shader kSetupPixelShaderText does not compile");
}

}  // namespace
}  // namespace korvend::render::test
