// Key streams and channels: the half conversion, key decoding, starting a
// channel from the shared stream position, and evaluation over time.

#include "game/figures/pose/pose_channel.h"
#include "tests/game/figures/pose_fixture.h"

#include <bit>
#include <cmath>
#include <string>

namespace korvend::figures::test {
namespace {

using PoseChannelTest = PoseFixture;

// An exponent field e stands for 2^(e-15) at both ends of its range too, and the implicit leading
// one stays. So 0x7C00 (e = 31) gives 2^16, and 0x0001 (e = 0) gives (1 + 1/1024) * 2^-15. The
// word 0x0000 is the exception.
TEST_F(PoseChannelTest, HalfToFloatRebiasesWithoutSpecialCases) {
  struct Case {
    uint16_t half;
    uint32_t bits;
  };
  const Case cases[] = {
      {0x3C00, std::bit_cast<uint32_t>(1.0f)},
      {0xC000, std::bit_cast<uint32_t>(-2.0f)},
      {0x0000, 0x00000000u},                                // +0.0
      {0x8000, std::bit_cast<uint32_t>(-0x1p-15f)},         // not -0.0
      {0x7C00, std::bit_cast<uint32_t>(65536.0f)},          // not infinity
      {0x0001, std::bit_cast<uint32_t>(0x1.004p-15f)},      // not a denormal
  };
  for (const Case& c : cases) {
    // Comparing bits tells +0.0 from -0.0, which a float comparison holds equal.
    EXPECT_EQ(std::bit_cast<uint32_t>(HalfToFloat(c.half)), c.bits) << std::hex << c.half;
  }
}

// One value word leaves both tangents zero, two give a single tangent used on both sides, and
// three give the in tangent and then the out tangent.
TEST_F(PoseChannelTest, DecodeFillsValueAndTangentsByCountAndIgnoresTheMarker) {
  struct Case {
    std::vector<uint16_t> words;
    Vec value_in_out;
  };
  const Case cases[] = {
      {{Key(7, 0)}, {0, 0, 0}},
      {{Key(7, 1, true), kHalfTwo}, {2, 0, 0}},
      {{Key(7, 2), kHalfTwo, kHalfHalf}, {2, 0.5f, 0.5f}},
      {{Key(7, 3), kHalfTwo, kHalfHalf, kHalfMinusTwo}, {2, 0.5f, -2}},
  };
  for (const Case& c : cases) {
    const uint32_t at = Words(c.words);
    PoseKey key{};
    be_u32 cursor;
    cursor = at;
    DecodePoseKey(key, cursor);
    // The cursor counts bytes and ends behind the key's last word: with three values that is 4
    // words, so 8 bytes.
    EXPECT_EQ(cursor.get(), at + 2 * c.words.size());
    EXPECT_EQ(key.time.get(), 7.0f);
    EXPECT_EQ((Vec{key.value, key.in_tangent, key.out_tangent}), c.value_in_out) << c.words.size();
  }
}

// One stream, started as one channel, then evaluated at times in order.
struct Evaluation {
  float t;
  float value;
};
struct ListCase {
  std::string name;
  std::vector<uint16_t> words;
  uint16_t key_count;
  // Run in the listed order on one channel, so a time lower than the one before it also tests
  // going back.
  std::vector<Evaluation> evaluations;
};

TEST_F(PoseChannelTest, ChannelsEvaluateTheirListsOverTime) {
  const std::vector<uint16_t> flat_pair = {Key(0, 1), kHalfTwo, Key(10, 1), kHalfFour, kEnd};
  // Halfway through the flat pair both value weights are 0.5 and the tangents are zero, so 2 and 4
  // give 3. With tangents of 0.5 at frames 0 and 8, time 4 weights them by 1 and -1; they cancel
  // and 2 stays.
  const ListCase cases[] = {
      {"constant before and after every frame", {Key(0, 1, true), kHalfThree, kEnd}, 1,
       {{-5, 3}, {0, 3}, {100, 3}, {8191, 3}, {2, 3}}},
      {"one ordinary key", {Key(10, 1), kHalfFour, kEnd}, 1, {{0, 4}, {10, 4}, {50, 4}, {3, 4}}},
      {"frame 0 first is an ordinary key; flat halfway is the mean", flat_pair, 2, {{5, 3}}},
      {"exact key times and within the epsilon", flat_pair, 2,
       {{0, 2}, {0.0005f, 2}, {10, 4}, {10.0005f, 4}}},
      {"past the last key", flat_pair, 2, {{20, 4}, {8000, 4}}},
      {"before the first key on the first segment", {Key(5, 1), kHalfTwo, Key(15, 1), kHalfFour, kEnd}, 2,
       {{2, 2}, {-1, 2}}},
      {"equal values and tangents hold the value",
       {Key(0, 2), kHalfTwo, kHalfHalf, Key(8, 2), kHalfTwo, kHalfHalf, kEnd}, 2, {{4, 2}}},
      {"an end marker first gives no key", {kEnd}, 0, {}},
  };
  for (const ListCase& c : cases) {
    PoseRig& rig = StreamRig(Words(c.words));
    PoseChannel& channel = NewChannel();
    LoadPoseChannel(channel, 1, rig);
    EXPECT_EQ(channel.key_count.get(), c.key_count) << c.name;
    for (const Evaluation& e : c.evaluations) {
      EXPECT_EQ(EvaluatePoseChannel(channel, e.t), e.value) << c.name << " at " << e.t;
    }
    // With no keys there is nothing to interpolate, and the result is NewChannel's default rest of
    // 99.
    if (c.key_count == 0) {
      be_f32 out[3];
      EvaluatePoseChannels3(&channel, out, 3.0f);
      EXPECT_EQ(out[0].get(), 99.0f) << "the rest value holds";
    }
  }
}

// Loading takes the keys at 5 and 15 as the first segment, which leaves the key at 25 as the one
// remaining. Time 1 holds the first value without moving the cursor.
TEST_F(PoseChannelTest, ATimeBeforeTheFirstKeyOnTheFirstSegmentDoesNotRewind) {
  PoseRig& rig = StreamRig(Words({Key(5, 1), kHalfTwo, Key(15, 1), kHalfFour, Key(25, 1), kHalfFive, kEnd}));
  PoseChannel& channel = NewChannel();
  LoadPoseChannel(channel, 1, rig);
  const uint32_t cursor = channel.cursor;
  EXPECT_EQ(EvaluatePoseChannel(channel, 1.0f), 2.0f);
  EXPECT_EQ(channel.cursor.get(), cursor);
  EXPECT_EQ(channel.keys_remaining.get(), 1u);
}

// The Hermite segment as written, its last product rounded alone and the
// earlier ones fused onto it.
float HermiteReference(float at, float av, float aout, float bt, float bv, float bin, float t) {
  // The arguments are the earlier key's time, value and out tangent, then the later key's time,
  // value and in tangent. The order of operations matters as much as the formula, since results
  // are compared exactly.
  const float s = t - at;
  const float u = s * (1.0f / (bt - at));
  const float u2 = u * u, u3 = u2 * u;
  const float h00 = std::fma(2.0f, u3, -(3.0f * u2)) + 1.0f;
  const float h01 = std::fma(3.0f, u2, -(2.0f * u3));
  // Tangents are slopes per frame, so their weights carry s, the frames since the earlier key, and
  // not just the fraction u.
  const float w1 = s * (1.0f - u) * (1.0f - u);
  const float w2 = s * u * (u - 1.0f);
  return std::fma(h00, av, std::fma(w1, aout, std::fma(h01, bv, w2 * bin)));
}

TEST_F(PoseChannelTest, ARewindGivesWhatAFreshChannelGivesAndTheSumIsBitEqualToItsFusedReference) {
  const uint32_t stream = Words({Key(0, 3), kHalfOne, kHalfHalf, kHalfTwo, Key(10, 3), kHalfThree, kHalfMinusTwo,
                                 kHalfOne, Key(20, 3), kHalfFive, kHalfOne, kHalfHalf, Key(30, 1), kHalfZero, kEnd});
  PoseChannel& walked = NewChannel();
  LoadPoseChannel(walked, 1, StreamRig(stream));
  EXPECT_EQ(walked.key_count.get(), 4u);
  EXPECT_NE(EvaluatePoseChannel(walked, 7.0f), 0.0f);
  // Time 27.5 lies two segments past 7, between the keys at 20 and 30, so the walk reaches the
  // last key and none remains. That key has one value, hence the zero in tangent in the reference.
  const float late = EvaluatePoseChannel(walked, 27.5f);
  EXPECT_EQ(late, HermiteReference(20, 5, 0.5f, 30, 0, 0, 27.5f));
  EXPECT_EQ(walked.keys_remaining.get(), 0u);
  // This time is before the current segment's start at 20, so the channel must go back to its
  // first key and walk up to the segment from 10 to 20.
  const float back = EvaluatePoseChannel(walked, 13.25f);

  PoseChannel& fresh = NewChannel();
  LoadPoseChannel(fresh, 1, StreamRig(stream));
  EXPECT_EQ(EvaluatePoseChannel(fresh, 13.25f), back);
  EXPECT_EQ(back, HermiteReference(10, 3, 1, 20, 5, 1, 13.25f));
  // The decoding position must match as well as the value, or a later time would continue from the
  // wrong key.
  EXPECT_EQ(walked.cursor.get(), fresh.cursor.get());
  EXPECT_EQ(walked.keys_remaining.get(), fresh.keys_remaining.get());
}

TEST_F(PoseChannelTest, ListsFollowEachOtherOnTheSharedPosition) {
  // Two lists ended by the next list's frame-0 header, then the end of the
  // stream, which every later channel finds first.
  const uint32_t stream =
      Words({Key(0, 1), kHalfOne, Key(10, 1), kHalfTwo, Key(0, 1), kHalfThree, Key(20, 1), kHalfFive, kEnd});
  PoseRig& rig = StreamRig(stream);
  PoseChannel& first = NewChannel();
  PoseChannel& disabled = NewChannel();
  PoseChannel& second = NewChannel();
  LoadPoseChannel(first, 1, rig);
  // The first list is 4 words, so the shared position stands 8 bytes on, at the header where the
  // second channel must start. The order of the load calls therefore decides which list a channel
  // gets.
  EXPECT_EQ(rig.stream_position.get(), stream + 8);
  LoadPoseChannel(disabled, 0, rig);
  EXPECT_EQ(rig.stream_position.get(), stream + 8) << "a disabled channel leaves the position";
  EXPECT_EQ(disabled.key_count.get(), 0u);
  LoadPoseChannel(second, 1, rig);
  EXPECT_EQ(first.key_count.get(), 2u);
  EXPECT_EQ(second.key_count.get(), 2u);
  EXPECT_EQ(EvaluatePoseChannel(first, 10.0f), 2.0f);
  EXPECT_EQ(EvaluatePoseChannel(second, 0.0f), 3.0f);
  EXPECT_EQ(EvaluatePoseChannel(second, 20.0f), 5.0f);
  for (int i = 0; i < 3; ++i) {
    PoseChannel& after = NewChannel();
    LoadPoseChannel(after, 1, rig);
    EXPECT_EQ(after.key_count.get(), 0u);
    EXPECT_EQ(rig.stream_position.get(), stream + 16) << "the end header is not consumed";
  }
}

}  // namespace
}  // namespace korvend::figures::test
