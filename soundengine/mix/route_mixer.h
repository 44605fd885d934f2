#pragma once
// The route mixer sums the sources of many routes into one buffer set.
// Each registered MixRoute names a source and two gain matrices: each pass
// the source renders up to eight channels into the pass's own buffers, and
// each channel is added into each output with its gain, ramped across the
// pass from the current gain where the target differs (the target then
// becomes current). Row 8 sends source channel 0 into outputs 8-15.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/objects/engine_object.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kMixRouteRows = 9;  // rows 0-7 source channels, row 8 the send row
inline constexpr uint32_t kMixRouteColumns = 8;
inline constexpr uint32_t kMixRouteSendRow = 8;

struct MixRoute {
  be_u32 source;  // renders through its slot 0; never 0 while registered
  be_f32 target[kMixRouteRows][kMixRouteColumns];
  be_f32 current[kMixRouteRows][kMixRouteColumns];
};
KORVEND_RECORD_SIZE(MixRoute, 580);
KORVEND_FIELD_AT(MixRoute, current, 292);

struct RouteMixer {
  EngineObject header;  // its name word is the creator's second argument
  be_u32 arrayAllocator;
  be_u32 capacity;
  be_u32 companion;  // the creator's fourth argument, only kept
  be_u32 routes;     // capacity words: 0 or a MixRoute
  be_u32 companions; // capacity words: the word given with each route
};
KORVEND_RECORD_SIZE(RouteMixer, 48);

// The mixer with empty slots, or 0 with nothing left allocated (reported
// with code -3).
uint32_t CreateRouteMixer(uint32_t allocator, uint32_t word, uint32_t capacity, uint32_t companion);
uint32_t AllocRouteArrays(uint32_t mixer);
void FreeRouteArrays(uint32_t mixer);
void DestroyRouteMixer(uint32_t mixer);
uint32_t DeleteRouteMixer(uint32_t mixer, uint32_t flags);
void RenderRouteMixer(uint32_t mixer, uint32_t output);
void MixRouteThroughGains(uint32_t mixer, uint32_t output, uint32_t route);
// The lowest free slot, or -1 when every slot is in use.
int32_t AddMixerRoute(uint32_t mixer, uint32_t route, uint32_t word);
// 1 when the slot exists (it is cleared), else 0.
uint32_t RemoveMixerRoute(uint32_t mixer, int32_t slot);

std::span<const GuestFunctionDef> RouteMixerGuestFunctions();
std::span<GuestGlobalBase* const> RouteMixerGuestGlobals();

}  // namespace korvend::soundengine
