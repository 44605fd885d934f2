/*
 * Moves nodes between circular doubly linked lists whose links are guest addresses; the head sits
 * in the ring, so no insertion or removal has to treat an empty list or an end separately.
 */
#include "game/memory/descriptor_heap_nodes.h"

namespace korvend::core {

void MakeEmptyList(uint32_t head) {
  LinksAt(head).next = head;
  LinksAt(head).previous = head;
}

// With the list head as `position`, the node goes to the end of the list.
void LinkBefore(uint32_t position, uint32_t node) {
  uint32_t previous = LinksAt(position).previous;
  LinksAt(node).next = position;
  LinksAt(node).previous = previous;
  LinksAt(previous).next = node;
  LinksAt(position).previous = node;
}

void UnlinkNode(uint32_t node) {
  uint32_t next = LinksAt(node).next;
  uint32_t previous = LinksAt(node).previous;
  LinksAt(previous).next = next;
  LinksAt(next).previous = previous;
}

bool HasSpareNodes(const DescriptorHeap& heap, uint32_t count) {
  uint32_t node = heap.spare_list;
  for (uint32_t found = 0; found < count; ++found) {
    node = LinksAt(node).next;
    // Back at the head: the list held only `found` nodes.
    if (node == heap.spare_list) return false;
  }
  return true;
}

uint32_t TakeSpareNode(const DescriptorHeap& heap) {
  uint32_t node = LinksAt(heap.spare_list).next;
  if (node == heap.spare_list) return 0;
  UnlinkNode(node);
  ResetHeapBlock(NodeAt(node).block);
  return node;
}

void ReturnSpareNode(const DescriptorHeap& heap, uint32_t node) {
  UnlinkNode(node);
  ResetHeapBlock(NodeAt(node).block);
  LinkBefore(heap.spare_list, node);
}

}  // namespace korvend::core
