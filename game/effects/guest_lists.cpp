/*
 * Gathers the functions and the data objects of the effects area into two fixed tables and hands
 * them out as spans. EffectsGuestFunctions lists C++ functions, some of them with an explicit
 * address in the title image, and EffectsGuestGlobals lists pointers to the tables, constants and
 * mutable state that other files define. Neither needs the other to have run, and repeated calls
 * return a view of the same storage. A new routine or image object joins the area by getting a row
 * here, and the span the caller receives grows with it. The include list is long because the rows
 * name symbols declared in those headers.
 */
#include "game/effects/guest_lists.h"

#include "game/effects/axial_quad_writers.h"
#include "game/effects/beam_quads.h"
#include "game/effects/debug_pause_keys.h"
#include "game/effects/effect_definitions.h"
#include "game/effects/effect_entries.h"
#include "game/effects/effect_instance_hooks.h"
#include "game/effects/effect_instances.h"
#include "game/effects/effect_step_time.h"
#include "game/effects/effect_manager_task.h"
#include "game/effects/effect_object_access.h"
#include "game/effects/effect_pool_lists.h"
#include "game/effects/effect_objects.h"
#include "game/effects/effect_quad_scratch.h"
#include "game/effects/effect_state_params.h"
#include "game/effects/handled_effect_objects.h"
#include "game/effects/composite_model_effects.h"
#include "game/effects/image_constants_effects_models.h"
#include "game/effects/model_effect_common.h"
#include "game/effects/model_effect_objects.h"
#include "game/effects/one_frame_model_effects.h"
#include "game/effects/transform_model_effects.h"
#include "game/effects/linked_objects.h"
#include "game/effects/entry_quads.h"
#include "game/effects/facing_quad_writers.h"
#include "game/effects/frame_sprite_emitters.h"
#include "game/effects/image_constants_emitter_effects.h"
#include "game/effects/image_constants_emitters.h"
#include "game/effects/oriented_quad_entries.h"
#include "game/effects/oriented_sprite_emitters.h"
#include "game/effects/ribbon_emitters.h"
#include "game/effects/trail_sprite_emitters.h"
#include "game/effects/wobble_sprite_emitter.h"
#include "game/effects/image_constants_particles.h"
#include "game/effects/image_constants_sprite_effects.h"
#include "game/effects/image_constants_effects.h"
#include "game/effects/image_constants_effects_batch.h"
#include "game/effects/image_constants_effect_data.h"
#include "game/effects/instance_records.h"
#include "game/effects/oriented_quad_writers.h"
#include "game/effects/particle_emission.h"
#include "game/effects/particle_format1.h"
#include "game/effects/particle_formats.h"
#include "game/effects/particle_jobs.h"
#include "game/effects/particle_pool.h"
#include "game/effects/record_updates.h"
#include "game/effects/ribbon_pair_writer.h"
#include "game/effects/sprite_batch_issue.h"
#include "game/effects/sprite_batch_reserve.h"
#include "game/effects/sprite_batch_resources.h"
#include "game/effects/sprite_batch_task.h"

