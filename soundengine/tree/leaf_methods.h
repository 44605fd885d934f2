#pragma once
// The leaf's side of the sound node interface: queries, value combination
// and broadcasts forwarded to the node's link object (its curve-set table),
// the stop of a leaf's plays, use counting up the parent chain, the
// parameter refresh that both classes' Continue run, the disposal through
// slots 18 and 16, and the two calls that make and commit the completion
// group handle shared by the voices of one all-children play. Only the
// group handle calls take a lock: the engine core's inner bracket (slots
// 3/4) around the voice bank's request queue.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// Prepared states answered by RefreshNodeParams.
inline constexpr uint32_t kRefreshRuleOff = 0;
inline constexpr uint32_t kRefreshAudible = 1;
inline constexpr uint32_t kRefreshSilent = 2;

// Slot 3: the link object's slot 5 (does a set answer to the name).
uint32_t LeafQueryAny(uint32_t node, uint32_t argument);
// Slot 4: the link object's slot 8 (the first stored name).
uint32_t LeafFindFirst(uint32_t node, uint32_t argument);
// Slot 5: halts the voices that this leaf started for the params' sound
// instance, in the instance's voice group.
void StopLeafPlays(uint32_t node, uint32_t params);
// Slot 8: the link object's slot 6 with the arguments unchanged: the key
// names the curves, a non-zero additive word sums them (zero multiplies),
// the variable (or 0) gives x and the found word is set when one matched.
float CombineLeafValue(uint32_t node, uint32_t key, uint32_t additive, uint32_t variable, uint32_t found);
// Slot 13: the first use entry of the two keys counts one more use; the
// parent (if any) is told through its own slot 13 whether or not an entry
// matched. No entry is created here.
void NodeUseStarted(uint32_t node, uint32_t key1, uint32_t key2, uint32_t historyKey);
// Slot 15: the variables of the link object's sets made known on the
// argument (a sound instance).
void LeafBroadcast(uint32_t node, uint32_t argument);

// The caller's record copied into the node's params, adjusted by the link
// object (its slot 4) and by the node's own values (its slot 19); then the
// silence rule: kRefreshRuleOff when the node's rule is not 1, else
// kRefreshSilent when the context's slot-1 query answers 0 or the node's
// silence level is exactly zero, else kRefreshAudible.
uint32_t RefreshNodeParams(uint32_t node, uint32_t params);
// Slot 0 of both classes: slot 18 (release), then slot 16 with flags 1.
void DisposeNode(uint32_t node);
void DoNothingLeafMethod(uint32_t node);

// A new completion group handle of the engine core's voice bank, made
// inside the core's inner bracket; 0 when none could be made (reported by
// the bank).
uint32_t NewGroupHandle(uint32_t core);
// Commits the handle's group record inside the inner bracket: 1, or 0 when
// the bank could not (reported by the bank).
uint32_t AddGroupHandleRecord(uint32_t core, uint32_t handle);

std::span<const GuestFunctionDef> LeafMethodGuestFunctions();

}  // namespace korvend::soundengine
