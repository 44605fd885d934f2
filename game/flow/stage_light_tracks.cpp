/*
 * Gives a pool entry its light, either a plain key light or a blend along a keyframe track.
 * ApplyStageEntryTrack looks up the track by the current stage and the key, picks the keyframes
 * around the time, and then either points the entry at one light or blends two into it. A track
 * address of 0 stands for no track all the way through the lookup, and the key light is used as it
 * is.
 */
#include "game/flow/stage_light_tracks.h"

#include "game/flow/game_state.h"
#include "game/flow/image_constants_lights.h"
#include "game/flow/ltet_pool.h"
#include "game/math/image_constants_math.h"
#include "game/math/interpolation.h"
#include "game/math/vector_helpers.h"

#include <cmath>

namespace korvend::flow {
namespace {

uint32_t TrackTableOfStage() {
  const StageLightTrackWords& words = *StageLightTracks;
  const int32_t stage = GetStageNumber();
  if (stage == words.first_stage) return words.first_table;
  if (stage == words.second_stage) return words.second_table;
  return 0;
}

uint32_t TrackOfKey(int32_t key) {
  const uint32_t table = TrackTableOfStage();
  if (table == 0) return 0;
  // The list is walked up to its end marker, which it must have. When a key occurs twice, the
  // first pair wins.
  for (const LightTrackKey* pair = GuestRecord<LightTrackKey>(table); pair->key != kLightTrackEnd; ++pair) {
    if (pair->key == key) return pair->track;
  }
  return 0;
}

struct KeyframePair {
  const LightKeyframe* from;
  const LightKeyframe* to;
};

// The keyframes around time: the first later than it and the one before
// (itself when it is the first); the last one twice when none is later; the
// end marker twice for an empty track.
KeyframePair KeyframesAround(const LightKeyframe* first, float time) {
  const LightKeyframe* frame = first;
  for (; frame->entry != kLightTrackEnd; ++frame) {
    // Relies on the keyframes being in ascending order of time. With times 0, 10 and 20, time 12
    // gives the pair 10 and 20, while time 20 finds none later and gives the last one twice.
    if (frame->time > time) return {frame == first ? frame : frame - 1, frame};
  }
  const LightKeyframe* last = frame == first ? frame : frame - 1;
  return {last, last};
}

GuestPtr<LtetLightBlock> LightOf(int32_t entry) {
  return GetLtetEntryPayload(static_cast<uint32_t>(entry), GuestPtr<LtetLightBlock>(0));
}

template <size_t N>
GuestPtr<be_f32> Floats(be_f32 (&lanes)[N]) {
  return GuestPtrTo(&lanes[0]);
}

// Writes directly into the block of the destination entry; fields not named here keep their
// values.
void BlendLights(LtetLightBlock& out, LtetLightBlock& from, LtetLightBlock& to, float u) {
  math::Vec3Lerp(Floats(out.direction), Floats(from.direction), Floats(to.direction), u);
  math::LerpVec4(Floats(out.diffuse), Floats(from.diffuse), Floats(to.diffuse), u);
  math::LerpVec4(Floats(out.specular), Floats(from.specular), Floats(to.specular), u);
  math::LerpVec4(Floats(out.hemisphere), Floats(from.hemisphere), Floats(to.hemisphere), u);
  math::LerpVec4(Floats(out.ambient), Floats(from.ambient), Floats(to.ambient), u);
}

float BlendFactor(const KeyframePair& pair, float time) {
  // For keyframes at 10 and 20, time 12 gives 0.2. The caller has already ruled out a pair whose
  // times are nearly equal, which would make the divisor vanish. The clamp matters before the
  // first keyframe.
  const float u = (time - pair.from->time) / (pair.to->time - pair.from->time);
  if (u < math::kZero->get()) return math::kZero->get();
  if (u > math::kOne->get()) return math::kOne->get();
  return u;
}

}  // namespace

int32_t ApplyStageEntryTrack(int32_t destination, int32_t key, float time) {
  if (destination < 0 || destination >= static_cast<int32_t>(kLtetNoEntry)) return key;
  const uint32_t dst = static_cast<uint32_t>(destination);
  const uint32_t track = TrackOfKey(key);
  if (track == 0) {
    SetLtetEntryTarget(dst, LightOf(key), 0);
    return key;
  }
  const KeyframePair pair = KeyframesAround(GuestRecord<LightKeyframe>(track), time);
  // Nothing to blend when both sides name the same light, as they do before the first keyframe and
  // from the last one on. The second test keeps a near-zero time span away from the division in
  // BlendFactor.
  if (pair.from->entry == pair.to->entry ||
      std::fabs(pair.to->time - pair.from->time) < math::kEpsilon->get()) {
    SetLtetEntryTarget(dst, LightOf(pair.from->entry), 0);
    return key;
  }
  BlendLights(*LightOf(destination).get(), *LightOf(pair.from->entry).get(), *LightOf(pair.to->entry).get(),
              BlendFactor(pair, time));
  return key;
}

}  // namespace korvend::flow
