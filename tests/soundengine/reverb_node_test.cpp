// The reverb node: its parameter routines, delay-line lengths, block
// processing and the per-sample kernel.

#include "soundengine/dsp/dsp_constants.h"
#include "soundengine/dsp/reverb_kernel.h"
#include "soundengine/graph/reverb_node.h"
#include "tests/soundengine/dsp_fixture.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace korvend::soundengine::test {
namespace {

// The kernel's view of the record: all-pass and pre-delay stages from their
// buffer word, comb fields from the comb's start.
static_assert(offsetof(ReverbNode, allpasses) + offsetof(DelayBuffer, buffer) == 1652);
static_assert(offsetof(ReverbNode, preDelayLine) + offsetof(DelayBuffer, buffer) == 1832);
static_assert(offsetof(ReverbNode, preDelayLine) + offsetof(ReverbAllpass, coefficientComplement) == 1832 + 28);
static_assert(offsetof(ReverbComb, filter) + offsetof(FilterCoefficients, gain) == 40);
static_assert(offsetof(ReverbComb, filter) + offsetof(FilterCoefficients, coeffA) + 4 == 52);
static_assert(offsetof(ReverbComb, filter) + offsetof(FilterCoefficients, outputHistory) + 4 == 84);
static_assert(offsetof(ReverbComb, filter) + offsetof(FilterCoefficients, coeffB) == 116);
static_assert(offsetof(ReverbComb, filter) + offsetof(FilterCoefficients, inputHistory) + 4 == 152);

class ReverbTest : public DspTest {
 protected:
  static ReverbNode& Node(uint32_t node) { return *GuestRecord<ReverbNode>(node); }
  uint32_t Created() {
    const uint32_t node = CreateReverbNode(heap_, 0);
    EXPECT_NE(node, 0u);
    EXPECT_EQ(Node(node).ready, 1u);
    return node;
  }
  // Renders `blocks` blocks with an impulse at frame 0 of the first;
  // answers the four output planes one after another per block.
  std::vector<std::vector<float>> ImpulseResponse(uint32_t node, uint32_t blocks) {
    const uint32_t block = PrivateBlock();
    std::vector<std::vector<float>> out(4);
    for (uint32_t pass = 0; pass < blocks; ++pass) {
      for (uint32_t j = 0; j < 8; ++j) {
        for (uint32_t k = 0; k < 128; ++k) Plane(block, j)[k] = 0.0f;
        Block(block).active[j] = 0;
      }
      Plane(block, 0)[0] = pass == 0 ? 1.0f : 0.0f;
      Block(block).active[0] = pass == 0 ? 1 : 0;
      ProcessReverbBlock(node, block);
      for (uint32_t j = 0; j < 4; ++j) {
        for (uint32_t k = 0; k < 128; ++k) out[j].push_back(Plane(block, j)[k]);
      }
    }
    return out;
  }
};

TEST_F(ReverbTest, LengthsOfSixAndMoreStepPastOddDivisors) {
  struct Case {
    uint32_t length, result;
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{3, 3}, Case{5, 5}, Case{6, 7}, Case{9, 11}, Case{15, 16},
                       Case{95, 96}, Case{97, 97}, Case{0xFFFFFFFF, 0xFFFFFFFF}}) {
    EXPECT_EQ(OddDivisorLength(c.length), c.result) << c.length;
  }
}

TEST_F(ReverbTest, DefaultsAndTheParameterRoutinesWriteOnlyTheirFields) {
  ReverbNode node{};
  LoadReverbDefaults(node);
  EXPECT_EQ(float(node.decayTime), float(node.combFilterB[7]));
  for (uint32_t m = 0; m < kReverbAllpassCount; ++m) EXPECT_EQ(float(node.allpassCoefficient[m]), 0.5f);
  EXPECT_EQ(float(node.preDelayLine.coefficientComplement), 1.0f);
  EXPECT_EQ(float(node.preDelayTime), 20.0f);
  const ReverbNode defaults = node;
  ComputeCombTimes(node, 40.0f, 0.0f);
  for (uint32_t i = 0; i < kReverbCombCount; ++i) {
    EXPECT_EQ(float(node.combTime[i]), 40.0f);
    EXPECT_EQ(float(node.combFilterA[i]), float(defaults.combFilterA[i]));
    EXPECT_EQ(float(node.combFilterB[i]), float(defaults.combFilterB[i]));
  }
  ComputeCombBands(node, 10.0f, 3000.0f, 0.0f, 0.0f);
  for (uint32_t i = 0; i < kReverbCombCount; ++i) {
    EXPECT_EQ(float(node.combFilterA[i]), 10.0f);
    EXPECT_EQ(float(node.combFilterB[i]), 3000.0f);
    EXPECT_EQ(float(node.combTime[i]), 40.0f);
  }
  EXPECT_EQ(float(node.preDelayTime), 20.0f);
  EXPECT_EQ(float(node.decayTime), float(defaults.decayTime));
  ComputeCombTimes(node, 50.0f, 1.0f);
  EXPECT_FLOAT_EQ(float(node.combTime[0]), 30.0f);  // (1 - 0.4) x 50
  EXPECT_FLOAT_EQ(float(node.combTime[8]), 70.0f);
  ComputeCombBands(node, 10.0f, 1000.0f, 1.0f, 0.5f);
  EXPECT_FLOAT_EQ(float(node.combFilterA[0]), 6.0f);
  EXPECT_FLOAT_EQ(float(node.combFilterB[8]), 1200.0f);
}

