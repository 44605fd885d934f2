#include "game/flow/guest_lists.h"

#include "game/flow/frame_draw_state.h"
#include "game/flow/game_frame_handlers.h"
#include "game/flow/game_start.h"
#include "game/flow/game_sequence_task.h"
#include "game/flow/game_state.h"
#include "game/flow/image_constants_game_state.h"
#include "game/flow/game_frame_record.h"
#include "game/flow/input_state_block.h"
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
      GUEST_FUNCTION_AT(0x821D6950, ConstructGameState),
      GUEST_FUNCTION_AT(0x821D6A00, ResetGameState),
      GUEST_FUNCTION_AT(0x821D7978, GetGameStep),
      GUEST_FUNCTION_AT(0x821D7988, SetGameResetFlag),
      GUEST_FUNCTION_AT(0x821D79A0, IsGameResetUnderway),
      GUEST_FUNCTION_AT(0x821D79B0, SignalStepDone),
      GUEST_FUNCTION_AT(0x821D79E0, GetGameValueC),
      GUEST_FUNCTION_AT(0x821D79F0, SetGameValueC),
      GUEST_FUNCTION_AT(0x821D7A00, GetStageNumber),
      GUEST_FUNCTION_AT(0x821D7A10, SetStageNumber),
      GUEST_FUNCTION_AT(0x821D7A28, GetNextStageNumber),
      GUEST_FUNCTION_AT(0x821D7A38, SetNextStageNumber),
      GUEST_FUNCTION_AT(0x821D7A48, GetStageRow),
      GUEST_FUNCTION_AT(0x821D7A58, SetStageRow),
      GUEST_FUNCTION_AT(0x821D7A68, GetStageTableFlag),
      GUEST_FUNCTION_AT(0x821D7AB0, GetGameLevelSetting),
      GUEST_FUNCTION_AT(0x821D7AC0, SetGameLevelSetting),
      GUEST_FUNCTION_AT(0x821D7AF8, SetGameByteH),
      GUEST_FUNCTION_AT(0x821D7B08, GetGameByteH),
      GUEST_FUNCTION_AT(0x821D7B18, SetGamePointA),
      GUEST_FUNCTION_AT(0x821D7B40, GetGamePointA),
      GUEST_FUNCTION_AT(0x821D7B70, SetGamePointB),
      GUEST_FUNCTION_AT(0x821D7BB8, GetGamePointB),
      GUEST_FUNCTION_AT(0x821D7BE8, SetGamePointC),
      GUEST_FUNCTION_AT(0x821D7C18, GetGamePointD),
      GUEST_FUNCTION_AT(0x821D7C48, GetGamePointE),
      GUEST_FUNCTION_AT(0x821D7C78, SetGameFloatF),
      GUEST_FUNCTION_AT(0x821D7C90, IsGameFlag23),
      GUEST_FUNCTION_AT(0x821D7CA0, CheckRosterGateA),
      GUEST_FUNCTION_AT(0x821D7D20, IsGameFlag22),
      GUEST_FUNCTION_AT(0x821D7D30, IsGameFlag21),
      GUEST_FUNCTION_AT(0x821D7D40, RequestStageEnd),
      GUEST_FUNCTION_AT(0x821D7D68, IsGameFlag30),
      GUEST_FUNCTION_AT(0x821D7D78, CheckRosterGateB),
      GUEST_FUNCTION_AT(0x821D7E20, TestGameMaskWord),
      GUEST_FUNCTION_AT(0x821D8B70, UpdateGameMatrices),
      GUEST_FUNCTION_AT(0x821D8C70, GetGameMatrix),
      GUEST_FUNCTION_AT(0x821D8D00, GetGameInverseMatrix),
      GUEST_FUNCTION_AT(0x821D8D90, ApplyGamePointCopies),
      GUEST_FUNCTION_AT(0x821D7670, GetGamePointAAtDepth),
      GUEST_FUNCTION_AT(0x821D7C88, GetGamePointAAtDepthEntry),
      GUEST_FUNCTION_AT(0x821DF900, LookupKeyTable),
      GUEST_FUNCTION_AT(0x821DC340, GetTransformBlock),
      GUEST_FUNCTION_AT(0x821DC2C0, ApplyFragmentParamAlpha),
      GUEST_FUNCTION_AT(0x821DC328, ApplyFragmentParamVector),
      GUEST_FUNCTION_AT(0x821DDB90, ContextStackGet),
      GUEST_FUNCTION_AT(0x821DD508, HoldTimedEffectBlink),
      GUEST_FUNCTION_AT(0x821DD548, TriggerTimedEffect),
      GUEST_FUNCTION_AT(0x821DD5F0, TriggerMaskedEffect),
      GUEST_FUNCTION_AT(0x821DD630, SetTimedEffectHideBits),
      GUEST_FUNCTION_AT(0x821DD918, InitInputStateBlock),
      GUEST_FUNCTION_AT(0x821DD968, RefreshPadSnapshots),
      GUEST_FUNCTION_AT(0x821DD9F0, GetPadSnapshot),
      GUEST_FUNCTION_AT(0x821DDA08, StorePadSnapshotA),
      GUEST_FUNCTION_AT(0x821DDA70, StorePadSnapshotB),
      GUEST_FUNCTION_AT(0x821DDAD8, GetInputStatusRecord),
      GUEST_FUNCTION_AT(0x821DDAE8, GetSystemStatusCode),
      GUEST_FUNCTION_AT(0x821DDAF8, SetSystemStatusCode),
      GUEST_FUNCTION_AT(0x821D7F68, CreateGameSequenceTask),
      GUEST_FUNCTION_AT(0x821D6B88, GameSequenceInit),
      GUEST_FUNCTION_AT(0x821D7E40, GameSequenceUpdate),
      GUEST_FUNCTION_AT(0x821D6BC0, GameSequenceExit),
      GUEST_FUNCTION_AT(0x821D6C08, GameSequenceDraw),
      GUEST_FUNCTION_AT(0x821D6CF0, IsGameSequenceAlive),
      GUEST_FUNCTION_AT(0x821D6CF8, UpdateRosterPresence),
      GUEST_FUNCTION_AT(0x821D7958, RequestGameStep),
  };
  return functions;
}

std::span<GuestGlobalBase* const> FlowGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gGameFrameRecord,
      &gGameFrameRecordPointer,
      &gInputStateBlock,
      &gCurrentPadSnapshots,
      &gLoaderHandle,
      &gGameState,
      &StageFlagTable,
      &kDepthFadeStart,
      &kDepthFadeEnd,
      &kPointScaleY,
      &kPointMaxLength,
      &kPointOffset,
      &gFrameViewMatrix,
      &gFrameClearColor,
      &GameStepTable,
  };
  return globals;
}

}  // namespace korvend::flow
