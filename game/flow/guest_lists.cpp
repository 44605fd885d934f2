#include "game/flow/guest_lists.h"

#include "game/flow/app_mode.h"
#include "game/flow/frame_draw_state.h"
#include "game/flow/game_frame_handlers.h"
#include "game/flow/game_start.h"
#include "game/flow/game_state.h"
#include "game/flow/game_frame_record.h"
#include "game/flow/input_samples.h"
#include "game/flow/key_table.h"
#include "game/flow/light_set_stack.h"
#include "game/flow/timed_effects.h"

namespace korvend::flow {

std::span<const GuestFunctionDef> FlowGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(GameLoopFrame),
      GUEST_FUNCTION(GameDrawFrame),
      GUEST_FUNCTION_AT(0x821DC0E0, SetDrawColorPacked),
      GUEST_FUNCTION_AT(0x821DC0F8, SetClearColorPacked),
      GUEST_FUNCTION_AT(0x821D79B0, SignalStepDone),
      GUEST_FUNCTION_AT(0x821DF900, LookupKeyTable),
      GUEST_FUNCTION_AT(0x821DC340, GetTransformBlock),
      GUEST_FUNCTION_AT(0x821DC2C0, ApplyFragmentParamAlpha),
      GUEST_FUNCTION_AT(0x821DC328, ApplyFragmentParamVector),
      GUEST_FUNCTION_AT(0x821DDB90, ContextStackGet),
      GUEST_FUNCTION_AT(0x821E1858, GetAppMode),
      GUEST_FUNCTION_AT(0x821E1878, GetAppModeByte),
      GUEST_FUNCTION_AT(0x821DD548, TriggerTimedEffect),
      GUEST_FUNCTION_AT(0x821DD5F0, TriggerMaskedEffect),
      GUEST_FUNCTION_AT(0x821DD630, SetTimedEffectHideBits),
  };
  return functions;
}

std::span<GuestGlobalBase* const> FlowGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gGameFrameRecord,
      &gGameFrameRecordPointer,
      &gAppModeRecord,
      &gGameInputSamples,
      &gLoaderHandle,
      &gGameState,
      &gFrameViewMatrix,
      &gFrameClearColor,
  };
  return globals;
}

}  // namespace korvend::flow
