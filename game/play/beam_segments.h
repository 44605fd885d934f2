#pragma once
// Beam strips handed to the effect manager's strip drawing.
//
// Built only as far as today's callers need: the effect manager and its
// strip kinds do not exist yet, so nothing is drawn; the latest calls are
// kept, in order, for whoever checks what the game asked for.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <array>
#include <cstdint>
#include <vector>

namespace korvend::play {

// One strip of kind `kind` from `from` to `to` (three floats each) in the
// colour of four floats at `colour`, cut into `count` pieces, `width` wide.
void DrawBeamSegment(int32_t kind, GuestPtr<be_f32> from, GuestPtr<be_f32> to, GuestPtr<be_f32> colour, int32_t count,
                     float width);

struct BeamSegmentCall {
  int32_t kind;
  std::array<float, 3> from;
  std::array<float, 3> to;
  std::array<float, 4> colour;
  int32_t count;
  float width;
};
// The latest calls, oldest first (at most kBeamSegmentCallsKept).
constexpr size_t kBeamSegmentCallsKept = 256;
const std::vector<BeamSegmentCall>& GetBeamSegmentCalls();
void ClearBeamSegmentCalls();

}  // namespace korvend::play
