#pragma once
// Posing an entry's parts under the matrix stack: the node tracks written
// into the parts, frame sequences, the local transform (or the one derived
// from a world matrix set from outside), motion and the bound slots.

#include <cstdint>

namespace korvend::models {

// Poses the part, its siblings and all their descendants; with `animate`
// the nodes' tracks are applied at the entry's time first.
void PoseModelParts(uint32_t entry, uint32_t part, uint32_t animate);
// Writes each track's value at `time` into the part (kinds 0..29; 30 and
// above are skipped).
void EvaluateNodeTracks(uint32_t entry, uint32_t part, uint32_t tracks, float time);
// 1 after writing the curve's value at `time` to `out`, while the track is
// active in the entry's direction; 0, `out` untouched, otherwise and for a
// key count of 0 or less. `curve` is a track's (key count, keys) pair.
uint32_t SampleModelTrack(uint32_t entry, uint32_t curve, float* out, float time);

}  // namespace korvend::models
