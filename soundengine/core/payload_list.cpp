/*
 * Implements a doubly linked list whose header and nodes are guest records joined by guest
 * addresses, with 0 as the null link. AppendPayload has CreatePayloadNode allocate a node, then
 * links it at the end; RemovePayloadNode unlinks a node, frees it and passes on its successor.
 * Both keep the header's first, last and count in step with the links.
 */
#include "soundengine/core/payload_list.h"

#include "soundengine/core/allocator.h"
#include "soundengine/core/core_texts.h"
#include "soundengine/core/engine_report.h"

namespace korvend::soundengine {
namespace {

constexpr uint32_t kNodeAlignment = 4;

PayloadList& List(uint32_t list) { return *GuestRecord<PayloadList>(list); }
PayloadNode& Node(uint32_t node) { return *GuestRecord<PayloadNode>(node); }

}  // namespace

uint32_t CreatePayloadNode(uint32_t list, uint32_t payload_address) {
  const PayloadList& record = List(list);
  const uint32_t node = AllocTaggedBlock(sizeof(PayloadNode), record.allocator, record.kind,
                                         kTagPayloadNode.address(), kNodeAlignment);
  if (node == 0u) {
    ReportEngineErrorByCode(kReportError, kTextPayloadNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  // The payload word is copied into the node, so payload_address need not stay valid after the
  // call.
  Node(node) = PayloadNode{0u, 0u, *GuestRecord<be_u32>(payload_address)};
  return node;
}

uint32_t AppendPayload(uint32_t list, uint32_t payload_address) {
  PayloadList& record = List(list);
  // An empty list that still names a first node is refused before a node is
  // made, so that nothing is linked, lost or leaked.
  if (record.last == 0u && record.first != 0u) {
    ReportEngineError(kReportError, kTextPayloadListInconsistent.address());
    return 0;
  }
  const uint32_t node = CreatePayloadNode(list, payload_address);
  if (node == 0u) return 0;
  if (record.last != 0u) {
    Node(node).previous = record.last;
    // The old last node's next word has to be read before the line below overwrites it, or the new
    // node would point to itself.
    Node(node).next = Node(record.last).next;
    Node(record.last).next = node;
  } else {
    // CreatePayloadNode left both links 0, which is already right for a sole node.
    record.first = node;
  }
  record.last = node;
  record.count = record.count + 1u;
  return 1;
}

// The node must belong to this list, as membership is not checked. Removing B from A, B, C joins A
// to C and writes C; removing a sole node leaves first and last both 0, the empty state
// AppendPayload accepts.
void RemovePayloadNode(uint32_t next_out, uint32_t list, uint32_t node) {
  if (node == 0u) {
    ReportEngineError(kReportError, kTextPayloadRemoveNull.address());
    *GuestRecord<be_u32>(next_out) = 0u;
    return;
  }
  PayloadList& record = List(list);
  // A copy, not a reference, because the successor is still needed after the node's block has been
  // freed.
  const PayloadNode links = Node(node);
  if (record.first == node) record.first = links.next;
  if (record.last == node) record.last = links.previous;
  if (links.previous != 0u) Node(links.previous).next = links.next;
  if (links.next != 0u) Node(links.next).previous = links.previous;
  FreeTaggedBlock(node, sizeof(PayloadNode));
  record.count = record.count - 1u;
  *GuestRecord<be_u32>(next_out) = links.next;
}

std::span<const GuestFunctionDef> PayloadListGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreatePayloadNode),
      GUEST_FUNCTION(AppendPayload),
      GUEST_FUNCTION(RemovePayloadNode),
  };
  return functions;
}

}  // namespace korvend::soundengine
