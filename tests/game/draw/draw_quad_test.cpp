// The textured quad's geometry: corners from the rectangle, anchors, scale,
// shear and the item's matrix, and the texture layers of a chain.

#include "game/draw/draw_quad.h"
#include "game/draw/image_constants_quad.h"
#include "tests/game/draw/draw_quad_fixture.h"

#include <cmath>
#include <numbers>
#include <string>

namespace korvend::draw::test {
namespace {

using Corners = std::vector<float>;

// The corner tests run ComputeDrawItemQuad, which turns an item into four x, y, z corners, and the
// layer tests run BuildDrawItemLayers, which fills one record of texture, mode and coordinates for
// each textured item of a chain. The second function also takes the first one's corners, so a test
// with a projected layer has to compute them beforehand, while the other layer tests pass a zeroed
// block. Inputs and outputs are in guest memory, and Quad and Coords copy the results into host
// floats for comparison.
class DrawQuadTest : public DrawQuadFixture {
 protected:
  void SetUp() override { texture_ = MakePackTexture(64, 32); }

  Corners Quad(GuestPtr<DrawItem> item) {
    // Four corners of three 4-byte floats. The null third argument leaves out the matrix, which is
    // an optional output.
    GuestPtr<be_f32> corners{GuestBlock(12 * 4)};
    EXPECT_EQ(ComputeDrawItemQuad(item, corners, GuestPtr<be_f32>()), 1);
    return Floats(corners, 12);
  }

  std::vector<float> Coords(GuestPtr<DrawQuadLayer> layers, uint32_t index) {
    // Eight floats are four s, t pairs, in the same corner order as the positions.
    return Floats(GuestPtrTo(&layers[index].coords[0]), 8);
  }

