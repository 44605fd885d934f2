/*
 * Defines the audio front end's constants, each pinned to a fixed address in the title image.
 * Numeric words are held in big-endian types, so native code reads them through a conversion while
 * guest code finds them in its own byte order.
 */
#include "game/audio/image_constants_audio.h"

#include "game/audio/audio_front_end.h"
#include "platform/audio_engine/wave_format.h"

namespace korvend::audio {
namespace {

// 1 / sqrt(2), which halves the power: 20 * log10(0.7071) is about -3.01 dB.
constexpr float kMinusThreeDb = 0.70710678f;

}  // namespace

ImageConstant<std::array<uint8_t, 16>> kAudioFloatSubFormat{"kAudioFloatSubFormat", PinnedAt{0x82000F38},
                                                            audio_engine::kSubFormatIeeeFloat};
// Entry 6 * output + input: entry 2 sends the centre to the left, entry 11 the right back channel
// to the right.
ImageConstant<std::array<be_f32, 12>> kStreamDownmixMatrix{
    "kStreamDownmixMatrix", PinnedAt{0x82000EC0},
    {be_f32{1.0f}, be_f32{0.0f}, be_f32{kMinusThreeDb}, be_f32{0.0f}, be_f32{kMinusThreeDb}, be_f32{0.0f},
     be_f32{0.0f}, be_f32{1.0f}, be_f32{kMinusThreeDb}, be_f32{0.0f}, be_f32{0.0f}, be_f32{kMinusThreeDb}}};
// 48000 Hz gives a ratio of 1, 24000 Hz one of 0.5.
ImageConstant<be_f32> kAudioStreamFrequencyScale{"kAudioStreamFrequencyScale", PinnedAt{0x82000F30},
                                                 be_f32{1.0f / 48000.0f}};
ImageConstant<std::array<be_u32, 6>> kAudioChannelOrder{
    "kAudioChannelOrder", PinnedAt{0x82510398}, {be_u32{0}, be_u32{1}, be_u32{4}, be_u32{5}, be_u32{2}, be_u32{3}}};
ImageConstant<be_f32> kSoundEngineMixRate{"kSoundEngineMixRate", PinnedAt{0x820023A8}, be_f32{48000.0f}};
// Seven letters and the closing zero fill the eight bytes.
ImageConstant<core::ImageText<8>> kSoundWorkOwnerTag{"kSoundWorkOwnerTag", PinnedAt{0x820023AC},
                                                     core::MakeImageText<8>("SndWork")};
ImageConstant<core::ImageText<4>> kStreamMemoryOwnerTag{"kStreamMemoryOwnerTag", PinnedAt{0x820023B4},
                                                        core::MakeImageText<4>("Stm")};
GuestClassTable<4> kSoundAllocatorTable{
    "kSoundAllocatorTable", PinnedAt{0x82514DE0},
    {GuestSlot<&AllocSoundMemory>(), GuestSlot<&AllocSoundMemoryHeap5>(), nullptr, GuestSlot<&FreeSoundMemory>()}};

}  // namespace korvend::audio
