#include "game/play/guest_lists.h"

#include "game/play/effect_module.h"
#include "game/play/player_module_flags.h"
#include "game/play/scene_data_bank.h"
#include "game/play/state/current_save_sub_record.h"
#include "game/play/state/image_constants_sub_record.h"
#include "game/play/view_record.h"
#include "game/play/view_size.h"

namespace korvend::play {

std::span<GuestGlobalBase* const> PlayGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gEffectModuleReady,
      &gPlayerModuleFlags,
      &gPlayerModuleStopWord,
      &gViewSize,
      &gCurrentView,
      &gSceneBankModule,
      &gCurrentSaveSubRecord,
      &SubRecordDefaultWords,
      &SubRecordDefaultTail,
  };
  return globals;
}

}  // namespace korvend::play
