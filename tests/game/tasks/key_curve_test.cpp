// Key curves: the key search at its boundaries, clamping, exact key values,
// tangents as slopes per time unit, and the guarded curves.

#include "game/math/image_constants_math.h"
#include "game/tasks/key_curve.h"
#include "generated/default/title_image.h"
#include "platform/kernel/physical_memory.h"
#include "platform/xapi/physical_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace korvend::tasks {
namespace {

constexpr uint32_t kArenaBytes = 0x4000;
// Never committed: a curve that reads a key here ends the test.
constexpr uint32_t kUncommitted = 0x00001000;

struct Key {
  float time, value, in, out;
};

class KeyCurveTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    LoadTitleImage();
    if (arena_ == 0) arena_ = xapi::XPhysicalAlloc(kArenaBytes, 0, 0, kernel::kProtectReadWriteLargePages);
    ASSERT_NE(arena_, 0u);
  }
  void SetUp() override { std::memset(GuestRecord<uint8_t>(arena_), 0, kArenaBytes); }

  // The curve at the arena's start, its keys after it.
  static GuestPtr<KeyCurve> Curve(const std::vector<Key>& keys, uint32_t header_high = 0) {
    KeyCurve& curve = *GuestRecord<KeyCurve>(arena_);
    const uint32_t first = arena_ + 16;
    curve.header = header_high << 16 | static_cast<uint32_t>(keys.size());
    curve.keys = GuestPtr<CurveKey>(first);
    for (size_t i = 0; i < keys.size(); ++i) {
      CurveKey& key = *GuestRecord<CurveKey>(first + static_cast<uint32_t>(i) * 16);
      key.time = keys[i].time;
      key.value = keys[i].value;
      key.tangent_in = keys[i].in;
      key.tangent_out = keys[i].out;
    }
    return GuestPtr<KeyCurve>(arena_);
  }
  static GuestPtr<CurveKey> KeyAt(uint32_t index) { return GuestPtr<CurveKey>(arena_ + 16 + index * 16); }

  static inline uint32_t arena_ = 0;
};

TEST_F(KeyCurveTest, SamplesAtAndAroundTheKeys) {
  // Keys on y = 2t + 1 with slope 2: the segments lie on the line.
  const std::vector<Key> line = {{0, 1, 2, 2}, {2, 5, 2, 2}, {6, 13, 2, 2}};
  struct Case {
    const char* label;
    std::vector<Key> keys;
    float t;
    float expected;
  };
  const Case cases[] = {
      {"one key before", {{3, 7, 1, 1}}, -10, 7},
      {"one key at", {{3, 7, 1, 1}}, 3, 7},
      {"one key after", {{3, 7, 1, 1}}, 10, 7},
      {"before the first key", line, -1, 1},
      {"after the last key", line, 100, 13},
      {"first key", line, 0, 1},
      {"inner key", line, 2, 5},
      {"last key", line, 6, 13},
      {"on the line, first segment", line, 1, 3},
      {"on the line, long segment", line, 4, 9},
      // Flat values, slope 1 out of the first key over a segment of 2: the
      // tangent term is h10 x 1 = 0.25 x 2 x ... = s^3/d^2 - 2s^2/d + s = 0.25.
      {"tangent scaled by the length", {{0, 0, 0, 1}, {2, 0, 0, 0}}, 1, 0.25f},
      {"incoming tangent", {{0, 0, 0, 0}, {2, 0, 1, 0}}, 1, -0.25f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EvaluateKeyCurve(Curve(c.keys), c.t), c.expected) << c.label;
  }
}

TEST_F(KeyCurveTest, SearchFindsTheBracketingPairAtItsBoundaries) {
  struct Case {
    uint32_t count;
    float t;
    uint32_t first, second;
  };
  // Key i sits at time i.
  const Case cases[] = {
      {2, -1, 0, 0},   {2, 0, 0, 1},     {2, 0.5f, 0, 1},  {2, 1, 0, 1},    {2, 1.5f, 1, 1},
      {3, 0.5f, 0, 1}, {3, 1, 1, 2},     {3, 1.5f, 1, 2},  {3, 2, 1, 2},    {3, 3, 2, 2},
      {64, -1, 0, 0},  {64, 0, 0, 1},    {64, 0.5f, 0, 1}, {64, 31, 31, 32}, {64, 31.5f, 31, 32},
      {64, 62.5f, 62, 63}, {64, 63, 62, 63}, {64, 64, 63, 63},
  };
  for (const Case& c : cases) {
    std::vector<Key> keys;
    for (uint32_t i = 0; i < c.count; ++i) keys.push_back({float(i), float(i * i), 0, 0});
    Curve(keys);
    CurveKeyQuery query{};
    query.count = static_cast<int16_t>(c.count);
    query.keys = KeyAt(0);
    FindCurveKeyPair(query, c.t);
    EXPECT_EQ(query.first.address(), KeyAt(c.first).address()) << c.count << " keys at " << c.t;
    EXPECT_EQ(query.second.address(), KeyAt(c.second).address()) << c.count << " keys at " << c.t;
  }
}

TEST_F(KeyCurveTest, GuardedCurvesAnswerZeroAndReadNoKey) {
  const float zero = math::kZero.value();
  EXPECT_EQ(EvaluateKeyCurve(GuestPtr<KeyCurve>(), 1), zero);
  struct Case {
    const char* label;
    uint32_t header;
  };
  const Case cases[] = {{"empty header", 0}, {"count 0, high bits set", 0x00030000}, {"negative count", 0x0000FFFF}};
  for (const Case& c : cases) {
    KeyCurve& curve = *GuestRecord<KeyCurve>(arena_);
    curve.header = c.header;
    curve.keys = GuestPtr<CurveKey>(kUncommitted);
    EXPECT_EQ(EvaluateKeyCurve(GuestPtr<KeyCurve>(arena_), 1), zero) << c.label;
  }
}

TEST_F(KeyCurveTest, HighHeaderBitsDoNotChangeTheCount) {
  EXPECT_EQ(EvaluateKeyCurve(Curve({{0, 1, 0, 0}, {2, 3, 0, 0}}, 0x1234), 2), 3.0f);
}

}  // namespace
}  // namespace korvend::tasks
