#include "game/core/image_constants_service.h"

#include "game/core/service_manager.h"

namespace korvend::core {

GuestClassTable<1> kBaseObjectClass{"kBaseObjectClass", PinnedAt{0x82001F4C}, {GuestSlot<&DestroyBaseObject>()}};

// The base service is complete on its own: every phase is done at its first
// step and nothing is drawn, so a derived class overrides only what it uses.
GuestClassTable<kServiceClassSlotCount> kServiceObjectClass{
    "kServiceObjectClass", PinnedAt{0x82001F90},
    {GuestSlot<&DestroyBaseObject>(), GuestSlot<&ServiceStepDone>(), GuestSlot<&ServiceStepDone>(),
     GuestSlot<&ServiceStepDone>(), GuestSlot<&ServiceDrawNothing>(), GuestSlot<&ServiceDrawNothing>()}};

GuestClassTable<kServiceManagerClassSlotCount> kServiceManagerClass{
    "kServiceManagerClass", PinnedAt{0x82001F7C},
    {GuestSlot<&ResetServiceNodePool>(), GuestSlot<&AllocServiceNode>(), GuestSlot<&FreeServiceNode>()}};

GuestClassTable<1> kServiceManagerBaseClass{"kServiceManagerBaseClass", PinnedAt{0x82001F68},
                                            {GuestSlot<&DestroyServiceManagerBase>()}};

}  // namespace korvend::core
