#pragma once
// Title-image data of the objective slots: the marker's model, descriptor
// float, node and animation names. The zero-default constant (a fresh
// slot's elapsed time, the alpha that hides a marker) is the maths area's
// kZero.

#include "game/objectives/objective_slot_records.h"
#include "game/objectives/objective_track_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/image_text.h"

#include <array>
#include <cstdint>

namespace korvend::objectives {

using ObjectiveName = ImageText<8>;
using ObjectiveNamePair = std::array<ObjectiveName, 2>;  // start and end label

// Scene bank 2, entry 14; the descriptor's loop flag and layer float.
inline constexpr uint32_t kMarkerModel = 0x2000E;
inline constexpr uint32_t kMarkerLoopFlag = 0x10000;
extern ImageConstant<be_f32> kMarkerLayer;
// The node shown with markerAlt set, and the one shown without it.
extern ImageConstant<ObjectiveName> kMarkerAltNode;
extern ImageConstant<ObjectiveName> kMarkerNode;
extern ImageConstant<ObjectiveNamePair> kMarkerStartPair;
extern ImageConstant<ObjectiveNamePair> kMarkerQueuedPair;
// End animations for result value 3, for 2, and for every other value.
extern ImageConstant<ObjectiveNamePair> kMarkerTopGradePair;
extern ImageConstant<ObjectiveNamePair> kMarkerClearedPair;
extern ImageConstant<ObjectiveNamePair> kMarkerFailedPair;

// Kind 2: the target's progress that fails it, the time (clock units) that
// still gives the top grade, the progress of the near-limit warning and of
// the lead check, and the lead (third coordinate) the remark needs.
// The owner tag of kind 2's handler data in the game heap.
extern ImageConstant<ImageText<16>> kKind2DataTag;
extern ImageConstant<be_f32> kKind2ProgressLimit;
extern ImageConstant<be_f32> kKind2TopGradeTime;
extern ImageConstant<be_f32> kKind2NearProgress;
extern ImageConstant<be_f32> kKind2LeadCheckProgress;
extern ImageConstant<be_f32> kKind2LeadMargin;

// Kind 2's overlay-effect scripts, each ended by a word of -1.
using ObjectiveScript2 = std::array<ObjectiveScriptEntry, 2>;
extern ImageConstant<ObjectiveScript2> kKind2StartScript;
extern ImageConstant<ObjectiveScript2> kKind2TopGradeScript;
extern ImageConstant<ObjectiveScript2> kKind2ClearedScript;
extern ImageConstant<ObjectiveScript2> kKind2FailedScript;
extern ImageConstant<ObjectiveScript2> kKind2NearScript;
extern ImageConstant<ObjectiveScript2> kKind2LeadScriptA;
extern ImageConstant<ObjectiveScript2> kKind2LeadScriptB;

// Kinds 3 and 5: each variant's owner tag, top-grade time (clock units)
// and scripts: the start, the target found and the results 3, 2 and 1.
extern ImageConstant<ImageText<16>> kKind3DataTag;
extern ImageConstant<be_f32> kKind3TopGradeTime;
extern ImageConstant<ObjectiveScript2> kKind3StartScript;
extern ImageConstant<ObjectiveScript2> kKind3TargetFoundScript;
extern ImageConstant<ObjectiveScript2> kKind3TopGradeScript;
extern ImageConstant<ObjectiveScript2> kKind3ClearedScript;
extern ImageConstant<ObjectiveScript2> kKind3FailedScript;
extern ImageConstant<ImageText<16>> kKind5DataTag;
extern ImageConstant<be_f32> kKind5TopGradeTime;
extern ImageConstant<ObjectiveScript2> kKind5StartScript;
extern ImageConstant<ObjectiveScript2> kKind5TargetFoundScript;
extern ImageConstant<ObjectiveScript2> kKind5TopGradeScript;
extern ImageConstant<ObjectiveScript2> kKind5ClearedScript;
extern ImageConstant<ObjectiveScript2> kKind5FailedScript;

// Kind 8: the owner tag and the scripts: the start, the results 3, 2 and
// 1, the two halfway hints and the warning.
extern ImageConstant<ImageText<16>> kKind8DataTag;
extern ImageConstant<ObjectiveScript2> kKind8StartScript;
extern ImageConstant<ObjectiveScript2> kKind8TopGradeScript;
extern ImageConstant<ObjectiveScript2> kKind8ClearedScript;
extern ImageConstant<ObjectiveScript2> kKind8FailedScript;
extern ImageConstant<ObjectiveScript2> kKind8HalfwayScriptA;
extern ImageConstant<ObjectiveScript2> kKind8HalfwayScriptB;
extern ImageConstant<ObjectiveScript2> kKind8WarningScript;

// Kind 6: the owner tag and the scripts: the start, the low-count and
// high-count cues and the results 3, 2 and 1.
extern ImageConstant<ImageText<16>> kKind6DataTag;
extern ImageConstant<ObjectiveScript2> kKind6StartScript;
extern ImageConstant<ObjectiveScript2> kKind6LowScript;
extern ImageConstant<ObjectiveScript2> kKind6HighScript;
extern ImageConstant<ObjectiveScript2> kKind6TopGradeScript;
extern ImageConstant<ObjectiveScript2> kKind6ClearedScript;
extern ImageConstant<ObjectiveScript2> kKind6FailedScript;

// Kind 7: the owner tag, the top-grade time (clock units), the warning's
// start volume (the unit volume its plain start uses) and the fade step per
// pass (about a second to silence), and the scripts: the start and the
// results 3, 2 and 1.
extern ImageConstant<ImageText<16>> kKind7DataTag;
extern ImageConstant<be_f32> kKind7TopGradeTime;
extern ImageConstant<be_f32> kKind7StartVolume;
extern ImageConstant<be_f32> kKind7FadeStep;
extern ImageConstant<ObjectiveScript2> kKind7StartScript;
extern ImageConstant<ObjectiveScript2> kKind7TopGradeScript;
extern ImageConstant<ObjectiveScript2> kKind7ClearedScript;
extern ImageConstant<ObjectiveScript2> kKind7FailedScript;

// The count display of kinds 6 and 8: the pulse's approach factor per
// frame, the alpha scale, the text's layer scale, the anchor offsets in
// cells (x, y) from the marker's anchor part, the anchor without that part
// (screen units), the two formats and the part's name.
extern ImageConstant<be_f32> kCountApproach;
extern ImageConstant<be_f32> kCountAlphaScale;
extern ImageConstant<be_f32> kCountTextScale;
extern ImageConstant<std::array<be_f32, 2>> kCountAnchorOffset;
extern ImageConstant<std::array<be_f32, 2>> kCountFallbackAnchor;
extern ImageConstant<ImageText<4>> kCountRequiredFormat;
extern ImageConstant<ImageText<4>> kCountTotalFormat;
extern ImageConstant<ObjectiveName> kCountAnchorPart;

// The tracked-target objectives (kinds 1 and 4): the owner tag of their
// handler data; the view band's scale (also the approach's minimum factor)
// and base; the depth limit (also kind 1's later cue threshold) and floor
// of a target in view; the near and far limits of the nearest target's
// depth, and the approach factor below the near limit; the wrap limit's
// threshold.
extern ImageConstant<ImageText<16>> kTrackDataTag;
extern ImageConstant<be_f32> kTrackBandScale;
extern ImageConstant<be_f32> kTrackBandBase;
extern ImageConstant<be_f32> kTrackDepthLimit;
extern ImageConstant<be_f32> kTrackDepthFloor;
extern ImageConstant<be_f32> kTrackNearLimit;
extern ImageConstant<be_f32> kTrackFarLimit;
extern ImageConstant<be_f32> kTrackApproachFactor;
extern ImageConstant<be_f32> kTrackWrapThreshold;

// Kind 1: its placement table; the scripts (start, success, failure, the
// lost target's failure; the cues of wave 0 (two alternatives, or a third),
// wave 1 (three) and wave 2 (one)); the player's scalar from which wave 0's
// cue plays; the sink step per second and the sink a wave's end waits for;
// the top-grade time in seconds (kind 4's T1 as well); a target's height when wave 1
// starts without wave 0.
extern ImageConstant<TrackPlacementTable> kKind1Placement;
extern ImageConstant<ObjectiveScript2> kKind1StartScript;
extern ImageConstant<ObjectiveScript2> kKind1SuccessScript;
extern ImageConstant<ObjectiveScript2> kKind1FailureScript;
extern ImageConstant<ObjectiveScript2> kKind1LostScript;
extern ImageConstant<std::array<ObjectiveScript2, 3>> kKind1Wave0Cues;
extern ImageConstant<std::array<ObjectiveScript2, 3>> kKind1Wave1Cues;
extern ImageConstant<ObjectiveScript2> kKind1Wave2Cue;
extern ImageConstant<be_f32> kKind1Wave0CueThreshold;
extern ImageConstant<be_f32> kKind1SinkStep;
extern ImageConstant<be_f32> kKind1SinkLimit;
extern ImageConstant<be_f32> kKind1TopGradeTime;
extern ImageConstant<be_f32> kKind1Wave1Height;

// Kind 4: its placement table; the times T2 and T3 in seconds (T1 is
// kind 1's top-grade time): the time limit and top-grade time are T2 and
// T1 under game flag 23, else T3 and T2; the strength ratio that ends the
// first wave; W, the warning time of the countdown and the hurry cue (and
// each finished target's sink per pass); H, the player's scalar of the
// distance cue (and the hundredths factor); the countdown's approach
// factor, alpha scale, colour ramp, text layer selector, anchor offset in
// cells, fallback anchor, format and anchor part; the exit sequence's fall
// acceleration, floor level, spin constant and shift rate; the scripts
// (start, success, failure, the between-wave announcement, two distance
// cues, the hurry cue, four count cues).
extern ImageConstant<TrackPlacementTable> kKind4Placement;
extern ImageConstant<be_f32> kKind4TimeT2;
extern ImageConstant<be_f32> kKind4TimeT3;
extern ImageConstant<be_f32> kKind4StrengthThreshold;
extern ImageConstant<be_f32> kKind4WarningTime;
extern ImageConstant<be_f32> kKind4CueDistance;
extern ImageConstant<be_f32> kKind4TimerApproach;
extern ImageConstant<be_f32> kKind4TimerAlphaScale;
extern ImageConstant<be_f32> kKind4TimerColourRamp;
extern ImageConstant<be_f32> kKind4TimerTextScale;
extern ImageConstant<be_f32> kKind4TimerAnchorOffset;
extern ImageConstant<std::array<be_f32, 2>> kKind4TimerFallbackAnchor;
extern ImageConstant<ImageText<8>> kKind4TimerFormat;
extern ImageConstant<ObjectiveName> kKind4TimerAnchorPart;
extern ImageConstant<be_f32> kKind4FallAcceleration;
extern ImageConstant<be_f32> kKind4FloorLevel;
extern ImageConstant<be_f32> kKind4SpinConstant;
extern ImageConstant<be_f32> kKind4ShiftRate;
extern ImageConstant<ObjectiveScript2> kKind4StartScript;
extern ImageConstant<ObjectiveScript2> kKind4SuccessScript;
extern ImageConstant<ObjectiveScript2> kKind4FailureScript;
extern ImageConstant<ObjectiveScript2> kKind4AnnouncementScript;
extern ImageConstant<std::array<ObjectiveScript2, 2>> kKind4DistanceCues;
extern ImageConstant<ObjectiveScript2> kKind4HurryScript;
extern ImageConstant<std::array<ObjectiveScript2, 4>> kKind4CountCues;

// Guest address of a pair's start (0) or end (1) name.
uint32_t PairName(const ImageConstant<ObjectiveNamePair>& pair, int which);

}  // namespace korvend::objectives
