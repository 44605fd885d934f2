/*
 * Gathers the functions and guest globals of the services in two tables and returns each as a
 * span. Both tables are function-local statics, built on the first call, so a span stays valid
 * after the call and later calls return the same rows. The function table holds its definitions by
 * value, while the other holds pointers to objects defined elsewhere, so the spans own nothing.
 */
#include "game/services/guest_lists.h"

#include "game/services/award_publisher.h"
#include "game/services/disc_error_thread.h"
#include "game/services/framed_block.h"
#include "game/services/image_constants_services.h"
#include "game/services/invite_queue.h"
#include "game/services/online/online_operation_service.h"
#include "game/services/online/online_write_steps.h"
#include "game/services/online/online_operation_service.h"
#include "game/services/platform_requests.h"
#include "game/services/platform_services.h"
#include "game/services/profile_service.h"
#include "game/services/save/image_constants_save_task.h"
#include "game/services/save/save_storage_machine.h"
#include "game/services/save/save_storage_task.h"
#include "game/services/save_crc.h"
#include "game/services/search_root.h"
#include "game/services/system_ui_requests.h"
#include "game/services/unlock_record.h"
#include "game/services/user_presence.h"

namespace korvend::services {

// Rows come in two forms: GUEST_FUNCTION takes just the function, GUEST_FUNCTION_AT an explicit
// image address as well. An address belongs to its function and must move with it; those of
// ConstructAwardPublisher and DestroyAwardPublisher match the ones noted at their declarations.
// DiscErrorThreadMain, in the first row, is the function whose guest address StartDiscErrorThread
// passes to the new thread.
std::span<const GuestFunctionDef> ServicesGuestFunctions() {
  // The array takes its length from its rows, so a row can be added without changing a count. It
  // must stay static, because the span merely points at it and a plain local would be gone once
  // the function returns.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(DiscErrorThreadMain),
      GUEST_FUNCTION(IsSystemUiBusy),
      GUEST_FUNCTION_AT(0x8214F040, UpdateUserPresence),
      GUEST_FUNCTION_AT(0x82154BA8, ClearOnlineList),
      GUEST_FUNCTION_AT(0x82156410, ConstructOnlineScreenService),
      GUEST_FUNCTION_AT(0x82155D60, DestructOnlineScreenService),
      GUEST_FUNCTION_AT(0x82144860, GetSearchRoot),
      GUEST_FUNCTION_AT(0x824FA408, ConstructOnlineList),
      GUEST_FUNCTION_AT(0x825010D8, DestroyOnlineList),
      GUEST_FUNCTION_AT(0x824FA480, ConstructMessageBoxRequest),
      GUEST_FUNCTION_AT(0x82501078, DestroyMessageBoxRequest),
      GUEST_FUNCTION_AT(0x824FA508, ConstructKeyboardRequest),
      GUEST_FUNCTION_AT(0x82501088, DestroyKeyboardRequest),
      GUEST_FUNCTION_AT(0x824FA588, ConstructProfileService),
      GUEST_FUNCTION_AT(0x82501098, DestroyProfileService),
      GUEST_FUNCTION_AT(0x824FA618, ConstructAwardPublisher),
      GUEST_FUNCTION_AT(0x82501118, DestroyAwardPublisher),
      GUEST_FUNCTION_AT(0x824FA650, ConstructPlatformRequest),
      GUEST_FUNCTION_AT(0x824FA6B8, ConstructOnlineOperationService),
      GUEST_FUNCTION_AT(0x825010B8, DestroyOnlineOperationService),
      GUEST_FUNCTION(PrepareOnlineOperation),
      GUEST_FUNCTION(RunOnlineOperation),
      GUEST_FUNCTION(FinishOnlineOperation),
      GUEST_FUNCTION_AT(0x824FA778, ConstructSaveStorageTask),
      GUEST_FUNCTION_AT(0x825010C8, DestroySaveStorageTask),
      GUEST_FUNCTION_AT(0x82153290, ConstructSaveContentService),
      GUEST_FUNCTION_AT(0x82150EA0, DestructSaveContentService),
      GUEST_FUNCTION_AT(0x825010A8, DestroyPlatformRequest),
      GUEST_FUNCTION(DeleteSimpleServiceObject),
      GUEST_FUNCTION(ShowSystemMessageBox),
      GUEST_FUNCTION(PollSystemMessageBox),
      GUEST_FUNCTION(ReleaseSystemMessageBox),
      GUEST_FUNCTION(ShowPlatformRequest),
      GUEST_FUNCTION(PollPlatformRequest),
      GUEST_FUNCTION(ReleasePlatformRequest),
      GUEST_FUNCTION(BeginProfileService),
      GUEST_FUNCTION(ReadProfileSettings),
      GUEST_FUNCTION(EndProfileService),
      GUEST_FUNCTION(DeleteSaveStorageTask),
      GUEST_FUNCTION(BeginSaveStorageTask),
      GUEST_FUNCTION(RunSaveStorageTask),
      GUEST_FUNCTION(EndSaveStorageTask),
      GUEST_FUNCTION(DrawSaveStorageTask),
      GUEST_FUNCTION(CollectAwards),
      GUEST_FUNCTION(WriteAwards),
      GUEST_FUNCTION(ClearAwards),
      GUEST_FUNCTION(ValidateAndLoadSaveImage),
      GUEST_FUNCTION(RunGameStopHook),
      GUEST_FUNCTION(DeleteTwoObjectScreen),
      GUEST_FUNCTION(CountProgressFlags),
  };
  return functions;
}