TEST_F(ReverbTest, CreationSizesEveryLineFromItsTime) {
  const int32_t empty = HeapUsed();
  const uint32_t node = Created();
  const ReverbNode& n = Node(node);
  EXPECT_EQ(n.preDelayLine.line.delay, 960u);
  EXPECT_EQ(n.preDelayLine.line.capacity, 1024u);
  for (uint32_t k = 0; k < kReverbCombCount; ++k) {
    const uint32_t length = SaturatedLow32(0.001f * (48000.0f * float(n.combTime[k])));
    EXPECT_EQ(n.combs[k].line.delay, OddDivisorLength(length)) << k;
    EXPECT_FLOAT_EQ(float(n.combs[k].line.feedbackGain),
                    float(std::pow(0.001, double(n.combTime[k]) / 2000.0)));
    EXPECT_EQ(n.combs[k].filter.countA, 3u);
  }
  EXPECT_EQ(n.combs[0].line.delay, 1427u);  // 1,425 = 3 x 475, 1,426 = 23 x 62
  for (uint32_t m = 0; m < kReverbAllpassCount; ++m) {
    EXPECT_EQ(float(n.allpasses[m].line.feedbackGain), 0.5f);
    EXPECT_EQ(float(n.allpasses[m].coefficientComplement), 0.75f);
  }
  EXPECT_EQ(Passed(), 0u);
  DeleteReverbNode(node, 1);
  EXPECT_EQ(HeapUsed(), empty);
}

TEST_F(ReverbTest, ANodeWithoutRingsIsStillCreatedButNotReady) {
  RefuseHighAllocations();
  const uint32_t node = CreateReverbNode(heap_, 0);
  ASSERT_NE(node, 0u);
  EXPECT_EQ(Node(node).ready, 0u);
  EXPECT_EQ(ReportTexts().back(), Text(kTextReverbSetup));
  const uint32_t block = PrivateBlock();
  Plane(block, 0)[0] = 1.0f;
  Block(block).active[0] = 1;
  ProcessReverbBlock(node, block);
  EXPECT_EQ(float(Plane(block, 0)[0]), 1.0f);
  EXPECT_EQ(Block(block).active[1], 0);
  EXPECT_EQ(Block(block).channels, 0u);
}

TEST_F(ReverbTest, ABlockBelowFourChannelsIsFlaggedButNotProcessed) {
  const uint32_t node = Created();
  const uint32_t block = PrivateBlock();
  Block(block).capacity = 3;
  for (uint32_t k = 0; k < 128; ++k) Plane(block, 0)[k] = 1.0f;
  Block(block).active[0] = 1;
  ProcessReverbBlock(node, block);
  for (uint32_t k = 0; k < 128; ++k) ASSERT_EQ(float(Plane(block, 0)[k]), 1.0f);
  for (uint32_t j = 0; j < 4; ++j) EXPECT_EQ(Block(block).active[j], 1);
  EXPECT_EQ(Block(block).channels, 4u);
  EXPECT_EQ(Node(node).preDelayLine.line.position, 0u);
  Block(block).capacity = 8;
  Block(block).planes[3] = 0;  // no plane for output 3
  ProcessReverbBlock(node, block);
  EXPECT_EQ(Node(node).preDelayLine.line.position, 0u);
  EXPECT_EQ(Block(block).channels, 4u);
}

