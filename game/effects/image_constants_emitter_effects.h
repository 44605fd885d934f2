#pragma once
// The authored effects of the trail, ribbon, wobble and oriented sprite
// emitters: a streak, a batched and a separate trail (laid by their owners'
// placements), a
// segment and an indexed ribbon, a wobbling haze and one oriented sprite
// effect per form, and the effects the emit points' countdown and the wave
// lists ask for (a muzzle haze, beams and turned sprites); the definition
// indices they take, the bank 7 images they draw and their frame tables.

#include "game/effects/effect_definitions.h"
#include "game/effects/image_constants_sprite_effects.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::effects {

inline constexpr int32_t kEmitterEffectCount = 13;
inline constexpr int32_t kStreakEffect = 0;
inline constexpr int32_t kBatchedTrailEffect = 1;
inline constexpr int32_t kSeparateTrailEffect = 2;
inline constexpr int32_t kSegmentRibbonEffect = 3;
inline constexpr int32_t kIndexedRibbonEffect = 4;
inline constexpr int32_t kHazeEffect = 5;
inline constexpr int32_t kFirstOrientedEffect = 6;  // forms 0..3
// The creators' own: a haze at the gun's muzzle while it fires, the wave
// lists' beams along their throw (form 1) and their camera-turned sprites
// (form 2).
inline constexpr int32_t kMuzzleHazeEffect = 10;
inline constexpr int32_t kWaveBeamEffect = 11;
inline constexpr int32_t kWaveSpriteEffect = 12;

// The definition index of each: the scene's attachment pairs ask for 10
// (the batched trail) and 52 (the indexed ribbon); the sprays' parts sit at
// 40..47; the emit points' countdown object asks for 28 and the wave lists'
// targets for 70 (list A, thrown) and 66 (list B, still; also the fans'
// scatter).
inline constexpr std::array<int32_t, kEmitterEffectCount> kEmitterEffectIndices = {40, 10, 41, 42, 52, 43, 44,
                                                                                   45, 46, 47, 28, 70, 66};
// The oriented form of effect k (0..3), or -1 for the others.
int32_t EmitterEffectForm(int32_t k);

// Bank 7 images from entry 12: the streak, the ribbon strip, the haze and
// a blank white picture the second texture set samples.
inline constexpr uint32_t kStreakImage = 0x0007000C;
inline constexpr uint32_t kRibbonImage = 0x0007000D;
inline constexpr uint32_t kHazeImage = 0x0007000E;
inline constexpr uint32_t kBlankImage = 0x0007000F;

// The emitter effect at definition index d, or -1.
int32_t EmitterEffectAt(int32_t d);
// Its address in the definition records, its particle init routine and
// its routines.
uint32_t EmitterEffectDefinition(int32_t k);
uint32_t EmitterEffectInit(int32_t k);
EffectRoutineRecord EmitterEffectRoutines(int32_t k);

using EmitterEffectRecords = std::array<EffectDefinition, kEmitterEffectCount>;
class EmitterEffectRecordsImage final : public GuestGlobal<EmitterEffectRecords> {
 public:
  EmitterEffectRecordsImage();
  void WriteInitialValue(uint8_t* host) const override;
};
extern EmitterEffectRecordsImage kEmitterEffectRecords;

using EmitterEffectFrameTables = std::array<EffectFrameTable, kEmitterEffectCount>;
class EmitterEffectFrameTablesImage final : public GuestGlobal<EmitterEffectFrameTables> {
 public:
  EmitterEffectFrameTablesImage();
  void WriteInitialValue(uint8_t* host) const override;
};
extern EmitterEffectFrameTablesImage gEmitterEffectFrameTables;

}  // namespace korvend::effects
