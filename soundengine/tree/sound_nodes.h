#pragma once
// The sound definition tree's nodes: every definition row becomes a leaf (a
// playable sound) or a container (a node that owns child nodes and picks
// which of them play). Nodes are allocated from the engine allocator of
// their creation record, constructed, then initialised through their Init
// slot; a node that fails its Init deletes itself and its creator answers
// null. One node serves several plays at once, told apart by the keys of
// their play contexts, each pair of keys counted in a use entry.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/graph/engine_list.h"
#include "soundengine/tree/node_params.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// Slots of both node classes.
inline constexpr uint32_t kNodeSlotDispose = 0;
inline constexpr uint32_t kNodeSlotPlay = 1;
inline constexpr uint32_t kNodeSlotContinue = 2;
inline constexpr uint32_t kNodeSlotQueryAny = 3;
inline constexpr uint32_t kNodeSlotFindFirst = 4;
inline constexpr uint32_t kNodeSlotStop = 5;
inline constexpr uint32_t kNodeSlotCombinedValue = 8;
inline constexpr uint32_t kNodeSlotFindById = 9;
inline constexpr uint32_t kNodeSlotLength = 11;
inline constexpr uint32_t kNodeSlotLengthAndRate = 12;
inline constexpr uint32_t kNodeSlotUseStarted = 13;
inline constexpr uint32_t kNodeSlotUseEnded = 14;
inline constexpr uint32_t kNodeSlotBroadcast = 15;
inline constexpr uint32_t kNodeSlotDeleting = 16;
inline constexpr uint32_t kNodeSlotInit = 17;
inline constexpr uint32_t kNodeSlotRelease = 18;
inline constexpr uint32_t kNodeSlotApplyOwn = 19;
inline constexpr uint32_t kNodeSlotCount = 20;

// Slot 0 of the use entry's class.
inline constexpr uint32_t kUseEntrySlotDelete = 0;
inline constexpr uint32_t kUseEntrySlotCount = 1;

// The definition row's kind word.
inline constexpr uint32_t kNodeKindLeaf = 0;
inline constexpr uint32_t kNodeKindContainer = 1;

// The id after kLastNodeId is 0; 0xFFFFFFFF is never given out.
inline constexpr uint32_t kLastNodeId = 0xFFFFFFFEu;
inline constexpr int32_t kNoChildIndex = -1;

// The creation record, built on the creator's stack.
struct NodeDescriptor {
  be_u32 allocator;
  be_u32 tableHolder;  // the SoundTableSet whose tables the row's keys name
  be_u32 row;          // the definition row (TemplateRecord), read as words
  be_u32 parent;       // 0 for a top-level node
};
KORVEND_RECORD_SIZE(NodeDescriptor, 16);

// The definition row's first words as the node code reads them.
struct NodeRowHead {
  be_u32 key;
  be_u32 kind;
};
KORVEND_RECORD_SIZE(NodeRowHead, 8);

struct SoundNode {
  be_u32 table;
  EngineListNode siblingLink;  // place in the parent's children list
  be_u32 reservedWord;
  be_u32 allocator;
  be_u32 rowKey;
  be_u32 ownFlag;
  be_u32 prepState;  // kNodeNotPrepared, kNodePlays or kNodeSkipped (tree/play_prepare.h)
  NodeParams params;
  NodeOwnValues own;
  be_u32 id;
  be_u32 link;  // the CurveSetTable of the row's link lines
  be_u32 parent;
  EngineList uses;  // NodeUseEntry records, one per pair of context keys
};
KORVEND_RECORD_SIZE(SoundNode, 1928);
KORVEND_FIELD_AT(SoundNode, siblingLink, 4);
KORVEND_FIELD_AT(SoundNode, allocator, 16);
KORVEND_FIELD_AT(SoundNode, rowKey, 20);
KORVEND_FIELD_AT(SoundNode, ownFlag, 24);
KORVEND_FIELD_AT(SoundNode, prepState, 28);
KORVEND_FIELD_AT(SoundNode, params, 32);
KORVEND_FIELD_AT(SoundNode, own, 976);
KORVEND_FIELD_AT(SoundNode, id, 1904);
KORVEND_FIELD_AT(SoundNode, link, 1908);
KORVEND_FIELD_AT(SoundNode, parent, 1912);
KORVEND_FIELD_AT(SoundNode, uses, 1916);

struct SoundLeaf {
  SoundNode node;
  be_u32 length;
  be_u32 pad1932;
};
KORVEND_RECORD_SIZE(SoundLeaf, 1936);
KORVEND_FIELD_AT(SoundLeaf, length, 1928);

