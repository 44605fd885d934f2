#pragma once
// The initialisers of single objects that need no load request: the heap
// probe and the heap-name object, the static base object's stub, the
// start-up map and text table, the GL layer's state record and the sprite
// system's scene-object handles.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::globals {

// The handles lie in the stage-event status record (its intro object, six
// choice markers and banner object); the record's global holds the memory.
inline constexpr uint32_t kSpriteSceneHandleCount = 8;
inline constexpr std::array<uint32_t, kSpriteSceneHandleCount> kSpriteSceneHandleAddresses = {
    0x84A3E648, 0x84A3E66C, 0x84A3E680, 0x84A3E694, 0x84A3E6A8, 0x84A3E6BC, 0x84A3E6D0, 0x84A3E6F0};

// The object in initialised data whose only row is its exit stub: the word
// the image gives it, and the base class the stub puts back.
extern ImageConstant<be_u32> kStaticBaseObject;  // 0x82514F90
inline constexpr uint32_t kStaticBaseObjectBaseClass = 0x820029EC;

std::span<GuestGlobalBase* const> ObjectRowGlobals();
std::span<const GuestFunctionDef> ObjectRowFunctions();

}  // namespace korvend::globals
