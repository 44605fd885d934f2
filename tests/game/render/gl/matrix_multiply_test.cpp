/*
 * Checks the matrix multiply, translation and transpose bit for bit. For the first two, seeded
 * inputs go through a reference written here in plain floats, and through every kernel this
 * machine can run on guest-format copies of the same values. A second reference without fusing
 * runs beside the first and counts how often the two differ, which shows that the inputs can
 * expose a kernel with the wrong rounding. The transpose is compared with a written-out table.
 */
#include "game/render/gl/matrix_multiply.h"

#include "game/render/gl/matrix_kernels.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace korvend::render {
namespace {

using Floats = std::array<float, 16>;
using Matrix = std::array<be_f32, 16>;

Matrix ToGuest(const Floats& values) {
  Matrix m;
  for (int k = 0; k < 16; ++k) m[k] = values[k];
  return m;
}

Floats ToHost(const Matrix& m) {
  Floats values;
  for (int k = 0; k < 16; ++k) values[k] = m[k];
  return values;
}

// Values with long mantissas, so that rounding a product before adding it
// changes the sum often.
Floats Scrambled(uint32_t seed) {
  // The seed fixes the values, so a seed named in a failure message reproduces its matrices.
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> value(-3.0f, 3.0f);
  Floats values;
  // Scaling by 4/3 rounds once more and fills the low mantissa bits; the values end up between
  // about -4 and 4.
  for (float& v : values) v = value(random) * (1.0f + 1.0f / 3.0f);
  return values;
}

Floats FusedProduct(const Floats& a, const Floats& b) {
  Floats out;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      // Element (i, j) sums a[4i + k] * b[4k + j] for k from 0 to 3. The first product is rounded
      // by itself and the next three are fused in turn. Each step rounds, so another order of k
      // can change the last bit.
      float sum = a[4 * i] * b[j];
      sum = std::fmaf(a[4 * i + 1], b[4 + j], sum);
      sum = std::fmaf(a[4 * i + 2], b[8 + j], sum);
      sum = std::fmaf(a[4 * i + 3], b[12 + j], sum);
      out[4 * i + j] = sum;
    }
  }
  return out;
}

Floats UnfusedProduct(const Floats& a, const Floats& b) {
  Floats out;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      float sum = a[4 * i] * b[j];
      // The same sum in the same order, but each product is rounded before it is added.
      for (int k = 1; k < 4; ++k) sum = sum + a[4 * i + k] * b[4 * k + j];
      out[4 * i + j] = sum;
    }
  }
  return out;
}

Floats FusedTranslation(Floats m, float x, float y, float z) {
  for (int r = 0; r < 4; ++r) {
    float p = m[r] * x;
    p = std::fmaf(m[4 + r], y, p);
    p = std::fmaf(m[8 + r], z, p);
    // The old column value joins last, in a plain addition. Starting the fused chain from it would
    // round differently.
    m[12 + r] = m[12 + r] + p;
  }
  return m;
}

::testing::AssertionResult SameBits(const Floats& expected, const Floats& actual) {
  for (int k = 0; k < 16; ++k) {
    // Compares bit patterns, so 0 and -0 count as different and a NaN equals itself when its bits
    // match; == would say the opposite in both cases.
    if (std::bit_cast<uint32_t>(expected[k]) != std::bit_cast<uint32_t>(actual[k])) {
      return ::testing::AssertionFailure() << "element " << k << ": expected " << expected[k] << " got " << actual[k];
    }
  }
  return ::testing::AssertionSuccess();
}

using MultiplyKernel = void (*)(be_f32*, const be_f32*, const be_f32*);
using TranslateKernel = void (*)(be_f32*, float, float, float);

struct Kernels {
  const char* name;
  MultiplyKernel multiply;
  TranslateKernel translate;
};

