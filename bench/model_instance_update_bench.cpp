// One frame of 200 model instances through the whole update: every feature
// on with its lists filled and its objects already made (each frame
// refreshes them), against the effect stand-ins; and every feature off, where
// only the release paths run over empty slots. Beside them, the default pose
// step with the first features called directly (attachments, view-facing
// points or the part-point pair, emit points), as the dispatcher would by
// the scene layer's flag: half the instances take each.

#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/effects/effect_calls.h"
#include "game/effects/effect_manager_task.h"
#include "game/effects/effect_object_access.h"
#include "game/effects/linked_objects.h"
#include "game/scene/attachment_effects.h"
#include "game/scene/effect_entries.h"
#include "game/scene/model_instance.h"
#include "game/scene/model_instance_types.h"
#include "game/scene/model_instance_update.h"
#include "game/scene/model_point_effects.h"
#include "game/scene/model_pose_steps.h"
#include "game/scene/model_update_params.h"
#include "game/scene/part_point_effects.h"
#include "game/scene/pivot_attachment_effects.h"
#include "game/scene/type_emit_points.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <optional>
#include <vector>

namespace korvend::scene {
namespace {

// Each run lays out this many instance blocks in the guest heap, points their records at one
// another, optionally fills their effect slots, and times one frame function over all of them.
// RunFrames is the shared driver: the feature flags, the slot filling and the frame function are
// what tell the three benchmarks apart. FillBlock has to come before the flags and FillSlots,
// because it zeroes the block.
constexpr int32_t kInstances = 200;

// One guest block per instance: the instance, then its records.
constexpr uint32_t kEntryAt = 3392;
// From here on an offset is the previous one plus the size of the record placed there, so a new
// record must be added to this chain and not just to FillBlock.
constexpr uint32_t kParamsAt = kEntryAt + sizeof(ModelInstanceTypeEntry);
constexpr uint32_t kOwnerAt = kParamsAt + sizeof(TypeParams);
constexpr uint32_t kPartsAt = kOwnerAt + sizeof(ModelUpdateParams);
constexpr uint32_t kAttachmentsAt = kPartsAt + sizeof(ModelInstanceParts);
// The extra entry holds the terminator, whose flags are -1.
constexpr uint32_t kPointsAt = kAttachmentsAt + (kAttachmentCount + 1) * sizeof(AttachmentEntry);
// Room for three points and the end marker; FillBlock writes index 3 as the marker, so both counts
// change together.
constexpr uint32_t kMountsAt = kPointsAt + 4 * sizeof(PartPoint);
constexpr uint32_t kPivotsAt = kMountsAt + kPartPointCount * sizeof(PartMount);
// One live pivot and the list end; the effect entries after it are sized the same way.
constexpr uint32_t kEntriesAt = kPivotsAt + 2 * sizeof(PivotAttachmentEntry);
constexpr uint32_t kEmitSlotAt = kEntriesAt + 2 * sizeof(InstanceEffectEntry);
constexpr uint32_t kEmitListAt = kEmitSlotAt + sizeof(TypeEmitSlot);
// Three emit points: two live ones and the marker.
constexpr uint32_t kBlockSize = kEmitListAt + 3 * sizeof(TypeEmitPoint);

constexpr uint32_t kAllFeatures = kModelKindA | kModelFeatureLinks | kModelFeatureEffectObject |
                                  kModelFeaturePartPoints | kModelFeaturePairs | kModelFeaturePivotsA |
                                  kModelFeatureEntryTable | kModelFeatureLinkedSlots | kModelFeatureEmitPoints;
// Holds no kModelFeature bit, so together with unfilled slots the update has nothing to refresh.
constexpr uint32_t kNoFeatures = kModelKindA | kModelNoMotionStep;
// Not creation kind 2: the model effects are the costlier type-five kind.
constexpr uint32_t kFirstFeatures =
    kModelFeatureLinks | kModelFeaturePartPoints | kModelFeaturePairs | kModelFeatureEmitPoints;

// Gives a typed reference into guest memory. Nothing checks that a T lies at the address, so
// callers use the offsets above.
template <typename T>
T& At(uint32_t address) {
  return *GuestRecord<T>(address);
}

void FillBlock(uint32_t base) {
  // Fields not set below rely on this zero fill, and so do the empty slots of the run without
  // features.
  std::memset(GuestRecord<uint8_t>(base), 0, kBlockSize);
  ModelInstance& instance = At<ModelInstance>(base);
  instance.type = 1;
  // All these pointers are guest addresses inside the same block, so one OperatorDelete of the
  // base frees the instance with its records.
  instance.type_entry = GuestPtr<ModelInstanceTypeEntry>(base + kEntryAt);
  instance.parts = GuestPtr<ModelInstanceParts>(base + kPartsAt);
  ModelInstanceTypeEntry& entry = At<ModelInstanceTypeEntry>(base + kEntryAt);
  entry.params = base + kParamsAt;
  // The same emit slot that UpdateFirstFeatures passes to UpdateTypeEmitPoints directly.
  entry.type_word = base + kEmitSlotAt;
  TypeParams& params = At<TypeParams>(base + kParamsAt);
  params.low_load_limit = 0.2f;
  params.high_load_limit = 0.8f;
  params.response_gain = 1.0f;
  // The owner's speed of 1.0 set below lies between low_speed and high_speed, and under
  // idle_speed.
  params.low_speed = 0.5f;
  params.high_speed = 2.0f;
  params.full_drive_speed = 4.0f;
  params.idle_speed = 1.5f;

  ModelUpdateParams& owner = At<ModelUpdateParams>(base + kOwnerAt);
  // Unit axes, but with an offset of 5, 6, 7 in the last element of the first three rows, so the
  // instance does not sit at the origin.
  const float identity[16] = {1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1};
  for (int i = 0; i < 16; ++i) owner.matrix[i] = identity[i];
  owner.main_input = 0.5f;
  owner.cross_input = 0.25f;
  owner.speed = 1.0f;
  owner.facing[2] = -1.0f;
  owner.angles[0] = 1.0f;  // moving: the part points stay
  owner.flags = kParamsAttachmentRise;

  ModelInstanceParts& parts = At<ModelInstanceParts>(base + kPartsAt);
  parts.attachments = base + kAttachmentsAt;
  parts.points = base + kPointsAt;
  parts.mounts = base + kMountsAt;
  parts.pivot_attachments = base + kPivotsAt;
  parts.effect_entries = base + kEntriesAt;
  AttachmentEntry* attachments = GuestRecord<AttachmentEntry>(parts.attachments);
  for (int32_t k = 0; k < kAttachmentCount; ++k) {
    attachments[k].flags = 0x7;
    attachments[k].position[0] = static_cast<float>(k);
  }
  attachments[kAttachmentCount].flags = -1;
  PartPoint* points = GuestRecord<PartPoint>(parts.points);
  // The points lie at x = 0, 1 and 2, with y and z left at zero.
  for (int32_t k = 0; k < 3; ++k) points[k].point[0] = static_cast<float>(k);
  points[3].marker = -1;
  for (int32_t k = 0; k < kPartPointCount; ++k) GuestRecord<PartMount>(parts.mounts)[k].axes = 0xE;
  PivotAttachmentEntry* pivots = GuestRecord<PivotAttachmentEntry>(parts.pivot_attachments);
  pivots[0].facing = 1u;
  pivots[0].direction[2] = 1.0f;
  pivots[1].side = kPivotListEnd;
  // Entry 0 stays zeroed as the one live entry, and entry 1 ends the list.
  GuestRecord<InstanceEffectEntry>(parts.effect_entries)[1].flags = kEffectEntryEnd;

  At<TypeEmitSlot>(base + kEmitSlotAt).list = base + kEmitListAt;
  TypeEmitPoint* emit = GuestRecord<TypeEmitPoint>(base + kEmitListAt);
  emit[0].factor = 1.0f;
  emit[1].factor = 1.0f;
  emit[2].marker = -1;
}

// Every slot the features keep holds an object: the frames measured only
// refresh. Instances share 256 objects of task 13's pool.
void FillSlots(const std::vector<uint32_t>& blocks) {
  constexpr uint32_t kSharedObjects = 256;
  std::vector<uint32_t> shared;
  for (uint32_t n = 0; n < kSharedObjects; ++n) {
    shared.push_back(effects::AllocDefaultEffectObject());
    GuestRecord<effects::PlacedEffectObject>(shared.back())->record_index = -1;
  }
  uint32_t next = 0;
  // Hands the objects out in turn and wraps: request number 256, counted from zero, gets shared[0]
  // again. Different slots may thus name one object, and the blocks own none of them.
  auto object = [&next, &shared]() { return shared[next++ % kSharedObjects]; };
  for (uint32_t base : blocks) {
    ModelInstance& m = At<ModelInstance>(base);
    for (int32_t k = 0; k < kAttachmentCount; ++k) {
      m.link_slots[k] = object();
      m.pair_first[k] = object();
      m.pair_second[k] = object();
    }
    for (be_u32& handle : m.part_point_handles) handle = object();
    m.part_point_slot = object();
    m.effect_object_slot = object();
    // The pivot list and the effect entry list have one live entry each, so index 0 is filled in
    // both.
    m.pivot_second[0] = object();
    m.entry_slots[0] = object();
    for (be_u32& slot : m.linked_slots) slot = object();
    m.countdown_slot = object();
  }
}

void UpdateFrame(const std::vector<uint32_t>& blocks) {
  for (uint32_t base : blocks) {
    UpdateModelInstanceByType(GuestPtr<ModelInstance>(base), GuestPtr<ModelUpdateParams>(base + kOwnerAt));
  }
}

void UpdateFirstFeatures(const std::vector<uint32_t>& blocks) {
  // The index picks the branch below: of 200 instances the 100 even ones take the point effects
  // and the 100 odd ones the part-point effects. The type state step runs first for each instance.
  for (size_t n = 0; n < blocks.size(); ++n) {
    const GuestPtr<ModelInstance> instance(blocks[n]);
    const GuestPtr<ModelUpdateParams> owner(blocks[n] + kOwnerAt);
    const GuestPtr<ModelInstanceParts> parts(blocks[n] + kPartsAt);
    UpdateModelInstanceTypeState(instance, owner);
    UpdateAttachmentModelEffects(instance, owner);
    UpdateAttachmentEffects(instance, parts, owner);
    if (n % 2 == 0) {
      UpdateModelPointEffects(instance, parts, owner);
    } else {
      UpdatePartPointEffects(instance, parts, owner);
    }
    UpdateTypeEmitPoints(instance, GuestPtr<TypeEmitSlot>(blocks[n] + kEmitSlotAt), owner);
  }
}

// With every slot filled a frame only refreshes: a creation means a feature
// lost its object.
void CheckNothingCreated(benchmark::State& bench) {
  const std::vector<effects::EffectCall> calls = effects::GetEffectCalls();
  // An empty log would let the creation check below pass without having looked at a single call.
  if (calls.empty()) bench.SkipWithError("no feature reached the effect stand-ins");
  for (const effects::EffectCall& call : calls) {
    if (call.kind == effects::EffectCallKind::kCreateEffectObject) bench.SkipWithError("a feature made a new object");
  }
}

// Sets up the guest world, builds the blocks, times `frame` and tears down again. `filled` decides
// whether the slots start with objects or at zero.
void RunFrames(benchmark::State& bench, uint32_t flags, bool filled,
               void (*frame)(const std::vector<uint32_t>&) = UpdateFrame) {
  LoadTitleImage();
  GuestThreadContext thread;
  core::InitHeapSet();
  math::ConstructMatrixStack();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  // Must come before FillSlots, which allocates its effect objects.
  effects::CreateEffectManagerTask(0);
  std::vector<uint32_t> blocks;
  for (int32_t n = 0; n < kInstances; ++n) {
    const uint32_t base = core::OperatorNew(kBlockSize);
    if (base == 0u) {
      bench.SkipWithError("the game heap refused an instance block");
      return;
    }
    FillBlock(base);
    // Set after FillBlock, whose zero fill would wipe the flags.
    At<ModelInstance>(base).flags = flags;
    blocks.push_back(base);
  }
  if (filled) FillSlots(blocks);
  {
    // Only the check reads the log; the other frames run as the game does.
    std::optional<effects::EffectCallWatch> watch;
    // The function pointer itself selects the check, so another frame function runs unwatched
    // unless it is added here.
    if (frame == UpdateFirstFeatures) watch.emplace();
    for (auto _ : bench) frame(blocks);
    // Runs inside the scope because the watch ends with it.
    if (watch) CheckNothingCreated(bench);
  }
  for (uint32_t base : blocks) core::OperatorDelete(base);
  // Comes after the blocks are freed, so the effect manager outlasts the slots that name its
  // objects.
  tasks::DestroyAllTasks();
}

void BM_ModelInstanceUpdateAllFeatures(benchmark::State& bench) { RunFrames(bench, kAllFeatures, true); }
BENCHMARK(BM_ModelInstanceUpdateAllFeatures)->Unit(benchmark::kMicrosecond);

// With `filled` false the slots keep the zeros from FillBlock.
void BM_ModelInstanceUpdateNoFeatures(benchmark::State& bench) { RunFrames(bench, kNoFeatures, false); }
BENCHMARK(BM_ModelInstanceUpdateNoFeatures)->Unit(benchmark::kMicrosecond);

void BM_ModelUpdateFeatures(benchmark::State& bench) { RunFrames(bench, kFirstFeatures, true, UpdateFirstFeatures); }
BENCHMARK(BM_ModelUpdateFeatures)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::scene
