#pragma once
// The application state block and the platform words beside it: guest globals
// that code of several subsystems addresses directly.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

namespace korvend::core {

struct AppState {
  be_i32 argc;
  be_u32 argv;
  be_u32 loop_handler;   // guest code address; 0 ends the loop
  be_u32 frame_handler;  // guest code address; 0: the framework clears and presents by itself
  uint8_t service_manager_holder;  // the core module's hold on the service manager
  uint8_t pad_11[3];
  // Notifications and sign-in.
  be_u32 min_signed_in_users;
  be_u32 online_only;
  be_u32 notification_listener;
  be_u32 signed_in_mask;
  be_u32 signed_in_count;
  be_u32 online_mask;
  be_u32 system_ui_showing;
  be_u32 signin_ui_requested;
  be_u32 signed_out_box_open;
  be_u32 signin_ui_opened_here;
  be_u32 watched_mask;
  be_u32 watched_signed_out_mask;
  be_u32 watched_told_mask;
  be_u32 vanished_signed_in_mask;
  be_u32 vanished_check_tick;  // 0: no check pending
};
KORVEND_RECORD_SIZE(AppState, 80);
KORVEND_FIELD_AT(AppState, loop_handler, 8);
KORVEND_FIELD_AT(AppState, frame_handler, 12);
KORVEND_FIELD_AT(AppState, service_manager_holder, 0x10);
KORVEND_FIELD_AT(AppState, min_signed_in_users, 0x14);
KORVEND_FIELD_AT(AppState, notification_listener, 0x1C);
KORVEND_FIELD_AT(AppState, system_ui_showing, 0x2C);
KORVEND_FIELD_AT(AppState, watched_mask, 0x3C);
KORVEND_FIELD_AT(AppState, vanished_check_tick, 0x4C);

inline constexpr uint32_t kAppStateAddress = 0x82591A20;
extern GuestGlobal<AppState> gAppState;          // 0x82591A20
extern GuestGlobal<be_u32> gMaxSignedInUsers;    // 0x82510338
extern GuestGlobal<be_u32> gSigninPanes;         // 0x8251033C
extern GuestGlobal<be_i32> gActivePadIndex;      // 0x82510340

}  // namespace korvend::core
