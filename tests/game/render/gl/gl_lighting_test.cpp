/*
 * Checks how the lighting, material and fog calls write the tracked render state and which change
 * marks they leave. A call stores its values there, sets its group's bit in changed_groups and,
 * except for the light model, raises upload flags kept in the program state. Spot directions, and
 * positions of lights that aren't directional, go through the matrix that is current at the time
 * of the call. The fixture clears both places first, so an ignored call can be shown to leave the
 * state at zero.
 */
#include "game/render/gl/gl_lighting.h"

#include "game/render/gl/gl_layer_state.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_program_state.h"
#include "game/render/image_constants_gl.h"
#include "gl_matrix_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace korvend::render {
namespace {

constexpr uint32_t kGlFog = 0x0B60;
constexpr uint32_t kGlLinear = 0x2601;

// Values left out are 0, and the padding gives a call that reads four floats something defined to
// read even when the test names one.
GuestPtr<const be_f32> Params(float x, float y = 0, float z = 0, float w = 0) {
  Floats values{};
  values[0] = x;
  values[1] = y;
  values[2] = z;
  values[3] = w;
  return InGuest(values);
}

std::array<float, 4> Four(const be_f32* v) { return {v[0], v[1], v[2], v[3]}; }

GlLightingState& Lighting() { return RenderState().tracked.lighting; }
GlFogState& Fog() { return RenderState().tracked.fog; }
GlUploadFlags& Upload() { return ProgramState().upload; }

class GlLightingTest : public GlMatrixTest {
 protected:
  void SetUp() override {
    GlMatrixTest::SetUp();
    // Clearing the whole state is what lets RenderStateIsZero compare bytes. The upload flags live
    // in the program state, outside that range, and need their own reset.
    std::memset(static_cast<void*>(&RenderState()), 0, sizeof(GlRenderState));
    Upload() = {};
  }

  static bool RenderStateIsZero() {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&RenderState());
    return std::all_of(bytes, bytes + sizeof(GlRenderState), [](uint8_t b) { return b == 0; });
  }
  // The light bytes set, as light indices, A and B separately.
  static std::vector<int> LightsFlagged(const uint8_t (&flags)[kGlLightCount]) {
    std::vector<int> lights;
    for (uint32_t n = 0; n < kGlLightCount; ++n) {
      if (flags[n] != 0) lights.push_back(static_cast<int>(n));
    }
    return lights;
  }
};

TEST_F(GlLightingTest, LightOutsideTheEightChangesNothing) {
  glLightfv(kGlLight0 + 8, kGlDiffuse, Params(1, 1, 1, 1));
  glLightfv(kGlLight0 - 1, kGlDiffuse, Params(1, 1, 1, 1));
  // A null pointer is turned away before any mark is set, although the light and the name are
  // valid.
  glLightfv(kGlLight0, kGlDiffuse, GuestPtr<const be_f32>(0));
  EXPECT_TRUE(RenderStateIsZero());
  EXPECT_EQ(LightsFlagged(Upload().light_a), std::vector<int>{});
  EXPECT_EQ(LightsFlagged(Upload().light_b), std::vector<int>{});
}

TEST_F(GlLightingTest, UnknownLightNameStoresNothingButMarksThatLight) {
  glLightfv(kGlLight0 + 3, 0x120A, Params(5, 5, 5, 5));
  EXPECT_EQ(RenderState().changed_groups, kGlLightingBit);
  EXPECT_EQ(LightsFlagged(Upload().light_a), std::vector<int>{3});
  EXPECT_EQ(LightsFlagged(Upload().light_b), std::vector<int>{3});
  EXPECT_EQ(Upload().material, 0);
  // The mark has just been checked; removing it lets the zero test prove that no light field was
  // written.
  RenderState().changed_groups = 0;
  EXPECT_TRUE(RenderStateIsZero());
}

