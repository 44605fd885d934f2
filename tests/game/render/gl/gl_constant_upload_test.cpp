/*
 * Calls the GL setters for program parameters, matrices, lights, fog and materials, flushes, and
 * compares the recorded Direct3D constant calls with exact texts. Most of the work is in a table
 * that pairs a change with a function giving the expected calls. That function has to run after
 * the change, since the light, fog and material texts are read back from the live render state. A
 * second flush must then be silent, which shows that the change flags were used up. The remaining
 * tests look at the flags a setter marks, at refused calls, and at an upload made without the
 * flush.
 */
#include "game/render/gl/gl_constant_upload.h"

#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_lighting.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_program_parameters.h"
#include "game/render/gl/gl_render_state.h"
#include "gl_flush_fixture.h"
#include "platform/d3d/recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <span>

namespace korvend::render::test {
namespace {

using Lines = std::vector<std::string>;
using Matrix = std::array<float, 16>;

// Column-major, as the GL stacks keep them.
constexpr Matrix kTranslate123 = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
// A projection with off-diagonal terms, so P x MV and MV x P differ.
constexpr Matrix kProjection = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -1, 0, 0, -2, 0};
// All sixteen elements differ, so the texts show the layout: program matrices go out by column,
// (1, 2, 3, 4) first, and texture matrices by row, (1, 5, 9, 13) first.
constexpr Matrix kCounting = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// The temporary GuestFloats lives until the load call returns, so its pointer is valid just long
// enough. The mode always goes back to modelview, and a texture matrix lands in the unit active at
// the time of the call.
void LoadMatrix(uint32_t mode, const Matrix& m) {
  glMatrixMode(mode);
  glLoadMatrixf(GuestFloats{m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11], m[12], m[13],
                            m[14], m[15]}
                    .ptr());
  glMatrixMode(kGlModelview);
}

// Registers as the recorder writes them, from guest floats.
std::string Registers(std::initializer_list<const be_f32*> registers) {
  // Each pointer stands for one register and is read as four consecutive guest floats, converted
  // to host order on the way.
  std::vector<float> values;
  for (const be_f32* r : registers) {
    for (int c = 0; c < 4; ++c) values.push_back(r[c]);
  }
  // Formatting goes through the recorder's own function, so the spelling of the floats cannot
  // differ from the recorded text.
  return d3d::FormatArgument(std::span<const float>(values));
}
// Kind 0 is the vertex side and kind 1 the pixel side, as the table's cases show.
std::string Block(int kind, int start, const std::string& values) {
  return "SetShaderConstantBlock(kind=" + std::to_string(kind) + ", start=" + std::to_string(start) +
         ", values=" + values + ")";
}

const GlLightRecord& Light(int n) { return RenderState().tracked.lighting.lights[n]; }
// The fog register is the density and the three floats that follow it, so the order of those
// fields in the record is part of what is sent.
const be_f32* Fog() { return &RenderState().tracked.fog.density; }
// Counts in steps of four floats from the ambient colour, so the material's vectors must lie next
// to each other, k = 0 to 4.
const be_f32* Material(int k) { return &RenderState().tracked.lighting.front_material.ambient[0] + 4 * k; }

// Seven registers, V108 to V114: diffuse and specular of lights 0 to 2, then fog. A change to any
// one of them sends the whole block again.
std::string VertexLightFog() {
  return Block(0, 108,
               Registers({Light(0).diffuse, Light(0).specular, Light(1).diffuse, Light(1).specular, Light(2).diffuse,
                          Light(2).specular, Fog()}));
}
// P28 to P30, with fog first here and light 0 alone; that is why a change to light 1 leaves the
// pixel side quiet.
std::string PixelFogLight() {
  return Block(1, 28, Registers({Fog(), Light(0).diffuse, Light(0).specular}));
}

