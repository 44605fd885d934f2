// Loading light sets into the renderer, read back from the GL layer's light
// records and program environment parameters.

#include "game/flow/light_application.h"
#include "game/flow/ltet_records.h"
#include "game/render/gl/gl_lighting_state.h"
#include "game/render/gl/gl_program_state.h"
#include "game/render/gl/gl_render_state.h"
#include "tests/game/render/gl/gl_matrix_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace korvend::flow {
namespace {

using Four = std::array<float, 4>;

// Fills entries of the light pool, packs their indices into a light-set word, applies it and reads
// the result back from the GL light records and the program parameters. Before each test the GL
// records are zeroed and the parameters set to a marker, so a parameter that was cleared can be
// told from one that was never written. The main light goes to GL light 0, and the two point
// lights go to lights 1 and 2 with parameters of their own.
constexpr uint32_t kMain = 3, kFirstPoint = 60, kSecondPoint = 61;
constexpr float kMarker = -7.0f;

Four Read(const be_f32* v) { return {v[0], v[1], v[2], v[3]}; }
void Write(be_f32* v, Four values) {
  for (size_t i = 0; i < 4; ++i) v[i] = values[i];
}

// Packs the main light into the top byte and the point lights into the next two, leaving the low
// byte 0. Main light 3 with two empty slots gives 0x03FFFF00.
uint32_t LightSet(uint32_t main, uint32_t first, uint32_t second) { return (main << 24) | (first << 16) | (second << 8); }

const be_f32* VertexParameter(uint32_t index) { return render::ProgramState().vertex_env_params[index]; }
const be_f32* FragmentParameter(uint32_t index) { return render::ProgramState().fragment_env_params[index]; }
const render::GlLightRecord& GlLight(uint32_t n) { return render::RenderState().tracked.lighting.lights[n]; }

LtetEntry& Entry(uint32_t index) { return gLtetPool->entries[index]; }

class LightApplicationTest : public render::GlMatrixTest {
 protected:
  void SetUp() override {
    GlMatrixTest::SetUp();
    std::memset(static_cast<void*>(&render::RenderState()), 0, sizeof(render::GlRenderState));
    render::GlProgramState& programs = render::ProgramState();
    for (auto& parameter : programs.vertex_env_params) Write(parameter, {kMarker, kMarker, kMarker, kMarker});
    for (auto& parameter : programs.fragment_env_params) Write(parameter, {kMarker, kMarker, kMarker, kMarker});
    std::memset(static_cast<void*>(gLtetPool->entries), 0, sizeof(gLtetPool->entries));
    // Entry 255 holds a switched-off directional light, as after the pool's reset.
    LtetLightBlock& none = Entry(kLtetNoEntry).current;
    none.type = kLtetDirectionalLight;
    // The length is 2 on purpose: a normalised direction reads back as 1, so a plain copy would be
    // noticed.
    none.direction[0] = 2.0f;
    Write(none.diffuse, {1, 1, 1, 1});
  }

