/*
 * Decides which children of a container, or which voice of a leaf, a Play or Continue reaches.
 * Play relies on PrepareNodeForPlay to copy the caller's record into the node; children are then
 * called with the container's own params, so the manager, group handle and adjusted values pass
 * down level by level. The selecting modes keep lastIndex and shuffleLeft in the container: Play
 * writes them, and Continue uses lastIndex to find the child again. A played leaf reports its use
 * as started or ended under the context's keys, so preparation has to set up the use entry first.
 */
#include "soundengine/tree/play_modes.h"

#include "generated/default/guest_class.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/graph/engine_list.h"
#include "soundengine/groups/callback_records.h"
#include "soundengine/groups/group_queries.h"
#include "soundengine/groups/group_stops.h"
#include "soundengine/groups/voice_group.h"
#include "soundengine/objects/sound_instance.h"
#include "soundengine/tree/leaf_methods.h"
#include "soundengine/tree/play_context.h"
#include "soundengine/tree/play_mode_texts.h"
#include "soundengine/tree/play_prepare.h"
#include "soundengine/tree/sound_nodes.h"

#include <vector>

namespace korvend::soundengine {
namespace {

SoundNode& Node(uint32_t node) { return *GuestRecord<SoundNode>(node); }
SoundContainer& Container(uint32_t container) { return *GuestRecord<SoundContainer>(container); }
NodeParams& Params(uint32_t params) { return *GuestRecord<NodeParams>(params); }

uint32_t ParamsOf(uint32_t node) { return node + offsetof(SoundNode, params); }
uint32_t ChildrenOf(uint32_t container) { return container + offsetof(SoundContainer, children); }
// The list holds addresses of the siblingLink inside each child, not of the child itself. The
// walks rely on a link of 0 converting to a child of 0.
uint32_t FirstChild(uint32_t container) { return NodeOfSiblingLink(Container(container).children.head); }
uint32_t NextChild(uint32_t child) { return NodeOfSiblingLink(Node(child).siblingLink.next); }

// The child at the index counted from the head, 0 past the end.
uint32_t ChildAt(uint32_t container, uint32_t index) {
  uint32_t child = FirstChild(container);
  for (uint32_t i = 0; i < index && child != 0u; ++i) child = NextChild(child);
  return child;
}

uint32_t Draw() {
  const CallbackRecord& source = *GuestRecord<CallbackRecord>(GetRandomSource());
  // The signed result is taken as unsigned, so % by a count gives an index from 0 to count - 1
  // even for a negative draw.
  return static_cast<uint32_t>(CallGuest<int32_t>(uint32_t{source.function}, uint32_t{source.context}));
}

// The slot of every child with the container's params, in list order.
void CallEveryChild(uint32_t container, uint32_t slot) {
  for (uint32_t child = FirstChild(container); child != 0u;) {
    // Read before the call, so the walk goes on even if the call unlinks the child.
    const uint32_t next = NextChild(child);
    CallVirtual<uint32_t>(child, slot, ParamsOf(container));
    child = next;
  }
}

// The history step comes first because it may halt the oldest play before the new one starts. An
// index past the end plays nothing.
void PlayChildAt(uint32_t container, uint32_t index) {
  RecordContainerHistory(container);
  const uint32_t child = ChildAt(container, index);
  if (child != 0u) CallVirtual<uint32_t>(child, kNodeSlotPlay, ParamsOf(container));
}

// The index passes through 16 bits with sign extension, so values up to 32767 are stored
// unchanged.
void StoreLastIndex(SoundContainer& c, uint32_t index) {
  c.lastIndex = static_cast<int32_t>(static_cast<int16_t>(index));
}

// Modes 0 and 4: every child, the voices of one play sharing a completion
// group made here unless the caller's record brought one.
void PlayAllChildren(uint32_t container) {
  NodeParams& p = Container(container).node.params;
  const uint32_t registry = GetContextGroupRegistry(p.manager);
  uint32_t made = 0;
  // Children copy this record in their turn, so a nested container finds a nonzero handle here and
  // makes none of its own.
  if (p.groupHandle == 0u) {
    made = NewGroupHandle(registry);
    // The children still play after this report, with groupHandle at 0, and the commit below is
    // skipped.
    if (made == 0u) ReportEngineError(kReportError, kTextPlayGroupNotCreated.address());
    p.groupHandle = made;
  }
  CallEveryChild(container, kNodeSlotPlay);
  // Runs after the children have been called, and only in the container that made the handle.
  if (made != 0u && AddGroupHandleRecord(registry, made) == 0u) {
    ReportEngineError(kReportError, kTextPlayGroupNotCommitted.address());
  }
}

uint32_t RandomIndex(uint32_t count) {
  const uint32_t draw = Draw();
  return count == 0u ? 0u : draw % count;
}

// Never the child at lastIndex; two children alternate without a draw.
uint32_t NoRepeatIndex(const SoundContainer& c) {
  const uint32_t count = c.childCount;
  const uint32_t last = static_cast<uint32_t>(int32_t{c.lastIndex});
  // last = 0 wraps to 4294967295, whose low bit gives 1; last = 1 gives 0.
  if (count == 2u) return (last - 1u) & 1u;
  if (count < 2u) return RandomIndex(count);
  // Moves 1 to count - 1 places on from last, so it cannot land there again. With 4 children, last
  // = 1 and a draw of 5, 5 % 3 = 2 and (1 + 1 + 2) % 4 = 0.
  return (last + 1u + Draw() % (count - 1u)) % count;
}

// A new cycle: the children are drawn one by one into a new list order.
void ShuffleChildren(uint32_t container) {
  SoundContainer& c = Container(container);
  const uint32_t children = ChildrenOf(container);
  std::vector<uint32_t> drawn;
  while (c.children.head != 0u) {
    const uint32_t link = c.children.head;
    UnlinkListNode(children, link);
    drawn.push_back(link);
  }
  while (!drawn.empty()) {
    const uint32_t draw = Draw();
    // shuffleLeft is 0 on entry and counts the links placed, so it ends as the number of plays in
    // the new cycle. With 3 children the draws are taken % 3, % 2 and % 1.
    const int32_t k = c.shuffleLeft;
    const uint32_t left = static_cast<uint32_t>(c.childCount - k);
    const uint32_t index = left == 0u ? 0u : draw % left;
    c.shuffleLeft = static_cast<int16_t>(k + 1);
    // Keeps the pick inside drawn if childCount and the real list length differ.
    const uint32_t pick = index < drawn.size() ? index : static_cast<uint32_t>(drawn.size() - 1u);
    PushListBack(children, drawn[pick]);
    drawn.erase(drawn.begin() + pick);
  }
}

// shuffleLeft at 0 asks for a new order, a positive value counts the plays left and a negative one
// plays nothing. With 3 children it runs 3, 2, 1 while the positions run 0, 1, 2.
void PlayShuffled(uint32_t container) {
  SoundContainer& c = Container(container);
  if (c.shuffleLeft == 0) ShuffleChildren(container);
  if (c.shuffleLeft > 0) {
    const uint32_t position = static_cast<uint32_t>(c.childCount - c.shuffleLeft);
    PlayChildAt(container, position);
    c.shuffleLeft = static_cast<int16_t>(c.shuffleLeft - 1);
    StoreLastIndex(c, position);
  }
  // Without repeat a finished cycle is marked as spent; ResetContainerSelection restores the 0
  // that allows another.
  if (c.shuffleRepeat == 0u && c.shuffleLeft == 0) c.shuffleLeft = -1;
}

void PlaySelected(uint32_t container) {
  SoundContainer& c = Container(container);
  switch (c.mode) {
    case kContainerPlayRandom: {
      const uint32_t index = c.childCount == 0u ? 0u : Draw() % c.childCount;
      PlayChildAt(container, index);
      StoreLastIndex(c, index);
      break;
    }
    case kContainerPlaySequential: {
      uint32_t index = static_cast<uint32_t>(int32_t{c.lastIndex} + 1);
      // Wraps to the head: with 3 children, 2 + 1 = 3 becomes 0. The unsigned cast makes a
      // negative sum wrap the same way.
      if (index >= c.childCount) index = 0;
      StoreLastIndex(c, index);
      PlayChildAt(container, index);
      break;
    }
    case kContainerPlayRandomNoRepeat: {
      const uint32_t index = NoRepeatIndex(c);
      PlayChildAt(container, index);
      StoreLastIndex(c, index);
      break;
    }
    // Only shuffle mode gets here from PlaySoundContainer, which handles modes 0 and 4 itself and
    // returns early above 5.
    default:
      PlayShuffled(container);
      break;
  }
}

// Continue of the child last played, nothing before the first play.
void ContinueSelected(uint32_t container) {
  const int32_t last = Container(container).lastIndex;
  if (last == kNoChildIndex) return;
  // In shuffle mode lastIndex is a position in the shuffled order, so it names the right child
  // only while that order stands.
  const uint32_t child = ChildAt(container, static_cast<uint32_t>(last));
  if (child != 0u) CallVirtual<uint32_t>(child, kNodeSlotContinue, ParamsOf(container));
}

void ContinueByMode(uint32_t container, uint32_t callerParams) {
  switch (Container(container).mode) {
    case kContainerPlayAll:
      CallEveryChild(container, kNodeSlotContinue);
      break;
    case kContainerPlayAllLayered:
      // ContinueSoundContainer has just cleared this flag in the caller's record, so mode 4 has to
      // set it again.
      Params(callerParams).layerFlag = 1;
      CallEveryChild(container, kNodeSlotContinue);
      break;
    case kContainerPlayRandom:
    case kContainerPlaySequential:
    case kContainerPlayRandomNoRepeat:
    case kContainerPlayShuffle:
      ContinueSelected(container);
      break;
    default:
      break;
  }
}

// Play of a prepared leaf: the use is started when a voice was, else ended.
void StartLeafPlay(uint32_t leaf, uint32_t context, uint32_t prepared) {
  const uint32_t key1 = GetInstanceId(context);
  const uint32_t key2 = GetInstanceBindingSerial(context);
  const uint32_t historyKey = GetContextHistoryKey(context);
  // The && keeps a skipped leaf from starting a voice. Its ended event then finds the use entry at
  // count 0 and drops it, so no entry is left behind.
  const bool started = prepared != 0u && StartSoundInGroup(GetInstanceRegistry(context), ParamsOf(leaf),
                                                           uint32_t{Node(leaf).id}) != 0u;
  CallVirtual<void>(leaf, started ? kNodeSlotUseStarted : kNodeSlotUseEnded, key1, key2, historyKey);
}

}  // namespace

uint32_t PlaySoundContainer(uint32_t container, uint32_t callerParams) {
  if (PrepareNodeForPlay(container, callerParams) == 0u) return 0;
  SoundContainer& c = Container(container);
  if (c.children.head == 0u) return 0;
  NodeParams& caller = Params(callerParams);
  // Written to the caller's record after the node took its copy, so the flag informs the caller
  // and leaves the container's params unchanged.
  caller.layerFlag = 0;
  if (c.mode > kContainerPlayShuffle) return 1;
  if (c.mode == kContainerPlayAll || c.mode == kContainerPlayAllLayered) {
    if (c.mode == kContainerPlayAllLayered) caller.layerFlag = 1;
    PlayAllChildren(container);
  } else {
    PlaySelected(container);
  }
  return 1;
}

uint32_t ContinueSoundContainer(uint32_t container, uint32_t callerParams) {
  const uint32_t state = RefreshNodeParams(container, callerParams);
  Params(callerParams).layerFlag = 0;
  if (state == kRefreshRuleOff) {
    CallEveryChild(container, kNodeSlotContinue);
  } else if (state == kRefreshAudible) {
    if (HasActiveUse(container) == 0u) {
      // An audible container without a running use is played from the start, with the caller's
      // record because preparation copies from it again.
      CallVirtual<uint32_t>(container, kNodeSlotPlay, callerParams);
    } else {
      ContinueByMode(container, callerParams);
    }
  } else if (state == kRefreshSilent) {
    CallVirtual<void>(container, kNodeSlotStop, callerParams);
  }
  return state;
}

// Returns 1 even when the leaf is skipped or no voice starts; the outcome travels through the use
// events.
uint32_t PlaySoundLeaf(uint32_t leaf, uint32_t callerParams) {
  const uint32_t context = Params(callerParams).manager;
  const uint32_t prepared = PrepareNodeForPlay(leaf, callerParams);
  StartLeafPlay(leaf, context, prepared);
  return 1;
}

uint32_t ContinueSoundLeaf(uint32_t leaf, uint32_t callerParams) {
  const uint32_t state = RefreshNodeParams(leaf, callerParams);
  const SoundNode& n = Node(leaf);
  const uint32_t registry = GetInstanceRegistry(n.params.manager);
  const uint32_t params = ParamsOf(leaf);
  const int32_t id = static_cast<int32_t>(uint32_t{n.id});
  if (state == kRefreshRuleOff) {
    ApplySoundToContextVoices(registry, params, id);
  } else if (state == kRefreshAudible) {
    // Running voices only take the refreshed params. A leaf without one is prepared again,
    // probability test included.
    if (IsContextVoiceActive(registry, params, id) != 0u) {
      ApplySoundToContextVoices(registry, params, id);
    } else {
      PlaySoundLeaf(leaf, callerParams);
    }
  } else if (state == kRefreshSilent) {
    // Applied before the stop, so the voices already have the refreshed values when they are
    // stopped.
    ApplySoundToContextVoices(registry, params, id);
    StopContextVoices(registry, params, id);
  }
  return 0;
}

std::span<const GuestFunctionDef> PlayModeGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(PlaySoundContainer),
      GUEST_FUNCTION(ContinueSoundContainer),
      GUEST_FUNCTION(PlaySoundLeaf),
      GUEST_FUNCTION(ContinueSoundLeaf),
  };
  return functions;
}

}  // namespace korvend::soundengine