// Both members are plain function pointers, so the lambdas in the table cannot capture and must
// reach the state through the global accessors.
struct UploadCase {
  const char* name;
  void (*change)();
  Lines (*expected)();  // read after the change
};
// GoogleTest finds this overload by argument type and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const UploadCase& c, std::ostream* os) { *os << c.name; }

constexpr uint32_t kV = kGlVertexProgramArb;
constexpr uint32_t kF = kGlFragmentProgramArb;

// Parameters go out in groups of four: vertex env 5 is in group 5 / 4 = 1 and sends V4 to V7.
// Locals follow the env registers, so vertex local 2 is V68 + 2 = V70 and fragment local 6 is P16
// + 6 = P22. The groups at V64 and P12 are cut short, to one and two registers, because the
// parameters after them have no register of their own.
const UploadCase kUploadCases[] = {
    {"VertexEnv5SendsItsWholeGroup",
     [] { glProgramEnvParameter4fARB(kV, 5, 1, 2, 3, 4); },
     [] { return Lines{"SetShaderConstantBlock(kind=0, start=4, values=[(0, 0, 0, 0), (1, 2, 3, 4), (0, 0, 0, 0), "
                       "(0, 0, 0, 0)])"}; }},
    {"VertexEnv64ThroughDeviceCopy",
     [] { glProgramEnvParameter4fARB(kV, 64, 1, 2, 3, 4); },
     [] { return Lines{"SetVertexShaderConstantF(start=64, values=[(1, 2, 3, 4)])"}; }},
    // 65 shares the group of 64, which goes out again; 65 itself never does.
    {"VertexEnv65ResendsOnlyV64",
     [] { glProgramEnvParameter4fARB(kV, 65, 1, 2, 3, 4); },
     [] { return Lines{"SetVertexShaderConstantF(start=64, values=[(0, 0, 0, 0)])"}; }},
    {"VertexLocal2",
     [] { glProgramLocalParameter4fARB(kV, 2, 5, 6, 7, 8); },
     [] { return Lines{"SetShaderConstantBlock(kind=0, start=68, values=[(0, 0, 0, 0), (0, 0, 0, 0), (5, 6, 7, 8), "
                       "(0, 0, 0, 0)])"}; }},
    {"FragmentEnv12SendsTwelveAndThirteen",
     [] { glProgramEnvParameter4fARB(kF, 12, 1, 2, 3, 4); },
     [] { return Lines{"SetPixelShaderConstantF(start=12, values=[(1, 2, 3, 4), (0, 0, 0, 0)])"}; }},
    {"FragmentEnv13",
     [] { glProgramEnvParameter4fARB(kF, 13, 1, 2, 3, 4); },
     [] { return Lines{"SetPixelShaderConstantF(start=12, values=[(0, 0, 0, 0), (1, 2, 3, 4)])"}; }},
    {"FragmentEnv14ResendsOnlyP12And13",
     [] { glProgramEnvParameter4fARB(kF, 14, 1, 2, 3, 4); },
     [] { return Lines{"SetPixelShaderConstantF(start=12, values=[(0, 0, 0, 0), (0, 0, 0, 0)])"}; }},
    {"FragmentEnv2",
     [] { glProgramEnvParameter4fARB(kF, 2, 1, 2, 3, 4); },
     [] { return Lines{"SetShaderConstantBlock(kind=1, start=0, values=[(0, 0, 0, 0), (0, 0, 0, 0), (1, 2, 3, 4), "
                       "(0, 0, 0, 0)])"}; }},
    {"FragmentLocal6LandsInP22",
     [] { glProgramLocalParameter4fARB(kF, 6, 9, 8, 7, 6); },
     [] { return Lines{"SetShaderConstantBlock(kind=1, start=20, values=[(0, 0, 0, 0), (0, 0, 0, 0), (9, 8, 7, 6), "
                       "(0, 0, 0, 0)])"}; }},
    {"VectorSetterVertex49LandsInV48To51",
     [] { glProgramEnvParameter4fvARB(kV, 49, GuestFloats{1, 2, 3, 4}.ptr()); },
     [] { return Lines{"SetShaderConstantBlock(kind=0, start=48, values=[(0, 0, 0, 0), (1, 2, 3, 4), (0, 0, 0, 0), "
                       "(0, 0, 0, 0)])"}; }},
    {"VectorSetterFragment9LandsInP8To11",
     [] { glProgramEnvParameter4fvARB(kF, 9, GuestFloats{1, 2, 3, 4}.ptr()); },
     [] { return Lines{"SetShaderConstantBlock(kind=1, start=8, values=[(0, 0, 0, 0), (1, 2, 3, 4), (0, 0, 0, 0), "
                       "(0, 0, 0, 0)])"}; }},
    {"SameValueIsSentAgain",
     [] { glProgramEnvParameter4fARB(kV, 0, 0, 0, 0, 0); },
     [] { return Lines{"SetShaderConstantBlock(kind=0, start=0, values=[(0, 0, 0, 0), (0, 0, 0, 0), (0, 0, 0, 0), "
                       "(0, 0, 0, 0)])"}; }},
    {"ProjectionAloneRewritesOnlyTheProduct",
     [] { LoadMatrix(kGlProjection, kProjection); },
     [] { return Lines{"SetShaderConstantBlock(kind=0, start=72, values=[(1, 0, 0, 0), (0, 1, 0, 0), (0, 0, 1, -1), "
                       "(0, 0, -2, 0)])"}; }},
    {"ModelviewRewritesProductAndModelview",
     [] {
       // Both matrices change before the flush, yet the product is expected once, ahead of the
       // modelview.
       LoadMatrix(kGlProjection, kProjection);
       LoadMatrix(kGlModelview, kTranslate123);
     },
     // Column 3 of P x MV is P x (1, 2, 3, 1) = (1, 2, 1, -3); MV x P would give (0, 0, -2, 0).
     [] { return Lines{"SetShaderConstantBlock(kind=0, start=72, values=[(1, 0, 0, 0), (0, 1, 0, 0), (0, 0, 1, -1), "
                       "(1, 2, 1, -3)])",
                       "SetShaderConstantBlock(kind=0, start=76, values=[(1, 0, 0, 0), (0, 1, 0, 0), (0, 0, 1, 0), "
                       "(1, 2, 3, 1)])"}; }},
    {"ProgramMatrix0ToV80",
     [] { LoadMatrix(kGlMatrix0Arb, kCounting); },
     [] { return Lines{"SetShaderConstantBlock(kind=0, start=80, values=[(1, 2, 3, 4), (5, 6, 7, 8), "
                       "(9, 10, 11, 12), (13, 14, 15, 16)])"}; }},
    {"ProgramMatrix1ToV84AndP24",
     [] { LoadMatrix(kGlMatrix0Arb + 1, kCounting); },
     [] { return Lines{"SetShaderConstantBlock(kind=0, start=84, values=[(1, 2, 3, 4), (5, 6, 7, 8), "
                       "(9, 10, 11, 12), (13, 14, 15, 16)])",
                       "SetShaderConstantBlock(kind=1, start=24, values=[(1, 2, 3, 4), (5, 6, 7, 8), "
                       "(9, 10, 11, 12), (13, 14, 15, 16)])"}; }},
    {"ProgramMatrix4ToV96",
     [] { LoadMatrix(kGlMatrix0Arb + 4, kCounting); },
     [] { return Lines{"SetShaderConstantBlock(kind=0, start=96, values=[(1, 2, 3, 4), (5, 6, 7, 8), "
                       "(9, 10, 11, 12), (13, 14, 15, 16)])"}; }},
    {"ProgramMatrix5GoesNowhere", [] { LoadMatrix(kGlMatrix0Arb + 5, kCounting); }, [] { return Lines{}; }},
    {"Light0RewritesBothSides",
     [] { glLightfv(kGlLight0, kGlDiffuse, GuestFloats{0.5f, 0.25f, 1, 1}.ptr()); },
     [] { return Lines{VertexLightFog(), PixelFogLight()}; }},
    {"Light1RewritesTheVertexSideOnly",
     [] { glLightfv(kGlLight0 + 1, kGlSpecular, GuestFloats{0.5f, 0.25f, 1, 1}.ptr()); },
     [] { return Lines{VertexLightFog()}; }},
    {"Light3GoesNowhere",
     [] { glLightfv(kGlLight0 + 3, kGlDiffuse, GuestFloats{0.5f, 0.25f, 1, 1}.ptr()); },
     [] { return Lines{}; }},
    {"FogRewritesBothSides", [] { glFogf(kGlFogDensity, 0.75f); },
     [] { return Lines{VertexLightFog(), PixelFogLight()}; }},
    {"MaterialThroughBothDeviceCopies",
     [] { glMaterialfv(kGlFront, kGlDiffuse, GuestFloats{0.5f, 0.25f, 1, 1}.ptr()); },
     [] {
       // The five material vectors go to V116 to V120 and to P32 to P36 with the same values, so
       // one text serves both calls.
       std::string material = Registers({Material(0), Material(1), Material(2), Material(3), Material(4)});
       return Lines{"SetVertexShaderConstantF(start=116, values=" + material + ")",
                    "SetPixelShaderConstantF(start=32, values=" + material + ")"};
     }},
    {"TextureUnit0RowsToV100",
     [] { LoadMatrix(kGlTexture, kCounting); },
     [] { return Lines{"SetVertexShaderConstantF(start=100, values=[(1, 5, 9, 13), (2, 6, 10, 14)])"}; }},
    {"TextureUnit3ToV106",
     [] {
       // The unit has to be active while the matrix is loaded, and unit 0 is made active again
       // afterwards. Each unit takes two registers, so unit 3 starts at V100 + 2 x 3 = V106.
       glActiveTexture(kGlTexture0 + 3);
       LoadMatrix(kGlTexture, kCounting);
       glActiveTexture(kGlTexture0);
     },
     [] { return Lines{"SetVertexShaderConstantF(start=106, values=[(1, 5, 9, 13), (2, 6, 10, 14)])"}; }},
    {"TextureUnit4GoesNowhere",
     [] {
       // Unit 4 would start at V100 + 2 x 4 = V108, where the light and fog block begins, so its
       // matrix must not be sent.
       glActiveTexture(kGlTexture0 + 4);
       LoadMatrix(kGlTexture, kCounting);
       glActiveTexture(kGlTexture0);
     },
     [] { return Lines{}; }},
};

