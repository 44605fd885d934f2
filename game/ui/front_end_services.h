#pragma once
// The front-end services the application modes start, stop and wait for:
// the start screen (active_user_setup.h), the second screen
// (front_end_aux_service.h), the front-end manager (front_end_mode.h) and
// the game overlay, the game options composite (game_options_composite.h), the options composite
// (options_composite.h), with the game overlay's menu-load test. The timed
// screen stands in for a screen nobody drives (the program starts none; tests
// and benchmarks do): it runs a fixed number of frames and then finishes.

#include "game/core/service_object.h"
#include "game/ui/active_user_setup.h"
#include "game/ui/front_end_aux_service.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/game_options_composite.h"
#include "game/ui/options_composite.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::ui {

// How long a screen runs before it finishes by itself: two seconds of frames.
inline constexpr int32_t kScreenServiceStandInFrames = 120;

struct TimedScreenService {
  core::ServiceObject base;
  be_i32 frames_left;
};
KORVEND_RECORD_SIZE(TimedScreenService, 80);
KORVEND_FIELD_AT(TimedScreenService, frames_left, 76);

extern GuestClassTable<core::kServiceClassSlotCount> kTimedScreenServiceClass;

void StartStartScreenService();
void StopStartScreenService();
uint32_t IsStartScreenServiceListed();
void StartSecondScreenService();
void StopSecondScreenService();
uint32_t IsSecondScreenServiceListed();


// Starts `service` as a stand-in screen that finishes by itself (unless it is
// already listed) and stops a listed one.
void StartTimedScreenService(uint32_t service, const char* name);
void StopScreenService(uint32_t service);

// Class steps.
bool TimedScreenInit(uint32_t service);
bool TimedScreenRun(uint32_t service);

}  // namespace korvend::ui
