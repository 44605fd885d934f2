/*
 * Hands one computed parameter set from a curve target to a group voice's sound.
 * PushVoiceParameters goes through the scalar settings, the output levels, the matrix and the
 * name, and does nothing when the sound has no sample voice. The pan gains of the speaker ring are
 * folded into the output levels on the way.
 */
#include "soundengine/groups/voice_param_push.h"

#include "soundengine/core/engine_report.h"
#include "soundengine/groups/curve_target.h"
#include "soundengine/groups/group_records_constants.h"
#include "soundengine/groups/group_voice.h"
#include "soundengine/groups/speaker_ring.h"
#include "soundengine/sample/sample_sound.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace korvend::soundengine {
namespace {

bool MarksParamsChanged(uint32_t state) {
  // Relies on the enum's order: any state valued between Starting and HaltRequested is included.
  return state >= static_cast<uint32_t>(GroupVoiceState::Starting) &&
         state <= static_cast<uint32_t>(GroupVoiceState::HaltRequested);
}

void PushOutputLevels(uint32_t sound, const CurveTarget& t) {
  be_f32 pan[kOutputLevelCount];
  for (be_f32& g : pan) g = 0.0f;
  // Writes eight gains, so pan must hold at least eight.
  PanToOutputPlanes(*GuestRecord<SpeakerRing>(kEngineSpeakerRing), t.panAngle, t.panFocus, pan);
  const float weight = t.panWeight;
  float levels[kOutputLevelCount];
  // The weighted pan is added to the lane sum: weight 0.5, pan 0.8 and lane sum 0.1 give 0.5.
  for (uint32_t j = 0; j < kOutputLevelCount; ++j) levels[j] = std::fma(weight, float{pan[j]}, float{t.laneSums[j]});
  for (uint32_t j = 0; j < kOutputLevelCount; ++j) SetSoundVoiceFloatInArrayOne(sound, j, levels[j]);
}

void PushMatrix(uint32_t sound, const CurveTarget& t) {
  for (uint32_t r = 0; r < kMatrixSide; ++r) {
    // The source is stored row by row, so c runs fastest.
    for (uint32_t c = 0; c < kMatrixSide; ++c) SetSoundVoiceMatrixFloat(sound, r, c, t.matrix[kMatrixSide * r + c]);
  }
}

// Copies the sound's name into the voice; a name that does not fit is
// reported and leaves the voice's name empty.
void CopyVoiceName(uint32_t voice, const CurveTarget& t) {
  GroupVoice& v = *GuestRecord<GroupVoice>(voice);
  const uint32_t text = t.name;
  if (text == 0u) {
    // Cleared so that a name from an earlier push does not go on counting as an instance.
    v.name[0] = '\0';
    return;
  }
  const char* name = GuestRecord<char>(text);
  // The terminator must fit too, so the longest accepted name has kCurveTargetNameBytes - 1
  // characters; strnlen reads no further than that limit.
  if (strnlen(name, kCurveTargetNameBytes) >= kCurveTargetNameBytes) {
    ReportEngineErrorWithValue(kReportError, kTextVoiceNameTooLong.address(), text);
    v.name[0] = '\0';
  }
  CopyTextIfFits(voice + offsetof(GroupVoice, name), kCurveTargetNameBytes, text);
}

}  // namespace

void PushVoiceParameters(uint32_t voice, uint32_t target) {
  const GroupVoice& v = *GuestRecord<GroupVoice>(voice);
  const CurveTarget& t = *GuestRecord<CurveTarget>(target);
  const uint32_t sound = v.sound;
  // This return also leaves the voice's name as it was.
  if (HasSampleSoundVoice(sound) == 0u) return;
  SetSampleSoundLoop(sound, t.loop);
  SetSoundVoiceFloatAtEight(sound, float{t.volume});
  SetSoundVoiceFloatAtTwelve(sound, float{t.pitch});
  SetSoundVoiceFloatAtSixteen(sound, float{t.delay});
  SetSoundVoiceSixFloats(sound, float{t.envelope[0]}, float{t.envelope[1]}, float{t.envelope[2]},
                         float{t.envelope[3]}, float{t.envelope[4]}, float{t.envelope[5]});
  SetSampleSoundParam412(sound, t.param412);
  PushOutputLevels(sound, t);
  PushMatrix(sound, t);
  SetSoundVoiceFloatInArrayTwo(sound, 0, float{t.values[0]});
  SetSoundVoiceFloatInArrayTwo(sound, 1, float{t.values[1]});
  SetSoundVoiceFloatPair(sound, float{t.filterFirst}, float{t.filterSecond});
  // The same wrapping sum that NewSoundLevel computes for a new sound in the instance limit; keep
  // the two alike.
  SetSampleSoundLevel(sound, static_cast<int32_t>(static_cast<uint32_t>(int32_t{t.levelB}) +
                                                  static_cast<uint32_t>(int32_t{t.levelA})));
  if (MarksParamsChanged(v.state)) MarkSampleSoundParamsChanged(sound);
  CopyVoiceName(voice, t);
  SetReaderWholeLoop(sound, t.wholeLoop);
}

std::span<const GuestFunctionDef> VoiceParamPushGuestFunctions() {
  static const GuestFunctionDef functions[] = {GUEST_FUNCTION(PushVoiceParameters)};
  return functions;
}

}  // namespace korvend::soundengine
