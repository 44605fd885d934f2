#pragma once
// The playback parameter record of one sound (944 bytes): what the curve
// sets and the engine compute for it, read by its group voice when the
// voice starts and on every parameter push.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::soundengine {

inline constexpr uint32_t kCurveTargetBytes = 944;
inline constexpr uint32_t kCurveTargetNameBytes = 128;
inline constexpr uint32_t kOutputLevelCount = 8;
inline constexpr uint32_t kMatrixSide = 8;

struct CurveTarget {
  be_u32 kind;  // 0 memory sound, 1 streamed sound
  be_u32 sourceFormat;
  be_u64 dataBase;  // kind 0: low 32 bits used
  be_u32 dataSize;
  be_u32 dataOffset;  // kind 0: added to dataBase; kind 1: file name text
  uint8_t formatByte;
  uint8_t pad25[3];
  be_f32 formatFloat;
  be_f32 volume;
  be_f32 volumeScale;
  be_f32 pitch;
  be_f32 pitchScale;
  be_f32 delay;
  be_f32 delayScale;
  be_f32 envelope[6];
  be_u32 pad80[9];
  be_f32 filterFirst;
  be_f32 filterFirstScale;
  be_f32 filterSecond;  // composed as a complement: 1 - x
  be_f32 filterSecondScale;
  be_u32 pad132[3];
  be_u32 tieRule;  // 0: a new sound of equal level may steal
  be_u32 name;  // text address, 0 for none
  be_i32 levelA;
  be_f32 levelStepDelay;
  int8_t levelStep;
  uint8_t pad161[3];
  be_u32 instanceLimit;  // live instances of the name; 0 acts as 1
  be_i32 levelB;
  be_u32 silenceRule;  // 1: a silent context skips the sound
  be_f32 laneSums[kOutputLevelCount];
  be_f32 laneWeights[kOutputLevelCount];
  be_f32 matrix[kMatrixSide * kMatrixSide];  // row r, column c at 8r + c
  be_u32 pad496[64];
  be_u32 wordK;
  be_u32 wordL;
  be_f32 values[kOutputLevelCount];
  be_f32 scales[kOutputLevelCount];
  be_u32 wordM;
  be_u32 wordsN[kOutputLevelCount];
  be_f32 startDelay;  // also the layer accumulator of a layered container
  uint8_t wholeLoop;
  uint8_t layerFlag;
  uint8_t refreshFlag;
  uint8_t loop;
  be_f32 panWeight;
  be_f32 panWeightScale;
  be_f32 panAngle;
  be_f32 panAngleScale;
  be_f32 panFocus;
  be_f32 panFocusScale;
  be_f32 silenceLevel;
  be_u32 param412;
  uint8_t probability;  // percent
  uint8_t pad901[3];
  be_u32 sourceSet;  // the data record
  be_u32 ownerNode;  // the bank object
  be_u32 groupHandle;  // voice pool selector
  be_u32 manager;  // the SoundManager (SoundInstance)
  be_u32 overrideMaskA;
  be_u32 overrideFlagE;
  be_u32 leafApplied;
  be_u32 overrideMaskB;
  uint8_t overrideBytes[kOutputLevelCount];
};
KORVEND_RECORD_SIZE(CurveTarget, kCurveTargetBytes);
KORVEND_FIELD_AT(CurveTarget, formatByte, 24);
KORVEND_FIELD_AT(CurveTarget, volume, 32);
KORVEND_FIELD_AT(CurveTarget, pitch, 40);
KORVEND_FIELD_AT(CurveTarget, delay, 48);
KORVEND_FIELD_AT(CurveTarget, envelope, 56);
KORVEND_FIELD_AT(CurveTarget, filterFirst, 116);
KORVEND_FIELD_AT(CurveTarget, filterSecond, 124);
KORVEND_FIELD_AT(CurveTarget, tieRule, 144);
KORVEND_FIELD_AT(CurveTarget, name, 148);
KORVEND_FIELD_AT(CurveTarget, levelA, 152);
KORVEND_FIELD_AT(CurveTarget, levelStepDelay, 156);
KORVEND_FIELD_AT(CurveTarget, levelStep, 160);
KORVEND_FIELD_AT(CurveTarget, instanceLimit, 164);
KORVEND_FIELD_AT(CurveTarget, levelB, 168);
KORVEND_FIELD_AT(CurveTarget, laneSums, 176);
KORVEND_FIELD_AT(CurveTarget, matrix, 240);
KORVEND_FIELD_AT(CurveTarget, values, 760);
KORVEND_FIELD_AT(CurveTarget, startDelay, 860);
KORVEND_FIELD_AT(CurveTarget, wholeLoop, 864);
KORVEND_FIELD_AT(CurveTarget, loop, 867);
KORVEND_FIELD_AT(CurveTarget, panWeight, 868);
KORVEND_FIELD_AT(CurveTarget, panAngle, 876);
KORVEND_FIELD_AT(CurveTarget, panFocus, 884);
KORVEND_FIELD_AT(CurveTarget, param412, 896);
KORVEND_FIELD_AT(CurveTarget, sourceSet, 904);
KORVEND_FIELD_AT(CurveTarget, ownerNode, 908);
KORVEND_FIELD_AT(CurveTarget, groupHandle, 912);
KORVEND_FIELD_AT(CurveTarget, manager, 916);
KORVEND_FIELD_AT(CurveTarget, silenceRule, 172);
KORVEND_FIELD_AT(CurveTarget, laneWeights, 208);
KORVEND_FIELD_AT(CurveTarget, wordK, 752);
KORVEND_FIELD_AT(CurveTarget, scales, 792);
KORVEND_FIELD_AT(CurveTarget, wordM, 824);
KORVEND_FIELD_AT(CurveTarget, wordsN, 828);
KORVEND_FIELD_AT(CurveTarget, layerFlag, 865);
KORVEND_FIELD_AT(CurveTarget, silenceLevel, 892);
KORVEND_FIELD_AT(CurveTarget, probability, 900);
KORVEND_FIELD_AT(CurveTarget, overrideMaskA, 920);
KORVEND_FIELD_AT(CurveTarget, overrideBytes, 936);

}  // namespace korvend::soundengine
