/*
 * Lists the functions and globals of the screen effects for registration in the title image. Each
 * of the two accessors returns a view of its own static table, so a caller gets the same entries
 * on every call and copies nothing. The program texts, the numeric constants and the mutable state
 * share one table of globals, while routines are kept apart in the table of functions. An item has
 * to be declared by one of the included headers before it can be listed.
 */
#include "game/screen_effects/guest_lists.h"

#include "game/screen_effects/blur_chains.h"
#include "game/screen_effects/colour_effects.h"
#include "game/screen_effects/effect_program_texts.h"
#include "game/screen_effects/focus_composite.h"
#include "game/screen_effects/glow_composite.h"
#include "game/screen_effects/history_trail.h"
#include "game/screen_effects/image_constants_render_targets.h"
#include "game/screen_effects/image_constants_screen_effects.h"
#include "game/screen_effects/radial_lines.h"
#include "game/screen_effects/render_target.h"
#include "game/screen_effects/render_target_bank.h"
#include "game/screen_effects/render_target_build.h"
#include "game/screen_effects/render_target_merge.h"
#include "game/screen_effects/render_targets.h"
#include "game/screen_effects/scene_filters.h"
#include "game/screen_effects/screen_effect_defaults.h"
#include "game/screen_effects/screen_effect_pack.h"
#include "game/screen_effects/screen_effect_task.h"
#include "game/screen_effects/texture_stage_pass.h"
#include "game/screen_effects/trail_grade.h"

namespace korvend::screen_effects {

// Some entries give an explicit address with GUEST_FUNCTION_AT and others only the function's name
// with GUEST_FUNCTION. The two forms are mixed within one group, as with BlurChainWithCarry and
// BlurChainPair, so the form says nothing about how a routine is used. When an entry is renamed or
// moved, its address has to stay with the same routine.
std::span<const GuestFunctionDef> ScreenEffectsGuestFunctions() {
  // The table is static because the returned span only points at it; an automatic array would be
  // gone once the function returned. It is built once, on the first call.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x821CE048, ConstructRenderTarget),
      GUEST_FUNCTION_AT(0x821CE088, DestructRenderTarget),
      GUEST_FUNCTION(DeleteRenderTarget),
      GUEST_FUNCTION(CreateRenderTargetObject),
      GUEST_FUNCTION(ReleaseRenderTargetObject),
      GUEST_FUNCTION(SetRenderTargetSurfaceOptions),
      GUEST_FUNCTION(BindRenderTargetObject),
      GUEST_FUNCTION(UnbindRenderTargetObject),
      GUEST_FUNCTION_AT(0x821F24D0, GetRenderTargetEntry),
      GUEST_FUNCTION(GetFixedRenderTargetEntry),
      GUEST_FUNCTION(GetBaseRenderTarget),
      GUEST_FUNCTION(SetBaseRenderTarget),
      GUEST_FUNCTION_AT(0x821F3608, PushRenderTarget),
      GUEST_FUNCTION_AT(0x821F3690, PopRenderTarget),
      GUEST_FUNCTION(CaptureRenderTargetEntry),
      GUEST_FUNCTION(ClearRenderTargetFlag),
      // The game also calls them CopyFrameToFirstEntry and DrawFirstEntry.
      GUEST_FUNCTION(CaptureBaseTarget),
      GUEST_FUNCTION(RestoreBaseTarget),
      GUEST_FUNCTION_AT(0x821F1F98, InitTextureStageSet),
      GUEST_FUNCTION_AT(0x821F2A20, RenderTargetCompositePass),
      GUEST_FUNCTION(CopyRenderTargetEntry),
      GUEST_FUNCTION(CompositeWithPrograms),
      // The game also calls it BuildRenderTargets.
      GUEST_FUNCTION_AT(0x821F20F8, SetupRenderTargetShaders),
      GUEST_FUNCTION(ReleaseRenderTargets),
      GUEST_FUNCTION(SetupRenderTargetShader),
      GUEST_FUNCTION(DeleteRenderTargetShader),
      // The game also calls it MergeRenderTargetLayer.
      GUEST_FUNCTION(CompositeRenderTargetEntry),
      GUEST_FUNCTION_AT(0x824FBA80, ConstructRenderTargetBank),
      GUEST_FUNCTION_AT(0x825013E0, DestructRenderTargetBank),
      GUEST_FUNCTION(CreateScreenEffectTask),
      GUEST_FUNCTION(InitScreenEffectTask),
      GUEST_FUNCTION(UpdateScreenEffectTask),
      GUEST_FUNCTION_AT(0x821D1F18, DrawScreenEffectTask),
      GUEST_FUNCTION(ExitScreenEffectTask),
      GUEST_FUNCTION(StoreScreenEffectEntry),
      GUEST_FUNCTION(SubmitScreenEffect),
      GUEST_FUNCTION_AT(0x821D39A8, PostScreenEffect),
      GUEST_FUNCTION(InitScreenEffectRequest),
      // The game also calls it DrawScreenEffectsLayer.
      GUEST_FUNCTION(RunScreenEffectPass),
      GUEST_FUNCTION(DrawScreenEffectPass),
      GUEST_FUNCTION(DrawScreenEffectSource),
      // The game also calls them BeginScreenEffectDataLoad and FinishScreenEffectDataLoad.
      GUEST_FUNCTION(StartScreenEffectPackLoad),
      GUEST_FUNCTION(PollScreenEffectPackLoad),
      GUEST_FUNCTION_AT(0x824FB770, InitScreenEffectPackRequest),
      GUEST_FUNCTION_AT(0x825012E0, ReleaseScreenEffectPackRequest),
      GUEST_FUNCTION(UpdateColorFade),
      GUEST_FUNCTION(DrawColorOverlay),
      GUEST_FUNCTION(BuildRadialLinesInView),
      GUEST_FUNCTION(BuildRadialLinesInTarget),
      GUEST_FUNCTION(BlurChainWithCarry),
      GUEST_FUNCTION_AT(0x821D4608, BlurChainPair),
      GUEST_FUNCTION(DrawHistoryTrail),
      GUEST_FUNCTION(DrawGlowComposite),
      // The game also calls it DrawFocusComposite.
      GUEST_FUNCTION_AT(0x821D4C80, ComposeDepthBlurPass),
      GUEST_FUNCTION(DrawColorMatrixPass),
      GUEST_FUNCTION(DrawFourTapFilter),
      GUEST_FUNCTION(DrawTrailGrade),
  };
  // The conversion to a span takes the length from the array's type, so a new entry needs no
  // separate count to be kept in step.
  return functions;
}

