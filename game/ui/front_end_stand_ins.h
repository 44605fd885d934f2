#pragma once
// The services the top menu starts whose screens come later: the options
// composite and the game options composite. Each is a service of the base
// class over its pinned object: started, it ends at once, so the menu comes
// back.

#include "game/core/service_object.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::ui {

// The options composite with the state word the application modes poll.
struct OptionsCompositeStandIn {
  core::ServiceObject base;
  be_i32 state;
};
KORVEND_RECORD_SIZE(OptionsCompositeStandIn, 80);
KORVEND_FIELD_AT(OptionsCompositeStandIn, state, 76);

extern GuestGlobal<OptionsCompositeStandIn> gOptionsComposite;   // 0x825B371C
extern GuestGlobal<core::ServiceObject> gGameOptionsComposite;   // 0x825B20F8
// The options composite's state word.
inline constexpr GuestPtr<be_i32> gScreenServiceState{0x825B371C + 76};

void OptionsCompositeStart();
void OptionsCompositeStop();
uint32_t OptionsCompositeIsBusy();
void GameOptionsCompositeStart();
void GameOptionsCompositeStop();
uint32_t GameOptionsCompositeIsBusy();

}  // namespace korvend::ui
