/*
 * Builds two static tables that tie this program to the title image: one lists C++ functions,
 * nearly all with a guest address beside them, and the other points at global objects. Neither
 * function calls or changes what it lists; work on the entries is left to whoever asks for the
 * spans. The two tables do not depend on each other and can be asked for in either order. The
 * headers included here declare the listed names, so an entry declared elsewhere needs its header
 * added too.
 */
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
#include "game/flow/light_application.h"
#include "game/flow/light_set_stack.h"
#include "game/flow/stage_light_tracks.h"
#include "game/flow/image_constants_lights.h"
#include "game/flow/ltet_points.h"
#include "game/flow/ltet_pool.h"
#include "game/flow/ltet_pool_task.h"
#include "game/flow/ltet_records.h"
#include "game/flow/timed_effects.h"
#include "game/flow/image_constants_timed_effect_draw.h"
#include "game/flow/timed_effect_draw.h"
#include "game/flow/timed_effect_task.h"

namespace korvend::flow {

// The span covers a function-local static array, which the language initialises once, even if
// several threads make the first call together; later calls return a view of the same elements.
// The array has to stay static, because a span owns nothing and one over an ordinary local array
// would dangle as soon as the function returned. The const element type lets a caller read the
// entries but not replace them.
std::span<const GuestFunctionDef> FlowGuestFunctions() {
  // The entries are not sorted by address: GetGamePointAAtDepth at 0x821D7670 follows
  // ApplyGamePointCopies at 0x821D8D90, so a search that needs ascending addresses must sort a
  // copy first. GameLoopFrame and GameDrawFrame give no address here, while the other entries
  // spell theirs out. Number and name belong together within one line, so copying a line for a new
  // function means changing both. Task callbacks such as GameSequenceInit and GameSequenceUpdate
  // have entries of their own beside the function that creates the task.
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
      GUEST_FUNCTION_AT(0x821DDB28, ContextStackSet),
      GUEST_FUNCTION_AT(0x821DDB48, ContextStackAddSubCode),
      GUEST_FUNCTION_AT(0x821DDBA0, ContextStackPush),
      GUEST_FUNCTION_AT(0x821DDBF0, ContextStackPop),
      GUEST_FUNCTION_AT(0x821DDDC8, ContextStackPushSet),
      GUEST_FUNCTION_AT(0x821DEA70, ApplyLightSet),
      GUEST_FUNCTION_AT(0x821DF6D8, ApplyStageEntryTrack),
      GUEST_FUNCTION_AT(0x821DD508, HoldTimedEffectBlink),
      GUEST_FUNCTION_AT(0x821DD548, TriggerTimedEffect),
      GUEST_FUNCTION_AT(0x821DD5F0, TriggerMaskedEffect),
      GUEST_FUNCTION_AT(0x821DD630, SetTimedEffectHideBits),
      GUEST_FUNCTION_AT(0x821DD440, SetTimedEffectChannel),
      GUEST_FUNCTION_AT(0x821DD608, TriggerChannelTwoEffect),
      GUEST_FUNCTION_AT(0x821DD740, SetTimedEffectOffset),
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
      GUEST_FUNCTION_AT(0x821DD8C8, CreateTimedEffectTask),
      GUEST_FUNCTION_AT(0x821DCCE8, TimedEffectTaskInit),
      GUEST_FUNCTION_AT(0x821DD670, TimedEffectTaskUpdate),
      GUEST_FUNCTION_AT(0x821DCD18, TimedEffectTaskExit),
      GUEST_FUNCTION_AT(0x821DD790, TimedEffectTaskDraw),
      GUEST_FUNCTION_AT(0x821DD160, UpdateBlinkBit),
      GUEST_FUNCTION_AT(0x821DD298, UpdateTimedEffectChannels),
      GUEST_FUNCTION_AT(0x821DCD20, DrawPulsingPrompt),
      GUEST_FUNCTION_AT(0x821DCE48, DrawCountPanel),
      GUEST_FUNCTION_AT(0x821DDD30, AllocLtetEntry),
      GUEST_FUNCTION_AT(0x821DDE28, SetLtetEntryActive),
      GUEST_FUNCTION_AT(0x821DDC40, SetLtetEntryTarget),
      GUEST_FUNCTION_AT(0x821DDF18, SwitchLtetEntry),
      GUEST_FUNCTION_AT(0x821DE050, UnlinkLtetEntry),
      GUEST_FUNCTION_AT(0x821DE108, ReleaseLtetEntriesOfKind),
      GUEST_FUNCTION_AT(0x821DEDC8, ReleaseFrameLtetEntries),
      GUEST_FUNCTION_AT(0x821DF048, LtetTaskExit),
      GUEST_FUNCTION_AT(0x821DDCC0, GetLtetEntryPayload),
      GUEST_FUNCTION_AT(0x821DDD18, GetLtetEntryValue),
      GUEST_FUNCTION_AT(0x821DEEB0, CreateLtetPoolTask),
      GUEST_FUNCTION_AT(0x821DEDD0, LtetPoolTaskInit),
      GUEST_FUNCTION_AT(0x821DE1C8, LtetPoolTaskUpdate),
      GUEST_FUNCTION_AT(0x821DE890, ResetLtetEntries),
      GUEST_FUNCTION_AT(0x821DF680, CreateLtetTask),
      GUEST_FUNCTION_AT(0x821DEF08, LtetTaskInit),
      GUEST_FUNCTION_AT(0x821DF4C0, LtetTaskUpdate),
      GUEST_FUNCTION_AT(0x821DF050, OfferLtetLight),
      GUEST_FUNCTION_AT(0x821DF270, SetLtetPoint),
      GUEST_FUNCTION_AT(0x821DF228, GetLtetListItem),
      GUEST_FUNCTION_AT(0x821DF2B8, ScoreLtetEntryForPoint),
      GUEST_FUNCTION_AT(0x821DF478, CompareLtetRecords),
  };
  // The span takes its length from the array type, so a line added or removed above changes the
  // count the caller sees, with no separate constant to keep in step.
  return functions;
}

