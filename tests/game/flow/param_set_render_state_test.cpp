// The parameter set's render state, read back from the GL layer's fog record
// and program environment parameters.

#include "game/flow/frame_draw_state.h"
#include "game/flow/image_constants_frame_draw.h"
#include "game/flow/image_constants_lights.h"
#include "game/flow/ltet_records.h"
#include "game/flow/param_set_render_state.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/render/gl/gl_program_state.h"
#include "game/render/gl/gl_render_state.h"
#include "tests/game/render/gl/gl_matrix_test_support.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

namespace korvend::flow {
namespace {

using Four = std::array<float, 4>;

// A value the tests do not expect any send to produce. Parameters are filled with it beforehand,
// so one that was not sent can be told from one that was sent as zero.
constexpr float kMarker = -7.0f;
constexpr Four kMarkers = {kMarker, kMarker, kMarker, kMarker};
constexpr int32_t kGlExp2 = 0x0801;

Four Read(const be_f32* v) { return {v[0], v[1], v[2], v[3]}; }
void Write(be_f32* v, Four values) {
  for (size_t i = 0; i < 4; ++i) v[i] = values[i];
}

Four VertexParameter(uint32_t index) { return Read(render::ProgramState().vertex_env_params[index]); }
Four FragmentParameter(uint32_t index) { return Read(render::ProgramState().fragment_env_params[index]); }
const render::GlFogState& Fog() { return render::RenderState().tracked.fog; }
object_pool::ParamSetBody& Body() { return object_pool::gCurrentParamSet->body; }
// Turns the guest address of a float into its index in the table: 0x8201E8F8 lies 0x38 bytes after
// the start, which gives element 14. An address below the start wraps to a huge index, so it does
// not pass as a valid element.
float Table(uint32_t address) { return kScatteringTable->at((address - 0x8201E8C0) / 4); }

// Vector k of block b holds (b, k, b + k, b - k), so a wrong block or vector shows.
Four BlockVector(int b, int k) {
  return {float(b), float(k), float(b + k), float(b - k)};
}

// Prepares known input on every path into the render state: cleared state, marked parameters,
// numbered vertex blocks, a fixed fragment vector, a directional light in entry 0 and an empty
// parameter set. A test then fills in just the fields it is about.
class ParamSetRenderStateTest : public render::GlMatrixTest {
 protected:
  void SetUp() override {
    GlMatrixTest::SetUp();
    saved_ = Body();
    std::memset(static_cast<void*>(&render::RenderState()), 0, sizeof(render::GlRenderState));
    for (auto& parameter : render::ProgramState().vertex_env_params) Write(parameter, kMarkers);
    for (auto& parameter : render::ProgramState().fragment_env_params) Write(parameter, kMarkers);
    for (int b = 0; b < 16; ++b) {
      // All 16 blocks get distinct contents. Vector 5 of block 3, for example, is (3, 5, 8, -2),
      // while block 5 has (5, 3, 8, 2) as its vector 3.
      for (int k = 0; k < 16; ++k) Write(gVertexParamBlocks->at(b)[k].data(), BlockVector(b, k));
    }
    Write(gFragmentParamVector->data(), {1.0f, 0.5f, 0.25f, 1.0f});
    LtetLightBlock& light = gLtetPool->entries[0].current;
    light.type = kLtetDirectionalLight;
    light.direction[0] = 0.25f;
    light.direction[1] = 0.5f;
    light.direction[2] = -1.0f;
    Body() = object_pool::ParamSetBody{};
  }
  void TearDown() override { Body() = saved_; }

