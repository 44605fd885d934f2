/*
 * Waves are laid out in a zeroed guest-side scratch block as a run of entries pointing into
 * sibling arrays, then handed over in one call that either creates a target or applies more
 * transforms to it. The start does the first hand-over; each update moves both targets and then
 * tests each list's current wave against the group's clock. Both find the lists through the
 * parameter record of the object's kind and skip the waves when there is none. What lasts between
 * frames, the target ids, wave indices and clock, lives in the object itself.
 */
#include "game/camera/effects/wave_lists.h"

#include "game/camera/effects/group_reference_point.h"
#include "game/camera/effects/image_constants_effect_groups.h"
#include "game/camera/effects/trail_bursts.h"
#include "game/camera/effects/zeroed_scratch.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/effect_objects.h"
#include "game/effects/object_flags.h"
#include "game/math/fma_clones.h"
#include "game/math/image_constants_math.h"
#include "game/math/random_numbers.h"
#include "game/figures/brmv_points.h"
#include "game/tasks/game_clock.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace korvend::camera {
namespace {

constexpr uint32_t kTargetAKind = 70;
constexpr uint32_t kTargetBKind = 66;

// Entries refer to the other arrays by guest address, so the block has to stay alive until the
// effect call that reads them has returned.
struct WaveLocals {
  be_f32 reference[3];
  be_f32 positions[kWavePlacements][3];
  be_f32 directions[kWavePlacements][3];
  be_f32 pairs[kWavePlacements][2];
  effects::EffectTransformSource entries[kWavePlacements];
};

class WaveScratch {
 public:
  WaveScratch() : scratch_(sizeof(WaveLocals)) { ZeroScratch(scratch_.as<uint8_t>(), sizeof(WaveLocals)); }
  WaveLocals* operator->() const { return scratch_.as<WaveLocals>(); }
  uint32_t Address(size_t offset) const { return scratch_.address() + static_cast<uint32_t>(offset); }
  uint32_t Entries() const { return Address(offsetof(WaveLocals, entries)); }

 private:
  GuestStackScratch scratch_;
};

// Fills the wave's placements, 3 + 3 + 2 draws each with a direction, 3 + 2
// without; answers how many.
KORVEND_FMA_CLONES int32_t PlaceWave(const WaveListObject& o, const GroupWave& wave, bool with_direction,
                                     const WaveScratch& s) {
  const int32_t count = ClampedWaveCount(wave);
  const float position_low = wave.position_scale.low, position_high = wave.position_scale.high;
  const float direction_low = wave.direction_scale.low, direction_high = wave.direction_scale.high;
  const float pair_low = wave.pair.low, pair_high = wave.pair.high;
  const Vec3f position = Read3(o.frame.position);
  const Vec3f direction = Read3(o.direction);
  WaveLocals& l = *s.operator->();
  // The draw order is part of the result: x, y, z of the position, then the direction, then the
  // pair. A direction-less wave skips its three draws, which shifts the random numbers that
  // follow.
  math::RandomRun draws;
  for (int32_t i = 0; i < count; ++i) {
    // Each axis gets its own factor, so this is no uniform scaling: position (10, 0, 4) with
    // factors 1.2, 0.7 and 0.5 gives (12, 0, 2). An axis at 0 stays at 0.
    for (int a = 0; a < 3; ++a) l.positions[i][a] = position[a] * draws.FloatRange(position_low, position_high);
    if (with_direction) {
      for (int a = 0; a < 3; ++a) l.directions[i][a] = direction[a] * draws.FloatRange(direction_low, direction_high);
    }
    // The first draw lands in the second slot: draws of 0.3 and then 0.8 store the pair (0.8,
    // 0.3). Named locals keep that order fixed.
    const float a = draws.FloatRange(pair_low, pair_high);
    const float b = draws.FloatRange(pair_low, pair_high);
    l.pairs[i][0] = b;
    l.pairs[i][1] = a;
    effects::EffectTransformSource& e = l.entries[i];
    // Rows are 12 bytes for three floats and 8 for a pair, so entry 2 points 24 bytes into the
    // positions and 16 into the pairs.
    e.position = s.Address(offsetof(WaveLocals, positions) + 12u * static_cast<uint32_t>(i));
    e.second = with_direction ? s.Address(offsetof(WaveLocals, directions) + 12u * static_cast<uint32_t>(i)) : 0u;
    e.factor = 0u;
    e.matrix = 0u;
    e.pair = s.Address(offsetof(WaveLocals, pairs) + 8u * static_cast<uint32_t>(i));
    e.word = 0u;
  }
  return count;
}

// Null for a kind outside the table or one whose table entry is 0; callers then play no waves.
const WaveListParams* ParamsOf(const WaveListObject& o) {
  const int32_t kind = o.frame.kind_param;
  const uint32_t at = kind >= 0 && kind < kEffectGroupKindCount ? uint32_t{(*EffectGroupParams)[kind]} : 0u;
  return at != 0u ? GuestRecord<WaveListParams>(at) : nullptr;
}

// The index has no upper check: PlayDue never steps past an entry with a negative time, so that
// entry must close the list.
const GroupWave* WaveAt(uint32_t list, int32_t index) {
  return list != 0u && index >= 0 ? GuestRecord<GroupWave>(list + static_cast<uint32_t>(index) * sizeof(GroupWave))
                                  : nullptr;
}

uint32_t StartTarget(const WaveListObject& o, uint32_t list, bool with_direction, uint32_t kind) {
  const GroupWave* wave = WaveAt(list, 0);
  if (wave == nullptr) return 0u;
  const WaveScratch s;
  const int32_t count = PlaceWave(o, *wave, with_direction, s);
  return count > 0 ? effects::CreateEffectObjectMulti(kind, -1, s.Entries(), count) : 0u;
}

// The list's next wave when its time has come: placed into the target and
// the index moved on, whether or not the target took it.
void PlayDue(const WaveListObject& o, uint32_t list, be_i32& index, uint32_t target, bool with_direction, float t) {
  const GroupWave* wave = WaveAt(list, index);
  // One wave per call even when several are due: two waves at time 10 play on successive frames.
  if (wave == nullptr || wave->time < *math::kZero || t < wave->time) return;
  const WaveScratch s;
  const int32_t count = PlaceWave(o, *wave, with_direction, s);
  effects::ApplyObjectTransformRepeated(target, s.Entries(), count);
  index = index + 1;
}

}  // namespace

