/*
 * Builds the initial contents of the effect tables in the title image: the authored burst
 * definitions, three tables indexed by effect number, and the vertex writer table. The three
 * indexed tables choose entries by one shared rule: an index claimed by EmitterEffectAt takes the
 * emitter's data, otherwise one claimed by SpriteEffectAt takes the sprite effect's, and the rest
 * are bursts. A change to that rule has to reach all three, or an index would pair the initialiser
 * of one record type with the update of another. Each table is assembled as a local value and then
 * copied to its host memory in one write.
 */
#include "game/effects/image_constants_effect_data.h"

#include "game/effects/axial_quad_writers.h"
#include "game/effects/effect_definitions.h"
#include "game/effects/facing_quad_writers.h"
#include "game/effects/frame_sprite_emitters.h"
#include "game/effects/image_constants_emitter_effects.h"
#include "game/effects/oriented_quad_entries.h"
#include "game/effects/image_constants_sprite_effects.h"
#include "game/effects/particle_emission.h"
#include "game/effects/particle_format1.h"
#include "game/effects/record_updates.h"
#include "game/effects/ribbon_emitters.h"
#include "game/effects/wobble_sprite_emitter.h"
#include "game/effects/ribbon_pair_writer.h"
#include "generated/default/function_table.h"

#include <bit>
#include <cstring>

