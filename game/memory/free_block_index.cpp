/*
 * Keeps free blocks in a binary tree ordered by address and balanced by pseudo-random priorities,
 * a parent's being higher than its children's (a treap). A node also holds the largest extent in
 * its subtree, which lets the fit searches skip subtrees without a big enough block. Changes
 * therefore end by refreshing that value up to the root, along the path the descent recorded in
 * `path_`. Nodes refer to each other by their index in `nodes_`, and freed indexes are reused. A
 * search result of 0 means none found, so no block may start at address 0.
 */
#include "game/memory/free_block_index.h"

#include <algorithm>

namespace korvend::core {
namespace {

// A bijective mix of the address: distinct addresses never tie, and
// neighbouring addresses get unrelated priorities.
uint32_t PriorityOf(uint32_t address) {
  uint32_t x = address;
  // Each step can be undone, the shifts with xor as well as the multiplications by odd numbers
  // modulo 2^32, so no two addresses share a result.
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

}  // namespace

void FreeBlockIndex::Clear() {
  nodes_.clear();
  spare_.clear();
  root_ = kNone;
  live_ = 0;
}

FreeBlockIndex::NodeId FreeBlockIndex::NewNode(uint32_t address, uint32_t extent) {
  Node node{address, extent, extent, PriorityOf(address), kNone, kNone};
  ++live_;
  if (!spare_.empty()) {
    NodeId id = spare_.back();
    spare_.pop_back();
    nodes_[id] = node;
    return id;
  }
  nodes_.push_back(node);
  return static_cast<NodeId>(nodes_.size() - 1);
}

void FreeBlockIndex::Refresh(NodeId node) {
  Node& n = nodes_[node];
  n.largest = std::max({n.extent, LargestOf(n.left), LargestOf(n.right)});
}

// Addresses less than `address` end up in `below`, the others in `rest`: 0x100, 0x200 and 0x300
// split at 0x200 leave only 0x100 in `below`.
void FreeBlockIndex::Split(NodeId node, uint32_t address, NodeId& below, NodeId& rest) {
  if (node == kNone) {
    below = kNone;
    rest = kNone;
    return;
  }
  Node& n = nodes_[node];
  if (n.address < address) {
    Split(n.right, address, n.right, rest);
    below = node;
  } else {
    Split(n.left, address, below, n.left);
    rest = node;
  }
  Refresh(node);
}

// Every address in `low` must be smaller than those in `high`; only priorities are compared here.
FreeBlockIndex::NodeId FreeBlockIndex::Merge(NodeId low, NodeId high) {
  if (low == kNone) return high;
  if (high == kNone) return low;
  if (nodes_[low].priority > nodes_[high].priority) {
    NodeId right = Merge(nodes_[low].right, high);
    nodes_[low].right = right;
    Refresh(low);
    return low;
  }
  NodeId left = Merge(low, nodes_[high].left);
  nodes_[high].left = left;
  Refresh(high);
  return high;
}

void FreeBlockIndex::Insert(uint32_t address, uint32_t extent) {
  // Comes before any pointer into `nodes_` is taken, since growing the vector can move its
  // elements.
  NodeId fresh = NewNode(address, extent);
  uint32_t priority = nodes_[fresh].priority;
  // Down to where the new node outranks the subtree, which it then splits.
  NodeId* link = &root_;
  path_.clear();
  while (*link != kNone && nodes_[*link].priority > priority) {
    path_.push_back(*link);
    Node& n = nodes_[*link];
    link = address < n.address ? &n.left : &n.right;
  }
  Split(*link, address, nodes_[fresh].left, nodes_[fresh].right);
  Refresh(fresh);
  *link = fresh;
  RefreshPath();
}

void FreeBlockIndex::Erase(uint32_t address) {
  NodeId gone = FindWithPath(address);
  if (gone == kNone) return;
  // The children take the erased node's place; the left addresses all lie below the right ones, as
  // Merge requires.
  NodeId merged = Merge(nodes_[gone].left, nodes_[gone].right);
  if (path_.empty()) {
    root_ = merged;
  } else if (Node& parent = nodes_[path_.back()]; parent.left == gone) {
    parent.left = merged;
  } else {
    parent.right = merged;
  }
  spare_.push_back(gone);
  --live_;
  RefreshPath();
}

FreeBlockIndex::NodeId FreeBlockIndex::FindWithPath(uint32_t address) {
  NodeId node = root_;
  path_.clear();
  while (node != kNone && nodes_[node].address != address) {
    path_.push_back(node);
    node = address < nodes_[node].address ? nodes_[node].left : nodes_[node].right;
  }
  return node;
}

void FreeBlockIndex::RefreshPath() {
  // Deepest first, because a parent's value is computed from its children's.
  for (auto it = path_.rbegin(); it != path_.rend(); ++it) Refresh(*it);
}

void FreeBlockIndex::SetExtent(uint32_t address, uint32_t extent) {
  NodeId node = FindWithPath(address);
  if (node == kNone) return;
  nodes_[node].extent = extent;
  Refresh(node);
  RefreshPath();
}

// The node keeps its priority: the tree's shape is no longer a function of
// the addresses alone, but the priorities stay unrelated to the order.
void FreeBlockIndex::Move(uint32_t address, uint32_t new_address, uint32_t extent) {
  NodeId node = FindWithPath(address);
  if (node == kNone) return;
  // The node stays where it is in the tree, so the new address must lie between the same
  // neighbours: with those at 0x1000 and 0x3000, a block may go from 0x2000 to 0x2400 but not to
  // 0x3400.
  nodes_[node].address = new_address;
  nodes_[node].extent = extent;
  Refresh(node);
  RefreshPath();
}

bool FreeBlockIndex::Contains(uint32_t address) const {
  NodeId node = root_;
  while (node != kNone && nodes_[node].address != address) {
    node = address < nodes_[node].address ? nodes_[node].left : nodes_[node].right;
  }
  return node != kNone;
}

uint32_t FreeBlockIndex::Successor(uint32_t address) const {
  uint32_t found = 0;
  for (NodeId node = root_; node != kNone;) {
    const Node& n = nodes_[node];
    if (n.address > address) {
      found = n.address;
      node = n.left;
    } else {
      node = n.right;
    }
  }
  return found;
}

// Recurses only into left subtrees that straddle `lowest`; once a subtree
// lies wholly above it, the largest extents lead straight down to the answer.
uint32_t FreeBlockIndex::FirstFitIn(NodeId node, uint32_t lowest, uint32_t extent) const {
  while (node != kNone && nodes_[node].largest >= extent) {
    const Node& n = nodes_[node];
    // The whole left subtree lies below `lowest` too.
    if (n.address < lowest) {
      node = n.right;
      continue;
    }
    if (uint32_t found = FirstFitIn(n.left, lowest, extent)) return found;
    if (n.extent >= extent) return n.address;
    node = n.right;
  }
  return 0;
}

// With 0x40 bytes free at 0x100, 0x20 at 0x200 and 0x80 at 0x300, a search from 0x180 for 0x40
// gives 0x300.
uint32_t FreeBlockIndex::FirstFit(uint32_t lowest, uint32_t extent) const {
  return FirstFitIn(root_, lowest, extent);
}

// The mirror image of FirstFitIn.
uint32_t FreeBlockIndex::LastFitIn(NodeId node, uint32_t highest, uint32_t extent) const {
  while (node != kNone && nodes_[node].largest >= extent) {
    const Node& n = nodes_[node];
    if (n.address > highest) {
      node = n.left;
      continue;
    }
    if (uint32_t found = LastFitIn(n.right, highest, extent)) return found;
    if (n.extent >= extent) return n.address;
    node = n.left;
  }
  return 0;
}

// `highest` is inclusive and bounds the block's start, not its end.
uint32_t FreeBlockIndex::LastFit(uint32_t highest, uint32_t extent) const {
  return LastFitIn(root_, highest, extent);
}

}  // namespace korvend::core