// Objects of different types share this list through their base GuestGlobalBase: state such as
// gAwardPublisher, class tables such as kAwardPublisherClass and image constants such as
// kAttachmentOwnerTag. The pointers are const but the objects behind them are not, so a caller can
// work on an object yet cannot swap an entry.
std::span<GuestGlobalBase* const> ServicesGuestGlobals() {
  // The rows are addresses, not copies, so a later change to an object is seen through the table.
  // A new global needs a row here to appear in the span.
  static GuestGlobalBase* const globals[] = {
      &gGameStarted,
      &gStartupFailed,
      &gLastDispatchResult,
      &gSaveCrcTable,
      &gSaveStorageTask,
      &kSaveStorageTaskClass,
      &gOnlineOperationService,
      &kOnlineOperationServiceClass,
      &gMessageBoxRequest,
      &kMessageBoxRequestClass,
      &gKeyboardRequest,
      &kKeyboardRequestClass,
      &gPlatformRequest,
      &kPlatformRequestClass,
      &gProfileService,
      &kProfileServiceClass,
      &gAwardPublisher,
      &kAwardPublisherClass,
      &gAwardWords,
      &gAwardPending,
      &kAttachmentOwnerTag,
      &kProfileOwnerTag,
      &kDefaultMessageBoxTitle,
      &kMessageBoxServiceName,
      &kPlatformRequestServiceName,
      &kProfileServiceName,
      &kAwardPublisherName,
      &kOnlineReadServiceName,
      &kOnlineWriteServiceName,
      &kAttachmentItemName,
      &kNetworkRequired,
      &kSaveTaskAutoName,
      &kSaveTaskAskName,
      &kLoadTaskAutoName,
      &kLoadTaskAskName,
      &kDeviceChoiceTaskName,
      &kSaveTaskResourcePath,
      &kSaveDataFilePath,
      &kExtraContentFilePath,
      &kSaveContentRootName,
      &kSaveContentFileName,
      &kSaveContentDisplayName,
      &kSaveTextMarker,
      &kShortfallFormat,
      &kNoticeTopLeftPart,
      &kNoticeBottomRightPart,
      &kNoticeOneLineHeight,
      &kReadBufferOwnerTag,
      &kWriteBufferOwnerTag,
  };
  return globals;
}

}  // namespace korvend::services
