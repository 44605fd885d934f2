#pragma once
// The fillers: initialisers that call no constructor but give global arrays
// of other modules their start values before main. Most store the image's
// default float into every float of an array; one clears the transform
// slots' matrix words, one a 640-byte block, one fills the sound engine's
// defaults record.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <span>

namespace korvend::globals {

// An array the default float fills: `count` elements from `first`, `stride`
// bytes apart, of which the first `floats` words are written.
struct FloatFill {
  uint32_t initialiser;
  uint32_t first;
  uint32_t count;
  uint32_t floats;
  uint32_t stride;
};

inline constexpr uint32_t kBlockFloats = 16;
inline constexpr uint32_t kBlockBytes = kBlockFloats * 4;
inline constexpr uint32_t kPairBytes = 8;

inline constexpr FloatFill kFloatFills[] = {
    {0x824FAA00, 0x83C51F78, 40, 2, kPairBytes},
    {0x824FAA30, 0x83C52548, 48, 3, 12},
    {0x824FAA80, 0x8427F0B8, 968, 2, kPairBytes},
    {0x824FAAB0, 0x84281EF8, 1480, 2, kPairBytes},
    {0x824FAAE0, 0x84284FC8, 1, kBlockFloats, kBlockBytes},
    {0x824FAB38, 0x83C5B030, 1, kBlockFloats, kBlockBytes},
    {0x824FAB90, 0x84284F08, 1, kBlockFloats, kBlockBytes},
    {0x824FABE8, 0x84284DC8, 1, kBlockFloats, kBlockBytes},
    {0x824FAC40, 0x83C604F0, 1, kBlockFloats, kBlockBytes},
    {0x824FAC98, 0x83C5B070, 1, kBlockFloats, kBlockBytes},
    {0x824FACF0, 0x84284E08, 1, kBlockFloats, kBlockBytes},
    {0x824FAD48, 0x83C58B30, 1, kBlockFloats, kBlockBytes},
    {0x824FADA0, 0x84284EC8, 1, kBlockFloats, kBlockBytes},
    {0x824FADF8, 0x83C58B70, 1, kBlockFloats, kBlockBytes},
    {0x824FAE50, 0x83C633B0, 1, kBlockFloats, kBlockBytes},
    {0x824FAEA8, 0x84285008, 1, kBlockFloats, kBlockBytes},
    {0x824FAF00, 0x8427EFB8, 1, kBlockFloats, kBlockBytes},
    {0x824FAF58, 0x83C58AB0, 1, kBlockFloats, kBlockBytes},
    {0x824FAFB0, 0x84284E88, 1, kBlockFloats, kBlockBytes},
    {0x824FB008, 0x84284F48, 1, kBlockFloats, kBlockBytes},
    {0x824FB060, 0x83C623B0, 512, 2, kPairBytes},
    {0x824FB090, 0x84280EF8, 512, 2, kPairBytes},
    {0x824FB0C0, 0x83C60530, 968, 2, kPairBytes},
    {0x824FB0F0, 0x83C58BB0, 168, 2, kPairBytes},
    {0x824FB120, 0x84284D78, 1, kBlockFloats, kBlockBytes},
    {0x824FB178, 0x83C633F0, 1, kBlockFloats, kBlockBytes},
    {0x824FB1D0, 0x8427EFF8, 1, kBlockFloats, kBlockBytes},
    {0x824FB228, 0x83C58AF0, 1, kBlockFloats, kBlockBytes},
    {0x824FB280, 0x8427F038, 1, kBlockFloats, kBlockBytes},
    {0x824FB2D8, 0x8427F078, 1, kBlockFloats, kBlockBytes},
    {0x824FB330, 0x83C62370, 1, kBlockFloats, kBlockBytes},
    {0x824FB388, 0x84284D38, 1, kBlockFloats, kBlockBytes},
    {0x824FB3E0, 0x84284E48, 1, kBlockFloats, kBlockBytes},
    {0x824FB438, 0x83C5AFB0, 1, kBlockFloats, kBlockBytes},
    {0x824FB490, 0x83C5B0B0, 2696, 2, kPairBytes},
    {0x824FB4C0, 0x83C598F0, 720, 2, kPairBytes},
    {0x824FB4F0, 0x83C590F0, 256, 2, kPairBytes},
    {0x824FB520, 0x83C5AFF0, 1, kBlockFloats, kBlockBytes},
    {0x824FB578, 0x83C5AF70, 1, kBlockFloats, kBlockBytes},
    {0x824FB5D0, 0x84284F88, 1, kBlockFloats, kBlockBytes},
    {0x824FBBC0, 0x84ADF418, 2, 4, 3192},
    {0x824FBC50, 0x84AE14BC, 18, 12, 52},
};

// The transform slots' matrix words, cleared.
inline constexpr uint32_t kClearTransformSlotsInitialiser = 0x824FB6B8;
inline constexpr uint32_t kTransformSlotTableAddress = 0x84764398;
inline constexpr uint32_t kTransformSlotCount = 64;
inline constexpr uint32_t kTransformSlotBytes = 164;
inline constexpr uint32_t kTransformSlotMatrixBytes = 128;

// The sprite system's scratch block, cleared.
inline constexpr uint32_t kClearSpriteScratchInitialiser = 0x824FB930;
inline constexpr uint32_t kSpriteScratchBlockAddress = 0x84791360;
inline constexpr uint32_t kSpriteScratchBlockBytes = 640;

// The sound engine's defaults record: its speaker ring of `count` speakers
// at ring indexes `first` onwards, with ascending angles in degrees.
struct SoundEngineDefaults {
  be_i32 count;
  be_f32 angles[8];
  be_i32 first;
};
KORVEND_RECORD_SIZE(SoundEngineDefaults, 40);
KORVEND_FIELD_AT(SoundEngineDefaults, angles, 4);
KORVEND_FIELD_AT(SoundEngineDefaults, first, 36);
inline constexpr int32_t kSpeakerRingCount = 4;
inline constexpr int32_t kSpeakerRingFirst = 1;

inline constexpr uint32_t kFillSoundEngineDefaultsInitialiser = 0x82500C48;
extern GuestGlobal<SoundEngineDefaults> gSoundEngineDefaults;  // 0x84B40210
// The image floats of the ring's angles 1-4, in ring order.
extern ImageConstant<be_f32> kSpeakerAngleSurroundLeft;   // 0x82002390
extern ImageConstant<be_f32> kSpeakerAngleFrontLeft;      // 0x82002388
extern ImageConstant<be_f32> kSpeakerAngleFrontRight;     // 0x82002380
extern ImageConstant<be_f32> kSpeakerAngleSurroundRight;  // 0x8200237C

void FillFloats(const FloatFill& fill);
void ClearTransformSlotMatrices();
void ClearSpriteScratchBlock();
void FillSoundEngineDefaults();

std::span<GuestGlobalBase* const> FillerGlobals();
std::span<const GuestFunctionDef> FillerFunctions();

}  // namespace korvend::globals
