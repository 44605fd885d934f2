#include "game/render/gl/matrix_kernels.h"

#include <immintrin.h>

// Four-wide kernels: a matrix row is one vector, byte-swapped on load and
// store, and each element of a is broadcast into a multiply-add with a row
// of b held in a register.
#define KORVEND_FMA_TARGET __attribute__((target("avx,fma")))

namespace korvend::render::matrix_kernels {
namespace {

KORVEND_FMA_TARGET inline __m128i WordSwap() {
  return _mm_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
}

KORVEND_FMA_TARGET inline __m128 LoadRow(const be_f32* p) {
  __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return _mm_castsi128_ps(_mm_shuffle_epi8(raw, WordSwap()));
}

KORVEND_FMA_TARGET inline void StoreRow(be_f32* p, __m128 row) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_shuffle_epi8(_mm_castps_si128(row), WordSwap()));
}

}  // namespace

bool HasHardwareFma() { return __builtin_cpu_supports("avx") && __builtin_cpu_supports("fma"); }

KORVEND_FMA_TARGET void MultiplyHardware(be_f32* out, const be_f32* a, const be_f32* b) {
  const __m128 b0 = LoadRow(b), b1 = LoadRow(b + 4), b2 = LoadRow(b + 8), b3 = LoadRow(b + 12);
  for (int i = 0; i < 4; ++i) {
    __m128 row = LoadRow(a + 4 * i);
    __m128 sum = _mm_mul_ps(_mm_permute_ps(row, 0x00), b0);
    sum = _mm_fmadd_ps(_mm_permute_ps(row, 0x55), b1, sum);
    sum = _mm_fmadd_ps(_mm_permute_ps(row, 0xAA), b2, sum);
    sum = _mm_fmadd_ps(_mm_permute_ps(row, 0xFF), b3, sum);
    StoreRow(out + 4 * i, sum);
  }
}

KORVEND_FMA_TARGET void TranslateHardware(be_f32* m, float x, float y, float z) {
  __m128 p = _mm_mul_ps(LoadRow(m), _mm_set1_ps(x));
  p = _mm_fmadd_ps(LoadRow(m + 4), _mm_set1_ps(y), p);
  p = _mm_fmadd_ps(LoadRow(m + 8), _mm_set1_ps(z), p);
  StoreRow(m + 12, _mm_add_ps(LoadRow(m + 12), p));
}

}  // namespace korvend::render::matrix_kernels
