/*
 * Readies a node for a play and keeps count of its running uses. Preparation fills the node's
 * params from the caller's record, resets the use entry and then decides between playing and
 * skipping. Later events find that entry by two context keys: a started use counts up, an ended
 * one counts down and drops the entry at 0, and the event then moves on to the parent. Containers
 * count a second list, history, in the same way. The context comes from params.manager, so a
 * function that needs it relies on an earlier copy of the record.
 */
#include "soundengine/tree/play_prepare.h"

#include "generated/default/guest_class.h"
#include "soundengine/graph/engine_list.h"
#include "soundengine/groups/callback_records.h"
#include "soundengine/groups/group_stops.h"
#include "soundengine/groups/group_voice.h"
#include "soundengine/objects/sound_instance.h"
#include "soundengine/params/curve_set_table.h"
#include "soundengine/tree/node_params.h"
#include "soundengine/tree/play_context.h"
#include "soundengine/tree/play_modes.h"
#include "soundengine/tree/sound_nodes.h"
#include "soundengine/voice/voice_constants.h"

#include <cstring>

namespace korvend::soundengine {
namespace {

// A probability of this many percent plays without a draw.
constexpr uint8_t kAlwaysPlays = 100;
constexpr int32_t kPercent = 100;
constexpr uint32_t kSilenceRuleOn = 1;
// Key 2 of a use-ended event that counts no use down.
constexpr uint32_t kNoUseKey = 0xFFFFFFFFu;

SoundNode& Node(uint32_t node) { return *GuestRecord<SoundNode>(node); }
SoundContainer& Container(uint32_t container) { return *GuestRecord<SoundContainer>(container); }
NodeUseEntry& Entry(uint32_t entry) { return *GuestRecord<NodeUseEntry>(entry); }

uint32_t UsesOf(uint32_t node) { return node + offsetof(SoundNode, uses); }
uint32_t HistoryOf(uint32_t container) { return container + offsetof(SoundContainer, history); }
uint32_t ChildrenOf(uint32_t container) { return container + offsetof(SoundContainer, children); }
uint32_t ParamsOf(uint32_t node) { return node + offsetof(SoundNode, params); }
uint32_t LinkOf(uint32_t entry) { return entry + offsetof(NodeUseEntry, link); }
uint32_t ContextOf(uint32_t node) { return Node(node).params.manager; }

uint32_t FirstEntry(uint32_t list) { return UseEntryOfLink(GuestRecord<EngineList>(list)->head); }
uint32_t NextEntry(uint32_t entry) { return UseEntryOfLink(Entry(entry).link.next); }

// The first entry of the list whose keys equal both keys.
uint32_t FindEntry(uint32_t list, uint32_t key1, uint32_t key2) {
  for (uint32_t e = FirstEntry(list); e != 0u; e = NextEntry(e)) {
    if (Entry(e).key1 == key1 && Entry(e).key2 == key2) return e;
  }
  return 0;
}

// The first history entry of the history key.
uint32_t FindHistoryEntry(uint32_t list, uint32_t historyKey) {
  for (uint32_t e = FirstEntry(list); e != 0u; e = NextEntry(e)) {
    if (Entry(e).key2 == historyKey) return e;
  }
  return 0;
}

// Accepts 0, as an entry can be missing when its allocation failed or no keys matched.
void CountUp(uint32_t entry) {
  if (entry != 0u) Entry(entry).useCount = Entry(entry).useCount + 1;
}

// The count goes down to 0 at most; 1 when it is 0 afterwards.
bool CountDown(uint32_t entry) {
  NodeUseEntry& e = Entry(entry);
  if (e.useCount > 0) e.useCount = e.useCount - 1;
  return e.useCount == 0;
}

void DetachBound(uint32_t entry) {
  NodeUseEntry& e = Entry(entry);
  if (e.bound == 0u) return;
  DetachBoundObject(e.bound);
  // Makes a second call for the same entry do nothing.
  e.bound = 0u;
}

// Unlinks the entry from its list and lets it delete itself.
void DropEntry(uint32_t list, uint32_t entry) {
  // The link lies inside the entry, so it must leave the list before the delete call, whose flag 1
  // frees the memory. Bound is merely cleared here; a caller that wants the object detached has to
  // call DetachBound first.
  UnlinkListNode(list, LinkOf(entry));
  Entry(entry).bound = 0u;
  CallVirtual<uint32_t>(entry, kUseEntrySlotDelete, 1u);
}

bool DrawPlays(uint8_t probability) {
  const CallbackRecord& source = *GuestRecord<CallbackRecord>(GetRandomSource());
  const int32_t r = CallGuest<int32_t>(uint32_t{source.function}, uint32_t{source.context});
  // The comparison is strict, so probability 0 never plays. A draw of 237 leaves 37: a probability
  // of 40 plays, one of 37 does not.
  return static_cast<uint8_t>(r % kPercent) < probability;
}

void NotifyParent(uint32_t node, uint32_t slot, uint32_t key1, uint32_t key2, uint32_t historyKey) {
  const uint32_t parent = Node(node).parent;
  // A parent of 0 ends the upward walk.
  if (parent != 0u) CallVirtual<void>(parent, slot, key1, key2, historyKey);
}

}  // namespace

uint32_t PrepareNodeForPlay(uint32_t node, uint32_t callerParams) {
  SoundNode& n = Node(node);
  // Replaces everything the last play left, so the adjustments below start from the caller's
  // values instead of piling up. It also sets the manager that PrepareUseEntry reads.
  std::memcpy(&n.params, GuestRecord<NodeParams>(callerParams), sizeof(NodeParams));
  if (n.link != 0u) CallVirtual<void>(n.link, kCurveSetTableSlotApply, ParamsOf(node));
  CallVirtual<void>(node, kNodeSlotApplyOwn);
  // Comes before the decision, so a skipped node also has an entry, with a count of 0 that
  // HasActiveUse does not take as running.
  PrepareUseEntry(node);
  n.prepState = kNodePlays;
  const NodeParams& p = n.params;
  // Both tests see the adjusted values. Silence is tested first, so a silent node takes no random
  // draw.
  if (p.silenceRule == kSilenceRuleOn && float{p.silenceLevel} == kFloatZero) {
    n.prepState = kNodeSkipped;
  } else if (p.probability != kAlwaysPlays && !DrawPlays(p.probability)) {
    n.prepState = kNodeSkipped;
  }
  return n.prepState == kNodePlays ? 1u : 0u;
}

void PrepareUseEntry(uint32_t node) {
  const uint32_t context = ContextOf(node);
  const uint32_t key1 = GetInstanceId(context);
  const uint32_t key2 = GetInstanceBindingSerial(context);
  for (uint32_t e = FirstEntry(UsesOf(node)); e != 0u; e = NextEntry(e)) {
    // Key 1 alone picks the entry, so a new play takes over the one its instance already has.
    // Replacing key 2 cuts off the older play: if 7 becomes 8, an ended event still carrying 7
    // finds nothing and cannot lower the new count.
    if (Entry(e).key1 != key1) continue;
    Entry(e).key2 = key2;
    Entry(e).useCount = 0;
    DetachBound(e);
    return;
  }
  const uint32_t entry = CreateNodeUseEntry(GetContextAllocator(context), key1, key2);
  // If the allocation fails, the play goes on without an entry.
  if (entry != 0u) PushListFront(UsesOf(node), LinkOf(entry));
}

uint32_t HasActiveUse(uint32_t node) {
  const uint32_t context = ContextOf(node);
  // Both keys must match, so uses counted under an older binding serial are not taken as running.
  const uint32_t entry = FindEntry(UsesOf(node), GetInstanceId(context), GetInstanceBindingSerial(context));
  return entry != 0u && Entry(entry).useCount > 0 ? 1u : 0u;
}

void ContainerUseStarted(uint32_t container, uint32_t key1, uint32_t key2, uint32_t historyKey) {
  CountUp(FindEntry(UsesOf(container), key1, key2));
  CountUp(FindHistoryEntry(HistoryOf(container), historyKey));
  NotifyParent(container, kNodeSlotUseStarted, key1, key2, historyKey);
}

void NodeUseEnded(uint32_t node, uint32_t key1, uint32_t key2, uint32_t historyKey) {
  if (key2 != kNoUseKey) {
    const uint32_t entry = FindEntry(UsesOf(node), key1, key2);
    // An entry whose play never started is already at 0; CountDown leaves it there and returns
    // true, so it is dropped too. A count of 2 becomes 1 and the entry stays.
    if (entry != 0u && CountDown(entry)) {
      // Must come first, because DropEntry clears bound without detaching the object.
      DetachBound(entry);
      DropEntry(UsesOf(node), entry);
    }
  }
  NotifyParent(node, kNodeSlotUseEnded, key1, key2, historyKey);
}

void ContainerUseEnded(uint32_t container, uint32_t key1, uint32_t key2, uint32_t historyKey) {
  if (key2 != kNoUseKey) {
    const uint32_t entry = FindEntry(UsesOf(container), key1, key2);
    if (entry != 0u && CountDown(entry)) DropEntry(UsesOf(container), entry);
  }
  // Counted down even when key2 is kNoUseKey, which guards only the use entry.
  const uint32_t history = FindHistoryEntry(HistoryOf(container), historyKey);
  if (history != 0u && CountDown(history)) DropEntry(HistoryOf(container), history);
  NotifyParent(container, kNodeSlotUseEnded, key1, key2, historyKey);
}

void RecordContainerHistory(uint32_t container) {
  const SoundContainer& c = Container(container);
  if (c.historyLimit == 0u) return;
  const uint32_t context = ContextOf(container);
  const uint32_t registry = GetInstanceRegistry(context);
  const EngineList& history = c.history;
  const bool singleChild = c.mode == kContainerPlayRandom || c.mode == kContainerPlaySequential ||
                           c.mode == kContainerPlayRandomNoRepeat || c.mode == kContainerPlayShuffle;
  // Entries are pushed to the front, so the tail is the oldest. With a limit of 2 and the keys 6
  // and 5 in the list, the play under 5 is halted before 7 is pushed.
  if (singleChild && history.count != 0u && history.count == c.historyLimit) {
    const uint32_t oldest = UseEntryOfLink(history.tail);
    // The entry itself is not unlinked here; ContainerUseEnded drops it once its count is down to
    // 0.
    ProcessChildLists(registry, kChildListsByKey, static_cast<int32_t>(uint32_t{Entry(oldest).key2}));
  }
  const uint32_t entry =
      CreateNodeUseEntry(GetContextAllocator(context), GetInstanceId(context), GetContextHistoryKey(context));
  if (entry != 0u) PushListFront(HistoryOf(container), LinkOf(entry));
}

void ReleaseNodeUses(uint32_t node) {
  for (uint32_t e = FirstEntry(UsesOf(node)); e != 0u;) {
    // Read first, because DropEntry lets the entry delete itself.
    const uint32_t next = NextEntry(e);
    DetachBound(e);
    DropEntry(UsesOf(node), e);
    e = next;
  }
  SoundNode& n = Node(node);
  if (n.link == 0u) return;
  CallVirtual<void>(n.link, kCurveSetTableSlotDispose);
  // Keeps a second release from disposing of the link object again.
  n.link = 0u;
}

void ReleaseSoundNode(uint32_t node) {
  // Detaches every bound object before the first entry is deleted; the DetachBound calls in
  // ReleaseNodeUses then find nothing to do.
  for (uint32_t e = FirstEntry(UsesOf(node)); e != 0u; e = NextEntry(e)) DetachBound(e);
  ReleaseNodeUses(node);
}

void ReleaseSoundContainer(uint32_t container) {
  const uint32_t children = ChildrenOf(container);
  while (GuestRecord<EngineList>(children)->head != 0u) {
    const uint32_t head = GuestRecord<EngineList>(children)->head;
    // The link is part of the child, so it leaves the list before the child is disposed of.
    UnlinkListNode(children, head);
    const uint32_t child = NodeOfSiblingLink(head);
    CallVirtual<void>(child, kNodeSlotDispose);
  }
  // History entries of plays that never ended would outlive the container.
  for (uint32_t e = FirstEntry(HistoryOf(container)); e != 0u;) {
    const uint32_t next = NextEntry(e);
    DropEntry(HistoryOf(container), e);
    e = next;
  }
  ReleaseNodeUses(container);
}

std::span<const GuestFunctionDef> PlayPrepareGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(PrepareNodeForPlay),  GUEST_FUNCTION(PrepareUseEntry),        GUEST_FUNCTION(HasActiveUse),
      GUEST_FUNCTION(ContainerUseStarted), GUEST_FUNCTION(NodeUseEnded),           GUEST_FUNCTION(ContainerUseEnded),
      GUEST_FUNCTION(RecordContainerHistory), GUEST_FUNCTION(ReleaseNodeUses),     GUEST_FUNCTION(ReleaseSoundNode),
      GUEST_FUNCTION(ReleaseSoundContainer),
  };
  return functions;
}

}  // namespace korvend::soundengine
