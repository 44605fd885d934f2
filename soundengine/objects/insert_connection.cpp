/*
 * Builds and takes apart the connection through which one insert can be spliced into a chain.
 * Creation makes the target node, the holder node and the internal link in that order, then sets
 * both redirects, so links made to the connection land on its nodes' lists. A slot 0 call on the
 * holder node follows its held link to the target node and from there to whatever feeds the
 * connection; with an insert attached it follows the insert's incoming link instead. On teardown
 * the parts are released before the connection's own block is deleted.
 */
#include "soundengine/objects/insert_connection.h"

#include "generated/default/guest_class.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/objects/objects_constants.h"

namespace korvend::soundengine {
namespace {

constexpr uint32_t kInsertAlignment = 8;

GuestClassTable<4> kInsertNodeTable{"kInsertNodeTable",
                                    {GuestSlot<&ForwardToHeldTarget>(), GuestSlot<&DeleteInsertNode>(),
                                     GuestSlot<&InsertNodeNoOp>(), GuestSlot<&InsertNodeNoOp>()}};
// Slot 0 is null because calls are meant for the nodes: a link whose source is the connection
// resolves through the output redirect to the holder node, which has a slot 0.
GuestClassTable<2> kInsertConnectionTable{"kInsertConnectionTable", {nullptr, GuestSlot<&DeleteInsertConnection>()}};

InsertConnection& Connection(uint32_t connection) { return *GuestRecord<InsertConnection>(connection); }
EngineLink& Link(uint32_t link) { return *GuestRecord<EngineLink>(link); }

uint32_t OutgoingLink(uint32_t insert) { return CallVirtual<uint32_t>(insert, kInsertSlotOutgoingLink); }
uint32_t IncomingLink(uint32_t insert) { return CallVirtual<uint32_t>(insert, kInsertSlotIncomingLink); }

// Puts `to` in `from`'s place on both nodes' lists.
void SwapLinks(const InsertConnection& c, uint32_t from, uint32_t fromHeld, uint32_t to, uint32_t toHeld) {
  // The internal link is on both lists at once, while an insert brings two separate links. That is
  // why the target side and the held side are passed separately, and why the internal link is
  // passed twice by the callers.
  RemoveTargetLink(c.targetNode, from);
  PushTargetLink(c.targetNode, to);
  RemoveHeldLink(c.holderNode, fromHeld);
  PushHeldLink(c.holderNode, toHeld);
}

}  // namespace

uint32_t CreateInsertNode(uint32_t allocator, uint32_t name) {
  const uint32_t node = AllocZeroedFromAllocator(sizeof(InsertNode), allocator, kTagInsertNode.address(), kInsertAlignment);
  if (node == 0u) {
    ReportEngineErrorByCode(kReportError, kTextInsertNodeNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  InsertNode& n = *GuestRecord<InsertNode>(node);
  n = InsertNode{};
  n.table = kInsertNodeTable.address();
  n.name = name;
  n.allocator = allocator;
  return node;
}

// Returns the node's address even after freeing it, so with bit 0 set the result must not be
// dereferenced.
uint32_t DeleteInsertNode(uint32_t node, uint32_t flags) {
  GuestRecord<InsertNode>(node)->table = kInsertNodeTable.address();
  ConstructEngineObjectBase(node);
  if ((flags & 1u) != 0u) FreeTaggedBlock(node, sizeof(InsertNode));
  return node;
}

uint32_t ForwardToHeldTarget(uint32_t node, uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f,
                             uint32_t g) {
  // Only the head of the node's own input list is consulted; links further down the chain are not
  // called.
  const uint32_t link = GuestRecord<InsertNode>(node)->inputs;
  if (link == 0u || Link(link).source == 0u) return 0;
  return CallSlotZero(Link(link).source, a, b, c, d, e, f, g);
}

void InsertNodeNoOp(uint32_t /*node*/) {}

uint32_t CreateInsertConnection(uint32_t allocator, uint32_t name) {
  const uint32_t connection =
      AllocZeroedFromAllocator(sizeof(InsertConnection), allocator, kTagInsertConnection.address(), kInsertAlignment);
  if (connection == 0u) {
    ReportEngineErrorByCode(kReportError, kTextInsertConnectionNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  InsertConnection& c = Connection(connection);
  c = InsertConnection{};
  c.header.table = kInsertConnectionTable.address();
  c.header.name = name;
  c.header.allocator = allocator;
  if (InitInsertConnection(connection) == 0u) {
    // InitInsertConnection has already released the parts it made, so only the connection's own
    // block is left to free.
    CallVirtual<uint32_t>(connection, kInsertSlotDelete, 1u);
    return 0;
  }
  return connection;
}

uint32_t InitInsertConnection(uint32_t connection) {
  InsertConnection& c = Connection(connection);
  const uint32_t allocator = c.header.allocator;
  // Each step runs only if the one before it succeeded, relying on the fields starting at zero. If
  // the target node fails, holderNode and internalLink stay 0, and the single test on internalLink
  // catches a failure at any step.
  c.targetNode = CreateInsertNode(allocator, kNameInsertTargetNode.address());
  if (c.targetNode != 0u) c.holderNode = CreateInsertNode(allocator, kNameInsertHolderNode.address());
  if (c.holderNode != 0u) c.internalLink = AllocEngineLink(allocator);
  if (c.internalLink == 0u) {
    ReleaseInsertConnectionParts(connection);
    return 0;
  }
  c.header.inputsRedirect = uint32_t{c.targetNode};
  SetTargetListRedirect(connection, c.holderNode);
  PushTargetLink(c.targetNode, c.internalLink);
  PushHeldLink(c.holderNode, c.internalLink);
  return 1;
}

void ReleaseInsertConnectionParts(uint32_t connection) {
  InsertConnection& c = Connection(connection);
  // Kept in a local because DetachInsert clears c.insert, and the insert is still needed to reach
  // its outgoing link. The insert itself is not deleted here.
  const uint32_t insert = c.insert;
  if (insert != 0u) {
    DetachInsert(connection, insert);
    const uint32_t outgoing = OutgoingLink(insert);
    if (outgoing != 0u) Link(outgoing).source = 0u;  // its target node goes now
  }
  // Parts that were never made are skipped, and each field is zeroed once released, so a
  // half-built connection or a repeated call is handled.
  if (c.internalLink != 0u) {
    FreeTaggedBlock(c.internalLink, sizeof(EngineLink));
    c.internalLink = 0u;
  }
  if (c.holderNode != 0u) {
    CallVirtual<uint32_t>(c.holderNode, kInsertSlotDelete, 1u);
    c.holderNode = 0u;
  }
  if (c.targetNode != 0u) {
    CallVirtual<uint32_t>(c.targetNode, kInsertSlotDelete, 1u);
    c.targetNode = 0u;
  }
}

void DestroyInsertConnection(uint32_t connection) {
  if (connection == 0u) return;
  ReleaseInsertConnectionParts(connection);
  CallVirtual<uint32_t>(connection, kInsertSlotDelete, 1u);
}

// Does not release the nodes or the internal link; DestroyInsertConnection does that first and
// then comes here through the delete slot.
uint32_t DeleteInsertConnection(uint32_t connection, uint32_t flags) {
  Connection(connection).header.table = kInsertConnectionTable.address();
  ConstructEngineObjectBase(connection);
  if ((flags & 1u) != 0u) FreeTaggedBlock(connection, sizeof(InsertConnection));
  return connection;
}

uint32_t AttachInsert(uint32_t connection, uint32_t insert) {
  if (insert == 0u) {
    ReportEngineErrorByCode(kReportError, kTextAttachNullInsert.address(), kEngineErrorArgument);
    return 0;
  }
  InsertConnection& c = Connection(connection);
  // One insert at a time: even attaching the same insert twice is refused and leaves the lists
  // unchanged.
  if (c.insert != 0u) {
    ReportEngineError(kReportError, kTextInsertAlreadyAttached.address());
    return 0;
  }
  // The internal link leaves both lists but stays allocated, ready for DetachInsert to put back.
  SwapLinks(c, c.internalLink, c.internalLink, OutgoingLink(insert), IncomingLink(insert));
  c.insert = insert;
  return 1;
}

void DetachInsert(uint32_t connection, uint32_t insert) {
  if (insert == 0u) {
    ReportEngineErrorByCode(kReportError, kTextDetachNullInsert.address(), kEngineErrorArgument);
    return;
  }
  InsertConnection& c = Connection(connection);
  if (c.insert != insert) return;
  // The insert is asked for its links again, so it must answer the same two it gave when it was
  // attached, or the wrong entries would be removed.
  SwapLinks(c, OutgoingLink(insert), IncomingLink(insert), c.internalLink, c.internalLink);
  c.insert = 0u;
}

std::span<const GuestFunctionDef> InsertConnectionGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateInsertNode),         GUEST_FUNCTION(DeleteInsertNode),
      GUEST_FUNCTION(ForwardToHeldTarget),      GUEST_FUNCTION(InsertNodeNoOp),
      GUEST_FUNCTION(CreateInsertConnection),   GUEST_FUNCTION(InitInsertConnection),
      GUEST_FUNCTION(ReleaseInsertConnectionParts), GUEST_FUNCTION(DestroyInsertConnection),
      GUEST_FUNCTION(DeleteInsertConnection),   GUEST_FUNCTION(AttachInsert),
      GUEST_FUNCTION(DetachInsert),
  };
  return functions;
}

std::span<GuestGlobalBase* const> InsertConnectionGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kInsertNodeTable, &kInsertConnectionTable};
  return globals;
}

}  // namespace korvend::soundengine
