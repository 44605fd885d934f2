// The reverb node: its parameter routines, delay-line lengths, block
// processing and the per-sample kernel, pinned sample for sample against a
// model of its definition.

#include "soundengine/dsp/dsp_constants.h"
#include "soundengine/dsp/reverb_kernel.h"
#include "soundengine/graph/reverb_node.h"
#include "tests/soundengine/dsp_fixture.h"

#include <array>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace korvend::soundengine::test {
namespace {

// The kernel's view of the record: all-pass and pre-delay stages from their
// buffer word, comb fields from the comb's start.
static_assert(offsetof(ReverbNode, allpasses) + offsetof(DelayBuffer, buffer) == 1652);
static_assert(offsetof(ReverbNode, preDelayLine) + offsetof(DelayBuffer, buffer) == 1832);
// The pre-delay is checked with the all-pass layout because the kernel treats it as such a stage:
// the complement must lie 28 bytes after the buffer word.
static_assert(offsetof(ReverbNode, preDelayLine) + offsetof(ReverbAllpass, coefficientComplement) == 1832 + 28);
static_assert(offsetof(ReverbComb, filter) + offsetof(FilterCoefficients, gain) == 40);
// The extra 4 steps over element 0, so the offset names `coeffA[1]`, the first feedback
// coefficient. The history checks use the same step to reach element 1.
static_assert(offsetof(ReverbComb, filter) + offsetof(FilterCoefficients, coeffA) + 4 == 52);
static_assert(offsetof(ReverbComb, filter) + offsetof(FilterCoefficients, outputHistory) + 4 == 84);
static_assert(offsetof(ReverbComb, filter) + offsetof(FilterCoefficients, coeffB) == 116);
static_assert(offsetof(ReverbComb, filter) + offsetof(FilterCoefficients, inputHistory) + 4 == 152);

// Gives the tests a finished node and a way to listen to it. Rendering works in place, so the
// helper prepares the block anew for each pass.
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
      // The reverb writes its output over planes 0 to 3. Without this clearing, the output of one
      // pass would come back as the input of the next.
      for (uint32_t j = 0; j < 8; ++j) {
        for (uint32_t k = 0; k < 128; ++k) Plane(block, j)[k] = 0.0f;
        Block(block).active[j] = 0;
      }
      Plane(block, 0)[0] = pass == 0 ? 1.0f : 0.0f;
      // Later passes arrive with no active slot at all, and the node must still render its tail
      // into them.
      Block(block).active[0] = pass == 0 ? 1 : 0;
      ProcessReverbBlock(node, block);
      for (uint32_t j = 0; j < 4; ++j) {
        // Samples are appended, so frame k of pass p ends up at index 128 x p + k.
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
  // Lengths below 6 stay as they are. 9 is divisible by 3 and 10 by 5, so the answer is 11. 95 is
  // divisible by 5 and becomes 96, which is accepted although 3 divides it: a result can still
  // have an odd divisor.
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
  // Keeps the defaults for comparison, so that each routine can be shown to leave the other's
  // fields alone.
  const ReverbNode defaults = node;
  // With a spread of 0, every comb gets the plain base value.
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
  // With a spread of 1, the factors run from 0.6 at comb 0 to 1.4 at comb 8, so 50 becomes 30 and
  // 70.
  ComputeCombTimes(node, 50.0f, 1.0f);
  EXPECT_FLOAT_EQ(float(node.combTime[0]), 30.0f);  // (1 - 0.4) x 50
  EXPECT_FLOAT_EQ(float(node.combTime[8]), 70.0f);
  // The two bands have separate spreads. Comb 0 takes the full one, 10 x 0.6 = 6; comb 8 takes
  // half of its 0.4, 1,000 x 1.2 = 1,200.
  ComputeCombBands(node, 10.0f, 1000.0f, 1.0f, 0.5f);
  EXPECT_FLOAT_EQ(float(node.combFilterA[0]), 6.0f);
  EXPECT_FLOAT_EQ(float(node.combFilterB[8]), 1200.0f);
}

TEST_F(ReverbTest, CreationSizesEveryLineFromItsTime) {
  const int32_t empty = HeapUsed();
  const uint32_t node = Created();
  const ReverbNode& n = Node(node);
  // 20 ms at 48 samples per millisecond are 960 samples; the ring that holds them has 1,024.
  EXPECT_EQ(n.preDelayLine.line.delay, 960u);
  EXPECT_EQ(n.preDelayLine.line.capacity, 1024u);
  for (uint32_t k = 0; k < kReverbCombCount; ++k) {
    // Repeats the calculation in single precision and in this order. Grouping the factors
    // differently could round to another whole number and so to another delay.
    const uint32_t length = SaturatedLow32(0.001f * (48000.0f * float(n.combTime[k])));
    EXPECT_EQ(n.combs[k].line.delay, OddDivisorLength(length)) << k;
    // A comb of t ms passes its loop 2000 / t times in two seconds, and this gain multiplied that
    // often gives 0.001, a fall of 60 dB.
    EXPECT_FLOAT_EQ(float(n.combs[k].line.feedbackGain),
                    float(std::pow(0.001, double(n.combTime[k]) / 2000.0)));
    EXPECT_EQ(n.combs[k].filter.countA, 3u);
  }
  EXPECT_EQ(n.combs[0].line.delay, 1427u);  // 1,425 = 3 x 475, 1,426 = 23 x 62
  for (uint32_t m = 0; m < kReverbAllpassCount; ++m) {
    EXPECT_EQ(float(n.allpasses[m].line.feedbackGain), 0.5f);
    // The complement is one minus the square of the gain: 1 - 0.5 x 0.5 = 0.75.
    EXPECT_EQ(float(n.allpasses[m].coefficientComplement), 0.75f);
  }
  EXPECT_EQ(Passed(), 0u);
  DeleteReverbNode(node, 1);
  // Deleting with flag 1 must return the rings as well as the node, or the heap would not be back
  // at its starting level.
  EXPECT_EQ(HeapUsed(), empty);
}

TEST_F(ReverbTest, ANodeWithoutRingsIsStillCreatedButNotReady) {
  // The node itself can still be allocated, while the request for its rings fails. Creation then
  // reports the setup failure but hands the node out with `ready` at 0.
  RefuseHighAllocations();
  const uint32_t node = CreateReverbNode(heap_, 0);
  ASSERT_NE(node, 0u);
  EXPECT_EQ(Node(node).ready, 0u);
  EXPECT_EQ(ReportTexts().back(), Text(kTextReverbSetup));
  const uint32_t block = PrivateBlock();
  Plane(block, 0)[0] = 1.0f;
  Block(block).active[0] = 1;
  // A node that is not ready leaves the block alone: the sample, the active flags and the channel
  // count are those from before the call.
  ProcessReverbBlock(node, block);
  EXPECT_EQ(float(Plane(block, 0)[0]), 1.0f);
  EXPECT_EQ(Block(block).active[1], 0);
  EXPECT_EQ(Block(block).channels, 0u);
}

TEST_F(ReverbTest, ABlockBelowFourChannelsIsFlaggedButNotProcessed) {
  const uint32_t node = Created();
  const uint32_t block = PrivateBlock();
  // The four outputs need four slots. With three, the flags and the channel count are still set,
  // but the samples stay as they were and the delay lines do not advance.
  Block(block).capacity = 3;
  for (uint32_t k = 0; k < 128; ++k) Plane(block, 0)[k] = 1.0f;
  Block(block).active[0] = 1;
  ProcessReverbBlock(node, block);
  for (uint32_t k = 0; k < 128; ++k) ASSERT_EQ(float(Plane(block, 0)[k]), 1.0f);
  for (uint32_t j = 0; j < 4; ++j) EXPECT_EQ(Block(block).active[j], 1);
  EXPECT_EQ(Block(block).channels, 4u);
  // The pre-delay's position serves as the sign that no frame has run.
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
  // The slot is marked active although its samples are zero, so the node really runs. It must stay
  // silent and leave nothing behind for the impulse that follows.
  Block(block).active[0] = 1;
  ProcessReverbBlock(node, block);
  for (uint32_t j = 0; j < 4; ++j) {
    for (uint32_t k = 0; k < 128; ++k) ASSERT_EQ(float(Plane(block, j)[k]), 0.0f);
  }
  // 40 blocks are 5,120 frames. The impulse needs at most 960 frames of pre-delay and 1,427 of
  // comb 0 to be heard, so the run is long enough for a non-zero sample.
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
  // Two nodes are needed because each run changes its node's rings and filter histories.
  const uint32_t byBlock = Created(), byFrame = Created();
  const auto blockOut = ImpulseResponse(byBlock, 12);
  ReverbNode& n = Node(byFrame);
  std::vector<std::vector<float>> frameOut(4);
  for (uint32_t k = 0; k < blockOut[0].size(); ++k) {
    be_f32 a, b, c, d;
    ProcessReverbFrame(n, k == 0 ? 1.0f : 0.0f, a, b, c, d);
    for (uint32_t j = 0; j < 4; ++j) frameOut[j].push_back(j == 0 ? a : j == 1 ? b : j == 2 ? c : d);
  }
  // Compared for exact equality: the block path may not group or round its arithmetic differently
  // from the frame path.
  EXPECT_EQ(frameOut, blockOut);
  // Equal samples could hide a different inner state, so one comb's ring position and filter
  // history are compared too.
  EXPECT_EQ(n.combs[5].line.position, Node(byBlock).combs[5].line.position);
  EXPECT_EQ(float(n.combs[5].filter.outputHistory[1]), float(Node(byBlock).combs[5].filter.outputHistory[1]));
}

TEST_F(ReverbTest, WithPureDelayAllpassesCombsAnswerTheirDelayLater) {
  const uint32_t node = Created();
  ReverbNode& n = Node(node);
  uint32_t path = n.preDelayLine.line.delay;
  for (ReverbAllpass& stage : n.allpasses) {
    // With gain 0 and complement 1, an all-pass puts out just its delayed sample, so the stages
    // add up to a plain delay that can be calculated.
    stage.line.feedbackGain = 0.0f;
    stage.coefficientComplement = 1.0f;
    path += stage.line.delay;
  }
  uint32_t firstComb = 0xFFFFFFFF;
  // Every comb has a non-zero weight in both mixes, so the one with the shortest delay is heard
  // first.
  for (const ReverbComb& comb : n.combs) firstComb = std::min<uint32_t>(firstComb, comb.line.delay);
  const auto out = ImpulseResponse(node, 30);
  size_t first = 0;
  while (first < out[0].size() && out[0][first] == 0.0f && out[1][first] == 0.0f) ++first;
  EXPECT_EQ(first, path + firstComb);
  // One comb alone: an input answers exactly its delay later.
  ReverbComb& comb = n.combs[3];
  const uint32_t delay = comb.line.delay;
  // Removes what the impulse run left in this ring; otherwise old samples would come out before
  // the new input does.
  std::memset(GuestRecord<uint8_t>(comb.line.buffer), 0, comb.line.capacity * 4u);
  for (uint32_t call = 0; call <= delay; ++call) {
    // The comb answers its delayed sample before filtering it, so the input returns as exactly 1.0
    // and not damped.
    const float answer = DampedCombStep(comb, call == 0 ? 1.0f : 0.0f);
    ASSERT_EQ(answer, call == delay ? 1.0f : 0.0f) << call;
  }
}

// The reverb as its definition states it, one sample at a time on plain
// arrays: every step rounded to single precision, fused where the kernel
// fuses. Single rounding differences are what it pins, so no wider model
// would do.
class ReverbModel {
 public:
  // Copies delays and coefficients once. Changes to the node made afterwards do not reach the
  // model, so a test has to adjust the node first.
  explicit ReverbModel(const ReverbNode& n) {
    pre_.delay = n.preDelayLine.line.delay;
    inputGain_ = 0.2f * float(n.preDelayLine.coefficientComplement);
    for (uint32_t m = 0; m < kReverbAllpassCount; ++m) {
      allpasses_[m] = {{n.allpasses[m].line.delay, {}}, n.allpasses[m].line.feedbackGain,
                       n.allpasses[m].coefficientComplement};
    }
    for (uint32_t i = 0; i < kReverbCombCount; ++i) {
      const FilterCoefficients& f = n.combs[i].filter;
      // The feedback gain and the filter gain are multiplied once here, as a rounded product,
      // rather than applied one after the other in each step.
      combs_[i] = {{n.combs[i].line.delay, {}},
                   f.coeffB[0], f.coeffB[1], f.coeffB[2], f.coeffA[1], f.coeffA[2],
                   float(n.combs[i].line.feedbackGain) * float(f.gain)};
    }
  }
  // Outputs A and B for input x.
  std::pair<float, float> Step(float x) {
    // Each line is read before the new sample is appended. The other way round, a delay of n would
    // read the sample from n - 1 steps ago.
    float u = pre_.Delayed();
    pre_.written.push_back(inputGain_ * x);
    for (Allpass& a : allpasses_) {
      const float d = a.line.Delayed();
      // Stores u + g x d and passes on c x d - g x u. The store has to come first, because the
      // next line overwrites u with the stage's output.
      a.line.written.push_back(std::fma(a.g, d, u));
      u = std::fma(a.c, d, -(a.g * u));
    }
    float out[kReverbCombCount];
    for (uint32_t i = 0; i < kReverbCombCount; ++i) {
      Comb& c = combs_[i];
      const float x0 = c.line.Delayed();
      // The order of these four steps is part of the definition. Each one rounds, so exchanging
      // two terms would change last bits and break the exact comparison.
      float y = std::fma(c.b0, x0, c.b2 * c.x[1]);
      y = std::fma(c.b1, c.x[0], y);
      y = std::fma(-c.a2, c.y[1], y);
      y = std::fma(-c.a1, c.y[0], y);
      // The older entry is overwritten first; the other way round, both would hold the newest
      // value.
      c.x[1] = c.x[0], c.x[0] = x0;
      c.y[1] = c.y[0], c.y[0] = y;
      // The filtered value goes only into the feedback. Damping therefore builds up with each trip
      // round the loop, while the output takes the unfiltered sample.
      c.line.written.push_back(u + y * c.g);
      out[i] = x0;
    }
    return {Mix(out, kMixA), Mix(out, kMixB)};
  }

