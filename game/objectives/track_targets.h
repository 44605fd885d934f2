#pragma once
// The target routines the tracked-target objectives (kinds 1 and 4) share:
// the record's set-up, finding target nodes of a node kind, following their
// vectors and strength, stopping, fading, moving them with the player,
// placing them at a wave's start and counting those in view. Every routine
// skips targets whose node id is negative and reads only the first
// targetCount of the three.

#include "game/objectives/objective_track_records.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::objectives {

inline constexpr int32_t kTrackScanCapacity = 16;

inline bool HasTrackFlag(const ObjectiveTrackData& data, uint32_t bit) { return (data.trackFlags & bit) != 0u; }
inline void SetTrackFlag(ObjectiveTrackData& data, uint32_t bit, bool on) {
  data.trackFlags = on ? data.trackFlags | bit : data.trackFlags & ~bit;
}
// The first targetCount targets, never more than the record holds.
int32_t TrackTargetsInUse(const ObjectiveTrackData& data);
// Word 1 (the full strength) of the node's kind entry, -1 without one.
int32_t InitialTargetStrength(int32_t id);

// The init handlers' body: a cleared 652-byte record in handlerData with
// `waves` waves and `targets` targets (phase and progress 0, only the
// initial flag, no node, the stage and the player's position noted) and
// markerAlt set. Without a block from the game heap the slot goes to phase
// -1 with no handler data (logged).
void InitObjectiveTrackData(uint32_t slot, int32_t waves, int32_t targets);

// Counts the scanned nodes of node kind `kind` into of_kind and task 7's
// pending nodes into pending (each when given); task 7's flag, or 0 when
// the scan lists no node (both counts 0).
int32_t CountTrackCandidates(GuestPtr<be_i32> pending, GuestPtr<be_i32> of_kind, int32_t kind);
// The scanned ids of node kind `kind`, in list order, at most `max`.
int32_t CollectTrackTargets(int32_t max, GuestPtr<be_i32> ids, int32_t kind);
// Once a pass: each target's vector (with `follow`, less the sink and
// relative to the player) and strength, or the first wave's damage carried
// over once no saved points are pending; a vanished node marks its target
// lost.
void RefreshTrackTargets(ObjectiveTrackData& data, int32_t follow);
// Stops and unmarks every target's node.
void ReleaseTrackTargets(ObjectiveTrackData& data);
// Lowers the fade while task 11 allows it and hands it to the targets'
// models; 1 (fading cleared) once it is at zero.
int32_t FadeTrackTargets(ObjectiveTrackData& data);
// Moves the targets with the player's motion and the stage's reference
// point, holding the nearest within the near limit.
void UpdateTrackTargets(uint32_t slot, const TrackPlacementTable& table);
// Places the targets at their height for a wave's start.
void PlaceTrackTargets(ObjectiveTrackData& data, const TrackPlacementTable& table);
// The targets inside the view band and depth range.
int32_t CountTrackTargetsInView(const ObjectiveTrackData& data);

}  // namespace korvend::objectives
