#pragma once
// The root of the engine's object classes and the links between objects:
// a link made by LinkEngineObjects(source, consumer) sits on the source's
// output list and on the consumer's input list. Either list may be handed
// over to another object through a redirect word; operations follow the
// redirects to the object that keeps the list.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

struct EngineObject {
  be_u32 table;
  be_u32 name;
  be_u32 inputs;           // first held link, chained through nextInput
  be_u32 outputs;          // first link whose source is this object, chained through nextOutput
  be_u32 inputsRedirect;   // 0, or the object that keeps this one's inputs
  be_u32 outputsRedirect;  // 0, or the object that keeps this one's outputs
  be_u32 allocator;        // links from this object are allocated here
};
KORVEND_RECORD_SIZE(EngineObject, 28);

struct EngineLink {
  be_u32 source;  // the source after its redirects
  be_u32 nextInput;
  be_u32 nextOutput;
};
KORVEND_RECORD_SIZE(EngineLink, 12);

// A redirect walk gives up after this many hops, reports, and uses the
// object it reached.
inline constexpr uint32_t kMaxRedirectHops = 64;

uint32_t ConstructEngineObjectBase(uint32_t object);
// A zeroed link from the allocator, or 0 reported with code -3.
uint32_t AllocEngineLink(uint32_t allocator);
// The link, or 0 (no consumer, or no memory).
uint32_t LinkEngineObjects(uint32_t source, uint32_t consumer);
void UnlinkEngineObjects(uint32_t source, uint32_t consumer, uint32_t link);
void PushHeldLink(uint32_t object, uint32_t link);
void RemoveHeldLink(uint32_t object, uint32_t link);
// Answers the object that keeps the outputs.
uint32_t PushTargetLink(uint32_t object, uint32_t link);
void RemoveTargetLink(uint32_t object, uint32_t link);
uint32_t CountTargetLinks(uint32_t object);
void SetTargetListRedirect(uint32_t object, uint32_t other);
// Slot 3 (clean-up), then slot 0 with 1 (destroy and free).
void ShutdownAndDeleteObject(uint32_t object);
// Stores the static object's table; answers the engine's constant record.
uint32_t InitEngineStaticObject();

uint32_t EngineObjectRootTable();
extern GuestGlobal<be_u32> gEngineStaticObject;
// The table an engine object's deleting destructor reinstalls before freeing.
extern GuestClassTable<1> kEngineObjectRootTable;

std::span<const GuestFunctionDef> EngineObjectGuestFunctions();
std::span<GuestGlobalBase* const> EngineObjectGuestGlobals();

}  // namespace korvend::soundengine
