#pragma once
// The bench device's program block as a benchmark found it, put back when
// the keeper ends. The GL layer never deletes a program (its
// glDeleteProgramsARB does nothing), so a benchmark that compiles some would
// leave them, their shaders and microcode copies behind for good: the keeper
// gives back every program made after it, and when the benchmark built a
// table of its own (the built-in set starts one) that table too, and puts
// the block it found back, its bound and applied ids with it, so the next
// invocation flushes as the first did. Keepers nest. Makes the bench device
// first; needs the title image and a guest thread.

#include "bench/gl_bench_device.h"
#include "game/render/gl/gl_program_objects.h"
#include "game/render/gl/gl_program_state.h"
#include "game/render/gl/graphics_alloc.h"
#include "platform/d3d/resource.h"

#include <cstring>
#include <vector>

namespace korvend::bench {

class KeptGlPrograms {
 public:
  KeptGlPrograms() {
    render::EnsureGlBenchDevice();
    const render::GlProgramState& state = render::ProgramState();
    std::memcpy(static_cast<void*>(&kept_), &state, sizeof(state));
    for (uint32_t id = 0; id < state.program_count; ++id) records_.push_back(state.program_table[id]);
  }
  ~KeptGlPrograms() {
    render::GlProgramState& state = render::ProgramState();
    const bool same_table = StillHoldsKeptRecords(state);
    for (uint32_t id = same_table ? uint32_t{kept_.program_count} : 0u; id < state.program_count; ++id) {
      render::GlProgramObject& record = state.program_table[id];
      if (record.shader != 0u) d3d::D3DResourceRelease(record.shader);
      render::GraphicsFree(record.code.address());
    }
    // A grown table may have moved; a table of the benchmark's own goes.
    const GuestPtr<render::GlProgramObject> table = same_table ? state.program_table : kept_.program_table;
    if (!same_table && state.program_table.address() != table.address()) {
      render::GraphicsFree(state.program_table.address());
    }
    std::memcpy(static_cast<void*>(&state), &kept_, sizeof(state));
    state.program_table = table;
  }
  KeptGlPrograms(const KeptGlPrograms&) = delete;
  KeptGlPrograms& operator=(const KeptGlPrograms&) = delete;

 private:
  // The table still starts with the programs the keeper found.
  bool StillHoldsKeptRecords(const render::GlProgramState& state) const {
    if (records_.empty() || !state.program_table || state.program_count < records_.size()) return false;
    for (uint32_t id = 0; id < records_.size(); ++id) {
      const render::GlProgramObject& record = state.program_table[id];
      if (record.shader != records_[id].shader || record.code.address() != records_[id].code.address()) return false;
    }
    return true;
  }

  render::GlProgramState kept_;
  std::vector<render::GlProgramObject> records_;
};

}  // namespace korvend::bench
