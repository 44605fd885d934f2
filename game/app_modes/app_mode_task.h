#pragma once
// Task 1, the application-mode machine: it enters, runs, leaves and draws
// the current mode's handlers over the record of app_mode_record.h, listens
// for sign-outs and turns reported errors into the error-message mode.

#include "game/app_modes/app_mode_record.h"

#include <cstdint>

namespace korvend::app_modes {

inline constexpr uint32_t kAppModeTaskId = 1;
inline constexpr int32_t kAppModeTaskGroup = 1;
inline constexpr uint32_t kSignOutEvent = 0;

// Created once at boot, before every other boot task.
void CreateAppModeTask();

// Task handlers; they use the record at its fixed address.
void AppModeTaskInit(uint32_t work);
void AppModeTaskUpdate(uint32_t work);
void AppModeTaskDraw(uint32_t work);
void AppModeTaskExit(uint32_t work);

// Event 0: a user was signed out (data 0).
void AppModeEventListener(GuestPtr<AppModeRecord> record, uint32_t data);
// 1 when the machine must switch to the error-message mode.
uint32_t CheckForcedModeChange(GuestPtr<AppModeRecord> record);
// 1 (and the start-press byte set) when Start was pressed on pad 0 and no
// switch or front-end manager stands in the way.
uint32_t AppModeTestStartPress(GuestPtr<AppModeRecord> record);
void AppModeEmptyHandler(GuestPtr<AppModeRecord> record);

}  // namespace korvend::app_modes