  object_pool::ParamSetBody saved_;
};

TEST_F(ParamSetRenderStateTest, FogOffSendsWhiteAndDisablesFogWhateverTheFields) {
  struct Case {
    int32_t mode;
    float start, end, density;
  };
  for (const Case& c : {Case{0, 0, 0, 0}, Case{kGlExp2, 10.0f, 200.0f, 0.5f}, Case{-1, -5.0f, 1e30f, -2.0f}}) {
    // Fog is switched on and its start marked before each case. The expected 0 must therefore be
    // written by the call, and the surviving marker shows that fog parameters are not sent while
    // fog is off.
    render::RenderState().tracked.fog.enabled = 1;
    render::RenderState().tracked.fog.start = kMarker;
    Body().fog_enabled = 0;
    Body().fog_mode = c.mode;
    Body().fog_start = c.start;
    Body().fog_end = c.end;
    Body().fog_density = c.density;
    Write(Body().fog_color, {0.1f, 0.2f, 0.3f, 0.4f});
    ApplyParamSetRenderState();
    EXPECT_EQ(FragmentParameter(9), (Four{1, 1, 1, 0})) << c.mode;
    EXPECT_EQ(Fog().enabled, 0) << c.mode;
    EXPECT_EQ(Fog().start.get(), kMarker) << c.mode;
  }
}

TEST_F(ParamSetRenderStateTest, FogOnSendsTheColourAndTheFogParameters) {
  Body().fog_enabled = 1;
  Body().fog_mode = kGlExp2;
  Write(Body().fog_color, {0.1f, 0.2f, 0.3f, 0.4f});
  Body().fog_start = 10.0f;
  Body().fog_end = 200.0f;
  Body().fog_density = 0.5f;
  ApplyParamSetRenderState();
  EXPECT_EQ(FragmentParameter(9), (Four{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(Fog().enabled, 1);
  EXPECT_EQ(Fog().start.get(), 10.0f);
  EXPECT_EQ(Fog().end.get(), 200.0f);
  EXPECT_EQ(Fog().density.get(), 0.5f);
  EXPECT_EQ(Fog().mode.get(), uint32_t(kGlExp2));
}

TEST_F(ParamSetRenderStateTest, TheChosenBlockSendsVectorsOneToFifteenAndLeavesFortyEight) {
  for (int32_t block : {0, 3, 15}) {
    // Marked again for each block, so a write to parameter 48 by any of the three calls is seen.
    // Vector 0 of a block belongs there but is not sent; vectors 1 to 15 go to parameters 49 to
    // 63.
    Write(render::ProgramState().vertex_env_params[48], kMarkers);
    Body().vertex_block_index = block;
    ApplyParamSetRenderState();
    EXPECT_EQ(VertexParameter(48), kMarkers) << block;
    for (int k = 1; k < 16; ++k) EXPECT_EQ(VertexParameter(48 + k), BlockVector(block, k)) << block << ' ' << k;
  }
}

TEST_F(ParamSetRenderStateTest, ABlockIndexOutsideTheTableUsesBlockZeroWarningOncePerValue) {
  test::LogRecorder log;
  // The second 16 comes after -1 on purpose: remembering just the previous bad value would warn
  // about 16 twice. Each value is reported at its first use, while block 0 is used every time.
  for (int32_t block : {16, -1, 16, 1000000}) {
    Body().vertex_block_index = block;
    ApplyParamSetRenderState();
    for (int k = 1; k < 16; ++k) EXPECT_EQ(VertexParameter(48 + k), BlockVector(0, k)) << block << ' ' << k;
  }
  EXPECT_EQ(log.Texts("flow", spdlog::level::warn),
            (std::vector<std::string>{
                "ApplyParamSetRenderState: vertex block index 16 is outside 0..15; block 0 used",
                "ApplyParamSetRenderState: vertex block index -1 is outside 0..15; block 0 used",
                "ApplyParamSetRenderState: vertex block index 1000000 is outside 0..15; block 0 used"}));
}

TEST_F(ParamSetRenderStateTest, LuminanceLevelsFollowTheClampedWeightedLuminance) {
  // (1, 0.5, 0.25) weighs green, then blue, then red, each step fused.
  const double y = std::fma(1.0, 0.299, std::fma(0.25, 0.114, 0.5 * 0.587));
  struct Case {
    float scale;
    float k;
  };
  // The luminance is 0.5 x 0.587 + 0.25 x 0.114 + 0.299 = 0.621. Scale 1 keeps it, scale 10 gives
  // 6.21 and is cut to 1, and scale -1 is raised to 0.
  for (const Case& c : {Case{1.0f, float(y)}, Case{10.0f, 1.0f}, Case{-1.0f, 0.0f}}) {
    Write(render::ProgramState().fragment_env_params[0], kMarkers);
    object_pool::LuminanceBlock& l = Body().luminance;
    l.luminance_scale = c.scale;
    const float levels[5] = {0.9f, 0.8f, 0.7f, 0.6f, 0.5f};
    for (int i = 0; i < 5; ++i) l.levels[i] = levels[i];
    ApplyParamSetRenderState();
    const float k = c.k;
    EXPECT_EQ(FragmentParameter(0), (Four{1.0f, 0.5f, 0.25f, 1.0f})) << c.scale;
    // The levels are not sent in order: y takes level 2 and z takes level 1. Only the luminance is
    // clamped, not the differences, so with k at 1 the first component is about -0.1.
    EXPECT_EQ(FragmentParameter(4), (Four{0.9f - k, 0.7f - k, 0.8f - k, k})) << c.scale;
    EXPECT_EQ(FragmentParameter(5), (Four{0.6f - k, 0.7f - k, 0.0f, k})) << c.scale;
    EXPECT_EQ(FragmentParameter(6), (Four{0.5f - k, 0.7f - k, 0.8f - k, k})) << c.scale;
  }
}

// The scattering sums are zero for an empty set, and their plain reciprocals would be infinite.
// Parameter 22 has to hold zeros instead.
TEST_F(ParamSetRenderStateTest, ZeroAmountsGiveZeroScatteringAndNoInfiniteReciprocal) {
  ApplyParamSetRenderState();
  for (uint32_t index : {19u, 20u, 21u, 22u}) EXPECT_EQ(VertexParameter(index), (Four{0, 0, 0, 0})) << index;
}

TEST_F(ParamSetRenderStateTest, OneSimpleSetGivesItsHandValues) {
  object_pool::ScatteringBlock& s = Body().scattering;
  s.first_amount = 1.0f;
  // Differs from the first amount so that exchanging the two changes the weighted sums below.
  s.second_amount = 2.0f;
  s.phase = 0.5f;
  s.scale = 2.0f;
  s.scale_count = 3;
  Body().colour7_a = 0.25f;
  Body().colour7_b = 0.75f;
  Body().colour7_c = 0.5f;
  ApplyParamSetRenderState();

  // The expected values are worked out in single precision from the same table elements, because
  // the comparisons below are exact. Doing these sums in double could differ in the last bit.
  const float a0 = Table(0x8201E8F8) * 2.0f + Table(0x8201E8F4);
  const float a1 = Table(0x8201E8E0) * 2.0f + Table(0x8201E8D4);
  const float a2 = Table(0x8201E8DC) * 2.0f + Table(0x8201E8D0);
  const float d74 = kScatteringPhaseScale->get();
  const float m2 = 2.0f * d74;
  // The second component is 1 / ln 2, about 1.4427, computed in double and rounded to float once
  // at the end.
  EXPECT_EQ(VertexParameter(18), (Four{1.0f, float(1.0 / std::log(2.0)), 0.5f, 0.0f}));
  EXPECT_EQ(VertexParameter(19), (Four{a0, a1, a2, 0.0f}));
  EXPECT_EQ(VertexParameter(20), (Four{Table(0x8201E8EC) * m2, Table(0x8201E8F0) * m2, Table(0x8201E8E8) * m2, 0}));
  EXPECT_EQ(VertexParameter(21), (Four{Table(0x8201E8E4) * d74, Table(0x8201E8D8) * d74, Table(0x8201E8CC) * d74, 0}));
  // Reciprocals of the very sums sent in parameter 19, which are not zero here, unlike in the test
  // with empty amounts.
  EXPECT_EQ(VertexParameter(22), (Four{1.0f / a0, 1.0f / a1, 1.0f / a2, 0.0f}));
  EXPECT_EQ(VertexParameter(14), (Four{0.75f, 1.5f, 1.0f, 0.0f}));
  EXPECT_EQ(VertexParameter(15), (Four{Table(0x8201E8C8), Table(0x8201E8C4), Table(0x8201E8C0), 0.0f}));
  EXPECT_EQ(VertexParameter(16), (Four{kSunIntensity->get(), 6.0f, 0.0f, 0.0f}));
  EXPECT_EQ(FragmentParameter(7), (Four{0.25f, 0.25f, 0.5f, 1.0f}));
}

TEST_F(ParamSetRenderStateTest, TheMainLightsTransmittanceGoesToBothProgramsWithFullW) {
  ApplyParamSetRenderState();
  const Four t = VertexParameter(17);
  EXPECT_EQ(FragmentParameter(10), t);
  EXPECT_EQ(t[3], 1.0f);
  // Each colour is the share of light that gets through, an exponential of a negative amount, so
  // it lies above 0 and does not exceed 1.
  for (int i = 0; i < 3; ++i) {
    EXPECT_GT(t[i], 0.0f) << i;
    EXPECT_LE(t[i], 1.0f) << i;
  }
  EXPECT_LT(t[2], t[0]);  // blue is scattered more than red
}

// The air-mass model in plain double precision: the single-precision steps
// stay within a few parts in a million of it.
double ReferenceTransmittance(double a, double lambda) {
  // The air mass for an angle in radians from straight overhead; the power term needs it in
  // degrees. It is about 1.0 at angle 0 and about 12.2 at 1.5. The base of the power must stay
  // positive, so the angle has to be below 93.885 degrees.
  const double m = 1.0 / (std::cos(a) + 0.15 * std::pow(93.885 - a * 180.0 / std::numbers::pi, -1.253));
  // Two losses are multiplied. The first depends steeply on the wavelength and the second mildly,
  // and both grow as it gets shorter and as the air mass rises.
  return std::exp(-0.008735 * std::pow(lambda, -4.08) * m) * std::exp(-0.04608 * std::pow(lambda, -1.3) * m);
}

TEST_F(ParamSetRenderStateTest, TransmittanceFollowsTheAirMassOverTheLightsAngles) {
  GuestStackScratch scratch(16);
  GuestPtr<be_f32> out(scratch.address());
  // The angles run from overhead to just short of the horizon at about 1.571, where the air mass
  // grows fastest and rounding in the single-precision steps matters most.
  for (float angle : {0.0f, 0.5f, 1.1f, 1.5f}) {
    EXPECT_EQ(ComputeLightTransmittance(out, angle).address(), out.address());
    const Four t = Read(out.get());
    // Wavelengths from red to blue, in the order of the result's first three components; the
    // fourth is a constant 1 and has none.
    const double lambdas[3] = {0.65, 0.57, 0.475};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(t[i], ReferenceTransmittance(angle, lambdas[i]), 1e-5) << angle << ' ' << i;
    EXPECT_EQ(t[3], 1.0f) << angle;
  }
}

}  // namespace
}  // namespace korvend::flow