class GlConstantUploadTest : public GlFlushFixture {};
class GlConstantUploadTableTest : public GlFlushFixture, public testing::WithParamInterface<UploadCase> {};

// The lists are compared whole: a stray call, a missing one or a different order fails. The
// expected texts are built before the flush, from the state the change left behind.
TEST_P(GlConstantUploadTableTest, ChangeReachesExactlyItsRegistersOnce) {
  GetParam().change();
  Lines expected = GetParam().expected();
  EXPECT_EQ(Flush(), expected);
  EXPECT_EQ(Flush(), Lines{}) << "the flags were not consumed";
}

// The case name becomes the suffix of the test name, so names in the table must be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Changes, GlConstantUploadTableTest, testing::ValuesIn(kUploadCases),
                         [](const testing::TestParamInfo<UploadCase>& info) { return std::string(info.param.name); });

// The flag index is the parameter index divided by four: vertex env 65 marks flag 16 and fragment
// local 5 marks flag 1. The final count shows that no other vertex env group was marked.
TEST_F(GlConstantUploadTest, SetterStoresAndMarksOnlyItsOwnGroup) {
  GlProgramState& state = ProgramState();
  glProgramEnvParameter4fARB(kGlVertexProgramArb, 65, 1, 2, 3, 4);
  glProgramLocalParameter4fARB(kGlFragmentProgramArb, 5, 1, 2, 3, 4);
  EXPECT_EQ(state.vertex_env_params[65][3].get(), 4.0f);
  EXPECT_EQ(state.vertex_env_changed[16], 1);
  EXPECT_EQ(state.fragment_local_params[5][0].get(), 1.0f);
  EXPECT_EQ(state.fragment_local_changed[1], 1);
  EXPECT_EQ(state.fragment_local_changed[0], 0);
  EXPECT_EQ(std::count(std::begin(state.vertex_env_changed), std::end(state.vertex_env_changed), 1), 1);
}

