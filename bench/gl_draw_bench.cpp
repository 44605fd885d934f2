// The GL draws on the null backend (the program's): a client-array quad
// through glDrawArrays, and the same quad in immediate mode. The vertex ring
// is rewound whenever half of it is used, as the swap would.

#include "bench/gl_bench_device.h"
#include "game/render/gl/gl_draw.h"
#include "game/render/gl/gl_draw_input.h"
#include "game/render/gl/gl_frame_rings.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_vertex_arrays.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::render {
namespace {

// Called after each draw, so that an open-ended number of iterations does not fill the ring. The
// test looks at the current frame's vertex ring alone, and a ring exactly half used is left as it
// is.
void RewindWhenHalfUsed() {
  GlDeviceState& state = DeviceState();
  if (state.vertex_ring[state.frame_index].used > kVertexRingCapacity / 2) RewindFrameRings(state, state.frame_index);
}

// Returns a guest address, the form the gl*Pointer calls take; GuestRecord gives the host view
// that memset needs.
uint32_t GuestZeroed(uint32_t size) {
  uint32_t address = xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
  std::memset(GuestRecord<uint8_t>(address), 0, size);
  return address;
}

void BM_DrawArraysClientQuad(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  EnsureGlBenchDevice();
  // Stride 0 means tightly packed, so the four vertices need 12 bytes each for three floats, 4 for
  // the colour bytes and 8 for two floats.
  glVertexPointer(3, kGlFloat, 0, GuestZeroed(4 * 12));
  glColorPointer(4, kGlUnsignedByte, 0, GuestZeroed(4 * 4));
  glTexCoordPointer(2, kGlFloat, 0, GuestZeroed(4 * 8));
  glEnableClientState(kGlVertexArray);
  glEnableClientState(kGlColorArray);
  glEnableClientState(kGlTextureCoordArray);
  for (auto _ : bench) {
    glDrawArrays(kGlQuads, 0, 4);
    RewindWhenHalfUsed();
  }
  // The device outlives this benchmark and is shared with the others, so the arrays must not stay
  // enabled for them.
  glDisableClientState(kGlVertexArray);
  glDisableClientState(kGlColorArray);
  glDisableClientState(kGlTextureCoordArray);
}
BENCHMARK(BM_DrawArraysClientQuad)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_ImmediateQuad(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  EnsureGlBenchDevice();
  for (auto _ : bench) {
    glBegin(kGlQuads);
    for (int v = 0; v < 4; ++v) {
      // Coordinate and colour come before glVertex3f, because a vertex takes the values current
      // when it is issued.
      glTexCoord2f(0.5f, 0.25f);
      glColor4f(1.0f, 0.5f, 0.25f, 1.0f);
      // Only x changes, from 0 to 3, so the four corners lie on one line and the quad has no area.
      glVertex3f(static_cast<float>(v), 1.0f, 2.0f);
    }
    glEnd();
    RewindWhenHalfUsed();
  }
}
BENCHMARK(BM_ImmediateQuad)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace korvend::render
