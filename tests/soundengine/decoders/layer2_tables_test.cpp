// The Layer II decoder's shared tables and its synthesis filter bank: the
// use counts and the one-time preparation, the classes, scale factors and
// matrix symmetries, the ring positions of the kernels, silence, and the
// length of a single row's response.

#include "soundengine/decoders/layer2/synthesis.h"
#include "soundengine/decoders/layer2/tables.h"
#include "tests/soundengine/engine_fixture.h"

#include <cmath>
#include <vector>

namespace korvend::soundengine::test {
namespace {

// Puts the shared tables back to their image values around each test, because preparing them
// changes guest memory that other tests use too.
class Layer2TablesTest : public EngineTest {
 protected:
  // The counts are cleared as well, so the first acquire in a test really is a first use.
  void SetUp() override {
    EngineTest::SetUp();
    *gLayer2Tables = Layer2TableState{};
    *kSynthesisWindowCoefficients = kSynthesisWindowCoefficients.value();
    *kSynthesisMatrix = kSynthesisMatrix.value();
  }
  // The tables as the image holds them, to be prepared again by the next use.
  void TearDown() override {
    *kSynthesisWindowScale = kSynthesisWindowScale.value();
    *gLayer2Tables = Layer2TableState{};
    *kSynthesisWindowCoefficients = kSynthesisWindowCoefficients.value();
    *kSynthesisMatrix = kSynthesisMatrix.value();
  }
  // Reads the prepared window through the address in the table state, so it needs an acquire
  // first.
  static float Window(uint32_t i) { return GuestRecord<be_f32>(gLayer2Tables->window)[i]; }
  // Each of the matrix rows holds 32 values, one per subband.
  static float Matrix(uint32_t row, uint32_t k) { return GuestRecord<be_f32>(gLayer2Tables->matrix)[32 * row + k]; }
};

TEST_F(Layer2TablesTest, TheFirstUsePreparesTheSynthesisTablesOnceAndTheLastReleaseClearsTheCounts) {
  *kSynthesisWindowScale = 2.0f;
  AcquireLayer2Tables();
  AcquireLayer2Tables();
  EXPECT_EQ(gLayer2Tables->table_uses, 2);
  // The second acquire raises only table_uses; the synthesis part is still counted and prepared
  // once.
  EXPECT_EQ(gLayer2Tables->synthesis_uses, 1);
  EXPECT_EQ(gLayer2Tables->preparations, 1);
  EXPECT_EQ(gLayer2Tables->window % 32u, 0u);
  EXPECT_EQ(gLayer2Tables->matrix % 32u, 0u);
  EXPECT_EQ(gLayer2Tables->class_table, kLayer2QuantClasses.address());
  // Element 16 j + i is D[j + 32 i]; D[256] is tap 8 of sample 0.
  EXPECT_FLOAT_EQ(Window(8), 2.0f * kLayer2SynthesisWindow[256]);
  ReleaseLayer2Tables();
  ReleaseLayer2Tables();
  EXPECT_EQ(gLayer2Tables->table_uses, 0);
  EXPECT_EQ(gLayer2Tables->synthesis_uses, 0);
  EXPECT_EQ(gLayer2Tables->preparations, 0);
  // The counts are back at 0, so this looks like a first use again. The window was already scaled
  // in place and has to stay at 2 times D, not 4 times.
  AcquireLayer2Tables();
  EXPECT_FLOAT_EQ(Window(8), 2.0f * kLayer2SynthesisWindow[256]) << "scaled a second time";
  // Sample 5, tap 3: element 83 of the prepared window is D[101].
  EXPECT_FLOAT_EQ(Window(16 * 5 + 3), 2.0f * kLayer2SynthesisWindow[5 + 32 * 3]);
  ReleaseLayer2Tables();
}

TEST_F(Layer2TablesTest, TheTablesHoldTheFormatsScaleFactorsClassesAndMatrixSymmetries) {
  AcquireLayer2Tables();
  EXPECT_FLOAT_EQ((*kLayer2ScaleFactorTable)[0], 2.0f);
  EXPECT_FLOAT_EQ((*kLayer2ScaleFactorTable)[3], 1.0f);
  // Entry i is 2^(1 - i/3). The last one is about 1.2e-6, hence the very small tolerance.
  EXPECT_NEAR(float((*kLayer2ScaleFactorTable)[62]), std::exp2(1.0 - 62.0 / 3.0), 1e-12);
  const QuantClassTable& classes = *kLayer2QuantClasses;
  struct Case { uint32_t subband, allocation; int32_t levels, bits, grouping; };
  // For allocation 0 the bits column gives the width of the subband's allocation field: 4, 4, 3
  // and 2 here. Grouping 1 means one code for three samples, 3 means a code for each.
  for (const Case c : {Case{0, 0, 0, 4, 0}, Case{3, 0, 0, 4, 0}, Case{11, 0, 0, 3, 0}, Case{29, 0, 0, 2, 0},
                       Case{0, 1, 3, 5, 1}, Case{0, 2, 7, 3, 3}, Case{0, 15, 65535, 16, 3}, Case{3, 2, 5, 7, 1},
                       Case{3, 4, 9, 10, 1}, Case{22, 7, 65535, 16, 3}, Case{29, 3, 65535, 16, 3}}) {
    // Every subband has 16 slots, so subband 3 with allocation 2 is entry 50.
    const Layer2QuantClass& q = classes[16 * c.subband + c.allocation];
    EXPECT_EQ(q.levels, c.levels) << c.subband << "/" << c.allocation;
    EXPECT_EQ(q.code_bits, c.bits) << c.subband << "/" << c.allocation;
    if (c.allocation != 0) {
      EXPECT_EQ(q.grouping, c.grouping) << c.subband << "/" << c.allocation;
    }
  }
  // Codes 0 and levels - 1 dequantise to the symmetric ends of the class.
  for (const Layer2QuantClass& q : {classes[1], classes[2], classes[16 * 3 + 2], classes[16 * 3 + 4], classes[15]}) {
    // A code dequantises to code * step + offset, so code 0 gives the offset itself.
    const float low = float(q.offset), high = float(q.step) * float(q.levels - 1) + float(q.offset);
    EXPECT_NEAR(low, -high, 1e-6f) << q.levels;
    EXPECT_LT(high, 1.0f);
    // The coarsest class has 3 levels and ends at 2/3, just above this bound.
    EXPECT_GT(high, 0.6f);
  }
  for (uint32_t k = 0; k < 32; ++k) {
    // Entry (i, k) is cos((16 + i)(2k + 1) pi / 64). Row 48 gives odd multiples of pi, so -1, and
    // row 16 odd multiples of pi / 2, so 0. The rows mirror around these two, with the sign
    // changed around 16 and kept around 48.
    EXPECT_FLOAT_EQ(Matrix(48, k), -1.0f);
    EXPECT_NEAR(Matrix(16, k), 0.0f, 1e-6f);
    for (uint32_t i = 1; i < 16; ++i) EXPECT_NEAR(Matrix(32 - i, k), -Matrix(i, k), 1e-6f);
    for (uint32_t i = 33; i < 48; ++i) EXPECT_NEAR(Matrix(96 - i, k), Matrix(i, k), 1e-6f);
  }
  ReleaseLayer2Tables();
}

// Runs the filter bank one row at a time on a state of its own, with the shared tables held for
// the whole test.
class SynthesisTest : public Layer2TablesTest {
 protected:
  // The base class clears the counts, so the acquire has to follow it.
  void SetUp() override {
    Layer2TablesTest::SetUp();
    AcquireLayer2Tables();
    ResetSynthesisState(state_.address());
  }
  // Releases before the base class clears the counts; the other way round the release would meet
  // counts of 0.
  void TearDown() override {
    ReleaseLayer2Tables();
    Layer2TablesTest::TearDown();
  }
  // Feeds one row of 32 subband values and returns a copy of the 32 output samples, so the next
  // call may overwrite out_.
  std::vector<float> Step(const std::vector<float>& row) {
    for (uint32_t k = 0; k < 32; ++k) GuestRecord<be_f32>(row_.address())[k] = row[k];
    SynthesizeSubbandRow(state_.address(), row_.address(), 0, out_.address());
    return {GuestRecord<be_f32>(out_.address()), GuestRecord<be_f32>(out_.address()) + 32};
  }
  SynthesisState& State() { return *GuestRecord<SynthesisState>(state_.address()); }
  GuestStackScratch state_{sizeof(SynthesisState)}, row_{128}, out_{128};
};

TEST_F(SynthesisTest, RowsMoveTheRingBackBy64AndZeroRowsGiveSilence) {
  const std::vector<float> zero(32, 0.0f);
  std::vector<int32_t> offsets;
  // The ring holds 16 positions of 64 values, so the 17th row is the first to come back to a used
  // position.
  for (int step = 0; step < 17; ++step) {
    for (float sample : Step(zero)) ASSERT_EQ(sample, 0.0f);
    offsets.push_back(State().offset[0]);
  }
  EXPECT_EQ(offsets.front(), 0);
  // One step back from 0 wraps to 1024 - 64.
  EXPECT_EQ(offsets[1], 960);
  EXPECT_EQ(offsets[15], 64);
  EXPECT_EQ(offsets[16], 0);
}

TEST_F(SynthesisTest, ASingleRowsResponseLastsSixteenRowsAndMatchesTheDirectFilterBank) {
  std::vector<float> impulse(32, 0.0f);
  impulse[2] = 1.0f;
  std::vector<float> response;
  std::vector<float> out = Step(impulse);
  response.insert(response.end(), out.begin(), out.end());
  // Twenty rows in all: sixteen that can carry the response and four that have to be silent.
  for (int step = 1; step < 20; ++step) {
    out = Step(std::vector<float>(32, 0.0f));
    response.insert(response.end(), out.begin(), out.end());
  }
  // The format's synthesis by its definition: output j of row r sums D[j +
  // 32 i] times V[n], n = 128 (i div 2) + 96 (i mod 2) + j, and V[n] holds
  // the impulse's matrixed value n - 64 r when n lies in row r's 64 values.
  std::vector<double> v(64, 0.0);
  for (uint32_t i = 0; i < 64; ++i) v[i] = std::cos((16.0 + i) * (2.0 * 2 + 1.0) * 3.14159265358979323846 / 64.0);
  double peak = 0.0;
  for (uint32_t row = 0; row < 16; ++row) {
    for (uint32_t j = 0; j < 32; ++j) {
      double sum = 0.0;
      for (uint32_t i = 0; i < 16; ++i) {
        const uint32_t n = 128 * (i / 2) + (i % 2 ? 96 : 0) + j;
        // Tap i = 3 at j = 0 gives n = 128 + 96 = 224, which is row 3, value 32. The largest n is
        // 896 + 96 + 31 = 1023, in row 15, which is why the response lasts sixteen rows.
        if (n / 64 == row) sum += v[n % 64] * kLayer2SynthesisWindow[j + 32 * i];
      }
      EXPECT_NEAR(response[32 * row + j], sum, 1e-5) << row << "/" << j;
      peak = std::max(peak, std::abs(sum));
    }
  }
  // Guards against a comparison that passes only because both sides are near zero.
  EXPECT_GT(peak, 0.1);
  for (size_t i = 16 * 32; i < response.size(); ++i) ASSERT_EQ(response[i], 0.0f) << i;
}

TEST_F(SynthesisTest, TheKernelsFoldTheWrapIntoTheirTapOffsets) {
  constexpr auto taps0 = SynthesisTapOffsets(0);
  constexpr auto taps15 = SynthesisTapOffsets(15);
  constexpr auto taps4 = SynthesisTapOffsets(4);
  EXPECT_EQ(taps0[1], 96);
  EXPECT_EQ(taps0[15], 992);
  EXPECT_EQ(taps15[0], 0);
  // Position 15 starts at 960, and 960 + 96 passes the end of the ring, so the offset is lowered
  // by 1024 in advance.
  EXPECT_EQ(taps15[1], 96 - 1024);
  // Position 4 starts at 256: tap 11 begins at 992 and ends exactly at 1023, while tap 12 would
  // begin at 1024 and wraps to 0.
  EXPECT_EQ(taps4[11], 736);
  EXPECT_EQ(taps4[12], 768 - 1024);
  // Every read of every kernel lies inside the ring.
  for (uint32_t k = 0; k < kSynthesisPositions; ++k) {
    const auto taps = SynthesisTapOffsets(k);
    for (int32_t t : taps) {
      EXPECT_GE(static_cast<int32_t>(64 * k) + t, 0);
      // Each tap reads 32 values in a row, hence the 31.
      EXPECT_LE(static_cast<int32_t>(64 * k) + t + 31, 1023);
    }
  }
}

}  // namespace
}  // namespace korvend::soundengine::test
