#pragma once
// A host-side index over a heap's free blocks: (address, extent) pairs in
// address order, each subtree knowing the largest extent below it, so that
// "the lowest free block at or above an address that holds N bytes" and "the
// highest free block that holds N bytes" cost a walk down the tree instead of
// a walk along the whole free list. The answers are exactly those of the
// linear first-fit walks, because the tree keeps the same address order and
// a subtree is skipped only when no block in it is large enough.
//
// The tree is a treap whose priorities are a hash of the address: its shape
// depends only on the set of free addresses, so runs are repeatable, and its
// expected depth is logarithmic whatever order the blocks come and go in.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvend::core {

class FreeBlockIndex {
 public:
  void Clear();
  size_t size() const { return live_; }

  // The address must not be listed yet.
  void Insert(uint32_t address, uint32_t extent);
  // Both do nothing when the address is not listed.
  void Erase(uint32_t address);
  void SetExtent(uint32_t address, uint32_t extent);
  // Moves a listed block to a new address with a new extent, when no other
  // listed address lies between the old and the new one (the tree's order
  // stays as it is).
  void Move(uint32_t address, uint32_t new_address, uint32_t extent);

  bool Contains(uint32_t address) const;
  // The lowest listed address above `address`; 0 when there is none.
  uint32_t Successor(uint32_t address) const;
  // The lowest listed address at or above `lowest` whose extent is at least
  // `extent`; 0 when there is none.
  uint32_t FirstFit(uint32_t lowest, uint32_t extent) const;
  // The highest listed address at or below `highest` whose extent is at
  // least `extent`; 0 when there is none.
  uint32_t LastFit(uint32_t highest, uint32_t extent) const;

 private:
  using NodeId = int32_t;
  static constexpr NodeId kNone = -1;

  struct Node {
    uint32_t address;
    uint32_t extent;
    uint32_t largest;  // of the subtree rooted here
    uint32_t priority;
    NodeId left;
    NodeId right;
  };

  NodeId NewNode(uint32_t address, uint32_t extent);
  uint32_t LargestOf(NodeId node) const { return node == kNone ? 0 : nodes_[node].largest; }
  void Refresh(NodeId node);
  // The listed node at `address` with the path down to it in path_; kNone
  // when the address is not listed.
  NodeId FindWithPath(uint32_t address);
  void RefreshPath();
  // Subtrees of the addresses below `address` and of those at or above it.
  void Split(NodeId node, uint32_t address, NodeId& below, NodeId& rest);
  NodeId Merge(NodeId low, NodeId high);
  uint32_t FirstFitIn(NodeId node, uint32_t lowest, uint32_t extent) const;
  uint32_t LastFitIn(NodeId node, uint32_t highest, uint32_t extent) const;

  std::vector<Node> nodes_;
  std::vector<NodeId> spare_;  // slots of erased nodes, reused first
  std::vector<NodeId> path_;   // scratch for SetExtent
  NodeId root_ = kNone;
  size_t live_ = 0;
};

}  // namespace korvend::core