int32_t ClampedWaveCount(const GroupWave& wave) {
  const int32_t count = std::min<int32_t>(wave.count, kWavePlacements);
  // Keyed by the record's address, so two waves with the same time are still logged separately. A
  // negative count passes through unclamped and fills no placements.
  static std::set<const GroupWave*> logged;
  if (count != wave.count && logged.insert(&wave).second) {
    VELA_LOG("camera", spdlog::level::warn, "wave-list group wave at time {}: count {} clamped to {}",
             float{wave.time}, int32_t{wave.count}, count);
  }
  return count;
}

uint32_t InitWaveListGroup(uint32_t object) {
  WaveListObject& o = ObjectAs<WaveListObject>(object);
  o.frame.flags = o.frame.flags | effects::kEffectAutoRemove;
  o.frame.type = kTrailBurstObjectType;
  if (const WaveListParams* p = ParamsOf(o)) {
    o.target_a = StartTarget(o, p->list_a, true, kTargetAKind);
    o.target_b = StartTarget(o, p->list_b, false, kTargetBKind);
  }
  // Wave 0 has just been used by the start, so the timed play begins at entry 1.
  o.wave_a = 1;
  o.wave_b = 1;
  return 1;
}

void UpdateWaveListGroup(uint32_t object) {
  WaveListObject& o = ObjectAs<WaveListObject>(object);
  if (effects::IsObjectFlagSet(o.target_a) != 0u && effects::IsObjectFlagSet(o.target_b) != 0u) {
    o.frame.flags = o.frame.flags | effects::kEffectFinished;
    return;
  }
  const WaveScratch s;
  const float rate = tasks::GetGameClockRate();
  const math::Vec3Ptr v(s.Address(offsetof(WaveLocals, reference)));
  GetGroupReferencePoint(o.frame.record_index.get(), v);
  const float t = o.clock;
  const Vec3f r = Read3(s->reference);
  // Moved before the waves are tested, so a wave due this frame scatters around the new position.
  if (t > *math::kZero) Write3(o.frame.position, Add(Read3(o.frame.position), r));
  // The position takes the whole frame's movement, but the targets are given it per clock unit: a
  // movement of 6 at rate 2 is passed on as 3.
  Write3(s->reference, Scale(r, *math::kOne / rate));
  effects::SetInstancePosition(o.target_a, s.Address(offsetof(WaveLocals, reference)));
  effects::SetInstancePosition(o.target_b, s.Address(offsetof(WaveLocals, reference)));
  if (const WaveListParams* p = ParamsOf(o)) {
    PlayDue(o, p->list_a, o.wave_a, o.target_a, true, t);
    PlayDue(o, p->list_b, o.wave_b, o.target_b, false, t);
  }
  // Waves were tested against the clock as the frame began: at 4 with rate 0.5, a wave at 4.5
  // waits for the next frame.
  o.prev_clock = t;
  o.clock = t + rate;
}

}  // namespace korvend::camera
