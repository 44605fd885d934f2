/*
 * Keeps a fixed array of keyed scroll entries for as long as one task lives, and moves their
 * offsets on every update. Creation runs the init, which allocates the array. Adding a key ties an
 * entry to the descriptor record at the same index, after which its scale, position and alpha can
 * be set. The task's own handlers receive the block's address, while the operations by key go
 * through the global block and first check that the task is alive.
 */
#include "game/object_pool/ground/key_registry.h"

#include "game/math/image_constants_math.h"
#include "game/memory/memory_api.h"
#include "game/player/player_vector_queries.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <cmath>

namespace korvend::object_pool {
namespace {

constexpr uint32_t kPlayerTaskId = 6;

float Rest() { return math::kZero->get(); }
float Unit() { return math::kOne->get(); }

// The alive test comes before the pointer is read: the block is a global that outlasts the task,
// and the exit handler frees the array without clearing this pointer.
KeyRegistryEntry* Entries() {
  if (tasks::IsTaskAlive(kKeyRegistryTaskId) == 0) return nullptr;
  return gKeyRegistryBlock->entries.get();
}

// Resets everything but the saved colour, so any scale, position or alpha set earlier is lost when
// an entry is filled again.
void FillEntry(KeyRegistryEntry& entry, int32_t key, GuestPtr<KeyRegistryDescriptor> descriptor) {
  const float r = Rest(), u = Unit();
  entry.key = key;
  entry.descriptor = descriptor;
  for (auto& offset : entry.offsets) offset[0] = offset[1] = r;
  for (be_f32& c : entry.colour) c = u;
  for (be_f32& s : entry.scale) s = u;
  for (be_f32& p : entry.position) p = r;
}

// Only the key and descriptor mark an entry as free; its other values stay stale until FillEntry
// runs. The descriptor record keeps its key, so adding that key again can find the same index.
void FreeEntry(KeyRegistryEntry& entry) {
  entry.key = kKeyRegistryFreeKey;
  entry.descriptor = GuestPtr<KeyRegistryDescriptor>();
}

// The speed factor f of a descriptor at speed s.
float SpeedFactor(float s, float speed_weight) {
  // Above rest the factor runs from 1 towards the weight, below it falls by the speed itself. With
  // weight 1.5, speed 0.5 gives 0.5 x 0.5 + 1 = 1.25, while speed -0.5 gives 0.5.
  const float u = Unit();
  if (s > Rest()) return std::fma(s, speed_weight - u, u);
  return s + u;
}

// A layer's velocity component at steering w: mid to high above rest, mid to
// low below.
float Velocity(const KeyRegistryLayer& layer, int c, float w) {
  // Both branches give mid at w = 0. Below rest w is negative, so subtracting w x low adds a
  // positive share of low: with mid 0, low -0.003 and w = -0.5 the result is -0.0015. Nothing
  // clamps w, so values beyond 1 or -1 extrapolate.
  const float u = Unit();
  if (w > Rest()) return (u - w) * layer.mid[c] + w * layer.high[c];
  return (u + w) * layer.mid[c] - w * layer.low[c];
}

// The descriptor is dereferenced unchecked, so the caller must skip entries without one. Offsets
// accumulate and are not wrapped here.
void AdvanceEntry(KeyRegistryEntry& entry, float s, float w, float t) {
  const KeyRegistryDescriptor& d = *entry.descriptor;
  const float f = SpeedFactor(s, d.speed_weight);
  for (uint32_t k = 0; k < kKeyRegistryLayerCount; ++k) {
    const KeyRegistryLayer& layer = d.layers[k];
    for (int c = 0; c < 2; ++c) {
      float v = Velocity(layer, c, w);
      if (layer.apply_speed != 0) v *= f;
      entry.offsets[k][c] = entry.offsets[k][c] + v * t;
    }
  }
}

}  // namespace

GuestGlobal<KeyRegistryBlock> gKeyRegistryBlock{"KeyRegistryBlock"};

// The free key is refused because it would otherwise match the first unused entry.
GuestPtr<KeyRegistryEntry> FindKeyRegistryEntry(int32_t key) {
  KeyRegistryEntry* entries = Entries();
  if (entries == nullptr || key == kKeyRegistryFreeKey) return GuestPtr<KeyRegistryEntry>();
  for (uint32_t i = 0; i < kKeyRegistryEntryCount; ++i) {
    if (entries[i].key.get() == key) return GuestPtrTo(&entries[i]);
  }
  return GuestPtr<KeyRegistryEntry>();
}

uint32_t CreateKeyRegistryTask(uint32_t options) {
  // Cleared before the task is requested, so a refused creation leaves a null array pointer
  // behind.
  gKeyRegistryBlock->entries = GuestPtr<KeyRegistryEntry>();
  const tasks::TaskPtr record = tasks::CreateTask(kKeyRegistryTaskId, 0, kKeyRegistryTaskGroup);
  if (!record) {
    VELA_LOG("object_pool", spdlog::level::err, "CreateKeyRegistryTask: no task record for task {}",
             kKeyRegistryTaskId);
    return 0;
  }
  tasks::SetTaskHandlers(record, GuestAddressOf<&InitKeyRegistryTask>(), GuestAddressOf<&UpdateKeyRegistryTask>(),
                         GuestAddressOf<&ExitKeyRegistryTask>(), GuestAddressOf<&DrawKeyRegistryTask>());
  tasks::AttachTaskWorkArea(record, gKeyRegistryBlock.address());
  tasks::SetTaskOptions(record, options);
  // The handlers and work area must be in place by now, since the init stores the new array in the
  // block.
  tasks::RunTaskInitNow(record);
  return 1;
}

void InitKeyRegistryTask(uint32_t block) {
  const uint32_t array = core::OperatorNew(kKeyRegistryEntryCount * uint32_t{sizeof(KeyRegistryEntry)});
  KeyRegistryEntry* entries = GuestRecord<KeyRegistryEntry>(array);
  // Free, with rest offsets and position and unit colour and scale; the
  // saved colour is left as the new memory holds it.
  for (uint32_t i = 0; i < kKeyRegistryEntryCount; ++i) {
    FillEntry(entries[i], kKeyRegistryFreeKey, GuestPtr<KeyRegistryDescriptor>());
  }
  GuestRecord<KeyRegistryBlock>(block)->entries = GuestPtr<KeyRegistryEntry>(array);
}

void UpdateKeyRegistryTask(uint32_t block) {
  KeyRegistryEntry* entries = GuestRecord<KeyRegistryBlock>(block)->entries.get();
  if (entries == nullptr) return;
  // Without a live player task both stay at rest, so the speed factor is 1 and the layers still
  // drift at their mid velocity.
  float s = Rest(), w = Rest();
  if (tasks::IsTaskAlive(kPlayerTaskId) != 0) {
    s = player::PlayerGetScalarB();
    GuestStackScratch triple(3 * sizeof(be_f32));
    const player::FloatOut a(triple.address());
    // The query fills three consecutive floats; only the first is used, as the steering.
    player::PlayerGetTripleA(a, player::FloatOut(triple.address() + 4), player::FloatOut(triple.address() + 8));
    w = a->get();
  }
  const float t = tasks::GetGameClockRate();
  for (uint32_t i = 0; i < kKeyRegistryEntryCount; ++i) {
    KeyRegistryEntry& entry = entries[i];
    if (!entry.descriptor || entry.key.get() == kKeyRegistryFreeKey) continue;
    AdvanceEntry(entry, s, w, t);
  }
}

void ExitKeyRegistryTask(uint32_t block) {
  core::OperatorDelete(GuestRecord<KeyRegistryBlock>(block)->entries.address());
}

// A key already present returns early, which keeps its offsets running instead of restarting them
// at rest.
void FindOrAddTask12Entry(int32_t key) {
  KeyRegistryEntry* entries = Entries();
  if (entries == nullptr || key == kKeyRegistryFreeKey || FindKeyRegistryEntry(key)) return;
  KeyRegistryDescriptorTable& table = *kKeyRegistryDescriptorTable;
  for (uint32_t i = 0; i < kKeyRegistryEntryCount; ++i) {
    // Record i always serves entry i. With the table as authored, key 0x00180005 passes over
    // records 0 to 4, which hold other keys, and fills entry 5. A key that finds neither a free
    // record nor its own is dropped silently.
    KeyRegistryDescriptor& record = table[i];
    const int32_t held = record.key;
    if (held != kKeyRegistryFreeKey && held != key) continue;
    record.key = key;
    FillEntry(entries[i], key, GuestPtrTo(&record));
    return;
  }
}

void RemoveKeyRegistryEntry(int32_t key) {
  if (const GuestPtr<KeyRegistryEntry> entry = FindKeyRegistryEntry(key)) FreeEntry(*entry);
}

void ClearKeyRegistry() {
  KeyRegistryEntry* entries = Entries();
  if (entries == nullptr) return;
  for (uint32_t i = 0; i < kKeyRegistryEntryCount; ++i) FreeEntry(entries[i]);
}

// Call this after the key is added, as filling an entry puts the scale back to one. The three
// floats are read only once the entry is found.
void SetKeyRegistryEntryScale(int32_t key, GuestPtr<be_f32> scale) {
  const GuestPtr<KeyRegistryEntry> entry = FindKeyRegistryEntry(key);
  if (!entry) return;
  for (int i = 0; i < 3; ++i) entry->scale[i] = scale[i].get();
}

void SetKeyRegistryEntryPosition(int32_t key, GuestPtr<be_f32> position) {
  const GuestPtr<KeyRegistryEntry> entry = FindKeyRegistryEntry(key);
  if (!entry) return;
  for (int i = 0; i < 3; ++i) entry->position[i] = position[i].get();
}

// Changes the fourth colour component alone; red, green and blue keep the value one from the fill.
void SetKeyRegistryEntryAlpha(int32_t key, float alpha) {
  if (const GuestPtr<KeyRegistryEntry> entry = FindKeyRegistryEntry(key)) entry->colour[3] = alpha;
}

}  // namespace korvend::object_pool
