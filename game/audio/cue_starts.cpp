/*
 * Turns the frame's cue requests into playing effect slots. ProcessPendingCues walks the list in
 * order and passes each request not dropped to StartCueOnSlot, which takes a free slot, starts its
 * sound object and fills in the slot's record; the request's voice chain is then tied to that
 * slot. The two share the player's flags: a bit set around the call tells the slot search that the
 * reserve may be used. A request's chain ends up either on a slot or released.
 */
#include "game/audio/cue_starts.h"

#include "game/audio/cue_requests.h"
#include "game/audio/cue_voices.h"
#include "game/audio/sound_glue.h"
#include "game/audio/sound_player_record.h"
#include "game/math/image_constants_math.h"
#include "generated/default/guest_thread.h"
#include "generated/default/ppc_trap.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::audio {
namespace {

constexpr uint32_t kOrdinarySlots = 64;
constexpr uint32_t kSlotLevels = 8;

// Slots 0 to 63 serve any cue; those from 64 on are searched only while the persistent-start bit
// is set, so with the first 64 taken an ordinary cue gets null.
EffectSlot* ChooseSlot(SoundPlayer& p) {
  for (uint32_t i = 0; i < kOrdinarySlots; ++i) {
    if (p.slots[i].active == 0u) return &p.slots[i];
  }
  if ((uint32_t{p.flags} & kSoundStartingPersistent) == 0u) return nullptr;
  for (uint32_t i = kOrdinarySlots; i < kEffectSlotCount; ++i) {
    if (p.slots[i].active == 0u) return &p.slots[i];
  }
  return nullptr;
}

// The upper half of the cue picks the bank: 0x00010005 is cue 5 of bank 1. The caller must pass a
// cue whose upper half is a valid bank index.
uint32_t BankObjectOf(const SoundPlayer& p, int32_t cue) {
  const auto bank = static_cast<int16_t>(static_cast<uint32_t>(cue) >> 16);
  return p.banks[bank].bank;
}

}  // namespace

void ProcessPendingCues(uint32_t player) {
  SoundPlayer& p = *GuestRecord<SoundPlayer>(player);
  for (int32_t i = 0; i < p.request_count; ++i) {
    const CueRequest& r = p.requests[i];
    const uint32_t head = r.voices;
    if (r.dropped != 0u) {
      ReleaseVoiceChain(player, head);
      continue;
    }
    CueVoice& h = VoiceAt(head);
    const bool persistent = (uint32_t{h.mode} & kCuePersistent) != 0u;
    if (persistent) p.flags = uint32_t{p.flags} | kSoundStartingPersistent;
    const uint32_t slot = StartCueOnSlot(player, r.cue, 0, GuestPtrTo(&h.levels[0]).address(), r.volume);
    // The bit covers this one start; left set, it would let the next ordinary cue into the reserve
    // slots.
    p.flags = uint32_t{p.flags} & ~uint32_t{kSoundStartingPersistent};
    if (slot == 0u) {
      ReleaseVoiceChain(player, head);
      continue;
    }
    EffectSlot& s = *GuestRecord<EffectSlot>(slot);
    s.chain = head;
    s.chained = 1;
    h.slot = slot;
    h.started = 1;
    // Has to follow StartCueOnSlot, which clears the persistent mark of the slot it fills.
    if (persistent) s.persistent = 1;
    VELA_LOG("audio", spdlog::level::debug, "Sound cue 0x{:X} started on effect slot {}",
             static_cast<uint32_t>(int32_t{r.cue}), int32_t{s.number});
    // One UpdateEffectSlots pass uses up the silence request of a pause, so a cue starting later
    // in the pause is silenced here. The slot's stored volume stays as it was, ready for the
    // resume.
    if (s.persistent == 0u && (uint32_t{p.flags} & kSoundPaused) != 0u) {
      CallSoundObjectMethodPairB(s.object, *math::kZero, 0);
    }
  }
  p.request_count = 0;
}

uint32_t StartCueOnSlot(uint32_t player, int32_t cue, uint32_t /*unused*/, uint32_t levels, float volume) {
  SoundPlayer& p = *GuestRecord<SoundPlayer>(player);
  EffectSlot* chosen = ChooseSlot(p);
  const float v = ClampSoundLevel(float{p.effects_volume} * volume);
  if (chosen == nullptr) return 0;
  EffectSlot& s = *chosen;

  const float full = *math::kOne;
  const float silent = *math::kZero;
  GuestStackScratch block(4 * kSlotLevels);
  be_f32* words = block.as<be_f32>();
  // Levels 0 to 3 start full and 4 to 7 silent; a caller's block replaces the first four only.
  for (uint32_t k = 0; k < kSlotLevels; ++k) words[k] = k < 4 ? full : silent;
  CopyLevelBlock(block.address(), block.address() + 4 * kSlotLevels, GuestPtrTo(&s.levels[0]).address());
  if (levels != 0u) {
    for (uint32_t k = 0; k < 4; ++k) s.levels[k] = GuestRecord<be_f32>(levels)[k];
  }

  StartSoundVoice(s.object, BankObjectOf(p, cue), static_cast<uint32_t>(cue) & 0xFFFFu, full);
  CallSoundObjectMethodPairB(s.object, v, 0);
  SetSoundVoiceLevels(s.object, GuestPtrTo(&s.levels[0]), 0);
  s.stopped = 0;
  s.active = 1;
  s.last_state = static_cast<int32_t>(QuerySoundVoiceState(s.object));
  s.volume = v;
  s.cue = cue;
  // -1 keeps the countdown off, as UpdateEffectSlots acts only on values above 0.
  s.countdown = -1;
  s.persistent = 0;
  p.started_count = p.started_count + 1;
  return GuestPtrTo(&s).address();
}

uint32_t CopyLevelBlock(uint32_t first, uint32_t last, uint32_t destination) {
  GuestStackScratch span(sizeof(WordSpan));
  *span.as<WordSpan>() = WordSpan{be_u32{destination}, be_u32{0}, be_u32{kSlotLevels}};
  const uint32_t count = (last - first) / 4;
  CopyWordsChecked(GuestPtr<WordSpan>(span.address()), first, count);
  return destination + 4 * span.as<WordSpan>()->count;
}

void CopyWordsChecked(GuestPtr<WordSpan> span, uint32_t source, uint32_t count) {
  // The span must not hold more than its capacity, as the difference is unsigned. With capacity 8,
  // 6 words held and 3 asked, room is 2: the trap hook is called, two words land 24 bytes past the
  // start and the count becomes 8.
  uint32_t room = span->capacity - span->count;
  if (count > room) {
    ppc_trap(CurrentGuestThread().state(), vela::GuestMemory::Base(), kTrapAssert);
    VELA_LOG("audio", spdlog::level::warn, "CopyWordsChecked: {} words into room for {}: cut", count, room);
  } else {
    room = count;
  }
  const uint32_t at = span->address + 4 * span->count;
  std::memmove(GuestRecord<uint8_t>(at), GuestRecord<uint8_t>(source), 4 * room);
  span->count = span->count + room;
}

std::span<const GuestFunctionDef> CueStartGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x82233320, ProcessPendingCues),
      GUEST_FUNCTION_AT(0x82233130, StartCueOnSlot),
      GUEST_FUNCTION_AT(0x822330C8, CopyLevelBlock),
      GUEST_FUNCTION_AT(0x82233030, CopyWordsChecked),
  };
  return functions;
}

}  // namespace korvend::audio
