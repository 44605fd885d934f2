#pragma once
// The effect definitions and the tables that tie a definition index to its
// record, its particle init routine and its object and record routines, with
// the vertex routines the emitters choose from and the constants of the
// emission, record update and particle routines.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <array>
#include <bit>
#include <cstdint>

namespace korvend::effects {

inline constexpr int32_t kEffectDefinitionCount = 90;

// 340 bytes of words whose meaning depends on the particle format; the
// offsets below name the ones the instance records read.
struct EffectDefinition {
  std::array<be_u32, 85> words;
};
KORVEND_RECORD_SIZE(EffectDefinition, 340);

namespace definition {
inline constexpr uint32_t kFlags = 0;
inline constexpr uint32_t kParticleLife = 32;
inline constexpr uint32_t kSpreadPitch = 48;
inline constexpr uint32_t kSpreadYaw = 52;
inline constexpr uint32_t kEntryId = 56;
inline constexpr uint32_t kImageId = 60;
inline constexpr uint32_t kEmissionTime = 68;
inline constexpr uint32_t kFrameCount = 76;
inline constexpr uint32_t kFrameImagesA = 88;
inline constexpr uint32_t kFrameImagesB = 92;
inline constexpr uint32_t kFrameTexCoords = 96;
inline constexpr uint32_t kFrameMaterials = 100;
inline constexpr uint32_t kThinPeriod = 104;
inline constexpr uint32_t kFadeRate = 164;
inline constexpr uint32_t kLimitType3 = 164;
inline constexpr uint32_t kLimitType2 = 204;
inline constexpr uint32_t kLimitType4 = 216;
inline constexpr uint32_t kLimitType5 = 232;
inline constexpr uint32_t kTrailSpeed = 232;
// Format 1.
inline constexpr uint32_t kStartSize = 200;
inline constexpr uint32_t kStartAlpha = 204;
inline constexpr uint32_t kColourKey0 = 208;
inline constexpr uint32_t kColourEnd0 = 220;
inline constexpr uint32_t kColourKey1 = 224;
inline constexpr uint32_t kColourEnd1 = 236;
inline constexpr uint32_t kPhaseEnds = 244;
inline constexpr uint32_t kSizeRates = 256;
inline constexpr uint32_t kAlphaRates = 268;
inline constexpr uint32_t kRateFactorLow = 280;
inline constexpr uint32_t kRateFactorHigh = 284;
inline constexpr uint32_t kFinalColour = 324;

inline constexpr uint32_t kTrail = 0x40;
inline constexpr uint32_t kTrailVelocity = 0x80;
inline constexpr uint32_t kFirstDrawRoutine = 0x100;
inline constexpr uint32_t kPositionJitter = 0x08;
inline constexpr uint32_t kRandomRate = 0x10;
}  // namespace definition

inline uint32_t DefinitionWord(const EffectDefinition& d, uint32_t offset) { return d.words[offset / 4]; }
inline int32_t DefinitionInt(const EffectDefinition& d, uint32_t offset) {
  return static_cast<int32_t>(DefinitionWord(d, offset));
}
inline float DefinitionFloat(const EffectDefinition& d, uint32_t offset) {
  return std::bit_cast<float>(DefinitionWord(d, offset));
}

// Per definition: objectInit (byte result 0 rejects the object), the record
// update routine, two draw routines, a word the effects do not use, and the
// routine run when a placement is applied.
struct EffectRoutineRecord {
  be_u32 object_init;
  be_u32 update;
  be_u32 draw_first;
  be_u32 draw_second;
  be_u32 unused;
  be_u32 transform_applied;
};
KORVEND_RECORD_SIZE(EffectRoutineRecord, 24);

using DefinitionAddressTable = std::array<be_u32, kEffectDefinitionCount>;
using EffectRoutineTableRecords = std::array<EffectRoutineRecord, kEffectDefinitionCount>;
inline constexpr int32_t kVertexRoutineColumns = 6;
using VertexRoutineWords = std::array<be_u32, 2 * kVertexRoutineColumns>;

class EffectDefinitionTableImage final : public GuestGlobal<DefinitionAddressTable> {
 public:
  EffectDefinitionTableImage();
  void WriteInitialValue(uint8_t* host) const override;
};
class ParticleInitTableImage final : public GuestGlobal<DefinitionAddressTable> {
 public:
  ParticleInitTableImage();
  void WriteInitialValue(uint8_t* host) const override;
};
class EffectRoutineTableImage final : public GuestGlobal<EffectRoutineTableRecords> {
 public:
  EffectRoutineTableImage();
  void WriteInitialValue(uint8_t* host) const override;
};
class VertexRoutineTableImage final : public GuestGlobal<VertexRoutineWords> {
 public:
  VertexRoutineTableImage();
  void WriteInitialValue(uint8_t* host) const override;
};
extern EffectDefinitionTableImage kEffectDefinitionTable;
extern ParticleInitTableImage kParticleInitTable;
extern EffectRoutineTableImage kEffectRoutineTable;
extern VertexRoutineTableImage kVertexRoutineTable;

// The definition record of index d (0..89).
inline const EffectDefinition& DefinitionAt(int32_t d) {
  return *GuestRecord<EffectDefinition>((*kEffectDefinitionTable)[d]);
}

// Constants of the emission, record update and particle routines.
extern ImageConstant<be_f32> kEffectTickTolerance;
extern ImageConstant<be_f32> kEffectSplit;
extern ImageConstant<be_f32> kEffectSpreadScale;
extern ImageConstant<be_f32> kEffectForward;
extern ImageConstant<be_f32> kEffectAlphaCeiling;
extern ImageConstant<be_f32> kEffectRotationSpan;
extern ImageConstant<be_f32> kEffectRotationOffset;
extern ImageConstant<be_f32> kEffectJitterFloor;
extern ImageConstant<be_f32> kEffectTrailJitter;

}  // namespace korvend::effects
