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
  be_u32 pad36;
  be_f32 pitch;
  be_u32 pad44;
  be_f32 delay;
  be_u32 pad52;
  be_f32 envelope[6];
  be_u32 pad80[9];
  be_f32 filterFirst;
  be_u32 pad120;
  be_f32 filterSecond;
  be_u32 pad128[4];
  be_u32 tieRule;  // 0: a new sound of equal level may steal
  be_u32 name;  // text address, 0 for none
  be_i32 levelA;
  be_f32 levelStepDelay;
  int8_t levelStep;
  uint8_t pad161[3];
  be_u32 instanceLimit;  // live instances of the name; 0 acts as 1
  be_i32 levelB;
  be_u32 pad172;
  be_f32 laneSums[kOutputLevelCount];
  be_u32 pad208[8];
  be_f32 matrix[kMatrixSide * kMatrixSide];  // row r, column c at 8r + c
  be_u32 pad496[66];
  be_f32 values[2];
  be_u32 pad768[23];
  be_f32 startDelay;
  uint8_t wholeLoop;
  uint8_t pad865[2];
  uint8_t loop;
  be_f32 panWeight;
  be_u32 pad872;
  be_f32 panAngle;
  be_u32 pad880;
  be_f32 panFocus;
  be_u32 pad888[2];
  be_u32 param412;
  be_u32 pad900;
  be_u32 sourceSet;  // the data record
  be_u32 ownerNode;  // the bank object
  be_u32 groupHandle;  // voice pool selector
  be_u32 manager;  // the SoundManager (SoundInstance)
  be_u32 pad920[6];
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

}  // namespace korvend::soundengine
