/*
 * Links, unlinks and counts nodes by their 32-bit guest addresses, with 0 standing for no node.
 * Both pushes go through PushAtEnd, which takes the end to extend and the matching insert
 * function. The insert functions touch only node links, while PushAtEnd and UnlinkListNode keep
 * head, tail and count. A linked node has to be unlinked before it is pushed again.
 */
#include "soundengine/graph/engine_list.h"

#include "soundengine/core/engine_report.h"
#include "soundengine/engine_texts.h"

namespace korvend::soundengine {
namespace {

EngineList& List(uint32_t list) { return *GuestRecord<EngineList>(list); }
EngineListNode& Node(uint32_t node) { return *GuestRecord<EngineListNode>(node); }

void ReportIfLinked(const EngineListNode& node) {
  if (node.prev != 0u || node.next != 0u) ReportEngineError(kReportError, kTextListNodeLinked.address());
}

// Links node at the `end` of the list (head or tail), beside the node there;
// on an empty list it becomes both ends, and an `other` end already set is
// reported as `inconsistent`.
void PushAtEnd(EngineList& l, uint32_t node, be_u32 EngineList::*end, be_u32 EngineList::*other,
               void (*link_beside)(uint32_t, uint32_t), const GuestGlobalBase& inconsistent) {
  if (l.*end != 0u) {
    link_beside(l.*end, node);
    l.*end = node;
  } else {
    l.*end = node;
    if (l.*other != 0u) ReportEngineError(kReportError, inconsistent.address());
    l.*other = node;
  }
  l.count = l.count + 1;
}

}  // namespace

void PushListFront(uint32_t list, uint32_t node) {
  PushAtEnd(List(list), node, &EngineList::head, &EngineList::tail, &InsertNodeBefore, kTextListEmptyWithTail);
}

void InsertNodeBefore(uint32_t existing, uint32_t node) {
  EngineListNode& n = Node(node);
  ReportIfLinked(n);
  // The former neighbour's next is not rewritten, which holds only because existing is the head
  // and has prev 0.
  n.next = existing;
  n.prev = Node(existing).prev;
  Node(existing).prev = node;
}

void UnlinkListNode(uint32_t list, uint32_t node) {
  if (node == 0u) return ReportEngineError(kReportError, kTextListUnlinkNull.address());
  EngineList& l = List(list);
  EngineListNode& n = Node(node);
  // The ends move while the node's own links are still intact. Unlinking A from A, B makes B the
  // head, clears B's prev and leaves count 1.
  if (l.head == node) l.head = n.next;
  if (l.tail == node) l.tail = n.prev;
  if (n.prev != 0u) Node(n.prev).next = n.next;
  if (n.next != 0u) Node(n.next).prev = n.prev;
  // Zeroed links let the node pass ReportIfLinked at its next insertion.
  n = EngineListNode{};
  l.count = l.count - 1;
}

void PushListBack(uint32_t list, uint32_t node) {
  PushAtEnd(List(list), node, &EngineList::tail, &EngineList::head, &InsertListNodeAfter, kTextListEmptyWithFirst);
}

void InsertListNodeAfter(uint32_t reference, uint32_t node) {
  EngineListNode& n = Node(node);
  ReportIfLinked(n);
  n.prev = reference;
  n.next = Node(reference).next;
  Node(reference).next = node;
}

std::span<const GuestFunctionDef> EngineListGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(PushListFront), GUEST_FUNCTION(InsertNodeBefore),    GUEST_FUNCTION(UnlinkListNode),
      GUEST_FUNCTION(PushListBack),  GUEST_FUNCTION(InsertListNodeAfter),
  };
  return functions;
}

}  // namespace korvend::soundengine
