#include "game/play/beam_segments.h"

namespace korvend::play {
namespace {

std::vector<BeamSegmentCall> gBeamSegmentCalls;

template <size_t N>
std::array<float, N> ReadFloats(GuestPtr<be_f32> source) {
  std::array<float, N> values{};
  if (!source) return values;
  const be_f32* floats = source.get();
  for (size_t i = 0; i < N; ++i) values[i] = floats[i];
  return values;
}

}  // namespace

void DrawBeamSegment(int32_t kind, GuestPtr<be_f32> from, GuestPtr<be_f32> to, GuestPtr<be_f32> colour, int32_t count,
                     float width) {
  // Only the latest calls are kept, so a running program's beams cannot grow
  // the record without bound.
  if (gBeamSegmentCalls.size() == kBeamSegmentCallsKept) gBeamSegmentCalls.erase(gBeamSegmentCalls.begin());
  gBeamSegmentCalls.push_back({kind, ReadFloats<3>(from), ReadFloats<3>(to), ReadFloats<4>(colour), count, width});
}

const std::vector<BeamSegmentCall>& GetBeamSegmentCalls() { return gBeamSegmentCalls; }

void ClearBeamSegmentCalls() { gBeamSegmentCalls.clear(); }

}  // namespace korvend::play
