// The primitive shapes on the recorder: the vertices each kind draws, the
// kinds that draw nothing, and the front material and lighting they leave
// as they found them.

#include "game/sprites/sprite_shapes.h"

#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_lighting.h"
#include "game/render/gl/gl_state_queries.h"
#include "tests/game/sprites/sprite_mesh_fixture.h"

#include <array>
#include <string>

namespace korvend::sprites::test {
namespace {

// Builds shape records in guest memory, draws them and checks the outcome in two ways: by the
// vertex counts in the recorded draw texts and by the positions left in the immediate-mode buffer.
// Reading the texts also empties them, so tests that compare counts call TakeTexts just before
// drawing. The buffer shows just the last batch, which is why a shape drawn in several batches
// needs its counts checked as well. Material and lighting are read back through the GL getters and
// compared with their state before the draw.
constexpr uint32_t kLighting = 0x0B50;
// Leaves room for the furthest field a test writes, the quad's float at +64, which ends at +68.
constexpr uint32_t kShapeSize = 72;

class SpriteShapesTest : public SpriteMeshFixture {
 protected:
  // Kind, colour and lit byte; parameters from +12 are set by the test.
  uint32_t NewShape(int32_t kind, uint8_t lit = 1) {
    // Starting from zeroes means that a parameter the test does not set reads as 0.
    uint32_t shape = Zeroed(kShapeSize);
    GuestRecord<be_i32>(shape)[0] = kind;
    GuestRecord<be_u32>(shape)[1] = 0x80FF4000u;
    *GuestRecord<uint8_t>(shape + 8) = lit;
    return shape;
  }
  // The offset is in bytes from the start of the record, unlike the element indexes in NewShape,
  // where [1] is byte +4.
  static void SetFloat(uint32_t shape, uint32_t offset, float value) { *GuestRecord<be_f32>(shape + offset) = value; }
  static void SetInt(uint32_t shape, uint32_t offset, int32_t value) { *GuestRecord<be_i32>(shape + offset) = value; }

