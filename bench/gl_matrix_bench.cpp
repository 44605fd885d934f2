// The renderer's 4x4 product and glTranslatef on matrices in guest memory,
// with the processor's fused multiply-add where it has one.

#include "game/render/gl/gl_layer_state.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/matrix_multiply.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/title_image.h"
#include "platform/kernel/physical_memory.h"
#include "platform/xapi/physical_memory.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace korvend::render {
namespace {

// Three matrices in one physical block (a, b and the product), after the
// image is laid out.
be_f32* GuestMatrices() {
  static be_f32* const matrices = [] {
    LoadTitleImage();
    uint32_t block = xapi::XPhysicalAlloc(0x1000, 0, 0, kernel::kProtectReadWriteLargePages);
    be_f32* m = GuestRecord<be_f32>(block);
    for (int k = 0; k < 48; ++k) m[k] = 0.5f + static_cast<float>(k % 7) * 0.125f;
    return m;
  }();
  return matrices;
}

void BM_MultiplyMatrix4x4(benchmark::State& bench) {
  be_f32* m = GuestMatrices();
  for (auto _ : bench) {
    MultiplyMatrix4x4(m + 32, m, m + 16);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MultiplyMatrix4x4);

// The modelview stack's record pointed at one guest matrix by hand: no
// allocation hooks needed.
void BM_GlTranslatef(benchmark::State& bench) {
  uint32_t matrix = GuestPtrTo(GuestMatrices() + 32).address();
  GlDeviceState& state = DeviceState();
  GlMatrixStack& stack = state.matrix_stacks[kGlModelviewStack];
  stack.entries = matrix;
  stack.top = matrix;
  stack.capacity = 1;
  state.current_stack = GuestPtrTo(&stack).address();
  for (auto _ : bench) {
    glTranslatef(0.25f, -0.5f, 0.125f);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GlTranslatef);

}  // namespace
}  // namespace korvend::render
