/*
 * Answers node calls made on a container by asking its link object and its children through their
 * virtual slots and merging the results. Children are visited along the sibling list from the
 * head, and a child that is itself a container does the same for its own subtree. Stops and
 * lengths depend on the play mode, using either the child at lastIndex or, for lengths, the values
 * InitSoundContainer stored. The functions only read the container's own fields.
 */
#include "soundengine/tree/container_forward.h"

#include "generated/default/guest_class.h"
#include "soundengine/params/curve_set_table.h"
#include "soundengine/params/randomized_parameter.h"
#include "soundengine/tree/play_modes.h"
#include "soundengine/tree/sound_nodes.h"

namespace korvend::soundengine {
namespace {

// Lengths answered without a child: no length, a rate of 1.
constexpr uint32_t kNoLength = 0;
// A rate of 1 keeps the quotient taken in TakeChildLengths at 0 / 1 = 0, where a rate of 0 would
// make it NaN.
constexpr uint32_t kUnitRate = 1;

SoundContainer& Container(uint32_t container) { return *GuestRecord<SoundContainer>(container); }
// The callers use this without a test for 0, so the link object must exist before they run.
uint32_t Link(uint32_t container) { return Container(container).node.link; }

// The child loops end on a 0 child, so NodeOfSiblingLink has to turn a 0 link into 0 rather than
// into an offset address.
uint32_t FirstChild(uint32_t container) { return NodeOfSiblingLink(Container(container).children.head); }
uint32_t NextChild(uint32_t child) {
  return NodeOfSiblingLink(GuestRecord<SoundNode>(child)->siblingLink.next);
}

bool IsSingleChildMode(uint32_t mode) {
  return mode == kContainerPlayRandom || mode == kContainerPlaySequential || mode == kContainerPlayRandomNoRepeat ||
         mode == kContainerPlayShuffle;
}
bool IsAllMode(uint32_t mode) { return mode == kContainerPlayAll || mode == kContainerPlayAllLayered; }

// The child at lastIndex counted from the head; 0 before a first play or
// past the end.
uint32_t SelectedChild(uint32_t container) {
  const int32_t index = Container(container).lastIndex;
  if (index < 0) return 0;
  uint32_t child = FirstChild(container);
  // With lastIndex 2 and two children, the walk goes to the second child, then to 0, and stops
  // there.
  for (int32_t i = 0; i < index && child != 0u; ++i) child = NextChild(child);
  return child;
}

void WritePair(uint32_t length, uint32_t rate, uint32_t lengthValue, uint32_t rateValue) {
  *GuestRecord<be_u32>(length) = lengthValue;
  *GuestRecord<be_u32>(rate) = rateValue;
}

}  // namespace

uint32_t ContainerQueryAny(uint32_t container, uint32_t argument) {
  const uint32_t own = CallVirtual<uint32_t>(Link(container), kCurveSetTableSlotHasName, argument);
  bool childAnswered = false;
  for (uint32_t child = FirstChild(container); child != 0u; child = NextChild(child)) {
    // There is no early exit: the remaining children are still called after one has answered 1. An
    // answer other than 1 is ignored.
    if (CallVirtual<uint32_t>(child, kNodeSlotQueryAny, argument) == 1u) childAnswered = true;
  }
  return childAnswered ? 1u : own;
}

uint32_t ContainerFindFirst(uint32_t container, uint32_t argument) {
  const uint32_t own = CallVirtual<uint32_t>(Link(container), kCurveSetTableSlotFindName, argument);
  if (own != 0u) return own;
  for (uint32_t child = FirstChild(container); child != 0u; child = NextChild(child)) {
    const uint32_t found = CallVirtual<uint32_t>(child, kNodeSlotFindFirst, argument);
    if (found != 0u) return found;
  }
  return 0;
}

void ContainerForwardSelected(uint32_t container, uint32_t argument) {
  const uint32_t mode = Container(container).mode;
  if (IsSingleChildMode(mode)) {
    const uint32_t child = SelectedChild(container);
    if (child != 0u) CallVirtual<void>(child, kNodeSlotStop, argument);
  } else if (IsAllMode(mode)) {
    for (uint32_t child = FirstChild(container); child != 0u; child = NextChild(child)) {
      // The next link is read only after this call returns, so the child must still be linked and
      // allocated at that point.
      CallVirtual<void>(child, kNodeSlotStop, argument);
    }
  }
}

float CombineContainerValue(uint32_t container, uint32_t key, uint32_t additive, uint32_t variable, uint32_t found) {
  float value = CallVirtual<float>(Link(container), kCurveSetTableSlotEvaluateNamed, key, additive, variable, found);
  for (uint32_t child = FirstChild(container); child != 0u; child = NextChild(child)) {
    const float c = CallVirtual<float>(child, kNodeSlotCombinedValue, key, additive, variable, found);
    // The link object's value is the seed, so without children it is returned unchanged. From a
    // seed of 0.5, children answering 0.5 and 2 give 3 when additive and 0.5 when multiplied.
    value = additive != 0u ? value + c : value * c;
  }
  return value;
}

uint32_t FindContainerById(uint32_t container, uint32_t id) {
  if (Container(container).node.id == id) return container;
  for (uint32_t child = FirstChild(container); child != 0u; child = NextChild(child)) {
    const uint32_t found = CallVirtual<uint32_t>(child, kNodeSlotFindById, id);
    if (found != 0u) return found;
  }
  return 0;
}

uint32_t GetContainerLength(uint32_t container) {
  const SoundContainer& c = Container(container);
  if (c.children.head == 0u) return kNoLength;
  if (c.mode == kContainerPlayAll) return c.maxLength;
  // This relies on the numeric order of the modes, with kContainerPlayShuffle as the highest. A
  // mode added above it would get length 0 here and no write at all in GetContainerLengthAndRate.
  if (c.mode > kContainerPlayShuffle) return kNoLength;
  const uint32_t child = SelectedChild(container);
  return child != 0u ? CallVirtual<uint32_t>(child, kNodeSlotLength) : kNoLength;
}

void GetContainerLengthAndRate(uint32_t container, uint32_t length, uint32_t rate) {
  const SoundContainer& c = Container(container);
  if (c.children.head == 0u) {
    WritePair(length, rate, kNoLength, kUnitRate);
  } else if (c.mode == kContainerPlayAll) {
    // This pair comes from the child with the highest length-to-rate quotient, which need not be
    // the child that set maxLength.
    WritePair(length, rate, c.bestLength, c.bestRate);
  } else if (c.mode <= kContainerPlayShuffle) {
    const uint32_t child = SelectedChild(container);
    if (child != 0u) {
      // The child writes straight into the caller's two words, so nothing is copied back here.
      CallVirtual<void>(child, kNodeSlotLengthAndRate, length, rate);
    } else {
      WritePair(length, rate, kNoLength, kUnitRate);
    }
  }
}

void ContainerBroadcast(uint32_t container, uint32_t argument) {
  AttachCurveSetVariables(Link(container), argument);
  for (uint32_t child = FirstChild(container); child != 0u; child = NextChild(child)) {
    CallVirtual<void>(child, kNodeSlotBroadcast, argument);
  }
}

std::span<const GuestFunctionDef> ContainerForwardGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(ContainerQueryAny),        GUEST_FUNCTION(ContainerFindFirst),
      GUEST_FUNCTION(ContainerForwardSelected), GUEST_FUNCTION(CombineContainerValue),
      GUEST_FUNCTION(FindContainerById),        GUEST_FUNCTION(GetContainerLength),
      GUEST_FUNCTION(GetContainerLengthAndRate), GUEST_FUNCTION(ContainerBroadcast)};
  return functions;
}

}  // namespace korvend::soundengine