struct SoundContainer {
  SoundNode node;
  be_u32 mode;  // the play mode 0-5 (tree/play_modes.h)
  be_u16 childCount;
  be_i16 shuffleLeft;  // -1: a non-repeating shuffle is exhausted
  EngineList children;  // child nodes through their siblingLink
  EngineList history;   // NodeUseEntry records
  be_i32 lastIndex;     // kNoChildIndex when none played
  be_u32 maxLength;
  be_u32 bestLength;
  be_u32 bestRate;
  uint8_t historyLimit;
  uint8_t shuffleRepeat;
  uint8_t pad1978[6];
};
KORVEND_RECORD_SIZE(SoundContainer, 1984);
KORVEND_FIELD_AT(SoundContainer, mode, 1928);
KORVEND_FIELD_AT(SoundContainer, childCount, 1932);
KORVEND_FIELD_AT(SoundContainer, shuffleLeft, 1934);
KORVEND_FIELD_AT(SoundContainer, children, 1936);
KORVEND_FIELD_AT(SoundContainer, history, 1948);
KORVEND_FIELD_AT(SoundContainer, lastIndex, 1960);
KORVEND_FIELD_AT(SoundContainer, maxLength, 1964);
KORVEND_FIELD_AT(SoundContainer, bestLength, 1968);
KORVEND_FIELD_AT(SoundContainer, bestRate, 1972);
KORVEND_FIELD_AT(SoundContainer, historyLimit, 1976);
KORVEND_FIELD_AT(SoundContainer, shuffleRepeat, 1977);

struct NodeUseEntry {
  be_u32 table;
  EngineListNode link;  // place in a node's uses or a container's history
  be_u32 spare;
  be_u32 bound;     // the playing object bound to the entry, 0 none
  be_i32 useCount;  // never below 0
  be_u32 key1;
  be_u32 key2;
};
KORVEND_RECORD_SIZE(NodeUseEntry, 32);
KORVEND_FIELD_AT(NodeUseEntry, link, 4);
KORVEND_FIELD_AT(NodeUseEntry, bound, 16);
KORVEND_FIELD_AT(NodeUseEntry, useCount, 20);
KORVEND_FIELD_AT(NodeUseEntry, key1, 24);
KORVEND_FIELD_AT(NodeUseEntry, key2, 28);

// The record that owns a list node: its address less the node's offset.
inline uint32_t NodeOfSiblingLink(uint32_t link) { return link == 0u ? 0u : link - offsetof(SoundNode, siblingLink); }
inline uint32_t UseEntryOfLink(uint32_t link) { return link == 0u ? 0u : link - offsetof(NodeUseEntry, link); }

// The last id given out; the next node takes the one after it.
extern GuestGlobal<be_u32> gSoundNodeIdCounter;
uint32_t TakeNextSoundNodeId();

void ConstructSoundNode(uint32_t node, uint32_t descriptor);
void ConstructSoundContainer(uint32_t node, uint32_t descriptor);
// Allocate, construct and Init; null after a report when the block can't be
// had or the Init fails (the half-built node deletes itself).
uint32_t CreateSoundLeaf(uint32_t descriptor);
uint32_t CreateSoundContainer(uint32_t descriptor);
// By the row's kind: 0 a leaf, 1 a container; any other kind is reported.
uint32_t CreateSoundNode(uint32_t descriptor);

// Slot 16: restore the base table; free the block when bit 0 of flags is
// set. The node's lists are released by slot 18 before.
uint32_t DeleteSoundNode(uint32_t node, uint32_t flags);
uint32_t DeleteSoundLeaf(uint32_t node, uint32_t flags);
uint32_t DeleteSoundContainer(uint32_t node, uint32_t flags);

uint32_t CreateNodeUseEntry(uint32_t allocator, uint32_t key1, uint32_t key2);
uint32_t DeleteNodeUseEntry(uint32_t entry, uint32_t flags);

uint32_t FindLeafById(uint32_t node, uint32_t id);
uint32_t GetLeafLength(uint32_t node);
// The rate is the own sample rate truncated toward zero.
void GetLeafLengthAndRate(uint32_t node, uint32_t lengthOut, uint32_t rateOut);
uint32_t IsFlaggedLayerMode(uint32_t container);
void ResetContainerSelection(uint32_t container);

// The class tables, for tests and the code that checks a node's class.
uint32_t SoundLeafClassTable();
uint32_t SoundContainerClassTable();

std::span<const GuestFunctionDef> SoundNodeGuestFunctions();
std::span<GuestGlobalBase* const> SoundNodeGuestGlobals();

}  // namespace korvend::soundengine