 private:
  // Keeps every sample written instead of a ring, so wrapping cannot go wrong here. The delay must
  // be at least 1: with 2, steps 0 and 1 read silence and step 2 reads the sample of step 0.
  struct Line {
    uint32_t delay;
    std::vector<float> written;
    float Delayed() const { return written.size() >= delay ? written[written.size() - delay] : 0.0f; }
  };
  struct Allpass {
    Line line;
    float g, c;
  };
  struct Comb {
    Line line;
    float b0, b1, b2, a1, a2, g;
    float x[2] = {}, y[2] = {};
  };
  // An output: the first comb's product, then fused steps in this order.
  struct Term {
    uint32_t comb;
    float weight;
  };
  using MixOrder = std::array<Term, kReverbCombCount>;
  // The terms are listed in the order they are summed, not by comb number, because each fused step
  // rounds the running sum.
  static constexpr MixOrder kMixA = {{{1, -0.6f}, {0, 0.7f}, {2, 1.0f}, {3, -0.45f}, {5, 0.55f}, {7, 0.5f},
                                      {6, 0.65f}, {8, 0.6f}, {4, 0.4f}}};
  static constexpr MixOrder kMixB = {{{1, 0.45f}, {6, 0.55f}, {8, 0.5f}, {5, 0.65f}, {3, 0.6f}, {4, 0.7f},
                                      {7, 0.6f}, {0, 0.4f}, {2, 1.0f}}};
  static float Mix(const float (&comb)[kReverbCombCount], const MixOrder& order) {
    // Only the first product is rounded by itself; the following ones are fused into the sum.
    float sum = comb[order[0].comb] * order[0].weight;
    for (uint32_t t = 1; t < order.size(); ++t) sum = std::fma(comb[order[t].comb], order[t].weight, sum);
    return sum;
  }

