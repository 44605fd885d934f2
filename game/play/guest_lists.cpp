#include "game/play/guest_lists.h"

#include "game/play/stage_tasks.h"
#include "game/play/slot_bank_settings.h"
#include "game/play/sprite_rig_data.h"
#include "game/play/player_score_block.h"
#include "game/play/shadow_slot_passes.h"
#include "game/play/slot_bank.h"
#include "game/play/slot_frame_lights.h"
#include "game/play/view_size.h"
#include "game/play/slot_bank_requests.h"
#include "game/play/task47_entries.h"
#include "game/play/stage_layer_queries.h"
#include "game/play/step_signal_tasks.h"

namespace korvend::play {

std::span<const GuestFunctionDef> PlayGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x8222EC78, GetSlotBankMode),
      GUEST_FUNCTION_AT(0x8222F490, UpdateSlotFrameLights),
      GUEST_FUNCTION_AT(0x82224880, GetPlayerBlockTens),
      GUEST_FUNCTION_AT(0x82225F30, CreateScoreBoardTask),
      GUEST_FUNCTION_AT(0x82220E38, CreateLargePoolTask),
      GUEST_FUNCTION_AT(0x821C9110, CreateObjectiveSlotTask),
      GUEST_FUNCTION_AT(0x82231800, CreateObjectHolderTask),
      GUEST_FUNCTION_AT(0x8220DA78, StartTask47Entry),
      GUEST_FUNCTION_AT(0x8220DB70, MarkTask47Entry),
      GUEST_FUNCTION_AT(0x8222F450, SetSlotBankSlotValues),
      GUEST_FUNCTION_AT(0x8222F358, RefreshSlotBank),
      GUEST_FUNCTION_AT(0x8222F390, PopSlotBankRequest),
      GUEST_FUNCTION_AT(0x82225C28, RecordStageRanking),
      GUEST_FUNCTION_AT(0x82224D20, HasPendingStageChoice),
      GUEST_FUNCTION_AT(0x82227AE8, CreateMselTask),
      GUEST_FUNCTION_AT(0x8220CAF8, CreateVariantDisplayTask),
      GUEST_FUNCTION(StepSignalTaskUpdate),
      // The scene layer's accessors and what its modes ask of the slot bank.
      GUEST_FUNCTION_AT(0x8222EDF0, SetSlotBankLevel),
  };
  return functions;
}

std::span<GuestGlobalBase* const> PlayGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gSpriteRigData,
      &gViewSize,
      &gSlotBankPointer,
      &gSlotBankStandIn,
  };
  return globals;
}

}  // namespace korvend::play
