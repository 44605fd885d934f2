#pragma once
// The system message box service: one global request through which the game
// shows every platform message box. A caller fills it with the game's 8-bit
// texts; the request converts them to UTF-16, waits until no system screen
// is showing or requested, shows the box and runs until it was answered and
// the system interface has gone. Callers poll IsSystemUiServiceIdle and then
// read the pressed button from the request's result.

#include "game/core/service_object.h"
#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "platform/xam/message_box.h"
#include "platform/xam/overlapped.h"

#include <cstdint>

namespace korvend::services {

inline constexpr uint32_t kAnyUser = 255;
inline constexpr int32_t kUserTitleTextBase = 302;  // + user 0..3
inline constexpr uint32_t kMessageBoxNotifyFlags = 1;

struct MessageBoxRequest {
  core::ServiceObject base;
  be_u32 title;  // UTF-16, OperatorNew, owned
  be_u32 text;
  be_u32 buttons[xam::kMessageBoxMaxButtons];
  be_u32 button_count;
  be_u32 focus;
  be_i32 user;
  be_u32 flags;
  xam::XMessageBoxResult result;
  xam::XOverlapped request;
};
KORVEND_RECORD_SIZE(MessageBoxRequest, 0x94);
KORVEND_FIELD_AT(MessageBoxRequest, title, 0x4C);
KORVEND_FIELD_AT(MessageBoxRequest, buttons, 0x54);
KORVEND_FIELD_AT(MessageBoxRequest, button_count, 0x60);
KORVEND_FIELD_AT(MessageBoxRequest, user, 0x68);
KORVEND_FIELD_AT(MessageBoxRequest, result, 0x70);
KORVEND_FIELD_AT(MessageBoxRequest, request, 0x78);

extern GuestGlobal<MessageBoxRequest> gMessageBoxRequest;  // 0x825B7178
extern GuestClassTable<core::kServiceClassSlotCount> kMessageBoxRequestClass;  // 0x8200240C

// Fills the request at `request` and starts it: 0 while it is running, else
// the start's result. `title`, `text` and the `count` labels behind the
// guest word array `buttons` are guest addresses of 8-bit texts; a null
// title becomes the user's title text (302 + user) or the image's default.
uint32_t SetupSystemMessageBox(uint32_t request, int32_t user, uint32_t title, uint32_t text, uint32_t buttons,
                               uint32_t count, uint32_t focus, uint32_t flags);
// SetupSystemMessageBox on the global request with flags 1.
uint32_t RequestUserMessageBox(int32_t user, uint32_t title, uint32_t text, uint32_t buttons, uint32_t count,
                               uint32_t focus);
// 1 when the global request is not running.
uint32_t IsSystemUiServiceIdle();

// The service's steps.
uint32_t ShowSystemMessageBox(uint32_t request);
uint32_t PollSystemMessageBox(uint32_t request);
uint32_t ReleaseSystemMessageBox(uint32_t request);

// Both system-UI busy words of the application state are 0.
bool SystemUiQuiet();

// The deleting destructor of the service classes that own nothing beyond
// their base.
void DeleteSimpleServiceObject(uint32_t object, uint32_t flags);

}  // namespace korvend::services

namespace korvend::services {

// The virtual keyboard request: only the object its initialiser row builds
// exists (nothing in the game fills or starts it).
struct KeyboardRequest {
  core::ServiceObject base;
  uint8_t fields[0x144 - sizeof(core::ServiceObject)];
};
KORVEND_RECORD_SIZE(KeyboardRequest, 0x144);

extern GuestGlobal<KeyboardRequest> gKeyboardRequest;                        // 0x825B6FD0
extern GuestClassTable<core::kServiceClassSlotCount> kKeyboardRequestClass;  // 0x82002434

// The initialiser rows of the two requests and their exit stubs.
void ConstructMessageBoxRequest();  // 0x824FA480
void DestroyMessageBoxRequest();    // 0x82501078
void ConstructKeyboardRequest();    // 0x824FA508
void DestroyKeyboardRequest();      // 0x82501088

}  // namespace korvend::services
