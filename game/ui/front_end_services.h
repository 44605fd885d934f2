#pragma once
// The front-end services the application modes start, stop and wait for:
// the start screen (active_user_setup.h), the second screen
// (front_end_aux_service.h), the front-end manager and the game overlay,
// with the manager's readiness tests.
//
// The manager is built only as far as the application modes need it: it
// runs until it is stopped, and its state word and the selection screen's
// state word are kept, but nothing moves them yet. The menu screen stands
// for a fixed number of frames and then finishes.

#include "game/core/service_object.h"
#include "game/ui/active_user_setup.h"
#include "game/ui/front_end_aux_service.h"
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

// The manager's state in which it has settled on an outcome.
inline constexpr int32_t kFrontEndSettledState = 11;
// The selection screen's state that leads to the front-end task.
inline constexpr int32_t kScreenServiceFrontEndTaskState = 7;

struct FrontEndManagerService {
  core::ServiceObject base;
  be_i32 state_word;
};
KORVEND_RECORD_SIZE(FrontEndManagerService, 80);
KORVEND_FIELD_AT(FrontEndManagerService, state_word, 76);

extern GuestGlobal<FrontEndManagerService> gFrontEndManager;
extern GuestGlobal<be_i32> gScreenServiceState;  // of the service at 0x825B371C
extern GuestGlobal<core::ServiceObject> gGameOverlayService;  // 0x825B536C

extern GuestClassTable<core::kServiceClassSlotCount> kTimedScreenServiceClass;
extern GuestClassTable<core::kServiceClassSlotCount> kFrontEndManagerClass;

void StartStartScreenService();
void StopStartScreenService();
uint32_t IsStartScreenServiceListed();
void StartSecondScreenService();
void StopSecondScreenService();
uint32_t IsSecondScreenServiceListed();

void FrontEndManagerStart();
void FrontEndManagerStop();
uint32_t FrontEndManagerIsListed();
// 0 while the manager is settled in its state 11 and busy, 1 settled and
// idle, -1 in any other state.
int32_t FrontEndIsSettled();
// 1 when the selection screen's state word is kScreenServiceFrontEndTaskState.
uint32_t IsScreenServiceInStateSeven();
// The manager's state word back to 0 and its mode word to -1.
void FrontEndResetWords();

void StopGameOverlay();
// The game overlay's load word: 1 asks for a menu load. Nothing sets it yet.
extern GuestGlobal<be_i32> gGameOverlayLoadWord;  // 0x825B53B8
// 1 while the game overlay is busy and its load word is 1.
uint32_t IsMenuLoadRequested();

// Starts `service` as a stand-in screen that finishes by itself (unless it is
// already listed) and stops a listed one.
void StartTimedScreenService(uint32_t service, const char* name);
void StopScreenService(uint32_t service);

// Class steps.
bool TimedScreenInit(uint32_t service);
bool TimedScreenRun(uint32_t service);
bool FrontEndManagerRun(uint32_t service);

}  // namespace korvend::ui
