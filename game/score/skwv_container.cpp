/*
 * Hands out list nodes from a pool inside the container and links the filled ones behind an
 * embedded sentinel, using guest addresses throughout. ConstructSkwvContainer must run before
 * anything else. Being taken and being listed are separate facts, one held in used_bits and the
 * other in the links, so whoever removes a node has to update both and the count.
 */
#include "game/score/skwv_container.h"

#include "game/core/service_manager.h"
#include "game/effects/effect_pool_lists.h"
#include "game/effects/linked_objects.h"
#include "game/score/image_constants_shadows.h"
#include "generated/default/guest_pointer.h"

#include <cstddef>
#include <cstring>

namespace korvend::score {
namespace {

SkwvContainer& ContainerAt(uint32_t container) { return *GuestRecord<SkwvContainer>(container); }

void SetZeroPosition(SkwvElement& element) {
  for (be_f32& v : element.position) v = *kShadowZero;
}

}  // namespace

GuestClassTable<5> kSkwvContainerClass{
    "kSkwvContainerClass",
    {GuestSlot<&SkwvNoOp>(), GuestSlot<&AllocSkwvNodeThunk>(), GuestSlot<&FreeSkwvNode>(),
     GuestSlot<&DeleteSkwvContainer>(), GuestSlot<&ResetSkwvPool>()}};

void ConstructSkwvContainer(uint32_t container) {
  SkwvContainer& c = ContainerAt(container);
  c.class_table = kSkwvContainerClass.address();
  const uint32_t sentinel = container + offsetof(SkwvContainer, sentinel);
  // An empty list is the sentinel linked to itself, so a walk starting at its next link meets head
  // at once.
  c.sentinel.links = {sentinel, sentinel};
  SetZeroPosition(c.sentinel.element);
  c.head = sentinel;
  c.count = 0;
  for (SkwvNode& node : c.pool) SetZeroPosition(node.element);
  c.used_bits[0] = 0;
  c.used_bits[1] = 0;
}

uint32_t AllocSkwvNode(uint32_t pool) {
  const uint32_t bitmap = pool + kSkwvPoolSize * sizeof(SkwvNode);
  const int32_t i = core::FindNextFreeBit(bitmap, 0);
  if (i < 0) return 0;
  be_u32& word = GuestRecord<be_u32>(bitmap)[i / 32];
  // Node 37, for example, is bit 5 of word 1 and starts 37 * 52 = 1924 bytes into the pool.
  word = word | (1u << (i % 32));
  return pool + static_cast<uint32_t>(i) * sizeof(SkwvNode);
}

uint32_t AllocSkwvNodeThunk(uint32_t container) { return AllocSkwvNode(container + offsetof(SkwvContainer, pool)); }

void FreeSkwvNode(uint32_t container, uint32_t node) {
  const uint32_t first = container + offsetof(SkwvContainer, pool);
  if (node < first || node >= container + offsetof(SkwvContainer, used_bits)) return;
  // The division inverts the allocation's address sum: an offset of 104 bytes is node 2.
  const auto i = static_cast<int32_t>((node - first) / sizeof(SkwvNode));
  be_u32& word = ContainerAt(container).used_bits[i / 32];
  word = word & ~(1u << (i % 32));
}

// Touches neither links nor count, so a node still listed would be handed out again.
void ResetSkwvPool(uint32_t container) {
  SkwvContainer& c = ContainerAt(container);
  c.used_bits[0] = 0;
  c.used_bits[1] = 0;
}

void SkwvNoOp(uint32_t) {}

void ReleaseSkwvEffect(SkwvElement& element) {
  if (element.effect_handle == 0u) return;
  effects::DetachLinkedObject(GuestPtrTo(&element.effect_handle).address());
  element.effect_handle = 0;
}

uint32_t DeleteSkwvContainer(uint32_t container, uint32_t flags) {
  SkwvContainer& c = ContainerAt(container);
  for (uint32_t node = c.sentinel.links.next; node != c.head; node = GuestRecord<SkwvNode>(node)->links.next) {
    ReleaseSkwvEffect(GuestRecord<SkwvNode>(node)->element);
  }
  return effects::DestroyPoolBase(container, flags);
}

uint32_t AppendSkwvElement(uint32_t container, const SkwvElement& element) {
  const uint32_t node = CallVirtual<uint32_t>(container, effects::kPoolTakeSlot);
  if (node == 0u) return 0;
  SkwvContainer& c = ContainerAt(container);
  effects::LinkAtTail(c.head, node);
  c.count = c.count + 1u;
  SkwvNode& n = *GuestRecord<SkwvNode>(node);
  // Copies the element alone; the links just written by LinkAtTail sit before it in the node and
  // must survive.
  std::memcpy(static_cast<void*>(&n.element), &element, sizeof(SkwvElement));
  return node + offsetof(SkwvNode, element);
}

}  // namespace korvend::score
