// The sphere helper on the recording backend: the quads it builds, the one
// draw it makes, the client state it leaves as it found it, and the counts it
// refuses.

#include "game/render/gl/gl_sphere.h"

#include "game/render/gl/gl_client_attrib.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_vertex_arrays.h"
#include "tests/game/render/gl/gl_vertex_array_fixture.h"

#include <algorithm>
#include <array>

namespace korvend::render::test {
namespace {

constexpr uint32_t kOtherPointer = 0x40001000;

class GlSphereTest : public GlVertexArrayFixture {
 protected:
  void SetUp() override {
    GlVertexArrayFixture::SetUp();
    // A caller's client state that the sphere must give back.
    glVertexPointer(2, kGlShort, 0, kOtherPointer);
    glEnableClientState(kGlNormalArray);
    TakeTexts();
  }

  std::vector<std::string> DrawTexts() {
    std::vector<std::string> texts = TakeTexts();
    std::erase_if(texts, [](const std::string& text) { return !text.starts_with("DrawVertices"); });
    return texts;
  }

  void ExpectClientStateRestored() {
    const GlArraySlot& positions = block().slots[0];
    EXPECT_EQ(positions.enabled, 0);
    EXPECT_EQ(positions.pointer, kOtherPointer);
    EXPECT_EQ(positions.size, 2);
    EXPECT_EQ(block().slots[2].enabled, 1) << "the normal array";
    EXPECT_EQ(block().client_attrib_depth, 0);
  }

  static std::array<float, 3> Vertex(uint32_t index) {
    const be_f32* v = gSphereVertices->data() + 3 * index;
    return {v[0], v[1], v[2]};
  }
};

void ExpectNear(const std::array<float, 3>& expected, const std::array<float, 3>& actual) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(expected[i], actual[i], 1e-5f) << "component " << i;
}

TEST_F(GlSphereTest, ThirtyTwoByThirtyTwoDrawsThirtyOneRingsOfQuads) {
  DrawSphere(32, 32, 1.0f);
  EXPECT_EQ(DrawTexts(), std::vector<std::string>{"DrawVertices(primitive=13, start=0, count=3968)"});
  ExpectClientStateRestored();
}

TEST_F(GlSphereTest, QuadsRunFromThePoleAlongEachAzimuthStep) {
  // Azimuth steps of pi, polar steps of pi / 2, radius 2.
  DrawSphere(3, 2, 2.0f);
  EXPECT_EQ(DrawTexts(), std::vector<std::string>{"DrawVertices(primitive=13, start=0, count=16)"});
  ExpectNear({0, 0, 2}, Vertex(0));
  ExpectNear({2, 0, 0}, Vertex(1));
  ExpectNear({-2, 0, 0}, Vertex(2));
  ExpectNear({0, 0, 2}, Vertex(3));
  // The second polar step of the first ring ends at the other pole.
  ExpectNear({2, 0, 0}, Vertex(4));
  ExpectNear({0, 0, -2}, Vertex(5));
  ExpectNear({0, 0, -2}, Vertex(6));
  ExpectNear({-2, 0, 0}, Vertex(7));
  // The second ring goes on from azimuth pi to 2 pi.
  ExpectNear({0, 0, 2}, Vertex(8));
  ExpectNear({-2, 0, 0}, Vertex(9));
  ExpectNear({2, 0, 0}, Vertex(10));
}

TEST_F(GlSphereTest, OneAzimuthStepDrawsNothingButStillSetsAndRestoresTheClientState) {
  DrawSphere(1, 8, 1.0f);
  std::vector<std::string> texts = TakeTexts();
  EXPECT_FALSE(texts.empty()) << "the normal array is switched off and back on";
  EXPECT_TRUE(std::none_of(texts.begin(), texts.end(), [](const std::string& t) { return t.starts_with("Draw"); }));
  ExpectClientStateRestored();
}

TEST_F(GlSphereTest, RefusedCountsMakeNoCallAtAll) {
  const std::array<std::pair<int32_t, int32_t>, 6> refused = {{
      {32, 33},        // 1,056 quads
      {0, 8},
      {8, 0},
      {-4, -4},        // a positive product of negative counts
      {65536, 65536},  // 2^32: zero in 32 bits
      {-65536, 65536},
  }};
  for (auto [azimuth, polar] : refused) {
    SCOPED_TRACE(testing::Message() << azimuth << " x " << polar);
    DrawSphere(azimuth, polar, 1.0f);
    EXPECT_TRUE(TakeTexts().empty());
    EXPECT_EQ(block().slots[2].enabled, 1);
  }
}

}  // namespace
}  // namespace korvend::render::test