// The elements are pointers to the common base, because the globals have different types and could
// not be held by value in one array. The const applies to the pointers, not to what they point at,
// so a caller can still change the globals through them. Some constants serve several routines:
// kOriginValue fills the unused places of the colour matrix, sets the glow projection's origin and
// is the spread of the glow's first chain, so its value cannot be changed for one use alone.
std::span<GuestGlobalBase* const> ScreenEffectsGuestGlobals() {
  // Only addresses are stored, so the table shows the current contents of each global and not a
  // copy from the time of the first call. The listed objects must outlive the table's users, which
  // namespace-scope globals such as the program texts do until the program shuts down.
  static GuestGlobalBase* const globals[] = {
      &kRenderTargetClass,
      &gRenderTargets,
      &gBaseTarget,
      &gPushedTarget,
      &gRenderTargetFlag,
      &gRenderTargetPrograms,
      &kOriginValue,
      &kDefaultScale,
      &kDefaultAnchor,
      &kViewMapFactor,
      &kEnvValue,
      &kPushDiagnosticFormat,
      &kPopDiagnosticFormat,
      &kRenderTargetDescriptors,
      &kBuiltinVertexProgramText,
      &kBuiltinFragmentProgramText,
      &kScreenEffectKinds,
      &kFxConstD,
      &kFxConstE,
      &kFxConstF,
      &kFxConstG,
      &kFxConstH,
      &kFxConstI,
      &kFxConstJ,
      &kFxConstK,
      &kFxConstL,
      &kFxConstM,
      &kFxConstN,
      &kFxConstO,
      &kFxConstP,
      &kFxConstQ,
      &kFxConstR,
      &kFxConstT,
      &kFxConstU,
      &kFxConstV,
      &kFxLineAngleStep,
      &gTrailStep,
      &gTrailInset,
      &kFxBlurFactorU,
      &kFxBlurFactorV,
      &kFxTapDirA,
      &kFxTapDirB,
      &kFxTapDirC,
      &kFxPatternGainU,
      &kFxPatternGainV,
      &kFxPatternCapU,
      &kFxPatternCapV,
      &kFxPatternViewU,
      &kFxPatternViewV,
      &kFxPatternTexel,
      &kEffectVertexText,
      &kFocusFragmentText,
      &kTrailFragmentText,
      &kGlowTintFragmentText,
      &kGlowBlurFragmentText,
      &kGlowCombineFragmentText,
      &kFourTapFragmentText,
      &kColourMatrixFragmentText,
      &kPatternFragmentText,
      &kPackNameFormat,
      &kPackName,
      &kPackOwnerTag,
      &gScreenEffectPack,
      &gScreenEffectPackRequest,
  };
  // The view stays valid after the return because the array has static storage, and its size again
  // follows from the number of initialisers.
  return globals;
}

}  // namespace korvend::screen_effects
