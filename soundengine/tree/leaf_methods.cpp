/*
 * Most methods here forward to the node's link object or to the voice bank; the main one is the
 * refresh, which runs once for a play and leaves the adjusted record in the node's own params.
 * That record is working storage: the next refresh of the same node overwrites it. The forwards
 * and the refresh call through the link without testing it, so they need a node whose Init has
 * succeeded.
 */
#include "soundengine/tree/leaf_methods.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "soundengine/core/engine_core.h"
#include "soundengine/groups/group_stops.h"
#include "soundengine/objects/sound_instance.h"
#include "soundengine/params/curve_set_table.h"
#include "soundengine/params/randomized_parameter.h"
#include "soundengine/tree/sound_nodes.h"
#include "soundengine/voice/voice_constants.h"
#include "soundengine/voices/voice_bank.h"

#include <cstring>

namespace korvend::soundengine {
namespace {

// The sound instance's slot 1: its summary state, with a result word.
constexpr uint32_t kContextSlotState = 1;
// Where the silence rule applies.
constexpr uint32_t kSilenceRuleOn = 1;
// The voice bank's request argument; its alignment ignores the word.
constexpr uint32_t kHandleRequestWord = 0;

SoundNode& Node(uint32_t node) { return *GuestRecord<SoundNode>(node); }
uint32_t Link(uint32_t node) { return Node(node).link; }
uint32_t Params(uint32_t node) { return node + offsetof(SoundNode, params); }

uint32_t VoiceBankOf(uint32_t core) { return GuestRecord<EngineCore>(core)->voiceBank; }

}  // namespace

uint32_t LeafQueryAny(uint32_t node, uint32_t argument) {
  return CallVirtual<uint32_t>(Link(node), kCurveSetTableSlotHasName, argument);
}

uint32_t LeafFindFirst(uint32_t node, uint32_t argument) {
  return CallVirtual<uint32_t>(Link(node), kCurveSetTableSlotFindName, argument);
}

void StopLeafPlays(uint32_t node, uint32_t params) {
  // The instance comes from the caller's record, not from the node's params, which may still hold
  // the values of another play.
  const uint32_t context = GuestRecord<NodeParams>(params)->manager;
  HaltContextVoices(GetInstanceRegistry(context), params, static_cast<int32_t>(uint32_t{Node(node).id}));
}

float CombineLeafValue(uint32_t node, uint32_t key, uint32_t additive, uint32_t variable, uint32_t found) {
  return CallVirtual<float>(Link(node), kCurveSetTableSlotEvaluateNamed, key, additive, variable, found);
}

void NodeUseStarted(uint32_t node, uint32_t key1, uint32_t key2, uint32_t historyKey) {
  for (uint32_t link = Node(node).uses.head; link != 0u; link = GuestRecord<EngineListNode>(link)->next) {
    NodeUseEntry& entry = *GuestRecord<NodeUseEntry>(UseEntryOfLink(link));
    if (entry.key1 == key1 && entry.key2 == key2) {
      entry.useCount = entry.useCount + 1;
      // Entries with counts 3 and 5 under the same two keys become 4 and 5: the walk ends at the
      // first match.
      break;
    }
  }
  const uint32_t parent = Node(node).parent;
  // The history key takes no part in the match above; it is only handed up.
  if (parent != 0u) CallVirtual<void>(parent, kNodeSlotUseStarted, key1, key2, historyKey);
}

void LeafBroadcast(uint32_t node, uint32_t argument) { AttachCurveSetVariables(Link(node), argument); }

uint32_t RefreshNodeParams(uint32_t node, uint32_t params) {
  // Replacing the whole record first keeps compositions from adding up over several plays. The two
  // records must not overlap, as memcpy requires.
  std::memcpy(GuestRecord<uint8_t>(Params(node)), GuestRecord<uint8_t>(params), sizeof(NodeParams));
  CallVirtual<void>(Link(node), kCurveSetTableSlotApply, Params(node));
  // This must follow the link's step, because own offsets are scaled by what the link left: at a
  // volume scale of 0.5 an own offset of 4 adds 2.
  CallVirtual<void>(node, kNodeSlotApplyOwn);
  const NodeParams& own = Node(node).params;
  // Read only now, since slot 19 of a leaf may have just filled in the rule.
  if (own.silenceRule != kSilenceRuleOn) return kRefreshRuleOff;
  GuestStackScratch result(4);
  *result.as<be_u32>() = 0u;
  if (CallVirtual<uint32_t>(own.manager, kContextSlotState, result.address()) == 0u) return kRefreshSilent;
  // The comparison is exact: 0.001 is audible, while -0.0 equals zero and is silent.
  return float{own.silenceLevel} == kFloatZero ? kRefreshSilent : kRefreshAudible;
}

void DisposeNode(uint32_t node) {
  CallVirtual<void>(node, kNodeSlotRelease);
  CallVirtual<uint32_t>(node, kNodeSlotDeleting, 1u);
}

void DoNothingLeafMethod(uint32_t) {}

uint32_t NewGroupHandle(uint32_t core) {
  CallVirtual<void>(core, kEngineCoreSlotEnterSecond);
  // The answer is kept in a local so that the bracket is also left when it is 0.
  const uint32_t handle = QueueSourceCreateRequest(VoiceBankOf(core), kHandleRequestWord);
  CallVirtual<void>(core, kEngineCoreSlotLeaveSecond);
  return handle;
}

uint32_t AddGroupHandleRecord(uint32_t core, uint32_t handle) {
  CallVirtual<void>(core, kEngineCoreSlotEnterSecond);
  const uint32_t added = QueueSourceRetireRequest(VoiceBankOf(core), handle);
  CallVirtual<void>(core, kEngineCoreSlotLeaveSecond);
  return added;
}

std::span<const GuestFunctionDef> LeafMethodGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(LeafQueryAny),      GUEST_FUNCTION(LeafFindFirst),       GUEST_FUNCTION(StopLeafPlays),
      GUEST_FUNCTION(CombineLeafValue),  GUEST_FUNCTION(NodeUseStarted),      GUEST_FUNCTION(LeafBroadcast),
      GUEST_FUNCTION(RefreshNodeParams), GUEST_FUNCTION(DisposeNode),         GUEST_FUNCTION(DoNothingLeafMethod),
      GUEST_FUNCTION(NewGroupHandle),    GUEST_FUNCTION(AddGroupHandleRecord)};
  return functions;
}

}  // namespace korvend::soundengine
