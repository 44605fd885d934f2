#pragma once
// Constants of the title image that the audio front end and its stream
// thread use. The maximum frequency ratio of the stream voice is the sprite
// meshes' kSpriteGridTwo (2.0, game/sprites), the word they share.

#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::audio {

// The IEEE-float sub-format identifier of the extensible wave format.
extern ImageConstant<std::array<uint8_t, 16>> kAudioFloatSubFormat;
// Levels from the six stream channels (FL, FR, FC, LFE, BL, BR) to a stereo
// mastering voice, destination-major: the fronts at 1, the centre at -3 dB to
// both sides, the low-frequency channel dropped, each back at -3 dB to its side.
extern ImageConstant<std::array<be_f32, 12>> kStreamDownmixMatrix;
// SetAudioStreamFrequency's value (in Hz) times this is the voice's ratio.
extern ImageConstant<be_f32> kAudioStreamFrequencyScale;
// Output slot k takes plane kAudioChannelOrder[k]: the sound engine's planes
// are FL, FR, BL, BR, FC, LFE; the voice's slots follow its channel mask.
extern ImageConstant<std::array<be_u32, 6>> kAudioChannelOrder;
// The sound engine's mixing rate, the parameter CreateSoundEngine gets.
extern ImageConstant<be_f32> kSoundEngineMixRate;
extern ImageConstant<core::ImageText<8>> kSoundWorkOwnerTag;
// Four bytes: the sound root's name follows it.
extern ImageConstant<core::ImageText<4>> kStreamMemoryOwnerTag;
// The sound engine allocator's function table: allocate, allocate from heap
// 5, (unused), free.
extern GuestClassTable<4> kSoundAllocatorTable;

}  // namespace korvend::audio
