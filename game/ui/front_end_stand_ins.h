#pragma once
// The service the top menu starts whose screen comes later: the game
// options composite. It is a service of the base class over its pinned
// object: started, it ends at once, so the menu comes back.

#include "game/core/service_object.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::ui {

extern GuestGlobal<core::ServiceObject> gGameOptionsComposite;   // 0x825B20F8
void GameOptionsCompositeStart();
void GameOptionsCompositeStop();
uint32_t GameOptionsCompositeIsBusy();

}  // namespace korvend::ui