  // The vertex counts of the draws recorded since the last call.
  std::vector<int> DrawCounts() {
    std::vector<int> counts;
    for (const std::string& text : TakeTexts()) {
      if (!text.starts_with("DrawVertices")) continue;
      // "count=" is six characters long, so at + 6 is the first digit, and stoi stops after the
      // last one: "count=12" gives 12.
      size_t at = text.find("count=");
      counts.push_back(std::stoi(text.substr(at + 6)));
    }
    return counts;
  }
  // The positions of the last glBegin .. glEnd.
  static std::vector<std::array<float, 3>> LastVertices() {
    const render::GlImmediateBuffer& buffer = render::VertexArrayState().immediate[0];
    std::vector<std::array<float, 3>> vertices;
    // Positions are packed three floats to a vertex, so vertex 2 is read from floats 6, 7 and 8.
    for (int32_t v = 0; v < buffer.vertex_count; ++v) {
      vertices.push_back({buffer.floats[3 * v], buffer.floats[3 * v + 1], buffer.floats[3 * v + 2]});
    }
    return vertices;
  }
  // The five front-material values as 17 floats.
  std::vector<float> FrontMaterial() {
    // Four values of four floats take 64 bytes and the shininess one float more: 68 bytes, or 17
    // floats.
    uint32_t out = Zeroed(16 * 4 + 4);
    // Diffuse, ambient, specular and emission; the order matters only in that two snapshots being
    // compared must share it.
    const uint32_t names[] = {0x1201, 0x1200, 0x1202, 0x1600};
    for (uint32_t k = 0; k < 4; ++k) render::glGetMaterialfv(0x0404, names[k], GuestPtr<be_f32>(out + 16 * k));
    render::glGetMaterialfv(0x0404, 0x1601, GuestPtr<be_f32>(out + 64));
    const be_f32* floats = GuestRecord<be_f32>(out);
    return std::vector<float>(floats, floats + 17);
  }
  // Sets each colour to 0.25, 0.5, 0.75, 1 and the shininess to 12. None of these are the GL
  // defaults, so a draw that reset the material to them would show up.
  void SetFrontMaterial() {
    uint32_t values = Zeroed(16);
    for (uint32_t k = 0; k < 4; ++k) GuestRecord<be_f32>(values)[k] = 0.25f * static_cast<float>(k + 1);
    for (uint32_t name : {0x1201u, 0x1200u, 0x1202u, 0x1600u}) {
      render::glMaterialfv(0x0404, name, GuestPtr<const be_f32>(values));
    }
    render::glMaterialf(0x0404, 0x1601, 12.0f);
  }
};

using Vertices = std::vector<std::array<float, 3>>;

TEST_F(SpriteShapesTest, AnAxisCrossIsThreeLinesThroughTheOrigin) {
  uint32_t shape = NewShape(6);
  SetFloat(shape, 12, 2.0f);
  TakeTexts();
  DrawSpriteShape(shape);
  // Three lines of two vertices each, all in one batch; the 2.0 at +12 is the reach to each side
  // of the origin.
  EXPECT_EQ(DrawCounts(), std::vector<int>{6});
  EXPECT_EQ(LastVertices(), (Vertices{{-2, 0, 0}, {2, 0, 0}, {0, -2, 0}, {0, 2, 0}, {0, 0, -2}, {0, 0, 2}}));
}

TEST_F(SpriteShapesTest, KindsWithoutADrawingLeaveTheMaterialAsItWas) {
  struct NothingCase {
    const char* name;
    int32_t kind;
    int32_t sphere[2];
    uint8_t no_sphere;
  };
  // The hidden sphere has the same 4 x 4 division as the one drawn at the end, so only its byte at
  // +24 can account for the missing draw.
  const NothingCase cases[] = {
      {"kind 0", 0, {0, 0}, 0},       {"kind 4", 4, {0, 0}, 0},
      {"kind 7", 7, {0, 0}, 0},       {"kind 9", 9, {0, 0}, 0},
      {"kind 10", 10, {0, 0}, 0},     {"kind -1", -1, {0, 0}, 0},
      {"sphere 32 x 33", 2, {32, 33}, 0}, {"hidden sphere", 2, {4, 4}, 1},
  };
  // Has to come before the snapshot, which every case is compared with.
  SetFrontMaterial();
  std::vector<float> before = FrontMaterial();
  for (const NothingCase& each : cases) {
    SCOPED_TRACE(each.name);
    uint32_t shape = NewShape(each.kind);
    SetFloat(shape, 12, 1.0f);
    SetInt(shape, 16, each.sphere[0]);
    SetInt(shape, 20, each.sphere[1]);
    *GuestRecord<uint8_t>(shape + 24) = each.no_sphere;
    TakeTexts();
    DrawSpriteShape(shape);
    EXPECT_TRUE(DrawCounts().empty());
    EXPECT_EQ(FrontMaterial(), before);
  }
  // The counter-check: the same set-up does record a draw when the shape has one, and the material
  // survives a real draw too.
  uint32_t sphere = NewShape(2);
  SetFloat(sphere, 12, 1.0f);
  SetInt(sphere, 16, 4);
  SetInt(sphere, 20, 4);
  TakeTexts();
  DrawSpriteShape(sphere);
  EXPECT_EQ(DrawCounts().size(), 1u) << "a sphere within the limit is drawn";
  EXPECT_EQ(FrontMaterial(), before);
}

TEST_F(SpriteShapesTest, TheLitByteDecidesOnlyWhetherLightingIsTouched) {
  for (uint8_t lit : {uint8_t{0}, uint8_t{1}}) {
    for (bool on : {false, true}) {
      SCOPED_TRACE(std::to_string(lit) + (on ? " lighting on" : " lighting off"));
      if (on) {
        render::glEnable(kLighting);
      } else {
        render::glDisable(kLighting);
      }
      DrawSpriteShape(NewShape(6, lit));
      // The expected value depends on the starting state alone, so all four combinations must end
      // as they began.
      EXPECT_EQ(render::glIsEnabled(kLighting), on ? 1u : 0u);
    }
  }
}

TEST_F(SpriteShapesTest, ALineAndAQuadUseTheirRecordsPoints) {
  uint32_t line = NewShape(5);
  // From (1, 2, 3) at +12 to (4, 5, 6) at +24.
  for (uint32_t k = 0; k < 6; ++k) SetFloat(line, 12 + 4 * k, static_cast<float>(k + 1));
  DrawSpriteShape(line);
  EXPECT_EQ(LastVertices(), (Vertices{{1, 2, 3}, {4, 5, 6}}));

  uint32_t quad = NewShape(8);
  // Twelve floats fill +12 to +59, giving four points of three; the field at +64 lies beyond them
  // and is not among the vertices.
  for (uint32_t k = 0; k < 12; ++k) SetFloat(quad, 12 + 4 * k, static_cast<float>(k));
  SetFloat(quad, 64, 1.0f);
  DrawSpriteShape(quad);
  EXPECT_EQ(LastVertices(), (Vertices{{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9, 10, 11}}));
}

TEST_F(SpriteShapesTest, ARectangleSpansHalfItsSizesAboutTheOrigin) {
  // This record has no kind or colour in front: the two sizes start at +0. Sizes 4 and 6 give x
  // from -2 to 2 and z from -3 to 3, with y at 0.
  uint32_t rect = Zeroed(8);
  SetInt(rect, 0, 4);
  SetInt(rect, 4, 6);
  DrawSpriteShapeRect(rect);
  EXPECT_EQ(LastVertices(), (Vertices{{-2, 0, -3}, {-2, 0, 3}, {2, 0, 3}, {2, 0, -3}}));
}

TEST_F(SpriteShapesTest, AGridDrawsItsLinesThenTheTwoCentreLines) {
  // Width 4 in 2 x 2 steps, depth 4 in 2 x 1 steps; the centre lines are drawn apart.
  uint32_t grid = Zeroed(16);
  SetInt(grid, 0, 4);
  SetInt(grid, 4, 4);
  SetInt(grid, 8, 4);
  SetInt(grid, 12, 2);
  TakeTexts();
  DrawSpriteShapeGrid(grid);
  // Four lines off the centre one way and two the other make 6 lines, or 12 vertices; the two
  // centre lines follow as a batch of 4, the one LastVertices sees.
  EXPECT_EQ(DrawCounts(), (std::vector<int>{12, 4}));
  EXPECT_EQ(LastVertices(), (Vertices{{0, 0, -2}, {0, 0, 2}, {-2, 0, 0}, {2, 0, 0}}));
}

}  // namespace
}  // namespace korvend::sprites::test
