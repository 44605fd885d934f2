#pragma once
// The start screen service: waits for START on any pad, makes that pad the
// active pad, sees that its user is signed in and loads the user's settings.
// One object, constructed before main; the application modes start, stop
// and test it.

#include "game/core/service_object.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::ui {

enum ActiveUserSetupState : int32_t {
  kSetupWaitForStart = 0,
  kSetupWaitForSignIn = 1,
  kSetupWaitForSettings = 2,
};

// The cue of a START found through the input map.
inline constexpr uint32_t kStartPressCue = 0x10073;

struct ActiveUserSetupService {
  core::ServiceObject base;
  be_i32 state;
};
KORVEND_RECORD_SIZE(ActiveUserSetupService, 80);
KORVEND_FIELD_AT(ActiveUserSetupService, state, 76);

using ActiveUserSetupPtr = GuestPtr<ActiveUserSetupService>;

extern GuestGlobal<ActiveUserSetupService> gStartScreenService;  // 0x825B3138

uint32_t ActiveUserSetupInit(ActiveUserSetupPtr service);
uint32_t ActiveUserSetupRun(ActiveUserSetupPtr service);

// Its row of the initialiser table and the exit stub.
void ConstructStartScreenService();  // 0x824F9F50
void ExitStartScreenService();       // 0x82500DA0

}  // namespace korvend::ui
