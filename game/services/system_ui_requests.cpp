/*
 * Runs the platform's message box as a service on a request object in guest memory. Setup copies
 * the texts into the request and starts it; the steps in the class table then show the box, poll
 * for its end and free the copies. The steps share the application state's system_ui_showing word,
 * which holds back both showing a box and finishing one. The keyboard request is only constructed
 * and destroyed here.
 */
#include "game/services/system_ui_requests.h"

#include "game/core/app_state.h"
#include "game/core/service_manager.h"
#include "game/core/system_state.h"
#include "game/data/text_conversion.h"
#include "game/memory/memory_api.h"
#include "game/services/image_constants_services.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "platform/crt/exit_handlers.h"
#include "platform/xapi/last_error.h"

namespace korvend::services {

GuestGlobal<MessageBoxRequest> gMessageBoxRequest{"MessageBoxRequest", PinnedAt{0x825B7178}};
GuestClassTable<core::kServiceClassSlotCount> kMessageBoxRequestClass{
    "MessageBoxRequestClass", PinnedAt{0x8200240C},
    {GuestSlot<&DeleteSimpleServiceObject>(), GuestSlot<&ShowSystemMessageBox>(), GuestSlot<&PollSystemMessageBox>(),
     GuestSlot<&ReleaseSystemMessageBox>(), GuestSlot<&core::ServiceDrawNothing>(),
     GuestSlot<&core::ServiceDrawNothing>()}};

GuestGlobal<KeyboardRequest> gKeyboardRequest{"KeyboardRequest", PinnedAt{0x825B6FD0}};
// The same slot order as the message box table, with the shared done step in place of show, poll
// and release.
GuestClassTable<core::kServiceClassSlotCount> kKeyboardRequestClass{
    "KeyboardRequestClass", PinnedAt{0x82002434},
    {GuestSlot<&DeleteSimpleServiceObject>(), GuestSlot<&core::ServiceStepDone>(),
     GuestSlot<&core::ServiceStepDone>(), GuestSlot<&core::ServiceStepDone>(), GuestSlot<&core::ServiceDrawNothing>(),
     GuestSlot<&core::ServiceDrawNothing>()}};

namespace {

// Guest addresses handed to atexit, those the header gives for the two Destroy functions.
constexpr uint32_t kMessageBoxRequestStub = 0x82501078;
constexpr uint32_t kKeyboardRequestStub = 0x82501088;

// Both ends are included: 0x4C to 0x5C clears five words.
void ClearWords(uint32_t first, uint32_t last) {
  for (uint32_t at = first; at <= last; at += 4) *GuestRecord<be_u32>(at) = 0;
}

// A new UTF-16 copy of the 8-bit text at `text` (empty for 0).
uint32_t WideCopy(uint32_t text) {
  uint32_t length = text != 0 ? static_cast<uint32_t>(ReadGuestString(text).size()) : 0u;
  // One unit for each 8-bit byte and one for the terminator, two bytes each: a text of 5 bytes
  // gets 12.
  uint32_t copy = core::OperatorNew((length + 1) * 2);
  GuestRecord<be_u16>(copy)[0] = 0;
  // A failed conversion leaves an empty text, not a partly written one. The terminator stored
  // above covers the empty text, which is not converted at all.
  if (length != 0 && data::ConvertToWideString(copy, text, length + 1) < 0) GuestRecord<be_u16>(copy)[0] = 0;
  return copy;
}

// User 2 asks for localized text 304. A user outside 0..3, or a missing text, falls back to the
// constant title.
uint32_t DefaultTitle(int32_t user) {
  if (user >= 0 && user <= 3) {
    uint32_t text = core::GetLocalizedText(kUserTitleTextBase + user);
    if (text != 0) return text;
  }
  return kDefaultMessageBoxTitle.address();
}

// Zeroing the field means a second release finds nothing to delete.
void FreeText(be_u32& text) {
  if (text != 0u) core::OperatorDelete(text);
  text = 0;
}

}  // namespace

bool SystemUiQuiet() {
  const core::AppState& state = *core::gAppState;
  return state.system_ui_showing == 0u && state.signin_ui_requested == 0u;
}

uint32_t SetupSystemMessageBox(uint32_t request, int32_t user, uint32_t title, uint32_t text, uint32_t buttons,
                               uint32_t count, uint32_t focus, uint32_t flags) {
  // A listed request may still be on screen with its texts in use, so it is refused before any
  // field changes.
  if (core::IsServiceListed(request)) return 0;
  MessageBoxRequest& box = *GuestRecord<MessageBoxRequest>(request);
  // The button array has room for just this many; a larger count would write over the fields
  // behind it.
  if (count > xam::kMessageBoxMaxButtons) count = xam::kMessageBoxMaxButtons;
  box.user = user;
  box.title = WideCopy(title != 0 ? title : DefaultTitle(user));
  box.text = WideCopy(text);
  for (uint32_t i = 0; i < count; ++i) box.buttons[i] = WideCopy(GuestRecord<be_u32>(buttons)[i]);
  box.button_count = count;
  box.focus = focus;
  box.flags = flags;
  return core::StartService(request, kMessageBoxServiceName.address()) ? 1u : 0u;
}

uint32_t RequestUserMessageBox(int32_t user, uint32_t title, uint32_t text, uint32_t buttons, uint32_t count,
                               uint32_t focus) {
  return SetupSystemMessageBox(gMessageBoxRequest.address(), user, title, text, buttons, count, focus,
                               kMessageBoxNotifyFlags);
}

// Idle means absent from the service list, so this is also 1 before the first request.
uint32_t IsSystemUiServiceIdle() { return core::IsServiceListed(gMessageBoxRequest.address()) ? 0u : 1u; }

// Returns 0 when the box could not be shown, with system_ui_showing left unchanged.
uint32_t ShowSystemMessageBox(uint32_t request) {
  if (!SystemUiQuiet()) return 0;
  MessageBoxRequest& box = *GuestRecord<MessageBoxRequest>(request);
  // Cleared so that the completion of an earlier box is not taken for this one's.
  box.request = xam::XOverlapped{};
  int32_t user = box.user;
  uint32_t shown_to = user < 0 || user > 3 ? kAnyUser : static_cast<uint32_t>(user);
  // The result and the overlapped block lie inside the request itself, so it must stay in place
  // until the box has completed.
  uint32_t status = xam::XShowMessageBoxUI(shown_to, box.title, box.text, box.button_count,
                                           GuestPtrTo(&box.buttons[0]).address(), box.focus, box.flags,
                                           GuestPtrTo(&box.result), GuestPtrTo(&box.request));
  if (status != xapi::kErrorIoPending) return 0;
  // Marks the interface as showing at once: SystemUiQuiet is now false, and the poll cannot finish
  // until this word is cleared.
  core::gAppState->system_ui_showing = 1;
  return 1;
}

// Needs both conditions, as the answer can arrive while the system interface is still marked as
// open.
uint32_t PollSystemMessageBox(uint32_t request) {
  const MessageBoxRequest& box = *GuestRecord<MessageBoxRequest>(request);
  return xam::XHasOverlappedIoCompleted(box.request) && SystemUiQuiet() ? 1u : 0u;
}

// Frees only the texts; the result stays in the request for the caller to read afterwards.
uint32_t ReleaseSystemMessageBox(uint32_t request) {
  MessageBoxRequest& box = *GuestRecord<MessageBoxRequest>(request);
  FreeText(box.title);
  FreeText(box.text);
  // Walks every slot, not just button_count of them; unused slots hold 0 and are skipped.
  for (be_u32& button : box.buttons) FreeText(button);
  return 1;
}

// Clears the five text pointers and, from 0x78, the seven words of the overlapped block. The
// pointers must start at 0 because release deletes each one that is not. The fields from 0x60 to
// 0x74 are not cleared here.
void ConstructMessageBoxRequest() {
  uint32_t address = gMessageBoxRequest.address();
  core::ConstructService(address);
  gMessageBoxRequest->base.class_table = kMessageBoxRequestClass.address();
  ClearWords(address + 0x4C, address + 0x5C);
  ClearWords(address + 0x78, address + 0x90);
  crt::atexit(kMessageBoxRequestStub);
}

// Destructs without a delete, since the object is a pinned global and not a heap block.
void DestroyMessageBoxRequest() { core::DestructBaseObject(gMessageBoxRequest.address()); }

void ConstructKeyboardRequest() {
  uint32_t address = gKeyboardRequest.address();
  core::ConstructService(address);
  gKeyboardRequest->base.class_table = kKeyboardRequestClass.address();
  ClearWords(address + 0x110, address + 0x11C);
  ClearWords(address + 0x128, address + 0x140);
  crt::atexit(kKeyboardRequestStub);
}

void DestroyKeyboardRequest() { core::DestructBaseObject(gKeyboardRequest.address()); }

void DeleteSimpleServiceObject(uint32_t object, uint32_t flags) {
  core::DestructBaseObject(object);
  // Bit 0 alone decides whether the memory is freed too, and only after the destructor has
  // finished with the object.
  if ((flags & 1u) != 0) core::OperatorDelete(object);
}

}  // namespace korvend::services
