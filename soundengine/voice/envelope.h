#pragma once
// The envelope unit: a delay-attack-hold-decay-sustain-release envelope laid
// out as linear segments over a frame counter, a 128-frame fade-out, and a
// volume that ramps across one block; its process multiplies every frame of
// every active channel by level and volume.

#include "generated/default/guest_call.h"
#include "soundengine/voice/units.h"

#include <cstdint>

namespace korvend::soundengine {

// EnvelopeStage codes.
inline constexpr uint32_t kStageIdle = 0;
inline constexpr uint32_t kStageDelay = 1;
inline constexpr uint32_t kStageAttack = 2;
inline constexpr uint32_t kStageHold = 3;
inline constexpr uint32_t kStageDecay = 4;
inline constexpr uint32_t kStageSustain = 5;
inline constexpr uint32_t kStageRelease = 6;
inline constexpr uint32_t kStageFadeOut = 7;
inline constexpr uint32_t kStageFinished = 8;

// A local block's planes: 8 of 129 floats on the guest stack.
inline constexpr uint32_t kLocalPlaneFrames = 129;
inline constexpr uint32_t kLocalBlockBytes = sizeof(AudioBlock) + kVoiceChannels * kLocalPlaneFrames * 4;

void SetEnvelopeTimes(uint32_t unit, float sustain, uint32_t delay, uint32_t attack, uint32_t hold, uint32_t decay,
                      uint32_t release);
// From idle only.
void StartEnvelope(uint32_t unit);
// From delay to sustain: a line from the current level to 0 over the
// release frames.
void ReleaseEnvelope(uint32_t unit);
// From delay to release: a line from the current level to 0 over 128 frames.
void StartEnvelopeFadeOut(uint32_t unit);
uint32_t GetEnvelopeStage(uint32_t unit);
// The next block ramps from the previous target to this one.
void SetTargetVolume(uint32_t unit, float volume);
void SetVolumeImmediate(uint32_t unit, float volume);
void BuildEnvelopeTable(uint32_t unit);
void BuildReleaseTable(uint32_t unit);

void ProcessEnvelopeUnit(uint32_t unit, uint32_t block);
void RenderWithVolume(uint32_t unit, uint32_t block, float level);
// Writes the segment index and counter of the last channel back.
void RenderWithEnvelope(uint32_t unit, uint32_t block, const EnvelopeTable& table, uint32_t& segmentIndex,
                        uint32_t& counter);
// 8 planes of the storage after the block, frames (at most 129) and rate of
// the template; a template without 8 planes is reported (code -1).
void InitLocalAudioBlock(uint32_t local, uint32_t templateBlock);
// The unit's process with the same block.
void ForwardProcessToMember(uint32_t unit, uint32_t block);

}  // namespace korvend::soundengine
