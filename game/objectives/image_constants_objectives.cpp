/*
 * Defines the numbers, names, text formats, placement tables and effect scripts of the objective
 * slots, each as an ImageConstant that pairs a name string with a value. Code reads a value by
 * dereferencing the constant, or passes its address() where a guest address is wanted, as PairName
 * and DrawObjectiveCount do. ObjectivesGuestGlobals in guest_lists.cpp lists these same objects,
 * so a constant added here needs an entry there too. The scripts come from OneEffect, which puts
 * the end entry after a single effect.
 */
#include "game/objectives/image_constants_objectives.h"

namespace korvend::objectives {

// The two text layers, kCountTextScale and kKind4TimerTextScale, are 4.0 to stay above this value;
// raise it to 4.0 and the marker is level with its own text.
ImageConstant<be_f32> kMarkerLayer{"ObjectiveMarkerLayer", be_f32{3.0f}};
// Seven characters leave just one of the eight places for a terminator, so a longer name does not
// fit ObjectiveName.
ImageConstant<ObjectiveName> kMarkerAltNode{"ObjectiveMarkerAltNode", MakeImageText<8>("obj_alt")};
ImageConstant<ObjectiveName> kMarkerNode{"ObjectiveMarkerNode", MakeImageText<8>("obj_mk")};
// The start label must come first: PairName finds a label by its position, 0 for start and 1 for
// end.
ImageConstant<ObjectiveNamePair> kMarkerStartPair{"ObjectiveMarkerStartPair",
                                                  {MakeImageText<8>("in_s"), MakeImageText<8>("in_e")}};
ImageConstant<ObjectiveNamePair> kMarkerQueuedPair{"ObjectiveMarkerQueuedPair",
                                                   {MakeImageText<8>("loop_s"), MakeImageText<8>("loop_e")}};
ImageConstant<ObjectiveNamePair> kMarkerTopGradePair{"ObjectiveMarkerTopGradePair",
                                                     {MakeImageText<8>("top_s"), MakeImageText<8>("top_e")}};
ImageConstant<ObjectiveNamePair> kMarkerClearedPair{"ObjectiveMarkerClearedPair",
                                                    {MakeImageText<8>("clr_s"), MakeImageText<8>("clr_e")}};
ImageConstant<ObjectiveNamePair> kMarkerFailedPair{"ObjectiveMarkerFailedPair",
                                                   {MakeImageText<8>("fail_s"), MakeImageText<8>("fail_e")}};

ImageConstant<ImageText<16>> kKind2DataTag{"Kind2DataTag", MakeImageText<16>("Kind2Objective")};
// Progress passes 50 (lead check), then 80 (near-limit warning), then this limit of 100; keep the
// three in that order so both remarks can come before the failure.
ImageConstant<be_f32> kKind2ProgressLimit{"Kind2ProgressLimit", be_f32{100.0f}};
// Counted in clock units, as for kinds 3, 5 and 7, while the times of kinds 1 and 4 are in
// seconds; a value can't be moved between the two groups unconverted.
ImageConstant<be_f32> kKind2TopGradeTime{"Kind2TopGradeTime", be_f32{1800.0f}};
ImageConstant<be_f32> kKind2NearProgress{"Kind2NearProgress", be_f32{80.0f}};
ImageConstant<be_f32> kKind2LeadCheckProgress{"Kind2LeadCheckProgress", be_f32{50.0f}};
ImageConstant<be_f32> kKind2LeadMargin{"Kind2LeadMargin", be_f32{20.0f}};

namespace {

// One overlay effect (an entry of OverlayEffectIds), then the end.
constexpr ObjectiveScript2 OneEffect(int32_t id) { return {ObjectiveScriptEntry{0, id}, ObjectiveScriptEntry{kScriptEnd, 0}}; }

}  // namespace

// Expands to {0, 0x55013201} followed by {kScriptEnd, 0}. ObjectiveScript2 has room for just these
// two entries, so a script with two effects needs a larger array type.
ImageConstant<ObjectiveScript2> kKind2StartScript{"Kind2StartScript", OneEffect(0x55013201)};
ImageConstant<ObjectiveScript2> kKind2TopGradeScript{"Kind2TopGradeScript", OneEffect(0x55013204)};
ImageConstant<ObjectiveScript2> kKind2ClearedScript{"Kind2ClearedScript", OneEffect(0x5501320C)};
ImageConstant<ObjectiveScript2> kKind2FailedScript{"Kind2FailedScript", OneEffect(0x5501320D)};
ImageConstant<ObjectiveScript2> kKind2NearScript{"Kind2NearScript", OneEffect(0x55004300)};
ImageConstant<ObjectiveScript2> kKind2LeadScriptA{"Kind2LeadScriptA", OneEffect(0x55013210)};
ImageConstant<ObjectiveScript2> kKind2LeadScriptB{"Kind2LeadScriptB", OneEffect(0x5501321B)};

ImageConstant<ImageText<16>> kKind3DataTag{"Kind3DataTag", MakeImageText<16>("Kind3Objective")};
// Half of kind 5's 2400 clock units; the two kinds keep separate constants, so each can be tuned
// alone.
ImageConstant<be_f32> kKind3TopGradeTime{"Kind3TopGradeTime", be_f32{1200.0f}};
ImageConstant<ObjectiveScript2> kKind3StartScript{"Kind3StartScript", OneEffect(0x55013225)};
ImageConstant<ObjectiveScript2> kKind3TargetFoundScript{"Kind3TargetFoundScript", OneEffect(0x5501322E)};
ImageConstant<ObjectiveScript2> kKind3TopGradeScript{"Kind3TopGradeScript", OneEffect(0x55013262)};
ImageConstant<ObjectiveScript2> kKind3ClearedScript{"Kind3ClearedScript", OneEffect(0x55013263)};
ImageConstant<ObjectiveScript2> kKind3FailedScript{"Kind3FailedScript", OneEffect(0x55013264)};
ImageConstant<ImageText<16>> kKind5DataTag{"Kind5DataTag", MakeImageText<16>("Kind5Objective")};
ImageConstant<be_f32> kKind5TopGradeTime{"Kind5TopGradeTime", be_f32{2400.0f}};
ImageConstant<ObjectiveScript2> kKind5StartScript{"Kind5StartScript", OneEffect(0x5501326B)};
ImageConstant<ObjectiveScript2> kKind5TargetFoundScript{"Kind5TargetFoundScript", OneEffect(0x5501326D)};
ImageConstant<ObjectiveScript2> kKind5TopGradeScript{"Kind5TopGradeScript", OneEffect(0x55013303)};
ImageConstant<ObjectiveScript2> kKind5ClearedScript{"Kind5ClearedScript", OneEffect(0x5501330B)};
ImageConstant<ObjectiveScript2> kKind5FailedScript{"Kind5FailedScript", OneEffect(0x5501330C)};

ImageConstant<ImageText<16>> kKind7DataTag{"Kind7DataTag", MakeImageText<16>("Kind7Objective")};
ImageConstant<be_f32> kKind7TopGradeTime{"Kind7TopGradeTime", be_f32{3600.0f}};
ImageConstant<be_f32> kKind7StartVolume{"Kind7StartVolume", be_f32{1.0f}};
// 1/64 is exact in binary floating point, so 64 steps down from the start volume of 1.0 land on 0
// with no rounding left over.
ImageConstant<be_f32> kKind7FadeStep{"Kind7FadeStep", be_f32{1.0f / 64.0f}};
ImageConstant<ObjectiveScript2> kKind7StartScript{"Kind7StartScript", OneEffect(0x55003200)};
ImageConstant<ObjectiveScript2> kKind7TopGradeScript{"Kind7TopGradeScript", OneEffect(0x55003203)};
ImageConstant<ObjectiveScript2> kKind7ClearedScript{"Kind7ClearedScript", OneEffect(0x55003204)};
ImageConstant<ObjectiveScript2> kKind7FailedScript{"Kind7FailedScript", OneEffect(0x55003206)};

ImageConstant<ImageText<16>> kKind8DataTag{"Kind8DataTag", MakeImageText<16>("Kind8Objective")};
ImageConstant<ObjectiveScript2> kKind8StartScript{"Kind8StartScript", OneEffect(0x5501330D)};
ImageConstant<ObjectiveScript2> kKind8TopGradeScript{"Kind8TopGradeScript", OneEffect(0x5501330E)};
ImageConstant<ObjectiveScript2> kKind8ClearedScript{"Kind8ClearedScript", OneEffect(0x5501330F)};
ImageConstant<ObjectiveScript2> kKind8FailedScript{"Kind8FailedScript", OneEffect(0x55013310)};
// kKind4HurryScript carries the same effect id but is a separate constant, so a change here does
// not reach it.
ImageConstant<ObjectiveScript2> kKind8HalfwayScriptA{"Kind8HalfwayScriptA", OneEffect(0x55013327)};
ImageConstant<ObjectiveScript2> kKind8HalfwayScriptB{"Kind8HalfwayScriptB", OneEffect(0x55013330)};
ImageConstant<ObjectiveScript2> kKind8WarningScript{"Kind8WarningScript", OneEffect(0x5500430C)};

ImageConstant<ImageText<16>> kKind6DataTag{"Kind6DataTag", MakeImageText<16>("Kind6Objective")};
ImageConstant<ObjectiveScript2> kKind6StartScript{"Kind6StartScript", OneEffect(0x55013367)};
ImageConstant<ObjectiveScript2> kKind6LowScript{"Kind6LowScript", OneEffect(0x55013368)};
ImageConstant<ObjectiveScript2> kKind6HighScript{"Kind6HighScript", OneEffect(0x55013369)};
ImageConstant<ObjectiveScript2> kKind6TopGradeScript{"Kind6TopGradeScript", OneEffect(0x55013370)};
ImageConstant<ObjectiveScript2> kKind6ClearedScript{"Kind6ClearedScript", OneEffect(0x55013372)};
// The same effect id as kKind4FailureScript; the two constants have to be changed separately.
ImageConstant<ObjectiveScript2> kKind6FailedScript{"Kind6FailedScript", OneEffect(0x5501320E)};

// DrawObjectiveCount closes this share of the remaining gap to 1 on each running draw: from 0 the
// pulse goes to 0.125, then to about 0.234.
ImageConstant<be_f32> kCountApproach{"ObjectiveCountApproach", be_f32{0.125f}};
// Maps a full pulse of 1.0 to 255, the largest value the alpha byte holds; anything larger would
// wrap under the 0xFF mask in DrawObjectiveCount.
ImageConstant<be_f32> kCountAlphaScale{"ObjectiveCountAlphaScale", be_f32{255.0f}};
// The text's layer selector (DrawSetLayerOnce): above the marker's layer,
// so the numbers draw over the marker's picture.
ImageConstant<be_f32> kCountTextScale{"ObjectiveCountTextScale", be_f32{4.0f}};
// Half a cell on each axis, subtracted from the anchor part's position: a cell 20 wide moves the
// text 10 to the left.
ImageConstant<std::array<be_f32, 2>> kCountAnchorOffset{"ObjectiveCountAnchorOffset", {be_f32{0.5f}, be_f32{0.5f}}};
// Used as it stands when the marker has no anchor part; the half-cell offset is not applied to it.
ImageConstant<std::array<be_f32, 2>> kCountFallbackAnchor{"ObjectiveCountFallbackAnchor",
                                                          {be_f32{560.0f}, be_f32{64.0f}}};
// Same text as kCountTotalFormat, but each has its own address, so one number's format can change
// without the other.
ImageConstant<ImageText<4>> kCountRequiredFormat{"ObjectiveCountRequiredFormat", MakeImageText<4>("%d")};
ImageConstant<ImageText<4>> kCountTotalFormat{"ObjectiveCountTotalFormat", MakeImageText<4>("%d")};
ImageConstant<ObjectiveName> kCountAnchorPart{"ObjectiveCountAnchorPart", MakeImageText<8>("p_count")};

ImageConstant<ImageText<16>> kTrackDataTag{"TrackDataTag", MakeImageText<16>("TrackObjective")};
// Has two uses, so widening the view band through it also raises the slowest approach.
ImageConstant<be_f32> kTrackBandScale{"TrackBandScale", be_f32{0.1f}};
ImageConstant<be_f32> kTrackBandBase{"TrackBandBase", be_f32{64.0f}};
// With the floor at -100, a target in view has a depth range of 500 units. Moving this limit also
// moves kind 1's later cue.
ImageConstant<be_f32> kTrackDepthLimit{"TrackDepthLimit", be_f32{400.0f}};
ImageConstant<be_f32> kTrackDepthFloor{"TrackDepthFloor", be_f32{-100.0f}};
ImageConstant<be_f32> kTrackNearLimit{"TrackNearLimit", be_f32{300.0f}};
ImageConstant<be_f32> kTrackFarLimit{"TrackFarLimit", be_f32{250.0f}};
ImageConstant<be_f32> kTrackApproachFactor{"TrackApproachFactor", be_f32{0.01f}};
ImageConstant<be_f32> kTrackWrapThreshold{"TrackWrapThreshold", be_f32{1.0f}};

// Kind 1's targets follow the player one for one, half as far sideways in
// its status; past the wrap limit they come back 200 units.
ImageConstant<TrackPlacementTable> kKind1Placement{
    "Kind1Placement", TrackPlacementTable{{be_f32{1.0f}, be_f32{1.0f}, be_f32{1.0f}}, be_f32{0.5f}, be_f32{-200.0f},
                                          be_f32{400.0f}, be_f32{1.0f}, be_f32{0.0f}, be_f32{0.0f}}};
// Kind 1 shares its effect ids with scripts of kinds 2, 3 and 5; this one equals
// kKind3StartScript's. Each constant holds its own copy, so editing one kind leaves the others
// alone.
ImageConstant<ObjectiveScript2> kKind1StartScript{"Kind1StartScript", OneEffect(0x55013225)};
ImageConstant<ObjectiveScript2> kKind1SuccessScript{"Kind1SuccessScript", OneEffect(0x55013204)};
ImageConstant<ObjectiveScript2> kKind1FailureScript{"Kind1FailureScript", OneEffect(0x5501320D)};
ImageConstant<ObjectiveScript2> kKind1LostScript{"Kind1LostScript", OneEffect(0x5501322E)};
// The three scripts lie back to back, each with its own end entry, so playing one stops before the
// next begins.
ImageConstant<std::array<ObjectiveScript2, 3>> kKind1Wave0Cues{
    "Kind1Wave0Cues", {OneEffect(0x55013262), OneEffect(0x55013263), OneEffect(0x55013264)}};
ImageConstant<std::array<ObjectiveScript2, 3>> kKind1Wave1Cues{
    "Kind1Wave1Cues", {OneEffect(0x5501326B), OneEffect(0x5501326D), OneEffect(0x55013303)}};
ImageConstant<ObjectiveScript2> kKind1Wave2Cue{"Kind1Wave2Cue", OneEffect(0x5501330B)};
// Half of kTrackDepthLimit's 400, the later cue's threshold, so wave 0's cue needs the smaller
// scalar.
ImageConstant<be_f32> kKind1Wave0CueThreshold{"Kind1Wave0CueThreshold", be_f32{200.0f}};
ImageConstant<be_f32> kKind1SinkStep{"Kind1SinkStep", be_f32{60.0f}};
// At kKind1SinkStep's 60 units a second, a target sinking from 0 gets here in one second; changing
// either value changes how long a wave's end waits.
ImageConstant<be_f32> kKind1SinkLimit{"Kind1SinkLimit", be_f32{-60.0f}};
// Also kind 4's T1, so a change here moves kind 4's top-grade time under game flag 23.
ImageConstant<be_f32> kKind1TopGradeTime{"Kind1TopGradeTime", be_f32{30.0f}};
ImageConstant<be_f32> kKind1Wave1Height{"Kind1Wave1Height", be_f32{40.0f}};

// Kind 4's targets keep their place beside the player; a second wave's
// group starts at half its lowest target's height, 20 units up.
ImageConstant<TrackPlacementTable> kKind4Placement{
    "Kind4Placement", TrackPlacementTable{{be_f32{1.0f}, be_f32{1.0f}, be_f32{1.0f}}, be_f32{0.5f}, be_f32{0.0f},
                                          be_f32{0.0f}, be_f32{0.5f}, be_f32{20.0f}, be_f32{0.0f}}};
// Under game flag 23 the limit is 45 seconds and the top grade needs 30; otherwise they are 60 and
// 45. Keep T1 < T2 < T3, or the top-grade time would reach past the limit.
ImageConstant<be_f32> kKind4TimeT2{"Kind4TimeT2", be_f32{45.0f}};
ImageConstant<be_f32> kKind4TimeT3{"Kind4TimeT3", be_f32{60.0f}};
// A ratio and not an amount: a group that began with 400 strength is at the threshold when 100 is
// left.
ImageConstant<be_f32> kKind4StrengthThreshold{"Kind4StrengthThreshold", be_f32{0.25f}};
// Also the distance a finished target sinks per pass, so an earlier warning brings faster sinking
// with it.
ImageConstant<be_f32> kKind4WarningTime{"Kind4WarningTime", be_f32{5.0f}};
// Also turns a fraction of a second into hundredths, 0.25 * 100 = 25, so tuning the cue distance
// would upset the countdown's digits.
ImageConstant<be_f32> kKind4CueDistance{"Kind4CueDistance", be_f32{100.0f}};
ImageConstant<be_f32> kKind4TimerApproach{"Kind4TimerApproach", be_f32{0.125f}};
ImageConstant<be_f32> kKind4TimerAlphaScale{"Kind4TimerAlphaScale", be_f32{255.0f}};
// The reciprocal of kKind4WarningTime: 5.0 * 0.2 = 1.0. Changing one without the other ends that
// match.
ImageConstant<be_f32> kKind4TimerColourRamp{"Kind4TimerColourRamp", be_f32{0.2f}};
// The text's layer selector (DrawSetLayerOnce), above the marker's layer.
ImageConstant<be_f32> kKind4TimerTextScale{"Kind4TimerTextScale", be_f32{4.0f}};
// A single float, where kCountAnchorOffset holds an x, y pair.
ImageConstant<be_f32> kKind4TimerAnchorOffset{"Kind4TimerAnchorOffset", be_f32{0.5f}};
ImageConstant<std::array<be_f32, 2>> kKind4TimerFallbackAnchor{"Kind4TimerFallbackAnchor",
                                                               {be_f32{640.0f}, be_f32{64.0f}}};
// The zero padding keeps 9 seconds and 5 hundredths as 9.05 and not 9.5. The seven characters
// leave one place of eight for a terminator.
ImageConstant<ImageText<8>> kKind4TimerFormat{"Kind4TimerFormat", MakeImageText<8>("%d.%02d")};
ImageConstant<ObjectiveName> kKind4TimerAnchorPart{"Kind4TimerAnchorPart", MakeImageText<8>("p_count")};
ImageConstant<be_f32> kKind4FallAcceleration{"Kind4FallAcceleration", be_f32{30.0f}};
ImageConstant<be_f32> kKind4FloorLevel{"Kind4FloorLevel", be_f32{-400.0f}};
ImageConstant<be_f32> kKind4SpinConstant{"Kind4SpinConstant", be_f32{0.01f}};
ImageConstant<be_f32> kKind4ShiftRate{"Kind4ShiftRate", be_f32{1.0f}};
// Kind 4 shares its effect ids with scripts of kinds 5, 6 and 8, again as separate copies; this
// one equals kKind5FailedScript's.
ImageConstant<ObjectiveScript2> kKind4StartScript{"Kind4StartScript", OneEffect(0x5501330C)};
ImageConstant<ObjectiveScript2> kKind4SuccessScript{"Kind4SuccessScript", OneEffect(0x55013370)};
ImageConstant<ObjectiveScript2> kKind4FailureScript{"Kind4FailureScript", OneEffect(0x5501320E)};
ImageConstant<ObjectiveScript2> kKind4AnnouncementScript{"Kind4AnnouncementScript", OneEffect(0x5501330E)};
ImageConstant<std::array<ObjectiveScript2, 2>> kKind4DistanceCues{
    "Kind4DistanceCues", {OneEffect(0x5501330F), OneEffect(0x55013310)}};
ImageConstant<ObjectiveScript2> kKind4HurryScript{"Kind4HurryScript", OneEffect(0x55013327)};
// An index into these cues must stay within 0 to 3.
ImageConstant<std::array<ObjectiveScript2, 4>> kKind4CountCues{
    "Kind4CountCues", {OneEffect(0x55013330), OneEffect(0x55013367), OneEffect(0x55013368), OneEffect(0x55013369)}};

// Steps over whole names from the pair's start: `which` 0 gives address() itself and 1 gives
// address() + sizeof(ObjectiveName). `which` must be 0 or 1, as any other value points outside the
// pair.
uint32_t PairName(const ImageConstant<ObjectiveNamePair>& pair, int which) {
  return pair.address() + static_cast<uint32_t>(which) * sizeof(ObjectiveName);
}

}  // namespace korvend::objectives
