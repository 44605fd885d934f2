// The game's matrix stack: one product on the top, and a batch of point
// transforms through CurrentMatrixStack, beside the C library fused
// multiply-add build of the same product.

#include "game/math/matrix_builders.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/render/gl/matrix_kernels.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/title_image.h"
#include "platform/kernel/physical_memory.h"
#include "platform/xapi/physical_memory.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace korvend::math {
namespace {

constexpr int kPoints = 1000;

// The stack built with a rotated, translated top; one rotation matrix M and
// kPoints input points after it in one physical block.
be_f32* Operands() {
  static be_f32* const operands = [] {
    LoadTitleImage();
    ConstructMatrixStack();
    uint32_t block = xapi::XPhysicalAlloc(0x10000, 0, 0, kernel::kProtectReadWriteLargePages);
    be_f32* m = GuestRecord<be_f32>(block);
    for (int k = 0; k < 16; ++k) m[k] = (k % 5 == 0) ? 1.0f : 0.0f;
    ApplyRotationZ(GuestPtrTo(m), 0.3f);
    ApplyRotationX(GuestPtrTo(m), -0.7f);
    for (int k = 0; k < 3 * kPoints; ++k) m[16 + k] = static_cast<float>(k % 17) * 0.25f - 2.0f;
    MatrixTranslate(1.5f, -2.0f, 3.25f);
    MatrixRotateZYX(0.1f, 0.2f, 0.3f);
    return m;
  }();
  return operands;
}

void BM_MatrixMultiplyTop(benchmark::State& bench) {
  MatrixPtr rotation = GuestPtrTo(Operands());
  for (auto _ : bench) {
    MatrixMultiply(rotation);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MatrixMultiplyTop);

// The same product through the C library's fmaf, as on a host without FMA.
void BM_MatrixMultiplyTopLibmFma(benchmark::State& bench) {
  const be_f32* rotation = Operands();
  for (auto _ : bench) {
    be_f32* top = MatrixTop();
    render::matrix_kernels::MultiplyPortable(top, top, rotation);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MatrixMultiplyTopLibmFma);

void BM_MatrixTransformPoint1000(benchmark::State& bench) {
  const uint32_t points = GuestPtrTo(Operands() + 16).address();
  for (auto _ : bench) {
    for (uint32_t i = 0; i < kPoints; ++i) {
      Vec3Ptr p(points + 12 * i);
      MatrixTransformPoint(p, p);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MatrixTransformPoint1000);

}  // namespace
}  // namespace korvend::math
