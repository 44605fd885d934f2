#include "game/effects/guest_lists.h"

#include "game/effects/debug_pause_keys.h"
#include "game/effects/facing_quad_writers.h"
#include "game/effects/image_constants_effects_batch.h"
#include "game/effects/oriented_quad_writers.h"
#include "game/effects/player_module_requests.h"
#include "game/effects/ribbon_pair_writer.h"
#include "game/effects/sprite_batch_issue.h"
#include "game/effects/sprite_batch_reserve.h"
#include "game/effects/sprite_batch_resources.h"
#include "game/effects/sprite_batch_task.h"

namespace korvend::effects {

// The oriented quad writers take a ninth address argument, which the guest
// passes on its stack: they are reached from host code only.
std::span<const GuestFunctionDef> EffectsGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      // The sprite batch: boot resources, task 41, reservations and draws.
      GUEST_FUNCTION_AT(0x821F8048, SetupSpriteBatchShaders),
      GUEST_FUNCTION_AT(0x821F80C0, ReleaseSpriteBatchShaders),
      GUEST_FUNCTION_AT(0x821F8128, AllocSpriteBatchBuffers),
      GUEST_FUNCTION_AT(0x821F81D8, FreeSpriteBatchBuffers),
      GUEST_FUNCTION_AT(0x821F8610, CreateSpriteBatchTask),
      GUEST_FUNCTION(SpriteBatchInit),
      GUEST_FUNCTION(SpriteBatchUpdate),
      GUEST_FUNCTION(SpriteBatchExit),
      GUEST_FUNCTION(ReserveBatchVertices),
      GUEST_FUNCTION_AT(0x821F9248, GetBatchCursor),
      GUEST_FUNCTION_AT(0x821F9290, AdvanceBatchCursor),
      GUEST_FUNCTION(SetBatchCommandMaterial),
      GUEST_FUNCTION(IssueSpriteBatchDraws),
      // Vertex writers.
      GUEST_FUNCTION(WriteFacingQuad),
      GUEST_FUNCTION(WriteFacingQuadPlain),
      GUEST_FUNCTION(WriteFacingQuadLit),
      GUEST_FUNCTION(BuildRibbonPair),
      GUEST_FUNCTION(RibbonPairWriter),
      GUEST_FUNCTION(RibbonPairWriterLit),
      // The player module's pause requests and debug keys.
      GUEST_FUNCTION(PostPlayerModuleRequest),
      GUEST_FUNCTION(UpdateDebugPauseKeys),
  };
  return functions;
}

std::span<GuestGlobalBase* const> EffectsGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gSpriteBatchStatics,
      &gSpriteBatchIndices,
      &gBeamQuadCorners,
      &gSpriteQuadCorners,
      &kBatchProgramText[0],
      &kBatchProgramText[1],
      &kBatchProgramText[2],
      &kBatchProgramText[3],
      &kBatchProgramText[4],
      &kBatchProgramText[5],
      &kBatchProgramText[6],
      &kBatchProgramText[7],
      &kBatchProgramTexts,
      &kBatchAlphaReference,
      &kBatchOverflowMessage,
      &kSpriteBatchAllocTag,
      &kNormaliseAddend,
      &K_cornerHigh,
      &K_cornerLow,
      &K_extentFactor,
  };
  return globals;
}

}  // namespace korvend::effects