  Line pre_;
  float inputGain_;
  Allpass allpasses_[kReverbAllpassCount];
  Comb combs_[kReverbCombCount];
};

TEST_F(ReverbTest, AnImpulseResponseMatchesTheReverbsDefinitionSampleForSample) {
  const uint32_t node = Created();
  ReverbNode& n = Node(node);
  // Short lines so the combs feed back many times within three blocks, and
  // all-pass coefficients whose products round.
  n.preDelayLine.line.delay = 2;
  const uint32_t allpassDelays[kReverbAllpassCount] = {3, 5, 7, 11, 13};
  for (uint32_t m = 0; m < kReverbAllpassCount; ++m) {
    n.allpasses[m].line.delay = allpassDelays[m];
    n.allpasses[m].line.feedbackGain = 0.6f + 0.03f * float(m);
    n.allpasses[m].coefficientComplement = 0.7f - 0.05f * float(m);
  }
  // With a pre-delay of 2 and a shortest comb of 17, the first sound can come at frame 19. Even
  // the longest comb, 47, goes round eight times within the 384 frames.
  const uint32_t combDelays[kReverbCombCount] = {17, 19, 23, 29, 31, 37, 41, 43, 47};
  for (uint32_t i = 0; i < kReverbCombCount; ++i) n.combs[i].line.delay = combDelays[i];
  // Must follow the changes above, since the model copies the node's values when it is built.
  ReverbModel model(n);
  const auto out = ImpulseResponse(node, 3);
  uint32_t sounding = 0;
  for (uint32_t k = 0; k < out[0].size(); ++k) {
    const auto [a, b] = model.Step(k == 0 ? 1.0f : 0.0f);
    ASSERT_EQ(out[0][k], a) << k;
    ASSERT_EQ(out[1][k], b) << k;
    ASSERT_EQ(out[2][k], -b) << k;
    ASSERT_EQ(out[3][k], -a) << k;
    sounding += a != 0.0f ? 1u : 0u;
  }
  // Guards against a comparison of mere silence: more than 300 of the 384 frames must carry a
  // signal.
  EXPECT_GT(sounding, 300u);
}

TEST_F(ReverbTest, ADelayOfTheWholeRingReadsTheOldestSample) {
  const uint32_t node = Created();
  ReverbComb& comb = Node(node).combs[0];
  const uint32_t capacity = comb.line.capacity;
  be_f32* ring = GuestRecord<be_f32>(comb.line.buffer);
  // Each slot holds its own index, so the answer tells which slot was read.
  for (uint32_t k = 0; k < capacity; ++k) ring[k] = float(k);
  comb.line.delay = capacity;
  comb.line.position = 5;
  // The step moves from slot 5 to slot 6 and answers what is there. With a delay as long as the
  // ring, the read and the write meet in one slot, so the read has to come first.
  EXPECT_EQ(DampedCombStep(comb, 0.0f), 6.0f);
  EXPECT_EQ(comb.line.position, 6u);
}

TEST_F(ReverbTest, TheImpulseResponseFallsBySixtyDecibelsOverTheDecayTime) {
  const uint32_t node = Created();
  const float decayMs = Node(node).decayTime;
  // The second window ends 100 ms after 1,000 ms plus the decay time. For the 2,000 ms behind the
  // comb gains that is 3,100 ms, or 148,800 of the 153,600 samples.
  const auto out = ImpulseResponse(node, 1200);  // 3.2 s
  // Sums the squares of both independent outputs over 100 ms, 4,800 samples, which evens out
  // single peaks. Outputs 2 and 3 are only negations and would add nothing.
  auto energy = [&](double fromMs) {
    const size_t from = size_t(fromMs * 48), to = from + 100 * 48;
    double sum = 0;
    for (size_t k = from; k < to; ++k) sum += double(out[0][k]) * out[0][k] + double(out[1][k]) * out[1][k];
    return sum;
  };
  // Measured on the tail, where the slowest modes (each comb's filter at its
  // centre, loop gain exactly the comb's gain) carry the energy.
  const double drop = 10.0 * std::log10(energy(1000.0 + decayMs) / energy(1000.0));
  // The sums are energies, so a thousandth of the amplitude is a millionth of the energy, which is
  // 60 dB. The margin of 3 dB allows for what a finite window measures.
  EXPECT_NEAR(drop, -60.0, 3.0);
}

}  // namespace
}  // namespace korvend::soundengine::test