TEST_F(GlConstantUploadTest, RefusedSetterCallsChangeNothing) {
  constexpr uint32_t kNegative = static_cast<uint32_t>(-1);
  // The first index past each table is refused: vertex env 68, fragment env 16, vertex local 4,
  // fragment local 8. An index of -1 arrives as the largest unsigned value. A null vector pointer
  // and a target that is neither program kind are turned away too.
  const std::function<void()> calls[] = {
      [] { glProgramEnvParameter4fARB(kGlVertexProgramArb, 68, 1, 2, 3, 4); },
      [] { glProgramEnvParameter4fARB(kGlVertexProgramArb, kNegative, 1, 2, 3, 4); },
      [] { glProgramEnvParameter4fARB(kGlFragmentProgramArb, 16, 1, 2, 3, 4); },
      [] { glProgramEnvParameter4fvARB(kGlFragmentProgramArb, kNegative, GuestFloats{1, 2, 3, 4}.ptr()); },
      [] { glProgramEnvParameter4fvARB(kGlVertexProgramArb, 0, GuestPtr<const be_f32>(0)); },
      [] { glProgramLocalParameter4fARB(kGlVertexProgramArb, 4, 1, 2, 3, 4); },
      [] { glProgramLocalParameter4fARB(kGlFragmentProgramArb, 8, 1, 2, 3, 4); },
      [] { glProgramLocalParameter4fvARB(kGlFragmentProgramArb, kNegative, GuestFloats{1, 2, 3, 4}.ptr()); },
      [] { glProgramEnvParameter4fARB(0x8622, 0, 1, 2, 3, 4); },
      [] { glProgramLocalParameter4fARB(0x8622, 0, 1, 2, 3, 4); },
  };
  // The snapshot holds the change flags along with the values, so a refused call that only marked
  // a group would be caught. Comparing after each call names the first one that did.
  std::vector<uint8_t> before(sizeof(GlProgramState));
  std::memcpy(before.data(), &ProgramState(), before.size());
  for (size_t i = 0; i < std::size(calls); ++i) {
    calls[i]();
    EXPECT_EQ(std::memcmp(before.data(), &ProgramState(), before.size()), 0) << "call " << i;
  }
  EXPECT_EQ(Flush(), Lines{});
}

// Calls the upload directly: the matrix goes out at once, while vertex env 64, although marked,
// does not, even with a vertex program bound and enabled.
TEST_F(GlConstantUploadTest, PendingConstantsGoOutWithoutProgramChoice) {
  LoadMatrix(kGlMatrix0Arb, kCounting);
  glProgramEnvParameter4fARB(kGlVertexProgramArb, 64, 1, 2, 3, 4);
  ProgramState().bound_vertex_program = 2;
  RenderState().vertex_program_enabled = 1;
  UploadPendingConstants(ProgramState());
  d3d::DeviceBackend(device());
  EXPECT_EQ(TakeTexts(), Lines{"SetShaderConstantBlock(kind=0, start=80, values=[(1, 2, 3, 4), (5, 6, 7, 8), "
                               "(9, 10, 11, 12), (13, 14, 15, 16)])"});
  // The flag must stay set here; if this upload cleared it, the value of V64 would be lost to the
  // next flush.
  EXPECT_EQ(ProgramState().vertex_env_changed[16], 1) << "V 64 waits for the flush's program choice";
}

}  // namespace
}  // namespace korvend::render::test
