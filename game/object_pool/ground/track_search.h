#pragma once
// The stage tracks: animated paths whose frames give points in the ground's
// track space, and the search for the track point nearest to a query at the
// query's depth.

#include "game/object_pool/ground/pool_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::object_pool {

// The search keeps one result per track for this many tracks.
inline constexpr int32_t kMaxStageTracks = 8;
inline constexpr uint32_t kStageTrackTableSize = 38;

struct StageTrackEntry {
  be_i32 count;              // 0 or less: no tracks
  GuestPtr<be_i32> tracks;   // count sprite-animation entry ids
};
KORVEND_RECORD_SIZE(StageTrackEntry, 8);

using StageTrackTable = std::array<StageTrackEntry, kStageTrackTableSize>;
extern LinkedImageConstant<StageTrackTable> kStageTrackTable;

// Of the stage's tracks (every one for a negative selector, else only track
// `selector`) whose depth range holds point.z, the index of the one whose
// point at that depth lies nearest to `point` (squared distance at most
// kTrackMaxDistanceSquared, a later track winning a tie), that point written
// to `out` when it is not null; -1 with `out` untouched when there is none.
// Tracks past the eighth are not searched (logged once per stage).
int32_t FindNearestTrackPoint(const PoolWorkArea* work, GuestPtr<be_f32> point, int32_t selector,
                              GuestPtr<be_f32> out);

}  // namespace korvend::object_pool
