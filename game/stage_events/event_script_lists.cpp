/*
 * Holds the fixed message lists and hands out the one for a stage as a span over static data.
 * RunStageSteps walks a list strictly from front to back, so a step's condition is not looked at
 * until every step before it has been performed. A Progress step does not wait for the message
 * before it to finish; a Done step does. The lists are reached by stage number through kLists, so
 * its entries must stay in stage order and match kScriptStageCount.
 */
#include "game/stage_events/event_script_lists.h"

#include <array>

namespace korvend::stage_events {
namespace {

// Threshold indices: D1..D23 are 0..22, K1..K8 23..30.
constexpr int8_t D(int n) { return static_cast<int8_t>(n - 1); }
// The result is an index for ScriptThreshold, not a progress value: K(2) is 24 and D(23) is 22,
// the last index before the K range begins at 23.
constexpr int8_t K(int n) { return static_cast<int8_t>(22 + n); }

// The first two steps wait for thresholds 24 and 27, and the third follows when the second's
// message ends. In the Done row the threshold 0 is only filler: Holds reads that column for
// Progress alone, although 0 is also the index of D(1). The zeros behind the ids are filler too,
// as Perform reads one, two or four ids depending on the action.
constexpr ScriptStep kStage0[] = {
    {ScriptCondition::Progress, K(2), ScriptAction::RandomC, {0x55003220, 0x55003221, 0x5500334b, 0x5500334c}},
    {ScriptCondition::Progress, K(5), ScriptAction::Single, {0x53003302, 0, 0, 0}},
    {ScriptCondition::Done, 0, ScriptAction::Single, {0x53004302, 0, 0, 0}},
};
// The first Done waits for whichever of the two random ids was picked, since overlay_id records
// the id that plays and not the pair.
constexpr ScriptStep kStage1[] = {
    {ScriptCondition::Progress, D(23), ScriptAction::RandomA, {0x53013200, 0x53013300, 0, 0}},
    {ScriptCondition::Done, 0, ScriptAction::Single, {0x53014300, 0, 0, 0}},
    {ScriptCondition::Progress, K(7), ScriptAction::Single, {0x53013301, 0, 0, 0}},
    {ScriptCondition::Done, 0, ScriptAction::Single, {0x53014301, 0, 0, 0}},
};
// No Done step here, so a message that is still playing does not hold back the next one.
constexpr ScriptStep kStage2[] = {
    {ScriptCondition::Progress, K(7), ScriptAction::Single, {0x53023200, 0, 0, 0}},
    {ScriptCondition::Progress, D(22), ScriptAction::Single, {0x55013327, 0, 0, 0}},
    {ScriptCondition::Progress, D(21), ScriptAction::RandomA, {0x55014308, 0x55013330, 0, 0}},
};
// Three messages play back to back once the first threshold is passed; the last two steps then
// depend on progress alone.
constexpr ScriptStep kStage3[] = {
    {ScriptCondition::Progress, K(3), ScriptAction::Single, {0x53033300, 0, 0, 0}},
    {ScriptCondition::Done, 0, ScriptAction::Single, {0x53034301, 0, 0, 0}},
    {ScriptCondition::Done, 0, ScriptAction::Single, {0x53033301, 0, 0, 0}},
    {ScriptCondition::Progress, D(20), ScriptAction::RandomC, {0x55003229, 0x5500322a, 0x55003354, 0x55003355}},
    {ScriptCondition::Progress, D(19), ScriptAction::Single, {0x53033200, 0, 0, 0}},
};
// Has the same shape as the stage 3 list and the same first and third ids, but is a separate copy:
// a change to those ids in one list does not reach the other.
constexpr ScriptStep kStage4[] = {
    {ScriptCondition::Progress, K(3), ScriptAction::Single, {0x53033300, 0, 0, 0}},
    {ScriptCondition::Done, 0, ScriptAction::Single, {0x53044300, 0, 0, 0}},
    {ScriptCondition::Done, 0, ScriptAction::Single, {0x53033301, 0, 0, 0}},
    {ScriptCondition::Progress, D(18), ScriptAction::RandomA, {0x55003228, 0x55003353, 0, 0}},
    {ScriptCondition::Progress, D(17), ScriptAction::Single, {0x53043300, 0, 0, 0}},
};
constexpr ScriptStep kStage5[] = {
    {ScriptCondition::Progress, K(3), ScriptAction::Single, {0x53053300, 0, 0, 0}},
    {ScriptCondition::Progress, D(16), ScriptAction::RandomC, {0x55003226, 0x55003227, 0x55003351, 0x55003352}},
    {ScriptCondition::Progress, D(15), ScriptAction::Single, {0x53054302, 0, 0, 0}},
};
// Serves two stages through kLists, so an edit here changes both.
constexpr ScriptStep kStage6[] = {
    {ScriptCondition::Progress, K(8), ScriptAction::Single, {0x53074301, 0, 0, 0}},
    {ScriptCondition::Done, 0, ScriptAction::Single, {0x53073200, 0, 0, 0}},
    {ScriptCondition::Progress, D(14), ScriptAction::Single, {0x53073300, 0, 0, 0}},
};
constexpr ScriptStep kStage8[] = {
    {ScriptCondition::Progress, K(3), ScriptAction::Single, {0x53083300, 0, 0, 0}},
    {ScriptCondition::Progress, K(6), ScriptAction::Single, {0x5500321f, 0, 0, 0}},
    {ScriptCondition::Progress, K(8), ScriptAction::Single, {0x53083200, 0, 0, 0}},
    {ScriptCondition::Progress, D(13), ScriptAction::RandomA, {0x5500322b, 0x55003356, 0, 0}},
};
// The Always step starts on the first script call that reaches it, and the three Done steps chain
// behind it, giving four messages in a row with no regard to progress. The closing Done waits for
// the message of the D(12) step, which by then is the last one started.
constexpr ScriptStep kStage9[] = {
    {ScriptCondition::Always, 0, ScriptAction::Single, {0x530b3300, 0, 0, 0}},
    {ScriptCondition::Done, 0, ScriptAction::Single, {0x53093300, 0, 0, 0}},
    {ScriptCondition::Done, 0, ScriptAction::Single, {0x53094300, 0, 0, 0}},
    {ScriptCondition::Done, 0, ScriptAction::Single, {0x53093200, 0, 0, 0}},
    {ScriptCondition::Progress, D(21), ScriptAction::Single, {0x55014307, 0, 0, 0}},
    {ScriptCondition::Progress, D(12), ScriptAction::Single, {0x53093201, 0, 0, 0}},
    {ScriptCondition::Done, 0, ScriptAction::Single, {0x53094301, 0, 0, 0}},
};
constexpr ScriptStep kStage10[] = {
    {ScriptCondition::Progress, K(1), ScriptAction::RandomC, {0x55003224, 0x55003225, 0x5500334f, 0x55003350}},
    {ScriptCondition::Progress, D(11), ScriptAction::Single, {0x530c3300, 0, 0, 0}},
    {ScriptCondition::Done, 0, ScriptAction::Single, {0x530a4300, 0, 0, 0}},
};
constexpr ScriptStep kStage11[] = {
    {ScriptCondition::Progress, K(4), ScriptAction::Single, {0x530b3200, 0, 0, 0}},
    {ScriptCondition::Progress, D(10), ScriptAction::Single, {0x55013204, 0, 0, 0}},
    {ScriptCondition::Progress, D(9), ScriptAction::Single, {0x55013201, 0, 0, 0}},
};
// Opens with Always, as no list opens with Done: a Done there would wait on whatever id overlay_id
// still held from before the stage, because the commit of a new event resets script_step but not
// overlay_id.
constexpr ScriptStep kStage12[] = {
    {ScriptCondition::Always, 0, ScriptAction::Single, {0x530c3300, 0, 0, 0}},
    {ScriptCondition::Done, 0, ScriptAction::Single, {0x53053300, 0, 0, 0}},
    {ScriptCondition::Done, 0, ScriptAction::Single, {0x530c4300, 0, 0, 0}},
    {ScriptCondition::Progress, D(8), ScriptAction::Single, {0x55013303, 0, 0, 0}},
    {ScriptCondition::Progress, D(7), ScriptAction::RandomA, {0x55014308, 0x55013330, 0, 0}},
};
constexpr ScriptStep kStage13[] = {
    {ScriptCondition::Progress, K(3), ScriptAction::Single, {0x530d3300, 0, 0, 0}},
    {ScriptCondition::Done, 0, ScriptAction::Single, {0x53004302, 0, 0, 0}},
    {ScriptCondition::Progress, D(6), ScriptAction::Single, {0x530d3200, 0, 0, 0}},
    {ScriptCondition::Progress, D(5), ScriptAction::Single, {0x530e4300, 0, 0, 0}},
    {ScriptCondition::Progress, D(4), ScriptAction::Single, {0x53054302, 0, 0, 0}},
};
// Ends with the same two messages as the stage 13 list, under thresholds of its own.
constexpr ScriptStep kStage14[] = {
    {ScriptCondition::Progress, K(3), ScriptAction::Single, {0x530e3300, 0, 0, 0}},
    {ScriptCondition::Done, 0, ScriptAction::Single, {0x53004302, 0, 0, 0}},
    {ScriptCondition::Progress, D(19), ScriptAction::Single, {0x530e4300, 0, 0, 0}},
    {ScriptCondition::Progress, D(5), ScriptAction::Single, {0x53054302, 0, 0, 0}},
};
constexpr ScriptStep kStage15[] = {
    {ScriptCondition::Progress, K(3), ScriptAction::Single, {0x530f3200, 0, 0, 0}},
    {ScriptCondition::Done, 0, ScriptAction::Single, {0x530f3300, 0, 0, 0}},
    {ScriptCondition::Done, 0, ScriptAction::Single, {0x530f4302, 0, 0, 0}},
};
constexpr ScriptStep kStage16[] = {
    {ScriptCondition::Always, 0, ScriptAction::Single, {0x53103200, 0, 0, 0}},
    {ScriptCondition::Progress, D(17), ScriptAction::Single, {0x53133300, 0, 0, 0}},
    {ScriptCondition::Done, 0, ScriptAction::Single, {0x53133202, 0, 0, 0}},
};
// Made of Progress steps only; if progress is already past all three thresholds, all three starts
// happen in one call.
constexpr ScriptStep kStage17[] = {
    {ScriptCondition::Progress, D(3), ScriptAction::Single, {0x4d063300, 0, 0, 0}},
    {ScriptCondition::Progress, D(2), ScriptAction::Single, {0x5500321c, 0, 0, 0}},
    {ScriptCondition::Progress, D(1), ScriptAction::Single, {0x4d053201, 0, 0, 0}},
};
constexpr ScriptStep kStage19[] = {
    {ScriptCondition::Always, 0, ScriptAction::RandomA, {0x53133200, 0x53133201, 0, 0}},
    {ScriptCondition::Progress, D(17), ScriptAction::Single, {0x53133300, 0, 0, 0}},
    {ScriptCondition::Done, 0, ScriptAction::Single, {0x53133202, 0, 0, 0}},
};
// A single step: after it script_step is 1, equal to the list's size, and the stage stays silent.
constexpr ScriptStep kStage22[] = {
    {ScriptCondition::Always, 0, ScriptAction::RandomA, {0x53163200, 0x53163300, 0, 0}},
};

// Stages 6 and 7 share a list; 18, 20 and 21 have none.
constexpr std::array<std::span<const ScriptStep>, kScriptStageCount> kLists = {
    kStage0, kStage1, kStage2, kStage3, kStage4, kStage5, kStage6, kStage6, kStage8, kStage9, kStage10, kStage11,
    kStage12, kStage13, kStage14, kStage15, kStage16, kStage17, {}, kStage19, {}, {}, kStage22};

}  // namespace

// An empty span makes RunStageSteps return without touching script_step. That also covers stage
// -1, which the transition yields when the next row is not found.
std::span<const ScriptStep> ScriptStepsOfStage(int32_t stage) {
  if (stage < 0 || stage >= kScriptStageCount) return {};
  return kLists[static_cast<size_t>(stage)];
}

}  // namespace korvend::stage_events