// A w equal to kLightingBase, which is 0, marks a directional light and keeps the vector as given.
// Otherwise the translation is added once, not times w: with w = 2, x is 1 + 10 = 11 and w is
// stored unchanged.
TEST_F(GlLightingTest, PositionGoesToEyeSpaceUnlessDirectional) {
  glTranslatef(10, 20, 30);
  glLightfv(kGlLight0, kGlPosition, Params(1, 2, 3, 2));
  glLightfv(kGlLight0 + 1, kGlPosition, Params(1, 2, 3, *kLightingBase));
  EXPECT_EQ(Four(Lighting().lights[0].position), (std::array<float, 4>{11, 22, 33, 2}));
  EXPECT_EQ(Four(Lighting().lights[1].position), (std::array<float, 4>{1, 2, 3, 0}));
}

// The position is transformed when the call is made, so later matrix changes leave it alone:
// scaling by 2 gives (2, 4, 6), translating by -1 gives (0, 2, 3), and the final scale by 5
// touches neither.
TEST_F(GlLightingTest, PositionKeepsTheMatrixOfTheCall) {
  glScalef(2, 2, 2);
  glLightfv(kGlLight0, kGlPosition, Params(1, 2, 3, 1));
  glLoadIdentity();
  glTranslatef(-1, 0, 0);
  glLightfv(kGlLight0 + 1, kGlPosition, Params(1, 2, 3, 1));
  glScalef(5, 5, 5);
  EXPECT_EQ(Four(Lighting().lights[0].position), (std::array<float, 4>{2, 4, 6, 1}));
  EXPECT_EQ(Four(Lighting().lights[1].position), (std::array<float, 4>{0, 2, 3, 1}));
}

TEST_F(GlLightingTest, SpotDirectionTakesTheUpperThreeByThreeOnly) {
  glTranslatef(10, 20, 30);
  glLightfv(kGlLight0, kGlSpotDirection, Params(0, 0, -1));
  glScalef(2, 3, 4);
  // The translation is left out and the result isn't normalised: after the scale, (1, 1, -1)
  // becomes (2, 3, -4).
  glLightfv(kGlLight0 + 1, kGlSpotDirection, Params(1, 1, -1));
  const be_f32* d0 = Lighting().lights[0].spot_direction;
  const be_f32* d1 = Lighting().lights[1].spot_direction;
  EXPECT_EQ((std::array<float, 3>{d0[0], d0[1], d0[2]}), (std::array<float, 3>{0, 0, -1}));
  EXPECT_EQ((std::array<float, 3>{d1[0], d1[1], d1[2]}), (std::array<float, 3>{2, 3, -4}));
}

TEST_F(GlLightingTest, CutoffIsStoredAsItsCosineAndScalarsAsGiven) {
  glLightfv(kGlLight0 + 7, kGlSpotCutoff, Params(90));
  glLightfv(kGlLight0 + 7, kGlSpotExponent, Params(-3));
  glLightfv(kGlLight0 + 7, kGlQuadraticAttenuation, Params(0.25f));
  const GlLightRecord& light = Lighting().lights[7];
  float radians = 90.0f * float{*kSpotCutoffDegreesToRadians};
  // Exact equality needs these very steps: degrees to radians in float, cosine in double, then
  // back to float. The rounded angle leaves a tiny value instead of 0, hence the limit on the next
  // check.
  EXPECT_EQ(float{light.spot_cutoff_cos}, static_cast<float>(std::cos(static_cast<double>(radians))));
  EXPECT_LT(std::fabs(float{light.spot_cutoff_cos}), 1e-6f);
  EXPECT_EQ(float{light.spot_exponent}, -3.0f);
  EXPECT_EQ(float{light.quadratic_attenuation}, 0.25f);
}

TEST_F(GlLightingTest, MaterialFacesAndNames) {
  glMaterialfv(kGlFrontAndBack, kGlSpecular, Params(1, 2, 3, 4));
  glMaterialf(kGlFront, kGlShininess, 20);
  EXPECT_EQ(Four(Lighting().front_material.specular), (std::array<float, 4>{1, 2, 3, 4}));
  EXPECT_EQ(Four(Lighting().back_material.specular), (std::array<float, 4>{1, 2, 3, 4}));
  // A single float fills the four components of shininess.
  EXPECT_EQ(Four(Lighting().front_material.shininess), (std::array<float, 4>{20, 20, 20, 20}));
  EXPECT_EQ(Four(Lighting().back_material.shininess), (std::array<float, 4>{0, 0, 0, 0}));
}