namespace korvend::effects {

// The oriented quad writers take a ninth address argument, which the guest
// passes on its stack: they are reached from host code only.
std::span<const GuestFunctionDef> EffectsGuestFunctions() {
  // Two forms of row are mixed. GUEST_FUNCTION_AT is given an address along with the function,
  // either a literal or a named constant such as kParticlePoolInitialiser, while GUEST_FUNCTION is
  // given the function alone. Several of these functions are also reached through addresses kept
  // as data: particle initialisers, record updates, draw routines and vertex writers fill the
  // tables in image_constants_effect_data.cpp, and UpdateModelEffectObjectA and
  // UpdateModelEffectObjectB are passed by address to InstallModelEffectHandlers. A search for
  // direct callers misses those uses, so a changed signature has to be checked against them too.
  static const GuestFunctionDef functions[] = {
      // The effect manager: task 13 and its runner, the pooled lists, the
      // accessors and the interned draw entries.
      GUEST_FUNCTION_AT(0x821B7D78, CreateEffectManagerTask),
      GUEST_FUNCTION(CreateEffectObjectRunner),
      GUEST_FUNCTION(EffectManagerInit),
      GUEST_FUNCTION(EffectManagerUpdate),
      GUEST_FUNCTION(EffectManagerDraw),
      GUEST_FUNCTION(EffectManagerExit),
      GUEST_FUNCTION(RunEffectObjects),
      GUEST_FUNCTION(EmptyPoolOperation),
      GUEST_FUNCTION(DestroyPoolBase),
      GUEST_FUNCTION(TakeEffectObjectListNode),
      GUEST_FUNCTION(GiveBackEffectObjectNode),
      GUEST_FUNCTION(DestroyEffectObjectPool),
      GUEST_FUNCTION(ResetEffectObjectPool),
      GUEST_FUNCTION(InsertEffectObject),
      GUEST_FUNCTION(TakeEffectEntryListNode),
      GUEST_FUNCTION(FreeEffectEntryNode),
      GUEST_FUNCTION(ResetEffectEntryPool),
      GUEST_FUNCTION_AT(kEffectEntryListInitialiser, InitEffectEntryList),
      GUEST_FUNCTION_AT(kEffectEntryListExitStub, RestoreEffectEntryListClass),
      GUEST_FUNCTION(AllocEffectObject),
      GUEST_FUNCTION(AllocDefaultEffectObject),
      GUEST_FUNCTION(GetEffectKindEntry),
      GUEST_FUNCTION(GetEffectTimeScale),
      GUEST_FUNCTION(SetEffectKindMatrix),
      GUEST_FUNCTION(SetEffectObjectSuspended),
      GUEST_FUNCTION(RegisterEffectEntry),
      GUEST_FUNCTION(LoadEffectResourceList),
      GUEST_FUNCTION(StepEffectObjectLink),
      GUEST_FUNCTION_AT(0x821B2858, SetEffectStateParams),
      GUEST_FUNCTION_AT(0x821B2CD8, UpdateObjectLinkMotion),
      // Effect objects' creation, placement, links and record setters.
      GUEST_FUNCTION_AT(0x821B2E60, DetachLinkedObject),
      GUEST_FUNCTION_AT(0x821AB4E0, MarkInstanceUsed),
      GUEST_FUNCTION(SetInstancePair),
      GUEST_FUNCTION_AT(0x821B1A30, CreateEffectObject),
      GUEST_FUNCTION_AT(0x821AB2B8, ApplyObjectTransform),
      GUEST_FUNCTION(CreateEffectObjectMulti),
      GUEST_FUNCTION(ApplyObjectTransformRepeated),
      GUEST_FUNCTION(SetInstanceFactor),
      GUEST_FUNCTION(SetInstancePosition),
      // The model-bound effects: creators, installers, updates, releases.
      GUEST_FUNCTION_AT(0x821B79E0, CreateHandledEffectObject),
      GUEST_FUNCTION_AT(0x821B7A50, CreateHandledEffectObjectB),
      GUEST_FUNCTION_AT(0x821B7B48, CreateHandledEffectObjectC),
      GUEST_FUNCTION(CreateHandledEffectObjectAtPoint),
      GUEST_FUNCTION(InstallEffectHandlerA),
      GUEST_FUNCTION(InstallEffectHandlerB),
      GUEST_FUNCTION(UpdateModelEffectObjectA),
      GUEST_FUNCTION(UpdateModelEffectObjectB),
      GUEST_FUNCTION(CreateHandledEffectObjectD),
      GUEST_FUNCTION(CreatePresetEffectObject),
      GUEST_FUNCTION(InstallEffectHandlerD),
      GUEST_FUNCTION(UpdateModelTransformEffect),
      GUEST_FUNCTION(CreateTypeFiveEffectObject),
      GUEST_FUNCTION(InstallCompositeModelEffect),
      GUEST_FUNCTION(UpdateModelEffect5),
      GUEST_FUNCTION(ReleaseFourModelBindings),
      GUEST_FUNCTION(CreateModelEffectObjectB),
      GUEST_FUNCTION(UpdateModelMatrixEffect),
      GUEST_FUNCTION(CreateTypeEightEffectObject),
      GUEST_FUNCTION(UpdateScaledModelMatrixEffect),
      GUEST_FUNCTION(CreateOneFrameModelEffect),
      GUEST_FUNCTION(SpawnEffectObjectAtMatrix),
      GUEST_FUNCTION(InstallOneFrameModelEffect),
      GUEST_FUNCTION(UpdateOneFrameModelEffect),
      GUEST_FUNCTION(UpdateOneFrameModel),
      GUEST_FUNCTION_AT(0x821B7730, CreateModelEffectObject),
      GUEST_FUNCTION(UpdateSizedModelEffect),
      GUEST_FUNCTION(CreateModelEffectObjectD),
      GUEST_FUNCTION(UpdateModelEffect12),
      GUEST_FUNCTION(CreatePlacedModelEffect),
      GUEST_FUNCTION(UpdatePlacedModel),
      GUEST_FUNCTION(ReleaseEffectModel),
      // The instance records, their particles, emission and particle jobs.
      GUEST_FUNCTION_AT(0x821AA678, AllocEffectRecordBuffer),
      GUEST_FUNCTION_AT(0x821AA6B0, FreeEffectRecordBuffer),
      GUEST_FUNCTION_AT(0x821B0968, ConstructParticlePool),
      GUEST_FUNCTION_AT(kParticlePoolInitialiser, ConstructParticlePoolGlobal),
      GUEST_FUNCTION_AT(kParticleJobsInitialiser, ConstructParticleJobs),
      GUEST_FUNCTION_AT(kParticleJobsExitStub, DestroyParticleJobs),
      GUEST_FUNCTION(AllocParticle),
      GUEST_FUNCTION(FreeParticle),
      GUEST_FUNCTION(FindFreeBit),
      GUEST_FUNCTION(BitIndexOfPowerOfTwo),
      GUEST_FUNCTION(InitInstanceRecords),
      GUEST_FUNCTION(EmitInstanceNode),
      GUEST_FUNCTION(ReleaseInstanceNode),
      GUEST_FUNCTION(ReleaseInstanceRecord),
      GUEST_FUNCTION(SetInstanceGameDrift),
      GUEST_FUNCTION(RunEffectInstance),
      GUEST_FUNCTION(DrawEffectInstance),
      GUEST_FUNCTION(ClearObjectLiveFlag),
      GUEST_FUNCTION(EmitObjectParticle),
      GUEST_FUNCTION(EmitObjectParticleOnCreate),
      GUEST_FUNCTION(EmitObjectParticleThinned),
      GUEST_FUNCTION(EmitObjectParticleThinnedEntry),
      GUEST_FUNCTION(UpdateRecordType1),
      GUEST_FUNCTION(UpdateRecordType2),
      GUEST_FUNCTION(UpdateRecordType3),
      GUEST_FUNCTION(UpdateRecordType4),
      GUEST_FUNCTION(UpdateRecordType5),
      GUEST_FUNCTION(NormalizeVec4),
      GUEST_FUNCTION(InitParticleType1Entry),
      GUEST_FUNCTION(InitParticleType2Entry),
      GUEST_FUNCTION(InitParticleType3Entry),
      GUEST_FUNCTION(InitParticleType4Entry),
      GUEST_FUNCTION(InitParticleType5Entry),
      GUEST_FUNCTION(InitParticleType1),
      GUEST_FUNCTION(InitParticleType2),
      GUEST_FUNCTION(InitParticleType3),
      GUEST_FUNCTION(InitParticleType4),
      GUEST_FUNCTION(InitParticleType5),
      GUEST_FUNCTION(UpdateParticleType1),
      GUEST_FUNCTION(UpdateParticleType2),
      GUEST_FUNCTION(UpdateParticleType3),
      GUEST_FUNCTION(UpdateParticleType4),
      GUEST_FUNCTION(UpdateParticleType5),
      GUEST_FUNCTION(UpdateParticleRange),
      GUEST_FUNCTION(RunParticleJob),
      GUEST_FUNCTION(DestroyParticleJob),
      GUEST_FUNCTION(DrawFrameSprites),
      GUEST_FUNCTION(DrawFrameSpritesEntry),
      GUEST_FUNCTION(DrawSortedFrameSprites),
      GUEST_FUNCTION(DrawSortedFrameSpritesEntry),
      // Entry quads, beam quads, the trail pair and the axial writers.
      GUEST_FUNCTION(DrawEffectEntryQuad),
      GUEST_FUNCTION(QueueEffectVertexPair),
      GUEST_FUNCTION(WriteBeamQuad),
      GUEST_FUNCTION(QueueBeamQuad),
      GUEST_FUNCTION(QueueEffectBeam),
      GUEST_FUNCTION(WriteTrailVertexPair),
      GUEST_FUNCTION(WriteTrailVertexPairPlain),
      GUEST_FUNCTION(WriteTrailVertexPairLit),
      GUEST_FUNCTION(BuildAxialQuad),
      GUEST_FUNCTION(AxialQuadWriter),
      GUEST_FUNCTION(AxialQuadWriterLit),
      GUEST_FUNCTION(QuadWriterB),
      GUEST_FUNCTION(QuadWriterBLit),
      GUEST_FUNCTION(DrawBeamSegment),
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
      // The player module's debug pause keys.
      GUEST_FUNCTION(UpdateDebugPauseKeys),
      // The trail, ribbon, wobble and oriented emitters and the oriented
      // writers' routine-table entries.
      GUEST_FUNCTION(DrawTrailSpritesBatched),
      GUEST_FUNCTION(DrawTrailSpritesSeparately),
      GUEST_FUNCTION(DrawRibbonSegments),
      GUEST_FUNCTION(DrawRibbonIndexed),
      GUEST_FUNCTION(DrawWobbleSprites),
      GUEST_FUNCTION(DrawWobbleSpritesEntry),
      GUEST_FUNCTION(DrawSortedOrientedSprites),
      GUEST_FUNCTION(DrawOrientedSprites),
      GUEST_FUNCTION(WriteOrientedBeamQuadEntry),
      GUEST_FUNCTION(WriteOrientedBeamQuadLitEntry),
      GUEST_FUNCTION(WriteOrientedSpriteQuadEntry),
      GUEST_FUNCTION(WriteOrientedSpriteQuadLitEntry),
  };
  // The array converts to a span holding its address and its length, so no row is copied. This
  // stays valid after the return because the array is static; an ordinary local would be gone
  // before the caller read the first row. The length comes from the initialiser list, so adding or
  // removing a row needs no count changed in this function. The rows are const through the span.
  return functions;
}

// Returns the image objects by pointer to their common base, GuestGlobalBase, which lets objects
// of unrelated value types stand in one array: a single float such as kEffectSplit beside a whole
// table such as kEffectRoutineTable. The list does not own the objects. They are defined at
// namespace scope in other files, so the same object that effects code reads by name is the one a
// caller reaches through its row, and constants and changing state are listed alike.
std::span<GuestGlobalBase* const> EffectsGuestGlobals() {
  // Only addresses are taken here; no object's value is read. The elements of kBatchProgramText
  // are image objects in their own right, so each of the eight needs its own row, and
  // kBatchProgramTexts is a separate object with one more. Some rows depend on others: the initial
  // value of kEffectDefinitionTable holds addresses inside kEffectDefinitionRecords and
  // kSpriteEffectRecords, so dropping either of those rows while keeping the table would leave
  // entries that point at records this list no longer provides.
  static GuestGlobalBase* const globals[] = {
      &gActiveEffectManager,
      &gEffectEntryList,
      &kEffectPoolBaseClass,
      &kEffectObjectListClass,
      &kEffectEntryListClass,
      &kBuiltinEffectTable,
      &kEffectStartTimeScale,
      &kFallbackEffectEntry,
      &gEffectQuadScratch,
      &gInstanceRecords,
      &gInstanceOwnerTable,
      &gParticlePool,
      &gParticleUpdateJobs,
      &kParticleJobBaseClass,
      &kParticleJobClass,
      &gEffectSeedCounter,
      &gEffectViewRoll,
      &gEffectStepTime,
      &gBatchDrawRecords,
      &gDefinitionDrawRecords,
      &kEffectDefinitionRecords,
      &kSpriteEffectRecords,
      &gEffectFrameTables,
      &kEffectDefinitionTable,
      &kParticleInitTable,
      &kEffectRoutineTable,
      &kVertexRoutineTable,
      &kInstanceRecordsOwnerTag,
      &kEffectTickTolerance,
      &kEffectSplit,
      &kEffectSpreadScale,
      &kEffectForward,
      &kEffectAlphaCeiling,
      &kEffectRotationSpan,
      &kEffectRotationOffset,
      &kEffectJitterFloor,
      &kEffectTrailJitter,
      &kEffectLowerJitter,
      &kEffectSizeFactorCeiling,
      &kEffectWobbleStepLow,
      &kEffectWobbleStepHigh,
      &kEffectBounceFriction,
      &kEffectMotionTimeScale,
      &kEffectSparkGravity,
      &kEffectFlameGravity,
      &kEffectTrailFadeStep,
      &kEffectFlameRotationFloor,
      &kEmitterAlphaScale,
      &kEmitterDefaultMatrix,
      &kEmitterDirectionBias,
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
      &ScatterModelKeys,
      &kScatterSizeLow,
      &kScatterSizeHigh,
      &kScatterTurn,
      &kSizedModelSlope,
      &kSizedModelBase,
      &kSizedModelDrop,
      &kSizedModelHeight,
      &kSizedModelOrientedDrop,
      &kSizedModelScales,
      &kCompositeFactors,
      &kCompositeLift,
      &kFacingModelScalar,
      &kFacingModelRate,
      &kTransformModelStartScale,
      &kTrailMinimumGapSize,
      &kTrailPairWeight,
      &kTrailTripleWeight,
      &kTrailRotationWrapLimit,
      &kTrailRotationWrapStep,
      &kWobbleJitterCentre,
      &kWobbleJitterScale,
      &kOrientedCullRadiusScale,
      &kEmitterEffectRecords,
      &gEmitterEffectFrameTables,
  };
  // The const belongs to the pointers and not to what they point at: a caller cannot replace a row
  // with another object, but it can change the object behind the row. No row can be null, since
  // each is the address of a named object or array element, so a loop over the span needs no null
  // test. As with the function list, the static array outlives the call and the span takes its
  // length from the rows.
  return globals;
}

}  // namespace korvend::effects
