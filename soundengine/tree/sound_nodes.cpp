/*
 * Creates and deletes the nodes of the sound tree and their use entries, and holds the class
 * tables that nodes are called through. Creation has a fixed order: allocate from the descriptor's
 * allocator, fill the fields, set the final class table, then call Init through that table. A node
 * whose Init returns 0 is deleted and the creator returns 0. Deletion puts the base table back and
 * frees the block if bit 0 of the flags is set. Leaves and containers draw their ids from one
 * shared counter.
 */
#include "soundengine/tree/sound_nodes.h"

#include "generated/default/guest_class.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/tree/container_forward.h"
#include "soundengine/tree/container_init.h"
#include "soundengine/tree/leaf_methods.h"
#include "soundengine/tree/node_init.h"
#include "soundengine/tree/play_modes.h"
#include "soundengine/tree/play_prepare.h"
#include "soundengine/tree/sound_node_texts.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace korvend::soundengine {

// Holds the id handed out last, not the next free one.
GuestGlobal<be_u32> gSoundNodeIdCounter{"gSoundNodeIdCounter"};

namespace {

constexpr int32_t kNodeAllocatorKind = 2;
constexpr uint32_t kNodeAlignment = 4;

// Fills the slots for which a class has no work, so that every position in a table can be called.
#define NODE_NOTHING GuestSlot<&DoNothingLeafMethod>()

// The base class, in force while a node is being constructed and again once it is being deleted.
// An entry's position is its slot number, so entries must not be moved or left out.
GuestClassTable<kNodeSlotCount> kSoundNodeClass{
    "kSoundNodeClass",
    {GuestSlot<&DisposeNode>(), NODE_NOTHING, NODE_NOTHING, NODE_NOTHING, NODE_NOTHING, NODE_NOTHING, NODE_NOTHING,
     NODE_NOTHING, NODE_NOTHING, NODE_NOTHING, NODE_NOTHING, NODE_NOTHING, NODE_NOTHING, NODE_NOTHING, NODE_NOTHING,
     NODE_NOTHING, GuestSlot<&DeleteSoundNode>(), NODE_NOTHING, GuestSlot<&ReleaseSoundNode>(), NODE_NOTHING}};

// Counted from 0, slots 1 and 2 are play and continue, 13 and 14 use started and ended, 16 delete,
// 17 init, 18 release and 19 the step that applies the own values.
GuestClassTable<kNodeSlotCount> kSoundLeafClass{
    "kSoundLeafClass",
    {GuestSlot<&DisposeNode>(), GuestSlot<&PlaySoundLeaf>(), GuestSlot<&ContinueSoundLeaf>(),
     GuestSlot<&LeafQueryAny>(), GuestSlot<&LeafFindFirst>(), GuestSlot<&StopLeafPlays>(), NODE_NOTHING,
     NODE_NOTHING, GuestSlot<&CombineLeafValue>(), GuestSlot<&FindLeafById>(), NODE_NOTHING,
     GuestSlot<&GetLeafLength>(), GuestSlot<&GetLeafLengthAndRate>(), GuestSlot<&NodeUseStarted>(),
     GuestSlot<&NodeUseEnded>(), GuestSlot<&LeafBroadcast>(), GuestSlot<&DeleteSoundLeaf>(),
     GuestSlot<&InitSoundLeaf>(), GuestSlot<&ReleaseSoundNode>(), GuestSlot<&ApplyLeafOwnParameters>()}};

// Keeps the same slot order as the leaf table, so code that holds a node address can call a slot
// without knowing which kind it has.
GuestClassTable<kNodeSlotCount> kSoundContainerClass{
    "kSoundContainerClass",
    {GuestSlot<&DisposeNode>(), GuestSlot<&PlaySoundContainer>(), GuestSlot<&ContinueSoundContainer>(),
     GuestSlot<&ContainerQueryAny>(), GuestSlot<&ContainerFindFirst>(), GuestSlot<&ContainerForwardSelected>(),
     NODE_NOTHING, NODE_NOTHING, GuestSlot<&CombineContainerValue>(), GuestSlot<&FindContainerById>(),
     NODE_NOTHING, GuestSlot<&GetContainerLength>(), GuestSlot<&GetContainerLengthAndRate>(),
     GuestSlot<&ContainerUseStarted>(), GuestSlot<&ContainerUseEnded>(), GuestSlot<&ContainerBroadcast>(),
     GuestSlot<&DeleteSoundContainer>(), GuestSlot<&InitSoundContainer>(), GuestSlot<&ReleaseSoundContainer>(),
     GuestSlot<&ApplyContainerOwnParameters>()}};

#undef NODE_NOTHING

GuestClassTable<kUseEntrySlotCount> kNodeUseEntryClass{"kNodeUseEntryClass", {GuestSlot<&DeleteNodeUseEntry>()}};

SoundNode& Node(uint32_t node) { return *GuestRecord<SoundNode>(node); }
SoundLeaf& Leaf(uint32_t node) { return *GuestRecord<SoundLeaf>(node); }
SoundContainer& Container(uint32_t node) { return *GuestRecord<SoundContainer>(node); }
const NodeDescriptor& Descriptor(uint32_t descriptor) { return *GuestRecord<NodeDescriptor>(descriptor); }
const NodeRowHead& RowHead(uint32_t descriptor) { return *GuestRecord<NodeRowHead>(Descriptor(descriptor).row); }

// The two kinds of node differ here only in size, allocation tag and failure text. A failure is
// reported once, here, so the creators just return 0.
uint32_t AllocNode(uint32_t size, uint32_t descriptor, const GuestGlobalBase& tag, const GuestGlobalBase& text) {
  const uint32_t node =
      AllocTaggedBlock(size, Descriptor(descriptor).allocator, kNodeAllocatorKind, tag.address(), kNodeAlignment);
  if (node == 0u) ReportEngineErrorByCode(kReportError, text.address(), kEngineErrorMemory);
  return node;
}

// Runs the class's Init; a node that refuses it deletes itself.
uint32_t InitOrDelete(uint32_t node, uint32_t descriptor) {
  // Goes through the class table, so the final table must already be set; in the base table this
  // slot does nothing.
  if (CallVirtual<uint32_t>(node, kNodeSlotInit, descriptor) != 0u) return node;
  // Flag 1 frees the block, so the address must not be used after this.
  CallVirtual<uint32_t>(node, kNodeSlotDeleting, 1u);
  return 0;
}

// Gives back only the node's own block; use entries, children and the link object are the work of
// the release functions. The size has to match the allocation, which is why each class has its own
// delete function.
uint32_t DeleteNodeOfSize(uint32_t node, uint32_t flags, uint32_t size) {
  Node(node).table = kSoundNodeClass.address();
  if ((flags & 1u) != 0u) FreeTaggedBlock(node, size);
  return node;
}

// Truncation toward zero as the console converts: out-of-range values
// saturate and NaN gives the lowest value.
int32_t TruncateToInt32(float value) {
  // The tests precede the cast because C++ leaves converting NaN or an out-of-range float
  // undefined. 2147483647 has no exact float form, so the upper test uses 2147483648, while
  // -2147483648 itself still fits. 3e9 gives 2147483647 and -1.9 gives -1.
  if (std::isnan(value)) return std::numeric_limits<int32_t>::min();
  if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (value < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

uint32_t TakeNextSoundNodeId() {
  const uint32_t last = *gSoundNodeIdCounter;
  // A counter of 41 gives 42; after kLastNodeId the ids go on from 0.
  const uint32_t id = last == kLastNodeId ? 0u : last + 1u;
  *gSoundNodeIdCounter = id;
  return id;
}

// Leaves the node with the base class table; the creator of a leaf or container has to put its own
// in place before Init.
void ConstructSoundNode(uint32_t node, uint32_t descriptor) {
  SoundNode& n = Node(node);
  n.siblingLink = EngineListNode{};
  n.reservedWord = 0u;
  n.table = kSoundNodeClass.address();
  n.allocator = Descriptor(descriptor).allocator;
  n.rowKey = RowHead(descriptor).key;
  n.prepState = kNodeNotPrepared;
  InitNodeParams(node + offsetof(SoundNode, params));
  ClearNodeOwnValues(node + offsetof(SoundNode, own));
  n.link = 0u;
  n.id = TakeNextSoundNodeId();
  n.uses = EngineList{};
}

void ConstructSoundContainer(uint32_t node, uint32_t descriptor) {
  // Has to run first: it writes the base table, which would otherwise overwrite the container's.
  ConstructSoundNode(node, descriptor);
  SoundContainer& c = Container(node);
  c.childCount = 0;
  c.node.table = kSoundContainerClass.address();
  // At 0 the first shuffled play draws a new order.
  c.shuffleLeft = 0;
  c.children = EngineList{};
  c.history = EngineList{};
  // Makes a Continue before the first play do nothing in the selecting modes.
  c.lastIndex = kNoChildIndex;
  c.maxLength = 0u;
  c.bestLength = 0u;
  c.bestRate = 1u;
}

uint32_t CreateSoundLeaf(uint32_t descriptor) {
  const uint32_t node = AllocNode(sizeof(SoundLeaf), descriptor, kTagSoundLeaf, kTextSoundLeafNoMemory);
  if (node == 0u) return 0;
  ConstructSoundNode(node, descriptor);
  Leaf(node).length = 0u;
  // Replaces the base table, so that the call below reaches InitSoundLeaf.
  Node(node).table = kSoundLeafClass.address();
  return InitOrDelete(node, descriptor);
}

uint32_t CreateSoundContainer(uint32_t descriptor) {
  const uint32_t node =
      AllocNode(sizeof(SoundContainer), descriptor, kTagSoundContainer, kTextSoundContainerNoMemory);
  if (node == 0u) return 0;
  ConstructSoundContainer(node, descriptor);
  return InitOrDelete(node, descriptor);
}

// The kind in the descriptor's row picks the class. An unknown kind is reported and gives 0, the
// same result as a failed allocation or Init, so a caller has one value to test.
uint32_t CreateSoundNode(uint32_t descriptor) {
  switch (uint32_t{RowHead(descriptor).kind}) {
    case kNodeKindLeaf:
      return CreateSoundLeaf(descriptor);
    case kNodeKindContainer:
      return CreateSoundContainer(descriptor);
    default:
      ReportEngineError(kReportError, kTextSoundNodeUnknownKind.address());
      return 0;
  }
}

uint32_t DeleteSoundNode(uint32_t node, uint32_t flags) { return DeleteNodeOfSize(node, flags, sizeof(SoundNode)); }
uint32_t DeleteSoundLeaf(uint32_t node, uint32_t flags) { return DeleteNodeOfSize(node, flags, sizeof(SoundLeaf)); }
uint32_t DeleteSoundContainer(uint32_t node, uint32_t flags) {
  return DeleteNodeOfSize(node, flags, sizeof(SoundContainer));
}

// The entry comes back unlinked with a count of 0, and the caller puts it in a list. For an entry
// of uses key2 is the binding serial, for one of history it is the history key.
uint32_t CreateNodeUseEntry(uint32_t allocator, uint32_t key1, uint32_t key2) {
  const uint32_t entry = AllocTaggedBlock(sizeof(NodeUseEntry), allocator, kNodeAllocatorKind,
                                          kTagNodeUseEntry.address(), kNodeAlignment);
  if (entry == 0u) {
    ReportEngineErrorByCode(kReportError, kTextNodeUseEntryNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  NodeUseEntry& e = *GuestRecord<NodeUseEntry>(entry);
  e.table = kNodeUseEntryClass.address();
  e.link = EngineListNode{};
  e.spare = 0u;
  e.bound = 0u;
  e.useCount = 0;
  e.key1 = key1;
  e.key2 = key2;
  return entry;
}

// Does not touch the list, so a linked entry has to be unlinked first, as DropEntry does.
uint32_t DeleteNodeUseEntry(uint32_t entry, uint32_t flags) {
  GuestRecord<NodeUseEntry>(entry)->table = kNodeUseEntryClass.address();
  if ((flags & 1u) != 0u) FreeTaggedBlock(entry, sizeof(NodeUseEntry));
  return entry;
}

// A leaf has no children to search, so the answer is the leaf itself or 0.
uint32_t FindLeafById(uint32_t node, uint32_t id) { return Node(node).id == id ? node : 0u; }

uint32_t GetLeafLength(uint32_t node) { return Leaf(node).length; }

void GetLeafLengthAndRate(uint32_t node, uint32_t lengthOut, uint32_t rateOut) {
  *GuestRecord<be_u32>(lengthOut) = Leaf(node).length;
  // The own value is stored as a raw 32-bit word, so its bits are reinterpreted, not converted:
  // 0x473B8000 is 48000.0 and gives 48000. It comes from the node's own values, not from the
  // params of the last play.
  const float rate = std::bit_cast<float>(uint32_t{Node(node).own.words[OwnWordAt(offsetof(NodeParams, formatFloat))]});
  *GuestRecord<be_i32>(rateOut) = TruncateToInt32(rate);
}

uint32_t IsFlaggedLayerMode(uint32_t container) { return Container(container).mode == kContainerPlayAllLayered ? 1u : 0u; }

// Also revives a shuffle that has run out: without repeat, PlayShuffled leaves shuffleLeft at -1,
// and nothing plays until it is 0 again.
void ResetContainerSelection(uint32_t container) {
  SoundContainer& c = Container(container);
  c.lastIndex = kNoChildIndex;
  c.shuffleLeft = 0;
}

// The tables are local to this file, so other code gets their addresses through these two
// functions.
uint32_t SoundLeafClassTable() { return kSoundLeafClass.address(); }
uint32_t SoundContainerClassTable() { return kSoundContainerClass.address(); }

std::span<const GuestFunctionDef> SoundNodeGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(TakeNextSoundNodeId),   GUEST_FUNCTION(ConstructSoundNode),
      GUEST_FUNCTION(ConstructSoundContainer), GUEST_FUNCTION(CreateSoundLeaf),
      GUEST_FUNCTION(CreateSoundContainer),  GUEST_FUNCTION(CreateSoundNode),
      GUEST_FUNCTION(DeleteSoundNode),       GUEST_FUNCTION(DeleteSoundLeaf),
      GUEST_FUNCTION(DeleteSoundContainer),  GUEST_FUNCTION(CreateNodeUseEntry),
      GUEST_FUNCTION(DeleteNodeUseEntry),    GUEST_FUNCTION(FindLeafById),
      GUEST_FUNCTION(GetLeafLength),         GUEST_FUNCTION(GetLeafLengthAndRate),
      GUEST_FUNCTION(IsFlaggedLayerMode),    GUEST_FUNCTION(ResetContainerSelection),
  };
  return functions;
}

std::span<GuestGlobalBase* const> SoundNodeGuestGlobals() {
  // Static, because the returned span only points at the array.
  static GuestGlobalBase* const globals[] = {&gSoundNodeIdCounter, &kSoundNodeClass, &kSoundLeafClass,
                                             &kSoundContainerClass, &kNodeUseEntryClass};
  return globals;
}

}  // namespace korvend::soundengine
