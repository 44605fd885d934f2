#pragma once
// The bench device's GL matrix group as a benchmark found it: each stack's
// record with its matrices up to the top, the mode and the current stack,
// put back when the keeper ends (each stack marked changed, so the next
// flush sends what was put back). For a benchmark whose passes load their
// own views, so the one after it draws through the matrices it found. Makes
// the bench device first; needs the title image and a guest thread.

#include "bench/gl_bench_device.h"
#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace korvend::bench {

class KeptGlMatrices {
 public:
  KeptGlMatrices() {
    render::EnsureGlBenchDevice();
    const render::GlDeviceState& state = render::DeviceState();
    for (uint32_t i = 0; i < render::kGlMatrixStackCount; ++i) {
      const render::GlMatrixStack& stack = state.matrix_stacks[i];
      stacks_[i] = stack;
      const uint8_t* entries = GuestRecord<uint8_t>(stack.entries);
      matrices_[i].assign(entries, entries + render::kGlMatrixBytes * (stack.depth + 1u));
    }
    mode_ = state.matrix_mode;
    current_ = state.current_stack;
  }
  ~KeptGlMatrices() {
    render::GlDeviceState& state = render::DeviceState();
    for (uint32_t i = 0; i < render::kGlMatrixStackCount; ++i) {
      render::GlMatrixStack& stack = state.matrix_stacks[i];
      stack = stacks_[i];
      std::memcpy(GuestRecord<uint8_t>(stack.entries), matrices_[i].data(), matrices_[i].size());
      stack.changed = 1;
      stack.changed_aux = 1;
    }
    state.matrix_mode = mode_;
    state.current_stack = current_;
  }
  KeptGlMatrices(const KeptGlMatrices&) = delete;
  KeptGlMatrices& operator=(const KeptGlMatrices&) = delete;

 private:
  render::GlMatrixStack stacks_[render::kGlMatrixStackCount] = {};
  std::vector<uint8_t> matrices_[render::kGlMatrixStackCount];
  uint32_t mode_ = 0;
  uint32_t current_ = 0;
};

}  // namespace korvend::bench