TEST_F(GlLightingTest, IgnoredMaterialNamesAndFacesStillMarkTheChange) {
  glMaterialfv(kGlFrontAndBack, kGlAmbientAndDiffuse, Params(1, 1, 1, 1));
  glMaterialfv(0x0406, kGlDiffuse, Params(1, 1, 1, 1));
  EXPECT_EQ(RenderState().changed_groups, kGlLightingBit);
  EXPECT_EQ(Upload().material, 1);
  RenderState().changed_groups = 0;
  EXPECT_TRUE(RenderStateIsZero());
}

TEST_F(GlLightingTest, LightModelStoresOnlyItsAmbientAndFlagsNoUpload) {
  be_f32 ambient[4] = {0.5f, 0.25f, 0.125f, 1};
  SetLightModelCore(RenderState(), kGlLightModelAmbient, reinterpret_cast<const be_u32*>(ambient));
  SetLightModelCore(RenderState(), 0x0B52, reinterpret_cast<const be_u32*>(ambient));
  EXPECT_EQ(Four(Lighting().light_model_ambient), (std::array<float, 4>{0.5f, 0.25f, 0.125f, 1}));
  EXPECT_EQ(RenderState().changed_groups, kGlLightingBit);
  EXPECT_EQ(Upload().material, 0);
  EXPECT_EQ(LightsFlagged(Upload().light_a), std::vector<int>{});
}

TEST_F(GlLightingTest, FogValuesByName) {
  glFogi(kGlFogMode, kGlLinear);
  glFogf(kGlFogDensity, 0.5f);
  glFogi(kGlFogIndex, -3);
  EXPECT_EQ(uint32_t{Fog().mode}, kGlLinear);
  EXPECT_EQ(float{Fog().density}, 0.5f);
  EXPECT_EQ(float{Fog().index}, -3.0f);
  EXPECT_EQ(RenderState().changed_groups, kGlFogBit);
  EXPECT_EQ(Upload().fog_a, 1);
  EXPECT_EQ(Upload().fog_b, 1);
}

TEST_F(GlLightingTest, FogScaleFollowsTheSignedRange) {
  struct Case {
    float start, end, scale;
  };
  const float k1 = *kFogScaleNumerator;
  // The scale is the numerator over end - start, sign kept: 0 to 4 divides by 4, and 4 to 0 by -4.
  // An empty range takes kLightingBase, which avoids a division by zero.
  for (Case c : {Case{10, 10, *kLightingBase}, Case{0, 4, k1 / 4}, Case{4, 0, k1 / -4}}) {
    glFogf(kGlFogStart, c.start);
    glFogf(kGlFogEnd, c.end);
    EXPECT_EQ(float{Fog().scale}, c.scale) << c.start << " to " << c.end;
  }
}

// A single-value entry has one word to hand over: a four-float name stores
// nothing and marks the change as an ignored name does.
TEST_F(GlLightingTest, SingleValueEntriesStoreNothingForFourWordNames) {
  const std::function<void()> calls[] = {
      [] { glFogf(kGlFog, 1); },
      [] { glFogf(kGlFogColor, 0.5f); },
      [] { glFogi(kGlFogColor, 7); },
  };
  for (const auto& call : calls) {
    call();
    EXPECT_EQ(RenderState().changed_groups, kGlFogBit);
    EXPECT_EQ(Upload().fog_a, 1);
    EXPECT_EQ(Upload().fog_b, 1);
    // Marks are reset after each call; otherwise the first call's marks would satisfy the checks
    // for the next two.
    RenderState().changed_groups = 0;
    Upload() = {};
    EXPECT_TRUE(RenderStateIsZero());
  }
  glMaterialf(kGlFrontAndBack, kGlDiffuse, 0.5f);
  EXPECT_EQ(RenderState().changed_groups, kGlLightingBit);
  EXPECT_EQ(Upload().material, 1);
  RenderState().changed_groups = 0;
  EXPECT_TRUE(RenderStateIsZero());
}

}  // namespace
}  // namespace korvend::render