  // The direction (0, 3, 4) has length 5 and so normalises to the round values 0.6 and 0.8. The
  // entry's value stays 0, which does not keep a main light from being applied.
  static LtetLightBlock& MainLight(uint32_t index) {
    LtetLightBlock& block = Entry(index).current;
    block.type = kLtetDirectionalLight;
    block.direction[0] = 0.0f;
    block.direction[1] = 3.0f;
    block.direction[2] = 4.0f;
    Write(block.diffuse, {0.9f, 0.8f, 0.7f, 1.0f});
    Write(block.specular, {0.5f, 0.5f, 0.5f, 0.0f});
    Write(block.hemisphere, {0.6f, 0.4f, 0.2f, 1.0f});
    Write(block.ambient, {0.2f, 0.2f, 0.2f, 1.0f});
    return block;
  }
  // x goes into the position, the diffuse red and the specular green, so the two point lights can
  // be told apart in all three. A value of 0 switches the light off.
  static LtetLightBlock& PointLight(uint32_t index, uint32_t value, float x) {
    Entry(index).value = value;
    LtetLightBlock& block = Entry(index).current;
    block.type = kLtetPointLight;
    block.position[0] = x;
    block.position[1] = 1.0f;
    block.position[2] = -1.0f;
    Write(block.diffuse, {x, 0.5f, 0.25f, 1.0f});
    Write(block.specular, {0.125f, x, 0.0f, 0.0f});
    block.near_distance = 2.0f;
    block.far_distance = 10.0f;
    return block;
  }
};

TEST_F(LightApplicationTest, DirectionalMainLightSetsLightZeroAndItsParameters) {
  MainLight(kMain);
  ApplyLightSet(LightSet(kMain, kLtetNoEntry, kLtetNoEntry));
  const Four direction = {0.0f, 0.6f, 0.8f, 0.0f};  // (0, 3, 4) normalised
  EXPECT_EQ(Read(VertexParameter(1)), direction);
  EXPECT_EQ(Read(FragmentParameter(2)), direction);
  EXPECT_EQ(Read(GlLight(0).position), direction);
  EXPECT_EQ(Read(GlLight(0).diffuse), (Four{0.9f, 0.8f, 0.7f, 1.0f}));
  EXPECT_EQ(Read(GlLight(0).specular), (Four{0.5f, 0.5f, 0.5f, 0.0f}));
  EXPECT_EQ(Read(GlLight(0).ambient), (Four{0.2f, 0.2f, 0.2f, 1.0f}));
  // Half the hemisphere's lead over the ambient colour, and the ambient colour raised by it.
  const Four lead = Read(VertexParameter(4));
  // With hemisphere red 0.6 and ambient red 0.2, the lead is (0.6 - 0.2) / 2 = 0.2 and the raised
  // ambient is 0.2 + 0.2 = 0.4. The fourth component is written as 0, although the ambient colour
  // holds 1 there.
  const Four ambient = Read(VertexParameter(5));
  const Four want_lead = {0.2f, 0.1f, 0.0f, 0.0f}, want_ambient = {0.4f, 0.3f, 0.2f, 0.0f};
  for (size_t i = 0; i < 4; ++i) {
    // The halved differences carry rounding errors, so these are compared with a tolerance while
    // the copied colours are compared exactly.
    EXPECT_FLOAT_EQ(lead[i], want_lead[i]) << i;
    EXPECT_FLOAT_EQ(ambient[i], want_ambient[i]) << i;
  }
  // Entry 255 as point lights: no light, so both fall-offs are cleared.
  EXPECT_EQ(Read(VertexParameter(8)), (Four{0, 0, 0, 0}));
  EXPECT_EQ(Read(VertexParameter(9)), (Four{0, 0, 0, 0}));
  // The marker is still there: without a point light only the fall-off is written and the position
  // is left alone.
  EXPECT_EQ(Read(VertexParameter(6)), (Four{kMarker, kMarker, kMarker, kMarker}));
  EXPECT_EQ(GlLight(1).diffuse[0].get(), 0.0f);
}

TEST_F(LightApplicationTest, ASwitchedOffPointLightClearsOnlyItsFalloff) {
  PointLight(kFirstPoint, 0, 3.0f);
  PointLight(kSecondPoint, 1, 5.0f);
  ApplyLightSet(LightSet(kLtetNoEntry, kFirstPoint, kSecondPoint));
  EXPECT_EQ(Read(VertexParameter(8)), (Four{0, 0, 0, 0}));
  EXPECT_EQ(Read(VertexParameter(6)), (Four{kMarker, kMarker, kMarker, kMarker}));
  EXPECT_EQ(GlLight(1).diffuse[0].get(), 0.0f) << "light 1 is left as it was";
  // The second one still applies: position, GL light 2 and (1, R / span, far / span, 0).
  EXPECT_EQ(Read(VertexParameter(7)), (Four{5.0f, 1.0f, -1.0f, 0.0f}));
  EXPECT_EQ(Read(GlLight(2).diffuse), (Four{5.0f, 0.5f, 0.25f, 1.0f}));
  EXPECT_EQ(Read(GlLight(2).specular), (Four{0.125f, 5.0f, 0.0f, 0.0f}));
  // The span is 10 - 2 = 8, which gives 1 / 8 = 0.125 and 10 / 8 = 1.25.
  EXPECT_EQ(Read(VertexParameter(9)), (Four{1.0f, 0.125f, 1.25f, 0.0f}));
}

TEST_F(LightApplicationTest, OnlyADirectionalMainLightChangesLightZero) {
  // The light is switched on, so its type is the only reason for it to be passed over as main
  // light.
  PointLight(kMain, 1, 3.0f);
  ApplyLightSet(LightSet(kMain, kLtetNoEntry, kLtetNoEntry));
  for (uint32_t parameter : {1u, 4u, 5u}) {
    EXPECT_EQ(Read(VertexParameter(parameter)), (Four{kMarker, kMarker, kMarker, kMarker})) << parameter;
  }
  EXPECT_EQ(Read(FragmentParameter(2)), (Four{kMarker, kMarker, kMarker, kMarker}));
  EXPECT_EQ(Read(GlLight(0).diffuse), (Four{0, 0, 0, 0}));
  EXPECT_EQ(Read(GlLight(0).position), (Four{0, 0, 0, 0}));

  // Entry 255 as the main light applies its switched-off default light.
  ApplyLightSet(LightSet(kLtetNoEntry, kLtetNoEntry, kLtetNoEntry));
  // The direction (2, 0, 0) arrives normalised. Entry 255 is thus an ordinary entry when used as
  // main light, and only the point-light slots treat it as empty.
  EXPECT_EQ(Read(VertexParameter(1)), (Four{1.0f, 0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(Read(GlLight(0).diffuse), (Four{1, 1, 1, 1}));
}

}  // namespace
}  // namespace korvend::flow
