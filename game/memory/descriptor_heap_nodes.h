#pragma once
// The descriptor heap's two node lists, both circular through a head inside
// the heap object, and the moves of nodes between them.

#include "game/memory/descriptor_heap.h"

#include <cstdint>

namespace korvend::core {

inline DescriptorHeapListHead& LinksAt(uint32_t address) { return *GuestRecord<DescriptorHeapListHead>(address); }

void MakeEmptyList(uint32_t head);
void LinkBefore(uint32_t position, uint32_t node);
void UnlinkNode(uint32_t node);

// True when the spare list holds at least `count` nodes.
bool HasSpareNodes(const DescriptorHeap& heap, uint32_t count);
// The first spare node, unlinked and with a reset record; 0 when none is left.
uint32_t TakeSpareNode(const DescriptorHeap& heap);
// Unlinks the node from the block list and returns it to the spare list.
void ReturnSpareNode(const DescriptorHeap& heap, uint32_t node);

}  // namespace korvend::core