std::vector<Kernels> KernelsOfThisMachine() {
  std::vector<Kernels> kernels = {{"public", MultiplyMatrix4x4, MultiplyTranslation},
                                  {"portable", matrix_kernels::MultiplyPortable, matrix_kernels::TranslatePortable}};
  // The hardware kernels need fused instructions, so they join the list just where the processor
  // has them.
  if (matrix_kernels::HasHardwareFma()) {
    kernels.push_back({"hardware", matrix_kernels::MultiplyHardware, matrix_kernels::TranslateHardware});
  }
  return kernels;
}

TEST(MatrixMultiplyTest, EveryBuildFusesInTheConsoleOrderAlsoWhenTheOutputIsAnInput) {
  for (const Kernels& kernels : KernelsOfThisMachine()) {
    SCOPED_TRACE(kernels.name);
    int fusion_mattered = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      // The second seed is offset by 1000, so a and b come from different sequences.
      Floats a = Scrambled(seed), b = Scrambled(seed + 1000);
      Floats expected = FusedProduct(a, b);
      if (!SameBits(expected, UnfusedProduct(a, b))) ++fusion_mattered;

      Matrix ga = ToGuest(a), gb = ToGuest(b), out{};
      kernels.multiply(out.data(), ga.data(), gb.data());
      EXPECT_TRUE(SameBits(expected, ToHost(out))) << "separate output, seed " << seed;

      Matrix into_a = ga;
      kernels.multiply(into_a.data(), into_a.data(), gb.data());
      EXPECT_TRUE(SameBits(expected, ToHost(into_a))) << "out = a, seed " << seed;

      // With the output on top of b, storing the first result row early would overwrite values of
      // b that the later rows still need.
      Matrix into_b = gb;
      kernels.multiply(into_b.data(), ga.data(), into_b.data());
      EXPECT_TRUE(SameBits(expected, ToHost(into_b))) << "out = b, seed " << seed;
    }
    // At least 11 of the 20 seeds must differ, otherwise a kernel that does not fuse might pass.
    EXPECT_GT(fusion_mattered, 10) << "the inputs must tell a fused sum from a rounded one";
  }
}

TEST(MatrixMultiplyTest, TranslationFusesTheThreeProductsBeforeAddingTheColumn) {
  for (const Kernels& kernels : KernelsOfThisMachine()) {
    SCOPED_TRACE(kernels.name);
    int fusion_mattered = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      Floats m = Scrambled(seed);
      Floats v = Scrambled(seed + 500);
      Floats expected = FusedTranslation(m, v[0], v[1], v[2]);
      Floats unfused = m;
      // Reads the old column from m, as the fused reference does, so the two differ in rounding
      // alone.
      for (int r = 0; r < 4; ++r) unfused[12 + r] = m[12 + r] + (m[r] * v[0] + m[4 + r] * v[1] + m[8 + r] * v[2]);
      if (!SameBits(expected, unfused)) ++fusion_mattered;

      Matrix gm = ToGuest(m);
      kernels.translate(gm.data(), v[0], v[1], v[2]);
      EXPECT_TRUE(SameBits(expected, ToHost(gm))) << "seed " << seed;
    }
    EXPECT_GT(fusion_mattered, 5) << "the inputs must tell a fused sum from a rounded one";
  }
}

TEST(MatrixMultiplyTest, TransposeSwapsRowsAndColumnsAlsoInPlace) {
  Floats values;
  // Each element holds its own index, so row 0 of the transpose reads 0, 4, 8, 12.
  for (int k = 0; k < 16; ++k) values[k] = static_cast<float>(k);
  Floats transposed = {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15};

  Matrix source = ToGuest(values), destination{};
  TransposeMatrix4x4(destination.data(), source.data());
  EXPECT_TRUE(SameBits(transposed, ToHost(destination)));

  // In place, element 1 receives 4 while its old value 1 must still reach element 4.
  TransposeMatrix4x4(source.data(), source.data());
  EXPECT_TRUE(SameBits(transposed, ToHost(source)));
}

}  // namespace
}  // namespace korvend::render
