#pragma once
// An insert connection sits in a chain of engine objects as one object:
// its list redirects hand the links that target it to a holder-side node
// and the links it holds to a target-side node, and one internal link
// joins the two. An insert (an effect) is spliced in by putting its own
// outgoing and incoming links in the internal link's place, and taken out
// again without touching the objects on either side.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/objects/engine_object.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// Slot 1 of both classes is the deleting destructor (flags, bit 0 frees).
inline constexpr uint32_t kInsertSlotDelete = 1;
// An insert answers slot 1 with its outgoing link (the one it holds, to
// target the connection's target-side node) and slot 2 with its incoming
// link (the one the holder-side node is to hold).
inline constexpr uint32_t kInsertSlotOutgoingLink = 1;
inline constexpr uint32_t kInsertSlotIncomingLink = 2;

using InsertNode = EngineObject;

struct InsertConnection {
  EngineObject header;  // inputsRedirect = targetNode, outputsRedirect = holderNode
  be_u32 targetNode;
  be_u32 holderNode;
  be_u32 internalLink;  // held by holderNode, targeting targetNode
  be_u32 insert;        // 0 while direct
};
KORVEND_RECORD_SIZE(InsertConnection, 44);

// The node, or 0 reported with code -3.
uint32_t CreateInsertNode(uint32_t allocator, uint32_t name);
uint32_t DeleteInsertNode(uint32_t node, uint32_t flags);
// The node's slot 0: slot 0 of its first held link's target with the
// further arguments unchanged; 0 without calling when there is none.
uint32_t ForwardToHeldTarget(uint32_t node, uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f,
                             uint32_t g);
void InsertNodeNoOp(uint32_t node);

// The connection with its two nodes joined, or 0 reported with code -3.
uint32_t CreateInsertConnection(uint32_t allocator, uint32_t name);
// 1, or 0 with every part made so far released.
uint32_t InitInsertConnection(uint32_t connection);
// Takes an attached insert out first (its outgoing link then targets
// nothing), then frees the internal link and deletes both nodes.
void ReleaseInsertConnectionParts(uint32_t connection);
void DestroyInsertConnection(uint32_t connection);
uint32_t DeleteInsertConnection(uint32_t connection, uint32_t flags);
// 1, or 0 for a null insert (code -2) or while another one is attached.
uint32_t AttachInsert(uint32_t connection, uint32_t insert);
// Only the attached insert is taken out; a null one is reported.
void DetachInsert(uint32_t connection, uint32_t insert);

std::span<const GuestFunctionDef> InsertConnectionGuestFunctions();
std::span<GuestGlobalBase* const> InsertConnectionGuestGlobals();

}  // namespace korvend::soundengine
