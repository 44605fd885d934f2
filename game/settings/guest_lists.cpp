/*
 * Gathers the settings code's guest functions and globals into two lists for registration. Both
 * are returned as spans over arrays inside the functions, so every call gives the same storage.
 */
#include "game/settings/guest_lists.h"

#include "game/settings/image_constants_save.h"
#include "game/settings/image_constants_settings.h"
#include "game/settings/play_stats.h"
#include "game/settings/play_stats_records.h"
#include "game/settings/remaining_count.h"
#include "game/settings/save_work_area.h"
#include "game/settings/settings_records.h"
#include "game/settings/user_settings_io.h"

namespace korvend::settings {

std::span<const GuestFunctionDef> SettingsGuestFunctions() {
  // Static because a span owns nothing and the array must outlive the call. The last two entries
  // state their guest address explicitly.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(ApplyLoadedSettings),
      GUEST_FUNCTION(OnSecondBlockLoaded),
      GUEST_FUNCTION(IsArgumentFour),
      GUEST_FUNCTION_AT(0x82131EB8, IsQueryResultTwo),
      GUEST_FUNCTION_AT(0x82130E68, FinishPlayRun),
  };
  return functions;
}

std::span<GuestGlobalBase* const> SettingsGuestGlobals() {
  // Holds pointers to the globals themselves, not copies, so whoever walks the list works on the
  // live objects.
  static GuestGlobalBase* const globals[] = {
      &gSettingsBlockA,
      &gSettingsBlockB,
      &gSettingsState,
      &gRemainingCount,
      &gRunStats,
      &gSaveWorkImage,
      &gShortImage,
      &gSaveLoadBuffer,
      &gSaveLoadFlag,
      &gShortImageArea,
      &gShortImageAreaFlag,
      &gPlayTimeLastSeen,
      &gSaveImageDirty,
      &gShortImageDirty,
      &kSaveBlock2Default,
      &kSoundLevelScale,
      &kOptionFloatC,
  };
  return globals;
}

}  // namespace korvend::settings
