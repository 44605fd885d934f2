#include "soundengine/engine_entries.h"

#include "generated/default/guest_class.h"
#include "generated/default/record_layout.h"
#include "platform/runtime/logging.h"

#include <algorithm>

namespace korvend::soundengine {
namespace {

constexpr size_t kSoundEngineSlotCount = 7;

struct SoundEngineObject {
  be_u32 class_table;
  be_u32 allocator;
};
KORVEND_RECORD_SIZE(SoundEngineObject, 8);

void ReleaseSoundEngine(uint32_t self, GuestPtr<be_i32> status);
void RenderSoundEngine(uint32_t self, int32_t channels, int32_t frames, GuestPtr<be_u32> planes,
                       GuestPtr<be_i32> status);
void UpdateSoundEngine(uint32_t self);

GuestClassTable<kSoundEngineSlotCount> kSoundEngineClass{
    "SoundEngineClass",
    {GuestSlot<&ReleaseSoundEngine>(), nullptr, nullptr, GuestSlot<&RenderSoundEngine>(), nullptr, nullptr,
     GuestSlot<&UpdateSoundEngine>()}};

void SetStatus(GuestPtr<be_i32> status, int32_t value) {
  if (status) *status = value;
}

uint32_t AllocatorEntry(uint32_t allocator, uint32_t entry) {
  const uint32_t table = *GuestRecord<be_u32>(allocator);
  return *GuestRecord<be_u32>(table + 4 * entry);
}

void ReleaseSoundEngine(uint32_t self, GuestPtr<be_i32> status) {
  SetStatus(status, 0);
  const uint32_t allocator = GuestRecord<SoundEngineObject>(self)->allocator;
  *GuestRecord<SoundEngineObject>(self) = SoundEngineObject{};
  FreeToEngineAllocator(allocator, self);
}

void RenderSoundEngine(uint32_t /*self*/, int32_t channels, int32_t frames, GuestPtr<be_u32> planes,
                       GuestPtr<be_i32> status) {
  SetStatus(status, 0);
  if (!planes || channels <= 0 || frames <= 0) return;
  for (int32_t c = 0; c < channels; ++c) {
    const uint32_t plane = planes[static_cast<uint32_t>(c)];
    if (plane != 0u) std::fill_n(GuestRecord<be_f32>(plane), frames, be_f32{0.0f});
  }
}

void UpdateSoundEngine(uint32_t /*self*/) {}

}  // namespace

uint32_t CreateSoundEngine(uint32_t allocator, GuestPtr<be_i32> status, float /*parameter*/, int32_t /*voices*/) {
  SetStatus(status, 0);
  const uint32_t block = AllocateFromEngineAllocator(allocator, sizeof(SoundEngineObject));
  if (block == 0u) {
    SetStatus(status, kEngineErrorMemory);
    return 0;
  }
  auto* engine = GuestRecord<SoundEngineObject>(block);
  engine->class_table = GuestPtrTo(&*kSoundEngineClass).address();
  engine->allocator = allocator;
  return block;
}

void DoNothing() {}

uint32_t AllocateFromEngineAllocator(uint32_t allocator, uint32_t size) {
  if (allocator == 0u) return 0;
  return CallGuest<uint32_t>(AllocatorEntry(allocator, kAllocatorAlloc), allocator, size, 0u, 0u);
}

void FreeToEngineAllocator(uint32_t allocator, uint32_t block) {
  CallGuest<uint32_t>(AllocatorEntry(allocator, kAllocatorFree), allocator, block);
}

std::span<const GuestFunctionDef> EngineEntryGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x824901C8, CreateSoundEngine),
      GUEST_FUNCTION_AT(0x824A6170, DoNothing),
      GUEST_FUNCTION(ReleaseSoundEngine),
      GUEST_FUNCTION(RenderSoundEngine),
      GUEST_FUNCTION(UpdateSoundEngine),
  };
  return functions;
}

std::span<GuestGlobalBase* const> EngineEntryGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kSoundEngineClass};
  return globals;
}

}  // namespace korvend::soundengine
