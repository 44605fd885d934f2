/*
 * Keeps a tree of nodes and a sorted id map in one block of guest memory, with gRegistry holding
 * the root, the locks and the callbacks. InitRegistry carves the block and chains the nodes into a
 * free list headed by root_node.next. RegisterRegistryNode moves a node from there into the tree,
 * and the release methods move nodes back. The same prev and next words serve both lists, so a
 * node is in one of them at a time. A nonzero root marks the registry as initialised.
 */
#include "soundengine/files/registry.h"

#include "generated/default/function_table.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/files/package_lookup.h"
#include "soundengine/setup/setup_texts.h"

#include <cstring>

namespace korvend::soundengine {

GuestGlobal<RegistryState> gRegistry{"gRegistry"};

namespace {

RegistryState& State() { return *gRegistry; }
RegistryNode& Node(uint32_t node) { return *GuestRecord<RegistryNode>(node); }
uint32_t RootAddress() { return gRegistry.address() + offsetof(RegistryState, root_node); }
uint32_t RootListAddress() { return gRegistry.address() + offsetof(RegistryState, root_list); }
uint32_t OwnerRecordAddress() { return gRegistry.address() + offsetof(RegistryState, owner_record); }
uint32_t AlignUp32(uint32_t address) { return (address + 31u) & ~31u; }
RegistryIdEntry* IdMap() { return GuestRecord<RegistryIdEntry>(State().id_map); }

void ClearCallbacks() {
  State().callbacks = RegistryCallbackRecord{};
  State().owner_record = RegistryOwnerRecord{};
}

uint32_t LastFreeNode() {
  uint32_t node = RootAddress();
  while (Node(node).next != 0u) node = Node(node).next;
  return node;
}

// With no node free, LastFreeNode answers the root, so this also works on an empty list. Freed
// nodes go to the tail while RegisterRegistryNode takes from the head, so the node that has been
// free longest is used first.
void AppendToFreeList(uint32_t node) {
  const uint32_t last = LastFreeNode();
  Node(last).next = node;
  Node(node).prev = last;
  Node(node).next = 0u;
}

// Takes a node out of its sibling list. Its children must be released before, because first_child
// is cleared here and they would no longer be reachable.
void Unlink(uint32_t node) {
  RegistryNode& n = Node(node);
  if (n.prev != 0u) {
    RegistryNode& prev = Node(n.prev);
    // prev is either the previous sibling or the parent. Only a sibling's next points at this
    // node, so a mismatch means the parent's first_child has to move on instead.
    if (prev.next == node) {
      prev.next = n.next;
    } else {
      prev.first_child = n.next;
    }
  }
  if (n.next != 0u) Node(n.next).prev = n.prev;
  n.prev = 0u;
  n.next = 0u;
  n.first_child = 0u;
}

void RemoveId(uint32_t id) {
  const uint32_t entry = FindRegistryIdEntry(id);
  if (entry == 0u) return;
  RegistryState& s = State();
  const uint32_t index = (entry - s.id_map) / sizeof(RegistryIdEntry);
  const uint32_t count = static_cast<uint32_t>(int32_t{s.id_count});
  // Closing the gap keeps the map sorted for the binary search. With 5 entries and index 2,
  // entries 3 and 4 move down and slot 4 is cleared.
  std::memmove(IdMap() + index, IdMap() + index + 1, (count - index - 1) * sizeof(RegistryIdEntry));
  IdMap()[count - 1] = RegistryIdEntry{};
  s.id_count = s.id_count - 1;
  if (s.id_count < 0) ReportEngineError(kReportError, kTextRegistryIdCountNegative.address());
}

void HandDataToOwner(be_u32& data) {
  if (data == 0u) return;
  const RegistryCallbackRecord& callbacks = State().callbacks;
  if (callbacks.callback_b != 0u)
    CallGuest<uint32_t>(uint32_t{callbacks.callback_b}, uint32_t{callbacks.owner_record}, uint32_t{data});
  data = 0u;
}

// The map has one slot per pool node, and an id is inserted only together with a node from the
// free list, so there is room. For ids 3, 7, 9 and a new 8, index is 2 and the 9 moves up one
// slot.
void InsertId(uint32_t id, uint32_t node) {
  RegistryState& s = State();
  const uint32_t count = static_cast<uint32_t>(int32_t{s.id_count});
  uint32_t index = 0;
  while (index < count && IdMap()[index].id < id) ++index;
  std::memmove(IdMap() + index + 1, IdMap() + index, (count - index) * sizeof(RegistryIdEntry));
  IdMap()[index] = RegistryIdEntry{id, node};
  s.id_count = s.id_count + 1;
}

// The link word that ends a list of siblings: the parent's first child for
// an empty list, else the last sibling's next.
be_u32& ListEnd(uint32_t parent, uint32_t& last) {
  be_u32* link = &Node(parent).first_child;
  // For an empty list the parent is passed back and becomes the new node's prev, which is what
  // Unlink expects of a first child.
  last = parent;
  while (*link != 0u) {
    last = *link;
    link = &Node(last).next;
  }
  return *link;
}

}  // namespace

// Ten nodes with 32-byte names need 10 * (32 + 72) + 96 = 1136 bytes.
int32_t CalcRegistryWorkSize(int32_t count, int32_t name_length) {
  return count == 0 ? 0 : count * (name_length + kRegistryNodeOverhead) + kRegistrySliceOverhead;
}

int32_t InitRegistry(int32_t count, int32_t name_length, uint32_t slice, int32_t size) {
  RegistryState& s = State();
  if (s.root != 0u) {
    ReportEngineError(kReportWarning, kTextRegistryInitialised.address());
    return s.count;
  }
  if (count < 0 || name_length < 0) {
    ReportEngineErrorWithValue(kReportError, kTextRegistryBadCount.address(), static_cast<uint32_t>(count));
    return 0;
  }
  if (CreateRegistryLocks() != 0) return 0;
  if (count == 0) return 0;
  if (size < CalcRegistryWorkSize(count, name_length)) {
    ReportEngineErrorWithTwoValues(kReportError, kTextRegistryTooSmall.address(), static_cast<uint32_t>(size),
                                   static_cast<uint32_t>(CalcRegistryWorkSize(count, name_length)));
    DestroyRegistryLocks();
    return 0;
  }
  // Layout is id map, nodes, then name buffers. For slice 0x1004 and ten nodes the map is at
  // 0x1020, its 80 bytes end at 0x1070, the nodes start at 0x1080 and the names at 0x1300.
  const uint32_t map = AlignUp32(slice);
  std::memset(GuestRecord<uint8_t>(map), 0, count * sizeof(RegistryIdEntry));
  const uint32_t nodes = AlignUp32(map + count * sizeof(RegistryIdEntry));
  const uint32_t names = nodes + count * sizeof(RegistryNode);
  s.root_node = RegistryNode{};
  s.root_list = RegistryRootList{0u, slice, static_cast<uint32_t>(size), nodes};
  s.root_node.next = nodes;
  s.root_node.kind = kRegistryNodeKindRoot;
  s.root_node.subkind = kRegistryRootSubkind;
  s.root_node.state = kRegistryNodeUsable;
  s.root_node.payload = RootListAddress();
  s.share_a = 0;
  s.share_b = 0;
  s.id_map = map;
  s.id_count = 0;
  for (int32_t k = 0; k < count; ++k) {
    const uint32_t node = nodes + k * sizeof(RegistryNode);
    Node(node) = RegistryNode{};
    Node(node).prev = k == 0 ? RootAddress() : node - sizeof(RegistryNode);
    Node(node).next = k + 1 < count ? node + sizeof(RegistryNode) : 0u;
    if (name_length > 0) {
      Node(node).name_text = names + k * name_length;
      *GuestRecord<uint8_t>(Node(node).name_text) = 0;
    }
  }
  // Set after the locks and the node chain are complete, because other methods take a nonzero root
  // as the sign that they may use them.
  s.root = RootAddress();
  s.count = count;
  s.name_length = name_length;
  ClearCallbacks();
  return count;
}

int32_t SetRegistryShares(int32_t share_a) {
  State().share_a = share_a;
  State().share_b = State().count - share_a;
  return State().share_b;
}

void ShutdownRegistry() {
  RegistryState& s = State();
  if (s.root == 0u) return;
  // The release runs while root, the callbacks and the locks still exist: ReleaseRegistryNode
  // returns at once without a root, data words go out through callback B, and the owner and tree
  // locks are entered.
  ReleaseAllRegistryOwners();
  if (s.root_node.first_child != 0u) ReleaseRegistrySubtree(s.root_node.first_child);
  ClearCallbacks();
  s.count = 0;
  s.id_map = 0u;
  s.id_count = 0;
  s.root = 0u;
  s.root_node.next = 0u;
  s.root_node.kind = 0u;
  s.root_node.state = 0u;
  s.root_node.payload = 0u;
  DestroyRegistryLocks();
}

// 0 means ready; callers take a nonzero result as the failure.
int32_t IsRegistryReady() {
  if (State().root != 0u) return 0;
  ReportEngineError(kReportWarning, kTextRegistryNotInitialised.address());
  return kEngineErrorState;
}

int32_t CreateRegistryLocks() {
  RegistryState& s = State();
  for (uint32_t k = 0; k < kRegistryLockCount; ++k) {
    const uint32_t buffer = gRegistry.address() + offsetof(RegistryState, lock_buffers) + k * kLockBufferSize;
    s.locks[k] = CreateLockInBuffer(buffer, kLockBufferSize);
    if (s.locks[k] == 0u) {
      // Clears the locks made so far. Slots not yet reached must hold 0, as DestroyRegistryLocks
      // leaves them.
      DestroyRegistryLocks();
      return kEngineErrorState;
    }
  }
  return 0;
}

void DestroyRegistryLocks() {
  for (be_u32& lock : State().locks) {
    if (lock != 0u) ClearLock(lock);
    lock = 0u;
  }
}

void EnterRegistryLock(RegistryLock lock) { EnterLock(State().locks[lock]); }
void LeaveRegistryLock(RegistryLock lock) { LeaveLock(State().locks[lock]); }

// Binary search that depends on ascending ids and takes no lock. Among ids 3, 7, 9 and 12, looking
// for 9 tries index 1, then index 2, and answers id_map + 16, the address of the entry rather than
// the node.
uint32_t FindRegistryIdEntry(uint32_t id) {
  const RegistryState& s = State();
  if (id == 0u || s.id_count <= 0 || s.id_map == 0u) return 0u;
  int32_t low = 0;
  int32_t high = s.id_count - 1;
  while (low <= high) {
    const int32_t middle = (low + high) / 2;
    const uint32_t entry_id = IdMap()[middle].id;
    if (entry_id == id) return s.id_map + middle * sizeof(RegistryIdEntry);
    if (entry_id < id) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return 0u;
}

uint32_t LookupRegistryId(uint32_t id) {
  EnterRegistryLock(kRegistryTreeLock);
  const uint32_t entry = FindRegistryIdEntry(id);
  const uint32_t node = entry != 0u ? uint32_t{GuestRecord<RegistryIdEntry>(entry)->node} : 0u;
  LeaveRegistryLock(kRegistryTreeLock);
  return node;
}

int32_t GetRegistryNodeInfo(uint32_t node, uint32_t out) {
  if (node == 0u || out == 0u) {
    if (out != 0u) std::memset(GuestRecord<uint8_t>(out), 0, 8);
    return kEngineErrorState;
  }
  auto* words = GuestRecord<be_u32>(out);
  words[0] = Node(node).kind;
  EnterRegistryLock(kRegistryTreeLock);
  uint32_t children = 0;
  for (uint32_t child = Node(node).first_child; child != 0u; child = Node(child).next) ++children;
  LeaveRegistryLock(kRegistryTreeLock);
  words[1] = children;
  return 0;
}

// Does nothing for the root or a node already free, so a second release has no effect. Children
// are not released here; ReleaseRegistrySubtree does that first.
void ReleaseRegistryNode(uint32_t node) {
  if (State().root == 0u || node == 0u || node == RootAddress() || Node(node).kind == kRegistryNodeKindFree) return;
  RegistryNode& n = Node(node);
  if (n.release_callback != 0u) CallGuest<uint32_t>(uint32_t{n.release_callback}, node);
  HandDataToOwner(n.data_b);
  HandDataToOwner(n.data_a);
  // The order matters: Unlink needs the tree's prev and next, which AppendToFreeList then
  // overwrites, and RemoveId needs the id that is cleared below.
  Unlink(node);
  AppendToFreeList(node);
  RemoveId(n.id);
  n.kind = 0u;
  n.subkind = 0u;
  n.state = 0u;
  // The buffer stays with its node while the registry lives, so the name is emptied and name_text
  // kept.
  if (n.name_text != 0u) *GuestRecord<uint8_t>(n.name_text) = 0;
  n.dir_text = 0u;
  n.release_callback = 0u;
  n.word4 = 0u;
  n.word11 = 0u;
  n.owner = 0u;
  n.payload = 0u;
  n.id = 0u;
}

// Releases the node, its descendants and also the siblings after it, so callers pass a parent's
// first_child. The node itself goes last because its release wipes next and first_child.
void ReleaseRegistrySubtree(uint32_t node) {
  if (node == 0u) return;
  ReleaseRegistrySubtree(Node(node).first_child);
  ReleaseRegistrySubtree(Node(node).next);
  ReleaseRegistryNode(node);
}

void ReleaseRegistryOwner(uint32_t owner) {
  RegistryRootList& list = *GuestRecord<RegistryRootList>(RootListAddress());
  uint32_t first_kept = 0u;
  uint32_t node = list.first;
  while (node != 0u) {
    // Saved before the release, which puts the node at the end of the free list with next 0.
    const uint32_t next = Node(node).next;
    // Ownership is tested for top-level nodes; their descendants go with them whatever their owner
    // says. With owners 1, 2, 1 and a release of 1, the second node becomes first_kept.
    if (Node(node).owner == owner) {
      ReleaseRegistrySubtree(Node(node).first_child);
      ReleaseRegistryNode(node);
    } else if (first_kept == 0u) {
      first_kept = node;
    }
    node = next;
  }
  list.first = first_kept;
  State().root_node.first_child = first_kept;
}

int32_t ReleaseAllRegistryOwners() {
  EnterRegistryLock(kRegistryOwnerLock);
  // Setting owner to 0 on the whole top level lets one call for owner 0 release it. The owner lock
  // is entered first and the tree lock inside it.
  for (uint32_t node = State().root_list.first; node != 0u; node = Node(node).next) Node(node).owner = 0u;
  EnterRegistryLock(kRegistryTreeLock);
  ReleaseRegistryOwner(0u);
  LeaveRegistryLock(kRegistryTreeLock);
  LeaveRegistryLock(kRegistryOwnerLock);
  return 0;
}

// Installs two layers: the owner record holds the given functions and context, while the registry
// and the record reader get RegistryCallbackA and RegistryCallbackB with that record. If either
// function is 0, both layers are cleared.
int32_t SetRegistryCallbacks(uint32_t function_a, uint32_t function_b, uint32_t context) {
  if (State().root == 0u) {
    ReportEngineError(kReportError, kTextRegistryNotInitialised.address());
    return kEngineErrorState;
  }
  EnterRegistryLock(kRegistryCallbackLock);
  // Both functions are needed: the registry's callbacks call them unchecked.
  if (function_a != 0u && function_b != 0u) {
    SetCallbackTriple(OwnerRecordAddress(), function_a, function_b, context);
    SetRecordReaderCallbacks(GuestAddressOf<&RegistryCallbackA>(), GuestAddressOf<&RegistryCallbackB>(),
                             OwnerRecordAddress());
    State().callbacks = RegistryCallbackRecord{GuestAddressOf<&RegistryCallbackA>(),
                                               GuestAddressOf<&RegistryCallbackB>(), OwnerRecordAddress()};
  } else {
    SetRecordReaderCallbacks(0u, 0u, 0u);
    ClearCallbacks();
  }
  LeaveRegistryLock(kRegistryCallbackLock);
  return 0;
}

// The owner's function runs with the callback lock held, so SetRegistryCallbacks on another thread
// cannot swap the record during the call.
uint32_t RegistryCallbackA(uint32_t owner_record, uint32_t value) {
  EnterRegistryLock(kRegistryCallbackLock);
  const RegistryOwnerRecord& owner = *GuestRecord<RegistryOwnerRecord>(owner_record);
  const uint32_t result = CallGuest<uint32_t>(uint32_t{owner.function_a}, uint32_t{owner.context}, value);
  LeaveRegistryLock(kRegistryCallbackLock);
  return result;
}

void RegistryCallbackB(uint32_t owner_record, uint32_t value) {
  EnterRegistryLock(kRegistryCallbackLock);
  const RegistryOwnerRecord& owner = *GuestRecord<RegistryOwnerRecord>(owner_record);
  CallGuest<uint32_t>(uint32_t{owner.function_b}, uint32_t{owner.context}, value);
  LeaveRegistryLock(kRegistryCallbackLock);
}

// The refusals come before the first write, so a failed call leaves the free list, map and tree as
// they were. kind must not be kRegistryNodeKindFree, because ReleaseRegistryNode would skip such a
// node.
uint32_t RegisterRegistryNode(const RegistryNodeFields& fields) {
  RegistryState& s = State();
  if (s.root == 0u || fields.id == 0u || FindRegistryIdEntry(fields.id) != 0u) return 0u;
  const uint32_t node = s.root_node.next;
  if (node == 0u) return 0u;
  const size_t name_length = fields.name != nullptr ? std::strlen(fields.name) : 0u;
  // The terminator needs a byte too: name_length 16 admits 15 characters. An empty name passes
  // even without name buffers.
  if (name_length > 0 && name_length >= static_cast<size_t>(int32_t{s.name_length})) return 0u;
  RegistryNode& n = Node(node);
  s.root_node.next = n.next;
  if (n.next != 0u) Node(n.next).prev = RootAddress();
  n.prev = 0u;
  n.next = 0u;
  n.id = fields.id;
  n.kind = fields.kind;
  n.subkind = fields.subkind;
  n.state = fields.state;
  if (n.name_text != 0u)
    std::memcpy(GuestRecord<char>(n.name_text), fields.name != nullptr ? fields.name : "", name_length + 1);
  n.dir_text = fields.dir_text;
  n.owner = fields.owner;
  n.payload = fields.payload;
  InsertId(fields.id, node);
  // Top-level nodes are the root's children; the root list names the first.
  const uint32_t parent = fields.parent != 0u ? fields.parent : RootAddress();
  uint32_t last = 0u;
  be_u32& end = ListEnd(parent, last);
  end = node;
  n.prev = last;
  // Keeps the list in step with the root's first child, since ReleaseAllRegistryOwners starts from
  // the list.
  s.root_list.first = s.root_node.first_child;
  return node;
}

uint32_t RegistryRoot() { return State().root; }

std::span<const GuestFunctionDef> RegistryGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(RegistryCallbackA),
      GUEST_FUNCTION(RegistryCallbackB),
  };
  return functions;
}

std::span<GuestGlobalBase* const> RegistryGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gRegistry};
  return globals;
}

}  // namespace korvend::soundengine