namespace korvend::effects {
namespace {

// Puts the entry in the low 16 bits under bank 7, so entry 3 gives 0x00070003. An entry above
// 0xFFFF would run into the bank bits.
constexpr uint32_t Bank7(uint32_t entry) { return 0x00070000u | entry; }
// A byte offset like the ones from the definition namespace; PutWord turns it into word 49.
constexpr uint32_t kSortedFadeDistance = 196;

// One authored format-1 definition: a burst of sparks that swell, redden and
// fade, drawn as sorted frame sprites. The styles vary life, size, colour
// and image between the twelve.
struct Format1Style {
  // The time base of the definition: the colour ends, the phase ends and the last alpha rate are
  // worked out from it. It must not be zero, because that rate divides by it.
  float life;
  float size;
  float alpha;
  float key0[3];
  float key1[3];
  float end_colour[3];
  uint32_t image;
  uint32_t flags;
};

// A row too many fails to compile, but a missing row is silently filled with zeros, which gives a
// style with zero life.
constexpr Format1Style kStyles[kAuthoredDefinitions] = {
    {30, 8, 255, {1, 1, 1}, {1, 0.8f, 0.3f}, {0.6f, 0.1f, 0}, 0, 0x08},
    {20, 4, 220, {1, 0.9f, 0.5f}, {1, 0.5f, 0.1f}, {0.3f, 0, 0}, 1, 0x18},
    {40, 12, 180, {0.6f, 0.8f, 1}, {0.3f, 0.5f, 1}, {0, 0, 0.4f}, 2, 0x08},
    {25, 6, 255, {1, 1, 0.7f}, {0.9f, 0.9f, 0.2f}, {0.4f, 0.3f, 0}, 3, 0x10},
    {50, 16, 160, {0.8f, 0.8f, 0.8f}, {0.5f, 0.5f, 0.5f}, {0.2f, 0.2f, 0.2f}, 5, 0x08},
    {15, 3, 255, {1, 1, 1}, {1, 1, 0.6f}, {1, 0.6f, 0}, 0, 0x00},
    {35, 10, 200, {0.5f, 1, 0.5f}, {0.2f, 0.8f, 0.2f}, {0, 0.3f, 0}, 1, 0x18},
    {60, 20, 128, {1, 0.6f, 0.2f}, {0.8f, 0.3f, 0.1f}, {0.2f, 0.1f, 0.1f}, 5, 0x08},
    {30, 8, 255, {1, 0.5f, 1}, {0.7f, 0.2f, 0.9f}, {0.2f, 0, 0.3f}, 2, 0x10},
    {45, 14, 190, {1, 1, 1}, {0.7f, 0.9f, 1}, {0.3f, 0.4f, 0.6f}, 3, 0x08},
    {20, 5, 240, {1, 0.8f, 0.8f}, {1, 0.3f, 0.3f}, {0.4f, 0, 0}, 0, 0x18},
    {40, 9, 210, {0.9f, 0.9f, 0.6f}, {0.6f, 0.6f, 0.3f}, {0.1f, 0.1f, 0}, 1, 0x00},
};

// The offset is in bytes and has to be a multiple of 4; any remainder is lost in the division and
// the value lands in the word below.
void PutWord(EffectDefinition& d, uint32_t offset, uint32_t v) { d.words[offset / 4] = v; }
// Stores the float's bit pattern. Handing a float straight to PutWord would convert it to an
// integer instead.
void PutFloat(EffectDefinition& d, uint32_t offset, float v) { PutWord(d, offset, std::bit_cast<uint32_t>(v)); }
void PutVec3(EffectDefinition& d, uint32_t offset, const float (&v)[3]) {
  for (uint32_t k = 0; k < 3; ++k) PutFloat(d, offset + 4 * k, v[k]);
}

EffectDefinition MakeDefinition(const Format1Style& s) {
  using namespace definition;
  // Starts with all words zero, so any field not set below reads as 0.
  EffectDefinition d{};
  PutWord(d, kFlags, s.flags);
  PutFloat(d, kParticleLife, s.life);
  PutFloat(d, kSpreadPitch, 0.6f);
  PutFloat(d, kSpreadYaw, 0.6f);
  PutWord(d, kEntryId, 0x00000100u);  // additive blending
  PutWord(d, kImageId, Bank7(s.image));
  PutWord(d, kImageId + 4, 0xFFFFFFFFu);
  PutWord(d, kFrameCount, 1);
  PutFloat(d, kStartSize, s.size);
  PutFloat(d, kStartAlpha, s.alpha);
  PutVec3(d, kColourKey0, s.key0);
  // The time marks scale with the life. For the first style, with life 30, the colour keys end at
  // 9 and 24 and the three phases at 6, 18 and 30.
  PutFloat(d, kColourEnd0, s.life * 0.3f);
  PutVec3(d, kColourKey1, s.key1);
  PutFloat(d, kColourEnd1, s.life * 0.8f);
  PutFloat(d, kPhaseEnds, s.life * 0.2f);
  PutFloat(d, kPhaseEnds + 4, s.life * 0.6f);
  PutFloat(d, kPhaseEnds + 8, s.life);
  PutFloat(d, kSizeRates, 0.5f);
  PutFloat(d, kSizeRates + 4, 0.1f);
  PutFloat(d, kSizeRates + 8, -0.2f);
  PutFloat(d, kAlphaRates, 0.0f);
  PutFloat(d, kAlphaRates + 4, -2.0f);
  // The last rate is the start alpha spread over the whole life: -255 / 30 = -8.5 for the first
  // style.
  PutFloat(d, kAlphaRates + 8, -s.alpha / s.life);
  // The update draws its rate factor on whichever job worker runs the
  // particle, from that worker's own generator: one bound for both ends
  // gives the same factor in every run.
  PutFloat(d, kRateFactorLow, 1.0f);
  PutFloat(d, kRateFactorHigh, 1.0f);
  PutFloat(d, kFadeRate, 8.0f);
  PutVec3(d, kFinalColour, s.end_colour);
  PutFloat(d, kSortedFadeDistance, 2.0f);  // the sprite limit is the start alpha's bits
  return d;
}

template <typename T>
void Write(uint8_t* host, const T& value) {
  // Copies the object's bytes as they stand, so T has to be trivially copyable and the host memory
  // must have room for all of it.
  std::memcpy(host, &value, sizeof(value));
}

}  // namespace

EffectDefinitionRecordsImage::EffectDefinitionRecordsImage()
    : GuestGlobal<EffectDefinitionRecords>("EffectDefinitionRecords") {}
void EffectDefinitionRecordsImage::WriteInitialValue(uint8_t* host) const {
  EffectDefinitionRecords definitions{};
  for (int32_t i = 0; i < kAuthoredDefinitions; ++i) {
    definitions[i] = MakeDefinition(kStyles[i]);
    // Has to follow the assignment above, which replaces the whole record and would wipe these
    // words.
    PutFrameTableWords(definitions[i], i, 1);
  }
  Write(host, definitions);
}
EffectDefinitionRecordsImage kEffectDefinitionRecords;

// Gives the same image word that MakeDefinition stores for style i. The index is not checked, so
// it must lie from 0 to kAuthoredDefinitions - 1.
uint32_t BurstImage(int32_t i) { return Bank7(kStyles[i].image); }

ImageConstant<core::ImageText<16>> kInstanceRecordsOwnerTag{"kInstanceRecordsOwnerTag",
                                                            core::MakeImageText<16>("InstanceRecords")};

EffectDefinitionTableImage::EffectDefinitionTableImage() : GuestGlobal<DefinitionAddressTable>("EffectDefinitionTable") {}
void EffectDefinitionTableImage::WriteInitialValue(uint8_t* host) const {
  DefinitionAddressTable table{};
  for (int32_t i = 0; i < kEffectDefinitionCount; ++i) {
    if (const int32_t e = EmitterEffectAt(i); e >= 0) {
      table[i] = EmitterEffectDefinition(e);
      continue;
    }
    const int32_t k = SpriteEffectAt(i);
    // The remaining indices share the authored records by wrapping around: with twelve records,
    // index 25 refers to record 1. Several table entries can therefore point at one definition,
    // and a change to that record shows in all of them.
    table[i] = k >= 0 ? kSpriteEffectRecords.address() + static_cast<uint32_t>(k) * sizeof(EffectDefinition)
                      : kEffectDefinitionRecords.address() +
                            static_cast<uint32_t>(i % kAuthoredDefinitions) * sizeof(EffectDefinition);
  }
  Write(host, table);
}

ParticleInitTableImage::ParticleInitTableImage() : GuestGlobal<DefinitionAddressTable>("ParticleInitTable") {}
void ParticleInitTableImage::WriteInitialValue(uint8_t* host) const {
  // The position here is the number SpriteEffectAt returns. The arrays of updates and draws in the
  // routine table use the same order, so number 0 is record type 2 in both tables.
  const uint32_t sprite_inits[kSpriteEffectCount] = {
      GuestAddressOf<&InitParticleType2Entry>(), GuestAddressOf<&InitParticleType3Entry>(),
      GuestAddressOf<&InitParticleType4Entry>(), GuestAddressOf<&InitParticleType5Entry>()};
  DefinitionAddressTable table{};
  for (int32_t i = 0; i < kEffectDefinitionCount; ++i) {
    if (const int32_t e = EmitterEffectAt(i); e >= 0) {
      table[i] = EmitterEffectInit(e);
      continue;
    }
    const int32_t k = SpriteEffectAt(i);
    table[i] = k >= 0 ? sprite_inits[k] : GuestAddressOf<&InitParticleType1Entry>();
  }
  Write(host, table);
}

// The bursts: the create-time emission, the type-1 record update and the
// sorted frame sprites. The puff (record type 2, a ribbon) and the mist
// (type 3, wobble sprites) emit on every tick, the sparks leave trails
// (type 4), the flame restarts (type 5).
EffectRoutineTableImage::EffectRoutineTableImage() : GuestGlobal<EffectRoutineTableRecords>("EffectRoutineTable") {}
void EffectRoutineTableImage::WriteInitialValue(uint8_t* host) const {
  const uint32_t sorted = GuestAddressOf<&DrawSortedFrameSprites>();
  const uint32_t frames = GuestAddressOf<&DrawFrameSprites>();
  const uint32_t sprite_updates[kSpriteEffectCount] = {
      GuestAddressOf<&UpdateRecordType2>(), GuestAddressOf<&UpdateRecordType3>(),
      GuestAddressOf<&UpdateRecordType4>(), GuestAddressOf<&UpdateRecordType5>()};
  const uint32_t sprite_draws[kSpriteEffectCount] = {GuestAddressOf<&DrawRibbonSegments>(),
                                                     GuestAddressOf<&DrawWobbleSprites>(), frames, sorted};
  EffectRoutineTableRecords table{};
  for (int32_t i = 0; i < kEffectDefinitionCount; ++i) {
    EffectRoutineRecord& r = table[i];
    const int32_t k = SpriteEffectAt(i);
    r.object_init = GuestAddressOf<&EmitObjectParticleOnCreate>();
    r.update = k >= 0 ? sprite_updates[k] : GuestAddressOf<&UpdateRecordType1>();
    r.draw_first = k >= 0 ? sprite_draws[k] : sorted;
    r.draw_second = r.draw_first;
    // Comes last because it replaces the whole record, including the creation routine, so an
    // emitter effect wins over the choices above just as it does in the other two tables.
    if (const int32_t e = EmitterEffectAt(i); e >= 0) r = EmitterEffectRoutines(e);
  }
  Write(host, table);
}

VertexRoutineTableImage::VertexRoutineTableImage() : GuestGlobal<VertexRoutineWords>("VertexRoutineTable") {}
// Two rows of six writers: the second holds the lit form of the writer in the same column, six
// entries further on. Entry 1 is the oriented beam writer and entry 7 its lit form. Column 5
// repeats the facing writer of column 0 in both rows.
void VertexRoutineTableImage::WriteInitialValue(uint8_t* host) const {
  // The oriented writers (columns 1 and 3) through their eight-word entries.
  const VertexRoutineWords table{
      GuestAddressOf<&WriteFacingQuadPlain>(),       GuestAddressOf<&WriteOrientedBeamQuadEntry>(),
      GuestAddressOf<&AxialQuadWriter>(),            GuestAddressOf<&WriteOrientedSpriteQuadEntry>(),
      GuestAddressOf<&RibbonPairWriter>(),           GuestAddressOf<&WriteFacingQuadPlain>(),
      GuestAddressOf<&WriteFacingQuadLit>(),         GuestAddressOf<&WriteOrientedBeamQuadLitEntry>(),
      GuestAddressOf<&AxialQuadWriterLit>(),         GuestAddressOf<&WriteOrientedSpriteQuadLitEntry>(),
      GuestAddressOf<&RibbonPairWriterLit>(),        GuestAddressOf<&WriteFacingQuadLit>(),
  };
  Write(host, table);
}

// Construction passes on only a name. The addresses in these tables are looked up when
// WriteInitialValue runs, not while static objects are being set up.
EffectDefinitionTableImage kEffectDefinitionTable;
ParticleInitTableImage kParticleInitTable;
EffectRoutineTableImage kEffectRoutineTable;
VertexRoutineTableImage kVertexRoutineTable;

ImageConstant<be_f32> kEffectTickTolerance{"kEffectTickTolerance", be_f32{0.001f}};
ImageConstant<be_f32> kEffectSplit{"kEffectSplit", be_f32{0.5f}};
ImageConstant<be_f32> kEffectSpreadScale{"kEffectSpreadScale", be_f32{1.0f}};
ImageConstant<be_f32> kEffectForward{"kEffectForward", be_f32{-1.0f}};
ImageConstant<be_f32> kEffectAlphaCeiling{"kEffectAlphaCeiling", be_f32{255.0f}};
// One full turn in radians; the offset below is half of it.
ImageConstant<be_f32> kEffectRotationSpan{"kEffectRotationSpan", be_f32{6.2831853f}};
ImageConstant<be_f32> kEffectRotationOffset{"kEffectRotationOffset", be_f32{3.1415927f}};
ImageConstant<be_f32> kEffectJitterFloor{"kEffectJitterFloor", be_f32{-0.5f}};
ImageConstant<be_f32> kEffectTrailJitter{"kEffectTrailJitter", be_f32{0.25f}};

}  // namespace korvend::effects