  uint32_t texture_ = 0;
};

void ExpectNear(const Corners& actual, const Corners& expected) {
  // Sizes are compared first, because the loop indexes expected by the length of actual.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "float " << i;
}

TEST_F(DrawQuadTest, CornersFollowAnchorScaleShearAndMatrix) {
  struct Case {
    std::string name;
    uint32_t flags;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*set)(DrawItem&);
    Corners expected;
  };
  // A fresh item's zero rectangle stands for the whole 64 x 32 texture here. Scale is a factor
  // unless a texel flag makes it a size: a height of 8 over 32 texels is a factor of 0.25. Shear
  // moves opposite edges by the tangent times half the other side: 0.25 * 32 / 2 shifts the top by
  // 4 and the bottom by -4. An anchor replaces pivot x and y but not z, so pivot z 5 with scale 2
  // gives -10.
  const Case cases[] = {
      {"pivot when no anchor", 0, [](DrawItem& i) { i.pivot[0] = 10; i.pivot[1] = 5; },
       {-10, -5, 0, 54, -5, 0, 54, 27, 0, -10, 27, 0}},
      {"position after the pivot", 0,
       [](DrawItem& i) { i.pivot[0] = 10; i.position[0] = 100; i.position[1] = 200; i.position[2] = 3; },
       {90, 200, 3, 154, 200, 3, 154, 232, 3, 90, 232, 3}},
      {"top-left beats centre", kDrawAnchorTopLeft | kDrawAnchorCentre, [](DrawItem&) {},
       {0, 0, 0, 64, 0, 0, 64, 32, 0, 0, 32, 0}},
      {"centre", kDrawAnchorCentre, [](DrawItem&) {}, {-32, -16, 0, 32, -16, 0, 32, 16, 0, -32, 16, 0}},
      {"top-centre loses to bottom-right", kDrawAnchorTopCentre | kDrawAnchorBottomRight, [](DrawItem&) {},
       {-64, -32, 0, 0, -32, 0, 0, 0, 0, -64, 0, 0}},
      {"top-centre alone", kDrawAnchorTopCentre, [](DrawItem&) {}, {-32, 0, 0, 32, 0, 0, 32, 32, 0, -32, 32, 0}},
      {"middle-right", kDrawAnchorMiddleRight, [](DrawItem&) {}, {-64, -16, 0, 0, -16, 0, 0, 16, 0, -64, 16, 0}},
      {"bottom-centre", kDrawAnchorBottomCentre, [](DrawItem&) {}, {-32, -32, 0, 32, -32, 0, 32, 0, 0, -32, 0, 0}},
      {"width in texels: 128 over 64 is a factor of 2", kDrawAnchorTopLeft | kDrawWidthInTexels,
       [](DrawItem& i) { i.scale[0] = 128; }, {0, 0, 0, 128, 0, 0, 128, 32, 0, 0, 32, 0}},
      {"height in texels and a plain x factor", kDrawAnchorTopLeft | kDrawHeightInTexels,
       [](DrawItem& i) { i.scale[0] = 0.5f; i.scale[1] = 8; }, {0, 0, 0, 32, 0, 0, 32, 8, 0, 0, 8, 0}},
      {"sub-rectangle", kDrawAnchorTopLeft,
       [](DrawItem& i) { i.source[0] = 8; i.source[1] = 4; i.source[2] = 24; i.source[3] = 20; },
       {0, 0, 0, 16, 0, 0, 16, 16, 0, 0, 16, 0}},
      {"pivot z with scale z", kDrawAnchorTopLeft, [](DrawItem& i) { i.pivot[2] = 5; i.scale[2] = 2; },
       {0, 0, -10, 64, 0, -10, 64, 32, -10, 0, 32, -10}},
      {"quarter turn about Z", kDrawAnchorTopLeft,
       [](DrawItem& i) { i.rotation[2] = std::numbers::pi_v<float> / 2; },
       {0, 0, 0, 0, 64, 0, -32, 64, 0, -32, 0, 0}},
      {"horizontal shear", kDrawAnchorTopLeft, [](DrawItem& i) { i.shear[0] = std::atan(0.25f); },
       {4, 0, 0, 68, 0, 0, 60, 32, 0, -4, 32, 0}},
      {"vertical shear", kDrawAnchorTopLeft, [](DrawItem& i) { i.shear[1] = std::atan(0.125f); },
       {0, -4, 0, 64, 4, 0, 64, 36, 0, 0, 28, 0}},
      {"matrix replaces position, pivot, rotation and scale", kDrawUseMatrix | kDrawAnchorCentre,
       [](DrawItem& i) {
         // Values that would visibly move the quad if the matrix did not replace them.
         i.position[0] = 50; i.pivot[0] = 7; i.rotation[2] = 1; i.scale[0] = 9;
         // The translation is the fourth number of each row. Corner (64, 32) becomes (2 * 64 +
         // 1000, 2 * 32 + 2000, 3), or (1128, 2064, 3). The first corner lands on 1000, so the
         // centre anchor is ignored too: with it, x would be 2 * -32 + 1000 = 936.
         const float m[16] = {2, 0, 0, 1000, 0, 2, 0, 2000, 0, 0, 1, 3, 0, 0, 0, 1};
         for (int k = 0; k < 16; ++k) i.matrix[k] = m[k];
       },
       {1000, 2000, 3, 1128, 2000, 3, 1128, 2064, 3, 1000, 2064, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuestPtr<DrawItem> item = MakeItem(texture_);
    item->flags = c.flags;
    // Runs on a new item each time, so no field set by one case reaches the next.
    c.set(*item);
    ExpectNear(Quad(item), c.expected);
  }
}

TEST_F(DrawQuadTest, ShearAppliesFromKShearEpsilonOnAndTheZeroRectangleStaysStored) {
  const float epsilon = kShearEpsilon->get();
  GuestPtr<DrawItem> item = MakeItem(texture_);
  item->flags = kDrawAnchorTopLeft;
  // The nearest float below the epsilon, so the two checks pin the limit exactly.
  item->shear[0] = std::nextafter(epsilon, 0.0f);
  EXPECT_EQ(Quad(item)[0], 0.0f) << "below the epsilon the rectangle is plain";
  // A negative value shows that the size of the shear counts, not its sign. It moves the top edge
  // left, hence the x below 0.
  item->shear[0] = -epsilon;
  EXPECT_LT(Quad(item)[0], 0.0f) << "at the epsilon the shear applies";
  for (int k = 0; k < 4; ++k) EXPECT_EQ(float{item->source[k]}, 0.0f) << "the item keeps its zero rectangle";
}

TEST_F(DrawQuadTest, MatrixOutIsTheItemMatrixAndNoTextureWritesNothing) {
  GuestPtr<DrawItem> item = MakeItem(texture_);
  item->position[0] = 5;
  item->position[1] = 6;
  item->position[2] = 7;
  item->scale[2] = 1;
  item->pivot[0] = 1;
  GuestPtr<be_f32> corners{GuestBlock(12 * 4)};
  GuestPtr<be_f32> matrix{GuestBlock(64)};
  ASSERT_EQ(ComputeDrawItemQuad(item, corners, matrix), 1);
  // No anchor is set, so the pivot counts: x is 5 - 1 = 4, while y and z are the position itself.
  EXPECT_EQ(Floats(matrix, 16), (std::vector<float>{1, 0, 0, 4, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1}));

  GuestPtr<DrawItem> bare = MakeItem(0);  // image id 0 names no loaded bank
  // Marks every float, so that a write by the refused call below would show.
  for (int k = 0; k < 12; ++k) corners[k] = 99.0f;
  EXPECT_EQ(ComputeDrawItemQuad(bare, corners, matrix), 0);
  EXPECT_EQ(Floats(corners, 12), std::vector<float>(12, 99.0f));
}

TEST_F(DrawQuadTest, LayerCoordinatesNormaliseMirrorAndTakeTheRectangleAsStored) {
  struct Case {
    std::string name;
    uint32_t flags;
    float source[4];
    std::vector<float> expected;
  };
  // For the rectangle 16, 8 to 48, 24, s is 16/64 and 48/64, and t is 1 - 8/32 = 0.75 at the top
  // and 1 - 24/32 = 0.25 at the bottom. In texels t is 32 - 8 = 24 and 32 - 24 = 8. Mirroring
  // swaps the two values of one axis. Unlike the corners, the coordinates do not widen a zero
  // rectangle to the whole texture.
  const Case cases[] = {
      {"normalised, t from the bottom", 0, {16, 8, 48, 24}, {0.25f, 0.75f, 0.75f, 0.75f, 0.75f, 0.25f, 0.25f, 0.25f}},
      {"mirrored in x", kDrawMirrorX, {16, 8, 48, 24}, {0.75f, 0.75f, 0.25f, 0.75f, 0.25f, 0.25f, 0.75f, 0.25f}},
      {"mirrored in y", kDrawMirrorY, {16, 8, 48, 24}, {0.25f, 0.25f, 0.75f, 0.25f, 0.75f, 0.75f, 0.25f, 0.75f}},
      {"in texels", kDrawTexelCoordinates, {16, 8, 48, 24}, {16, 24, 48, 24, 48, 8, 16, 8}},
      {"zero rectangle: every corner (0, 1)", 0, {0, 0, 0, 0}, {0, 1, 0, 1, 0, 1, 0, 1}},
  };
  GuestPtr<DrawQuadLayer> layers{GuestBlock(4 * sizeof(DrawQuadLayer))};
  GuestPtr<be_f32> corners{GuestBlock(12 * 4)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuestPtr<DrawItem> item = MakeItem(texture_);
    item->flags = c.flags;
    // Any value but the default will do: it only has to arrive in the layer record unchanged.
    item->blend_mode = 6;
    for (int k = 0; k < 4; ++k) item->source[k] = c.source[k];
    ASSERT_EQ(BuildDrawItemLayers(item, layers, corners), 1u);
    EXPECT_EQ(uint32_t{layers[0].texture}, texture_);
    EXPECT_EQ(uint32_t{layers[0].mode}, 6u);
    EXPECT_EQ(Coords(layers, 0), c.expected);
  }
}

TEST_F(DrawQuadTest, ChainSkipsUntexturedItemsAndStopsAfterFourItems) {
  // One record more than the four that a chain can fill.
  GuestPtr<DrawQuadLayer> layers{GuestBlock(5 * sizeof(DrawQuadLayer))};
  GuestPtr<be_f32> corners{GuestBlock(12 * 4)};
  const uint32_t second_texture = MakePackTexture(16, 16);
  GuestPtr<DrawItem> first = MakeItem(texture_);
  GuestPtr<DrawItem> bare = MakeItem(0);
  GuestPtr<DrawItem> second = MakeItem(second_texture);
  second->blend_mode = kLayerModeCombine;
  // The item without a texture sits in the middle, so a gap in the records would show at index 1.
  first->next = bare;
  bare->next = second;
  ASSERT_EQ(BuildDrawItemLayers(first, layers, corners), 2u);
  EXPECT_EQ(uint32_t{layers[1].texture}, second_texture) << "the records stay contiguous";
  EXPECT_EQ(uint32_t{layers[1].mode}, kLayerModeCombine);

  // However the caller linked them, only the first four items are visited.
  GuestPtr<DrawItem> loop = MakeItem(texture_);
  // An item linked to itself has no end, so only the limit on visited items stops the walk.
  loop->next = loop;
  EXPECT_EQ(BuildDrawItemLayers(loop, layers, corners), kMaxQuadLayers);
}

TEST_F(DrawQuadTest, ProjectedLayerMapsItsTextureOverTheMainQuadAsItLiesInTheWorld) {
  GuestPtr<DrawQuadLayer> layers{GuestBlock(2 * sizeof(DrawQuadLayer))};
  GuestPtr<be_f32> corners{GuestBlock(12 * 4)};
  GuestPtr<DrawItem> main = MakeItem(texture_);
  main->flags = kDrawAnchorTopLeft;
  main->blend_mode = kLayerModeProjected;  // on the first item: no effect
  main->source[2] = 64;
  main->source[3] = 32;
  GuestPtr<DrawItem> projected = MakeItem(texture_);
  projected->flags = kDrawAnchorTopLeft;
  projected->blend_mode = kLayerModeProjected;
  projected->position[0] = 16;
  projected->position[1] = 8;
  // The main quad is carried into this layer's space through the inverse of its matrix.
  projected->scale[2] = 1;  // an invertible matrix
  main->next = projected;
  // Has to come first: the projected layer is worked out from these corners.
  ASSERT_EQ(ComputeDrawItemQuad(main, corners, GuestPtr<be_f32>()), 1);
  ASSERT_EQ(BuildDrawItemLayers(main, layers, corners), 2u);
  EXPECT_EQ(Coords(layers, 0), (std::vector<float>{0, 1, 1, 1, 1, 0, 0, 0}));
  // The main quad (0..64, 0..32) in the layer's space is (-16..48, -8..24).
  EXPECT_EQ(Coords(layers, 1), (std::vector<float>{-0.25f, 1.25f, 0.75f, 1.25f, 0.75f, 0.25f, -0.25f, 0.25f}));
}

}  // namespace
}  // namespace korvend::draw::test
