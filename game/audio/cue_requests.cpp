/*
 * Turns a cue id into a voice taken from the player's free list and linked to a request in its
 * request array. PlaySoundCue does its refusals before it takes a voice, then sets the start
 * levels from the cue's table row, the mode bits and the player's level weights. The voice joins a
 * waiting request for the same cue when the mode allows it, or else opens a new one.
 */
#include "game/audio/cue_requests.h"

#include "game/audio/cue_voices.h"
#include "game/audio/sound_player_record.h"
#include "game/math/image_constants_math.h"
#include "platform/runtime/logging.h"

#include <cmath>
#include <cstring>
#include <mutex>
#include <set>

namespace korvend::audio {
namespace {

// The cues the demo's code plays, each with its two level pairs; the other
// rows hold no cue.
constexpr CueDefinition Cue(int32_t cue, float first, float second) {
  return CueDefinition{be_i32{cue}, be_f32{first}, be_f32{second}, {}};
}

std::array<CueDefinition, kCueDefinitionCount> AuthoredCueDefinitions() {
  std::array<CueDefinition, kCueDefinitionCount> rows{};
  // Unused rows carry -1, which PlaySoundCue refuses before any lookup. Rows left at zero would
  // match cue 0 and give it zero levels.
  for (CueDefinition& row : rows) row = Cue(-1, 1.0f, 1.0f);
  const CueDefinition demo[] = {
      Cue(0x10089, 0.8f, 0.4f),  // the menus' cursor
      Cue(0x1001A, 0.9f, 0.4f),  // confirm
      Cue(0x1009F, 0.9f, 0.4f),  // cancel
      Cue(0x100B6, 1.0f, 0.5f),  // 'GSGO''s jingle cues
      Cue(0x1010F, 1.0f, 0.5f),
      Cue(0x10042, 0.7f, 0.3f),  // the gauge alert, the collection complete
      Cue(0x100E4, 0.8f, 0.2f),  // the countdown's end
  };
  std::memcpy(rows.data(), demo, sizeof(demo));
  return rows;
}

// The bank half of a cue id names one of the four bank entries; any other
// would read past them. Each such id is logged once.
bool BankHalfIsValid(int32_t cue) {
  // The upper 16 bits are read as signed: 0x10089 names bank 1, while 0xFFFF0001 names bank -1 and
  // is refused.
  const int32_t bank = static_cast<int16_t>(static_cast<uint32_t>(cue) >> 16);
  if (bank >= 0 && bank < static_cast<int32_t>(kSoundBankCount)) return true;
  static std::mutex lock;
  static std::set<int32_t> logged;
  const std::lock_guard<std::mutex> hold(lock);
  if (logged.insert(cue).second) {
    VELA_LOG("audio", spdlog::level::warn, "PlaySoundCue: cue 0x{:08X} names bank {}, outside the {} banks: refused",
             static_cast<uint32_t>(cue), bank, kSoundBankCount);
  }
  return false;
}

const CueDefinition* FindCueDefinition(int32_t cue) {
  for (const CueDefinition& row : *kCueDefinitions) {
    if (row.cue == cue) return &row;
  }
  return nullptr;
}

// Only the first request_count entries are live. A dropped request is passed over, so its cue gets
// a new one.
CueRequest* FindJoinableRequest(SoundPlayer& p, int32_t cue) {
  for (int32_t i = 0; i < p.request_count; ++i) {
    CueRequest& r = p.requests[i];
    if (r.dropped == 0u && r.cue == cue) return &r;
  }
  return nullptr;
}

// The voice's start level: both level pairs mixed by the record's weights,
// in single precision with one fused last step.
float StartLevel(const SoundPlayer& p, const CueVoice& v) {
  const float weight = *math::kCentringFactor;
  const float first = weight * (float{v.levels[0]} + float{v.levels[1]});
  const float second = weight * (float{v.levels[2]} + float{v.levels[3]});
  // This product is rounded on its own and only the other is fused with the sum, so exchanging the
  // two could change the last bit of the level.
  const float second_weighted = second * float{p.level_weight_b};
  return ClampSoundLevel(std::fma(first, float{p.level_weight_a}, second_weighted));
}

}  // namespace

ImageConstant<std::array<CueDefinition, kCueDefinitionCount>> kCueDefinitions{
    "kCueDefinitions", PinnedAt{0x82564758}, AuthoredCueDefinitions()};

uint32_t PlaySoundCue(uint32_t player, int32_t cue, uint32_t /*unused*/, uint32_t mode, float volume) {
  SoundPlayer& p = *GuestRecord<SoundPlayer>(player);
  if ((uint32_t{p.flags} & (kSoundBlocked | kSoundRefusing)) != 0u || cue == -1) return 0;
  if (!BankHalfIsValid(cue)) return 0;
  CueRequest* joined = (mode & kCueJoin) != 0u ? FindJoinableRequest(p, cue) : nullptr;
  if (joined != nullptr) joined->volume = volume;
  // A full request array stops only new requests; a join needs no further entry.
  if (joined == nullptr && p.request_count >= static_cast<int32_t>(kCueRequestCount)) return 0;
  const uint32_t voice = p.free_voices;
  if (voice == 0u) return 0;

  CueVoice& v = VoiceAt(voice);
  p.voices_in_use = p.voices_in_use + 1;
  // The next link and the index are both read before the clear below. Without the first the rest
  // of the free list would be lost, and the index is put back because it belongs to the record,
  // not to the sound.
  p.free_voices = v.next;
  const uint32_t index = v.index;
  std::memset(static_cast<void*>(&v), 0, sizeof(CueVoice));
  v.index = index;
  v.volume = volume;
  v.mode = mode;
  v.cue = cue;
  v.in_use = 1;
  const float full = *math::kOne;
  // A cue without a table row keeps the unit level in all four places.
  for (be_f32& level : v.levels) level = full;
  if (const CueDefinition* row = FindCueDefinition(cue)) {
    v.levels[0] = float{row->first_level};
    v.levels[1] = float{row->first_level};
    v.levels[2] = float{row->second_level};
    v.levels[3] = float{row->second_level};
  }
  // Fixed levels replace those of the table row, so this has to come after the lookup.
  if ((mode & kCueFixedLevels) != 0u) {
    const float pair = *math::kCentringFactor;
    v.levels[0] = full;
    v.levels[1] = full;
    v.levels[2] = pair;
    v.levels[3] = pair;
  }
  // StartLevel reads all four levels, so its result is taken before they are overwritten.
  const float start = StartLevel(p, v);
  v.levels[0] = start;
  v.levels[1] = start;
  v.levels[2] = float{*math::kZero};
  v.levels[3] = float{*math::kZero};

  if (joined != nullptr) {
    // The voice goes to the head of the list: a request holding A then holds B, A.
    v.next = joined->voices;
    joined->voices = voice;
  } else {
    CueRequest& r = p.requests[p.request_count];
    r.cue = cue;
    r.volume = volume;
    // The new voice's next link is still 0 from the clear, which ends this one-voice list.
    r.voices = voice;
    r.dropped = 0;
    p.request_count = p.request_count + 1;
  }
  p.last_voice = voice;
  return voice;
}

std::span<const GuestFunctionDef> CueRequestGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x82232BD8, PlaySoundCue),
  };
  return functions;
}

}  // namespace korvend::audio