TEST_F(ReverbTest, SilenceInGivesSilenceOutAndTheOutputsAreNegationPairs) {
  const uint32_t node = Created();
  const uint32_t block = PrivateBlock();
  Block(block).active[0] = 1;
  ProcessReverbBlock(node, block);
  for (uint32_t j = 0; j < 4; ++j) {
    for (uint32_t k = 0; k < 128; ++k) ASSERT_EQ(float(Plane(block, j)[k]), 0.0f);
  }
  const auto out = ImpulseResponse(node, 40);
  bool sounded = false;
  for (size_t k = 0; k < out[0].size(); ++k) {
    ASSERT_EQ(out[2][k], -out[1][k]) << k;
    ASSERT_EQ(out[3][k], -out[0][k]) << k;
    sounded = sounded || out[0][k] != 0.0f;
  }
  EXPECT_TRUE(sounded);
}

TEST_F(ReverbTest, ABlockGivesTheSamplesOfFrameByFrameCalls) {
  const uint32_t byBlock = Created(), byFrame = Created();
  const auto blockOut = ImpulseResponse(byBlock, 12);
  ReverbNode& n = Node(byFrame);
  std::vector<std::vector<float>> frameOut(4);
  for (uint32_t k = 0; k < blockOut[0].size(); ++k) {
    be_f32 a, b, c, d;
    ProcessReverbFrame(n, k == 0 ? 1.0f : 0.0f, a, b, c, d);
    for (uint32_t j = 0; j < 4; ++j) frameOut[j].push_back(j == 0 ? a : j == 1 ? b : j == 2 ? c : d);
  }
  EXPECT_EQ(frameOut, blockOut);
  EXPECT_EQ(n.combs[5].line.position, Node(byBlock).combs[5].line.position);
  EXPECT_EQ(float(n.combs[5].filter.outputHistory[1]), float(Node(byBlock).combs[5].filter.outputHistory[1]));
}

TEST_F(ReverbTest, WithPureDelayAllpassesCombsAnswerTheirDelayLater) {
  const uint32_t node = Created();
  ReverbNode& n = Node(node);
  uint32_t path = n.preDelayLine.line.delay;
  for (ReverbAllpass& stage : n.allpasses) {
    stage.line.feedbackGain = 0.0f;
    stage.coefficientComplement = 1.0f;
    path += stage.line.delay;
  }
  uint32_t firstComb = 0xFFFFFFFF;
  for (const ReverbComb& comb : n.combs) firstComb = std::min<uint32_t>(firstComb, comb.line.delay);
  const auto out = ImpulseResponse(node, 30);
  size_t first = 0;
  while (first < out[0].size() && out[0][first] == 0.0f && out[1][first] == 0.0f) ++first;
  EXPECT_EQ(first, path + firstComb);
  // One comb alone: an input answers exactly its delay later.
  ReverbComb& comb = n.combs[3];
  const uint32_t delay = comb.line.delay;
  std::memset(GuestRecord<uint8_t>(comb.line.buffer), 0, comb.line.capacity * 4u);
  for (uint32_t call = 0; call <= delay; ++call) {
    const float answer = DampedCombStep(comb, call == 0 ? 1.0f : 0.0f);
    ASSERT_EQ(answer, call == delay ? 1.0f : 0.0f) << call;
  }
}

TEST_F(ReverbTest, ADelayOfTheWholeRingReadsTheOldestSample) {
  const uint32_t node = Created();
  ReverbComb& comb = Node(node).combs[0];
  const uint32_t capacity = comb.line.capacity;
  be_f32* ring = GuestRecord<be_f32>(comb.line.buffer);
  for (uint32_t k = 0; k < capacity; ++k) ring[k] = float(k);
  comb.line.delay = capacity;
  comb.line.position = 5;
  EXPECT_EQ(DampedCombStep(comb, 0.0f), 6.0f);
  EXPECT_EQ(comb.line.position, 6u);
}

TEST_F(ReverbTest, TheImpulseResponseFallsBySixtyDecibelsOverTheDecayTime) {
  const uint32_t node = Created();
  const float decayMs = Node(node).decayTime;
  const auto out = ImpulseResponse(node, 1200);  // 3.2 s
  auto energy = [&](double fromMs) {
    const size_t from = size_t(fromMs * 48), to = from + 100 * 48;
    double sum = 0;
    for (size_t k = from; k < to; ++k) sum += double(out[0][k]) * out[0][k] + double(out[1][k]) * out[1][k];
    return sum;
  };
  // Measured on the tail, where the slowest modes (each comb's filter at its
  // centre, loop gain exactly the comb's gain) carry the energy.
  const double drop = 10.0 * std::log10(energy(1000.0 + decayMs) / energy(1000.0));
  EXPECT_NEAR(drop, -60.0, 3.0);
}

}  // namespace
}  // namespace korvend::soundengine::test
