// One frame of 200 model instances: the default pose step and every effect
// feature with all its lists full, the objects already made (each frame
// refreshes them), against the effect stand-ins. Half the instances take the
// view-facing point effects, half the part-point pair, as the dispatcher
// would by the scene layer's flag.

#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/play/effect_calls.h"
#include "game/play/linked_objects.h"
#include "game/scene/attachment_effects.h"
#include "game/scene/model_instance.h"
#include "game/scene/model_instance_types.h"
#include "game/scene/model_point_effects.h"
#include "game/scene/model_pose_steps.h"
#include "game/scene/model_update_params.h"
#include "game/scene/part_point_effects.h"
#include "game/scene/type_emit_points.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace korvend::scene {
namespace {

// Times the pose step and the effect features over this many instances, called one by one instead
// of through a dispatcher. Each instance lives in one guest heap block with its own parameters,
// owner and part lists, which FillBlock links by address. FillSlots then gives the slots objects
// from the effect pool, and the call log is cleared just before the timed loop. After the loop
// that log shows whether the features were reached and whether one of them created an object.
constexpr int32_t kInstances = 200;

// One guest block per instance: the instance, then its records.
constexpr uint32_t kEntryAt = 3392;
// The offsets form a chain in which a record starts where the previous one ends, so changing one
// size moves all that follow and kBlockSize with them.
constexpr uint32_t kParamsAt = kEntryAt + sizeof(ModelInstanceTypeEntry);
constexpr uint32_t kOwnerAt = kParamsAt + sizeof(TypeParams);
constexpr uint32_t kPartsAt = kOwnerAt + sizeof(ModelUpdateParams);
constexpr uint32_t kAttachmentsAt = kPartsAt + sizeof(ModelInstanceParts);
constexpr uint32_t kPointsAt = kAttachmentsAt + kAttachmentCount * sizeof(AttachmentEntry);
// Four points: three live ones and the end marker that FillBlock writes at index 3.
constexpr uint32_t kMountsAt = kPointsAt + 4 * sizeof(PartPoint);
constexpr uint32_t kEmitSlotAt = kMountsAt + kPartPointCount * sizeof(PartMount);
constexpr uint32_t kEmitListAt = kEmitSlotAt + sizeof(TypeEmitSlot);
constexpr uint32_t kBlockSize = kEmitListAt + 3 * sizeof(TypeEmitPoint);

// A guest address with typed views of the records behind it. It owns nothing: copies are cheap,
// and the benchmark frees the base itself at the end.
struct Block {
  uint32_t base;
  GuestPtr<ModelInstance> instance() const { return GuestPtr<ModelInstance>(base); }
  GuestPtr<ModelUpdateParams> owner() const { return GuestPtr<ModelUpdateParams>(base + kOwnerAt); }
  GuestPtr<ModelInstanceParts> parts() const { return GuestPtr<ModelInstanceParts>(base + kPartsAt); }
  GuestPtr<TypeEmitSlot> emit_slot() const { return GuestPtr<TypeEmitSlot>(base + kEmitSlotAt); }
};

template <typename T>
T& At(uint32_t address) {
  return *GuestRecord<T>(address);
}

// Expects a base with kBlockSize writable bytes behind it, and must run before FillSlots because
// it starts by zeroing the slots.
void FillBlock(uint32_t base) {
  std::memset(GuestRecord<uint8_t>(base), 0, kBlockSize);
  ModelInstance& instance = At<ModelInstance>(base);
  instance.type = 1;
  // Not creation kind 2: the model effects are the costlier type-five kind.
  instance.flags = kModelFeatureLinks | kModelFeaturePartPoints | kModelFeaturePairs | kModelFeatureEmitPoints;
  instance.type_entry = GuestPtr<ModelInstanceTypeEntry>(base + kEntryAt);
  instance.parts = GuestPtr<ModelInstanceParts>(base + kPartsAt);
  // A guest address within the same block, as are the other links here, so the records live and
  // die with the instance.
  At<ModelInstanceTypeEntry>(base + kEntryAt).params = base + kParamsAt;
  TypeParams& params = At<TypeParams>(base + kParamsAt);
  params.low_load_limit = 0.2f;
  params.high_load_limit = 0.8f;
  params.response_gain = 1.0f;
  // The speed of 1.0 given to the owner below falls between these two limits.
  params.low_speed = 0.5f;
  params.high_speed = 2.0f;
  params.full_drive_speed = 4.0f;
  params.idle_speed = 1.5f;

  ModelUpdateParams& owner = At<ModelUpdateParams>(base + kOwnerAt);
  // The first three rows end in 5, 6 and 7, an offset on top of unit axes, so positions taken
  // through this matrix differ from the local ones.
  const float identity[16] = {1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1};
  for (int i = 0; i < 16; ++i) owner.matrix[i] = identity[i];
  owner.main_input = 0.5f;
  owner.cross_input = 0.25f;
  owner.speed = 1.0f;
  owner.facing[2] = -1.0f;  // along -Z: the point effects show
  owner.angles[0] = 1.0f;   // moving: the part points stay
  owner.flags = kParamsAttachmentRise;

  ModelInstanceParts& parts = At<ModelInstanceParts>(base + kPartsAt);
  parts.attachments = base + kAttachmentsAt;
  parts.points = base + kPointsAt;
  parts.mounts = base + kMountsAt;
  for (int32_t k = 0; k < kAttachmentCount; ++k) {
    AttachmentEntry& e = GuestRecord<AttachmentEntry>(parts.attachments)[k];
    e.flags = 0x7;
    // Spreads the attachments along x, one unit apart from 0.
    e.position[0] = static_cast<float>(k);
  }
  PartPoint* points = GuestRecord<PartPoint>(parts.points);
  for (int32_t k = 0; k < 3; ++k) points[k].point[0] = static_cast<float>(k);
  points[3].marker = -1;
  // The mounts are a fixed-size array: every entry is filled and there is no end marker.
  for (int32_t k = 0; k < kPartPointCount; ++k) GuestRecord<PartMount>(parts.mounts)[k].axes = 0xE;

  At<TypeEmitSlot>(base + kEmitSlotAt).list = base + kEmitListAt;
  TypeEmitPoint* emit = GuestRecord<TypeEmitPoint>(base + kEmitListAt);
  emit[0].factor = 1.0f;
  emit[1].factor = 1.0f;
  // Ends the list after two live points, in the third place that kBlockSize reserves.
  emit[2].marker = -1;
}

void UpdateFrame(const std::vector<Block>& blocks) {
  for (size_t n = 0; n < blocks.size(); ++n) {
    const Block& b = blocks[n];
    UpdateModelInstanceTypeState(b.instance(), b.owner());
    UpdateAttachmentModelEffects(b.instance(), b.owner());
    UpdateAttachmentEffects(b.instance(), b.parts(), b.owner());
    // Even indices take one branch and odd ones the other, 100 instances each, so a frame's time
    // is a blend of both paths.
    if (n % 2 == 0) {
      UpdateModelPointEffects(b.instance(), b.parts(), b.owner());
    } else {
      UpdatePartPointEffects(b.instance(), b.parts(), b.owner());
    }
    UpdateTypeEmitPoints(b.instance(), b.emit_slot(), b.owner());
  }
}

// Every slot the features keep holds an object: the frames measured only
// refresh. Instances share the pool's objects.
void FillSlots(const std::vector<Block>& blocks) {
  uint32_t next = 0;
  // Takes pool entries in turn and starts over after kEffectObjectPoolSize of them. An entry met
  // again gets the same two values, so sharing it changes nothing here.
  auto object = [&next]() {
    play::EffectObject& o = (*play::gEffectObjectPool)[next++ % play::kEffectObjectPoolSize];
    o.flags = play::kEffectObjectLinked;
    o.instance_record = -1;
    // Slots store guest addresses, so the host reference is converted back.
    return GuestPtrTo(&o).address();
  };
  for (const Block& b : blocks) {
    ModelInstance& instance = *b.instance();
    for (int32_t k = 0; k < kAttachmentCount; ++k) {
      instance.link_slots[k] = object();
      instance.pair_first[k] = object();
      instance.pair_second[k] = object();
    }
    instance.part_point_handles[0] = object();
    instance.part_point_handles[1] = object();
    instance.part_point_slot = object();
  }
}

void BM_ModelUpdateFeatures(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  core::InitHeapSet();
  math::ConstructMatrixStack();
  // Tasks and the matrix stack are set up after the heap set and before any block is allocated.
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  std::vector<Block> blocks;
  for (int32_t n = 0; n < kInstances; ++n) {
    const uint32_t base = core::OperatorNew(kBlockSize);
    // Zero is the heap's refusal, and it has to be caught before FillBlock writes through the
    // address.
    if (base == 0u) {
      bench.SkipWithError("the game heap refused an instance block");
      return;
    }
    FillBlock(base);
    blocks.push_back({base});
  }
  FillSlots(blocks);
  // Drops what the log held before the frames, so the checks below judge the timed calls alone.
  play::ClearEffectCalls();
  for (auto _ : bench) UpdateFrame(blocks);
  const std::vector<play::EffectCall> calls = play::GetEffectCalls();
  // Without this check a run whose features all returned early would pass as a very fast one.
  if (calls.empty()) bench.SkipWithError("no feature reached the effect stand-ins");
  for (const play::EffectCall& call : calls) {
    // A creation means that a slot was found empty or its object was given up, so the time would
    // include more than refreshes.
    if (call.kind == play::EffectCallKind::kCreateEffectObject) bench.SkipWithError("a feature made a new object");
  }
  // The log was copied into `calls` and checked by now, so the blocks can go; the tasks follow
  // them.
  for (const Block& b : blocks) core::OperatorDelete(b.base);
  tasks::DestroyAllTasks();
}
BENCHMARK(BM_ModelUpdateFeatures)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::scene
