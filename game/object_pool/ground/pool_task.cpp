/*
 * Runs the ground layer pool as a task whose one work area holds the layers; the handlers receive
 * its guest address. Each update moves the layers on, and the draw shows the state that it left.
 * Push, pop and the release of layer 0 are called from outside the handlers, so they look the work
 * area up by task id and do nothing without it. These three take layer 0's entry out of the key
 * registry before the layer is replaced or released, since the key to remove is stored in the
 * layer.
 */
#include "game/object_pool/ground/pool_task.h"

#include "game/effects/linked_objects.h"
#include "game/flow/frame_draw_state.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "game/object_pool/ground/key_registry.h"
#include "game/object_pool/ground/pool_layer_draw.h"
#include "game/object_pool/ground/pool_layer_setup.h"
#include "game/object_pool/ground/pool_transition.h"
#include "game/object_pool/ground/pool_spot.h"
#include "game/object_pool/ground/pool_look.h"
#include "game/object_pool/ground/pool_placement.h"
#include "game/object_pool/ground/stage_sprite_packages.h"
#include "game/score/sdcl_task.h"
#include "game/sprites/sprite_draw_params.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "platform/crt/memory_functions.h"
#include "platform/runtime/logging.h"

namespace korvend::object_pool {
namespace {

// The sprite draw-flag mask the draw leaves behind.
constexpr uint32_t kPoolDrawFlagMask = 1;

PoolWorkArea& WorkAt(uint32_t work) { return *GuestRecord<PoolWorkArea>(work); }

// A zero address from the lookup becomes a null pointer, which the callers test before touching a
// layer.
PoolWorkArea* FindWork() {
  const uint32_t work = tasks::FindTaskWorkArea(kPoolTaskId);
  return work != 0u ? GuestRecord<PoolWorkArea>(work) : nullptr;
}

GuestPtr<be_f32> Vector(be_f32 (&v)[3]) { return GuestPtrTo(&v[0]); }

// Layer 0 shown afresh: its registry sprite at full alpha, updated and
// scaled every update.
void ShowLiveLayer(PoolLayer& live) {
  // Only adds bits; the flags that the set-up gave the layer stay.
  live.flags = live.flags | kLayerRunsCallback | kLayerDrawn;
}

void AddRegistrySprite(PoolLayer& live) {
  FindOrAddTask12Entry(live.registryKey);
  SetKeyRegistryEntryScale(live.registryKey, Vector(live.registryScale));
}

}  // namespace

uint32_t CreateLargePoolTask(uint32_t options) {
  // The registry task comes first because creating the pool runs its init at once, and that init
  // already adds a registry entry. With &= a refusal does not stop the later creations: results 1,
  // 0, 1 give 0, with the third task made all the same.
  uint32_t made = CreateKeyRegistryTask(options);
  made &= CreateGroundPoolTask(options);
  made &= score::CreateSdclTask(options);
  return made;
}

uint32_t CreateGroundPoolTask(uint32_t options) {
  const tasks::TaskPtr record = tasks::CreateTask(kPoolTaskId, sizeof(PoolWorkArea), kPoolTaskGroup);
  if (!record) {
    VELA_LOG("object_pool", spdlog::level::err, "CreateGroundPoolTask: no task record for task {}", kPoolTaskId);
    return 0;
  }
  tasks::SetTaskHandlers(record, GuestAddressOf<&InitLargePoolTask>(), GuestAddressOf<&UpdateLargePoolTask>(),
                         GuestAddressOf<&ExitLargePoolTask>(), GuestAddressOf<&DrawLargePoolTask>());
  tasks::SetTaskAlwaysHandler(record, GuestAddressOf<&tasks::NullTaskHandler>());
  tasks::SetTaskOptions(record, options);
  // Comes after the handlers and options are set, since it runs InitLargePoolTask before this
  // function returns.
  tasks::RunTaskInitNow(record);
  return 1;
}

void InitLargePoolTask(uint32_t address) {
  PoolWorkArea& work = WorkAt(address);
  // Wipes the whole work area, so each field that must start at something other than zero is
  // written after this line.
  crt::memset(address, 0, sizeof(PoolWorkArea));
  work.flags = kPoolDrawEnabled | kPoolFirstUpdateDone;
  work.stageNumber = flow::GetStageNumber();
  // After the wipe this would read as layout 0, so none has to be written out as -1.
  work.pendingLayout = -1;
  work.transitionRequest = 0;
  // Packages already held for this stage are kept; those of another stage go before the new layer
  // is set up.
  if (*gHeldPackageStage != work.stageNumber) ReleaseStageSpritePackages();
  PoolLayer& live = work.layers[kPoolLiveLayer];
  SetUpPoolLayer(live, PoolLayoutEntryAt(work.stageNumber), 1);
  work.currentKey = live.registryKey.get();
  FindOrAddTask12Entry(work.currentKey);
  SetKeyRegistryEntryScale(work.currentKey, Vector(live.registryScale));
  SetKeyRegistryEntryAlpha(live.registryKey, math::kOne->get());
  ShowLiveLayer(live);
  // Starts at the table's first entry, so the address is not left at zero.
  work.screenEffectEntry = GuestPtrTo(&(*kScreenEffectTable)[0]).address();
  *gPoolLayerOverride = PoolLayerOverride{};
}

void UpdateLargePoolTask(uint32_t address) {
  PoolWorkArea& work = WorkAt(address);
  // Puts back the layer 0 values kept at the end of the previous update; the capture in the last
  // step closes the circle.
  ApplyPoolLayerOverride(work);
  flow::GetGamePointA(Vector(work.motionVector));
  if ((work.flags & kPoolFirstUpdateDone) == 0u) {
    for (be_f32& v : work.motionVector) v = math::kZero->get();
  }
  work.stageNumber = flow::GetStageNumber();
  // Runs before the placement, so what the transition does to the layers is placed in this same
  // update.
  RunPoolTransition(work);
  PlacePoolLayers(work);
  SubmitPoolScreenEffects(work);
  UpdatePoolSpot();
  work.updateCount = work.updateCount + 1u;
  work.flags = work.flags | kPoolFirstUpdateDone;
  // Comes last so that it records layer 0 as the steps above left it.
  CapturePoolLayerOverride(work);
}

void DrawLargePoolTask(uint32_t address) {
  PoolWorkArea& work = WorkAt(address);
  if ((work.flags & kPoolDrawEnabled) == 0u) return;
  math::MatrixPushIdentity();
  // The extra layer's tint is tried only when layer 0's call returns 0.
  if (ApplyPoolLayerTint(work.layers[kPoolLiveLayer]) == 0u) ApplyPoolLayerTint(work.layers[kPoolExtraLayer]);
  for (uint32_t i = kPoolLiveLayer; i <= kPoolExtraLayer; ++i) DrawPoolLayer(work.layers[i]);
  math::MatrixPop();
  sprites::SpriteComputeDrawFlags(kPoolDrawFlagMask);
}

void ExitLargePoolTask(uint32_t address) {
  PoolWorkArea& work = WorkAt(address);
  ReleaseStageSpritePackages();
  // Covers all four layers, so a layout still saved by a push is released as well.
  for (PoolLayer& layer : work.layers) ReleasePoolLayer(layer);
  ClearKeyRegistry();
  flow::SetClearColorPacked(kPoolExitTint);
  if (flow::IsGameFlag30() != 0u) flow::SetClearColorPacked(0);
}

void PushPoolLayout(int32_t n) {
  PoolWorkArea* work = FindWork();
  if (work == nullptr) return;
  PoolLayer& live = work->layers[kPoolLiveLayer];
  PoolLayer& saved = work->layers[kPoolSavedLayer];
  // Pushes do not nest. After pushing 5 and then 7, the 7 is ignored and a single pop brings back
  // what was shown before 5.
  if ((saved.flags & kLayerInUse) != 0u) return;
  RemoveKeyRegistryEntry(live.registryKey);
  // Done before the copy, so the saved layer does not carry a link that layer 0 has given up.
  effects::DetachLinkedObject(GuestPtrTo(&live.linkedObject).address());
  // Layer 0 is not released here: the saved copy still names what it held, and the pop needs it
  // again.
  CopyPoolLayer(saved, live);
  SetUpPoolLayer(live, PoolLayoutEntryAt(n), 1);
  SetKeyRegistryEntryAlpha(live.registryKey, math::kOne->get());
  ShowLiveLayer(live);
  AddRegistrySprite(live);
  // Without this the next update would begin by applying the values kept from the previous layout
  // to the new one.
  CapturePoolLayerOverride(*work);
}

void PopPoolLayout() {
  PoolWorkArea* work = FindWork();
  if (work == nullptr) return;
  PoolLayer& live = work->layers[kPoolLiveLayer];
  PoolLayer& saved = work->layers[kPoolSavedLayer];
  if ((saved.flags & kLayerInUse) == 0u) return;
  RemoveKeyRegistryEntry(live.registryKey);
  ReleasePoolLayer(live);
  CopyPoolLayer(live, saved);
  // Cleared rather than released, because layer 0 now holds what the saved copy named.
  ClearPoolLayer(saved);
  // A layout can be without a registry sprite; its key is then the free one and nothing is added.
  if (live.registryKey != kKeyRegistryFreeKey) AddRegistrySprite(live);
  CapturePoolLayerOverride(*work);
}

void ReleasePoolLiveLayer() {
  PoolWorkArea* work = FindWork();
  if (work == nullptr) return;
  PoolLayer& live = work->layers[kPoolLiveLayer];
  if ((live.flags & kLayerInUse) == 0u) return;
  RemoveKeyRegistryEntry(live.registryKey);
  // Only layer 0 goes; a layout saved in layer 3 is left as it is.
  ReleasePoolLayer(live);
}

}  // namespace korvend::object_pool