// The element type is a const pointer to a non-const GuestGlobalBase: a caller cannot swap an
// entry for another object, but it can change the object through the entry.
std::span<GuestGlobalBase* const> FlowGuestGlobals() {
  // The entries are the addresses of the objects themselves, not copies, so a caller reaches the
  // same state that the rest of the game flow uses. Objects of different value types share the
  // list through their base, and one that does not derive from GuestGlobalBase would not compile
  // here. Unlike the function entries, these carry no guest address, so changing where an object
  // is placed needs no edit in this list.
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
      &PromptImageTable,
      &kPromptItemLayer,
      &kPromptHeight,
      &kPlayPromptHeight,
      &kCountPanelHeight,
      &kCountPanelFirstGap,
      &CountDigitImageTable,
      &kCountNumberFormat,
      &kAlphaScale,
      &gLtetPool,
      &gLtetPointArea,
      &gLtetRecords,
      &LtetPointTable,
      &LtetCategoryTable,
      &LtetCategoryTemplates,
      &kLuminanceWeightG,
      &kLuminanceWeightB,
      &kLuminanceWeightR,
      &kLightFalloffScale,
      &StageLightTrackTables,
      &StageLightTracks,
      &KeyReplacementTable,
      &TimedEffectKindTable,
      &TimedEffectMaskTable,
      &kTimedEffectPatterns,
      &TimedEffectBitsOffHook,
      &TimedEffectBitsOnHook,
      &CountPanelSecondCountHook,
      &CountPanelThirdCountHook,
  };
  // No entry can be null, since each one is the address of a named object; a caller can use the
  // pointers without testing them.
  return globals;
}

}  // namespace korvend::flow
