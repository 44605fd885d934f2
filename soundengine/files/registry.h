#pragma once
// The sound file registry: a tree of named 64-byte nodes laid out in the
// engine work buffer with their name buffers, a free list, an id map sorted
// by ascending id, four locks and the owner callbacks. At start the tree
// holds only its root.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/core/engine_lock.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kRegistryNodeKindFree = 0;
inline constexpr uint32_t kRegistryNodeKindRoot = 1;
inline constexpr uint32_t kRegistryNodeKindDirectory = 2;
inline constexpr uint32_t kRegistryNodeKindFolder = 3;
inline constexpr uint32_t kRegistryNodeKindPackage = 4;
inline constexpr uint32_t kRegistryNodeKindEntryList = 5;
inline constexpr uint32_t kRegistryRootSubkind = 6;
inline constexpr uint32_t kRegistryNodeUsable = 2;
// Per node beyond its name buffer: the node and its id-map entry.
inline constexpr int32_t kRegistryNodeOverhead = 72;
// Alignment slack of the id map and the node array.
inline constexpr int32_t kRegistrySliceOverhead = 96;
inline constexpr int32_t kRegistryLockCount = 4;

struct RegistryNode {
  be_u32 prev;  // previous sibling, or the parent of a first child
  be_u32 next;
  be_u32 first_child;
  be_u32 release_callback;  // (node)
  be_u32 word4;
  be_u32 id;
  be_u32 kind;
  be_u32 subkind;
  be_u32 state;
  be_u32 name_text;
  be_u32 dir_text;
  be_u32 word11;
  be_u32 owner;
  be_u32 data_a;
  be_u32 data_b;
  be_u32 payload;
};
KORVEND_RECORD_SIZE(RegistryNode, 64);

struct RegistryIdEntry {
  be_u32 id;
  be_u32 node;
};
KORVEND_RECORD_SIZE(RegistryIdEntry, 8);

struct RegistryRootList {
  be_u32 first;
  be_u32 slice;
  be_u32 slice_size;
  be_u32 nodes;
};
KORVEND_RECORD_SIZE(RegistryRootList, 16);

// Function A (context, value) -> result and function B (context, value).
struct RegistryOwnerRecord {
  be_u32 function_a;
  be_u32 function_b;
  be_u32 context;
};
KORVEND_RECORD_SIZE(RegistryOwnerRecord, 12);

struct RegistryCallbackRecord {
  be_u32 callback_a;
  be_u32 callback_b;
  be_u32 owner_record;
};
KORVEND_RECORD_SIZE(RegistryCallbackRecord, 12);

// Lock order: tree, owner, third (never taken), callback.
enum RegistryLock : uint32_t { kRegistryTreeLock, kRegistryOwnerLock, kRegistryThirdLock, kRegistryCallbackLock };

struct RegistryState {
  be_u32 root;  // 0 while not initialised, else the root node below
  be_i32 count;
  be_i32 name_length;
  be_i32 share_a;
  be_i32 share_b;
  std::array<be_u32, kRegistryLockCount> locks;
  std::array<std::array<uint8_t, kLockBufferSize>, kRegistryLockCount> lock_buffers;
  be_u32 id_map;
  be_i32 id_count;
  RegistryCallbackRecord callbacks;
  RegistryOwnerRecord owner_record;
  RegistryNode root_node;
  RegistryRootList root_list;
};

extern GuestGlobal<RegistryState> gRegistry;

// Fields of a node to register (a test-facing addition: the engine itself
// never takes nodes from the free list).
struct RegistryNodeFields {
  uint32_t id;
  uint32_t kind;
  uint32_t subkind;
  uint32_t state;
  const char* name;
  uint32_t dir_text;
  uint32_t owner;
  uint32_t payload;
  uint32_t parent;  // 0: a top-level node
};

int32_t CalcRegistryWorkSize(int32_t count, int32_t name_length);
int32_t InitRegistry(int32_t count, int32_t name_length, uint32_t slice, int32_t size);
int32_t SetRegistryShares(int32_t share_a);
void ShutdownRegistry();
int32_t IsRegistryReady();
int32_t CreateRegistryLocks();
void DestroyRegistryLocks();
uint32_t FindRegistryIdEntry(uint32_t id);
uint32_t LookupRegistryId(uint32_t id);
// out: {kind, child count}; -1 with both zeroed for a null node or out.
int32_t GetRegistryNodeInfo(uint32_t node, uint32_t out);
void ReleaseRegistryNode(uint32_t node);
void ReleaseRegistrySubtree(uint32_t node);
void ReleaseRegistryOwner(uint32_t owner);
int32_t ReleaseAllRegistryOwners();
int32_t SetRegistryCallbacks(uint32_t function_a, uint32_t function_b, uint32_t context);
uint32_t RegistryCallbackA(uint32_t owner_record, uint32_t value);
void RegistryCallbackB(uint32_t owner_record, uint32_t value);
// Takes the first free node, fills it, inserts its id into the map in sorted
// order and links it as the last child of its parent (or the last top-level
// node); answers the node, or 0 when the registry is not initialised, no
// node is free, the id is 0 or already present, or the name does not fit.
uint32_t RegisterRegistryNode(const RegistryNodeFields& fields);
uint32_t RegistryRoot();

void EnterRegistryLock(RegistryLock lock);
void LeaveRegistryLock(RegistryLock lock);

std::span<const GuestFunctionDef> RegistryGuestFunctions();
std::span<GuestGlobalBase* const> RegistryGuestGlobals();

}  // namespace korvend::soundengine
