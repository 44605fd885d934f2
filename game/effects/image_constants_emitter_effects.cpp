#include "game/effects/image_constants_emitter_effects.h"

#include "game/effects/oriented_sprite_emitters.h"
#include "game/effects/particle_emission.h"
#include "game/effects/particle_format1.h"
#include "game/effects/particle_formats.h"
#include "game/effects/record_updates.h"
#include "game/effects/ribbon_emitters.h"
#include "game/effects/trail_sprite_emitters.h"
#include "game/effects/wobble_sprite_emitter.h"
#include "generated/default/function_table.h"

#include <bit>
#include <cstring>
#include <initializer_list>

namespace korvend::effects {
namespace {

constexpr uint32_t kAlphaBlend = 0x00000000;

void PutWord(EffectDefinition& d, uint32_t offset, uint32_t v) { d.words[offset / 4] = v; }
void PutFloat(EffectDefinition& d, uint32_t offset, float v) { PutWord(d, offset, std::bit_cast<uint32_t>(v)); }
void PutFloats(EffectDefinition& d, uint32_t offset, std::initializer_list<float> values) {
  for (float v : values) {
    PutFloat(d, offset, v);
    offset += 4;
  }
}

void PutCommon(EffectDefinition& d, uint32_t flags, float life, uint32_t entry, uint32_t image, uint32_t second) {
  using namespace definition;
  PutWord(d, kFlags, flags);
  PutFloat(d, kParticleLife, life);
  PutFloat(d, kSpreadPitch, 0.3f);
  PutFloat(d, kSpreadYaw, 0.3f);
  PutWord(d, kEntryId, entry);
  PutWord(d, kImageId, image);
  PutWord(d, kImageId + 4, second);
}

// Format 1 with the trail emitters' words: weights 1 (the ramp from age 0
// to 10 toward 1.5), a sprite limit, a gap rotation step, the minimum
// opacity and the near fade. The type-1 record emits nothing itself: each
// placement its owner applies lays the trail's next point.
EffectDefinition Trail(float life, float size, const float (&key0)[2], const float (&key1)[3], float blue0,
                       int32_t sprites) {
  using namespace definition;
  EffectDefinition d{};
  PutCommon(d, 0x08, life, kAlphaBlend, kStreakImage, kStreakImage);
  PutFloat(d, 108, 1.5f);             // trail weight from the end age on
  PutWord(d, 112, static_cast<uint32_t>(sprites));
  PutFloats(d, 148, {0.0f, 10.0f, 1.0f});  // start age, end age, start weight
  PutFloat(d, kFadeRate, 8.0f);            // opacity lost a step after the end request
  PutFloat(d, kStartSize, size);
  PutFloat(d, kStartAlpha, 230.0f);
  PutFloats(d, kColourKey0, {key0[0], key0[1], blue0});
  PutFloat(d, kColourEnd0, life * 0.3f);
  PutFloats(d, kColourKey1, {key1[0], key1[1], key1[2]});
  PutFloat(d, kColourEnd1, life * 0.8f);
  PutFloats(d, kPhaseEnds, {life * 0.1f, life * 0.6f, life});
  PutFloats(d, kSizeRates, {0.2f, 0.0f, -0.1f});
  PutFloats(d, kAlphaRates, {0.0f, -1.0f, -230.0f / life});
  PutFloats(d, kRateFactorLow, {1.0f, 1.0f});
  PutFloat(d, 288, 0.7f);  // gap rotation step
  PutFloat(d, 292, 2.0f);  // minimum opacity
  PutFloat(d, 304, 3.0f);  // near fade
  PutFloats(d, kFinalColour, {key1[0], key1[1], key1[2]});
  return d;
}

// A streak that flies off its moving emitter: a long-lived, narrow trail
// that burns from yellow to orange.
EffectDefinition Streak() { return Trail(36.0f, 2.5f, {1.0f, 0.9f}, {1.0f, 0.45f, 0.1f}, 0.5f, 60); }

// A ribbon streaming from its emitter: format 2 of a ribbon record.
EffectDefinition Ribbon() {
  EffectDefinition d{};
  PutCommon(d, 0x08, 30.0f, kAlphaBlend, kRibbonImage, kBlankImage);
  PutFloat(d, definition::kEmissionTime, -1.0f);
  PutFloats(d, 104, {3.0f, 200.0f});             // base size, base alpha
  PutFloats(d, 112, {0.3f, 0.9f, 1.0f, 0.0f});   // colour A
  PutFloats(d, 128, {0.8f, 0.3f, 1.0f, 0.0f});   // colour B
  PutFloats(d, 144, {0.0f, 0.0f, 0.0f, 0.0f});   // colour offset
  PutFloats(d, 160, {8.0f, 20.0f, 30.0f});       // phase ends
  PutFloats(d, 172, {0.1f, 0.0f, -0.2f});        // size rates
  PutFloats(d, 184, {0.0f, -2.0f, -12.0f});      // alpha rates
  PutFloat(d, 196, 3.0f);                        // near fade
  PutFloat(d, 200, 0.0f);                        // texture position of the newest
  PutWord(d, 204, 40);                           // pairs, and the record's walk limit
  return d;
}

// A haze that drifts up and wobbles: format 3 with its wobble vectors.
struct HazeLook {
  float life, size, alpha;
  float phase_ends[3];
  float alpha_fall;  // the last phase's alpha rate
  float amplitude;   // of the wobble
  uint32_t limit;    // sprites, and the record's walk limit
};

EffectDefinition Haze(const HazeLook& look) {
  EffectDefinition d{};
  PutCommon(d, 0x08 | 0x10, look.life, kAlphaBlend, kHazeImage, kBlankImage);
  PutFloat(d, definition::kEmissionTime, -1.0f);
  PutWord(d, 104, 0x80000000u);  // wobble mode: the vectors' sines
  PutFloats(d, 108, {look.size, look.alpha});
  PutFloats(d, 116, {look.phase_ends[0], look.phase_ends[1], look.phase_ends[2]});
  PutFloats(d, 128, {0.2f, 0.1f, 0.05f});  // size rates
  PutFloats(d, 140, {0.0f, 0.0f, look.alpha_fall});
  PutFloats(d, 152, {3.0f, look.amplitude});  // near fade, wobble amplitude
  PutFloat(d, 160, 1.0f);                     // wobble step scale
  PutWord(d, 164, look.limit);
  return d;
}

// The wobbling haze the sprays trail behind them.
EffectDefinition Haze() { return Haze({60.0f, 8.0f, 90.0f, {15.0f, 40.0f, 60.0f}, -4.5f, 0.04f, 80}); }

// A small haze puffed out at the gun's muzzle while it fires; the emit
// point's end request lets it thin out after the last shot.
EffectDefinition MuzzleHaze() { return Haze({18.0f, 2.0f, 50.0f, {4.0f, 10.0f, 18.0f}, -6.25f, 0.05f, 60}); }

// A spinning, slowing sprite of format 5 placed in the given form.
EffectDefinition Oriented(uint32_t form) {
  EffectDefinition d{};
  PutCommon(d, (form << kOrientedFormShift) | 0x02 | 0x20 | 0x10, 30.0f, kAlphaBlend, kStreakImage,
            kStreakImage);
  PutFloat(d, 36, 0.03f);                        // drag
  PutFloats(d, 104, {3.0f, 9.0f, 220.0f});       // width, height, alpha
  PutFloats(d, 116, {5.0f, 20.0f, 30.0f});       // phase ends
  PutFloats(d, 128, {0.1f, 0.0f, -0.1f});        // width rates
  PutFloats(d, 140, {0.2f, 0.0f, -0.3f});        // height rates
  PutFloats(d, 152, {0.0f, -3.0f, -15.0f});      // alpha rates
  PutFloats(d, 164, {0.0f, 0.0f, 0.0f, 0.0f});   // colour offset
  PutFloats(d, 180, {0.6f, 1.0f, 0.7f, 10.0f});  // key 0, end of segment 0
  PutFloats(d, 196, {0.2f, 0.8f, 1.0f, 25.0f});  // key 1, end of segment 1
  PutFloats(d, 212, {0.1f, 0.3f, 0.9f, 0.0f});   // final colour
  PutFloat(d, 228, 3.0f);                        // near fade
  PutWord(d, 232, 60);                           // sprite limit and the record's walk limit
  PutFloat(d, 236, 0.04f);                       // spin rate
  return d;
}

// The wave lists' sprites: each placement's particle lives once. List A's
// are beams stretched along their throw and turned to the viewer (form 1),
// list B's small sprites turned to face the viewer (form 2).
EffectDefinition WaveBeam() {
  EffectDefinition d = Oriented(1);
  PutFloat(d, definition::kParticleLife, 24.0f);
  PutFloat(d, definition::kEmissionTime, 1.0f);
  PutFloat(d, 36, 0.05f);                        // drag
  PutFloats(d, 104, {2.5f, 14.0f, 230.0f});      // width, length, alpha
  PutFloats(d, 116, {4.0f, 14.0f, 24.0f});       // phase ends
  PutFloats(d, 128, {0.0f, 0.0f, -0.04f});       // width rates
  PutFloats(d, 140, {0.5f, 0.0f, -0.3f});        // length rates
  PutFloats(d, 152, {0.0f, -2.0f, -20.0f});      // alpha rates
  PutFloats(d, 180, {1.0f, 0.9f, 0.5f, 6.0f});   // key 0, end of segment 0
  PutFloats(d, 196, {1.0f, 0.5f, 0.15f, 16.0f}); // key 1, end of segment 1
  PutFloats(d, 212, {0.8f, 0.2f, 0.05f, 0.0f});  // final colour
  PutFloat(d, 236, 0.0f);                        // no spin
  return d;
}

EffectDefinition WaveSprite() {
  EffectDefinition d = Oriented(2);
  PutFloat(d, definition::kEmissionTime, 1.0f);
  PutFloats(d, 104, {6.0f, 6.0f, 220.0f});       // width, height, alpha
  PutFloats(d, 128, {0.3f, 0.0f, -0.2f});        // width rates
  PutFloats(d, 140, {0.3f, 0.0f, -0.2f});        // height rates
  PutFloats(d, 180, {0.8f, 0.9f, 1.0f, 10.0f});  // key 0, end of segment 0
  PutFloats(d, 196, {0.4f, 0.6f, 1.0f, 25.0f});  // key 1, end of segment 1
  PutFloats(d, 212, {0.2f, 0.3f, 0.8f, 0.0f});   // final colour
  PutFloat(d, 236, 0.06f);                       // spin rate
  return d;
}

// How long the sprays' trails, ribbon and haze emit: the streak and the
// oriented sprites (types 4 and 5) live once at any positive time. Their
// particles then run out, the part finishes, and so does the spray.
constexpr float kSprayPartEmissionTime = 40.0f;

EmitterEffectRecords MakeRecords() {
  const EffectDefinition batched = Trail(24.0f, 2.0f, {0.6f, 1.0f}, {0.2f, 0.9f, 0.4f}, 0.0f, 200);
  const EffectDefinition separate = Trail(24.0f, 2.0f, {1.0f, 0.6f}, {0.9f, 0.2f, 0.6f}, 0.0f, 100);
  EmitterEffectRecords records{Streak(),    batched,     separate,    Ribbon(),     Ribbon(),
                               Haze(),      Oriented(0), Oriented(1), Oriented(2),  Oriented(3),
                               MuzzleHaze(), WaveBeam(),  WaveSprite()};
  for (int32_t k : {kStreakEffect, kSeparateTrailEffect, kSegmentRibbonEffect, kHazeEffect, kFirstOrientedEffect,
                    kFirstOrientedEffect + 1, kFirstOrientedEffect + 2, kFirstOrientedEffect + 3}) {
    PutFloat(records[k], definition::kEmissionTime, kSprayPartEmissionTime);
  }
  for (int32_t k = 0; k < kEmitterEffectCount; ++k) {
    using namespace definition;
    const uint32_t table = gEmitterEffectFrameTables.address() + static_cast<uint32_t>(k) * sizeof(EffectFrameTable);
    EffectDefinition& d = records[k];
    PutWord(d, kFrameCount, 1);
    PutWord(d, kFrameImagesA, table + offsetof(EffectFrameTable, images));
    PutWord(d, kFrameImagesB, table + offsetof(EffectFrameTable, second_images));
    PutWord(d, kFrameTexCoords, table + offsetof(EffectFrameTable, rows));
    PutWord(d, kFrameMaterials, table + offsetof(EffectFrameTable, materials));
  }
  return records;
}

}  // namespace

int32_t EmitterEffectAt(int32_t d) {
  for (int32_t k = 0; k < kEmitterEffectCount; ++k) {
    if (kEmitterEffectIndices[k] == d) return k;
  }
  return -1;
}

uint32_t EmitterEffectDefinition(int32_t k) {
  return kEmitterEffectRecords.address() + static_cast<uint32_t>(k) * sizeof(EffectDefinition);
}

int32_t EmitterEffectForm(int32_t k) {
  if (k >= kFirstOrientedEffect && k < kFirstOrientedEffect + 4) return k - kFirstOrientedEffect;
  if (k == kWaveBeamEffect) return 1;
  return k == kWaveSpriteEffect ? 2 : -1;
}

uint32_t EmitterEffectInit(int32_t k) {
  if (k <= kSeparateTrailEffect) return GuestAddressOf<&InitParticleType1Entry>();
  if (k <= kIndexedRibbonEffect) return GuestAddressOf<&InitParticleType2Entry>();
  if (k == kHazeEffect || k == kMuzzleHazeEffect) return GuestAddressOf<&InitParticleType3Entry>();
  return GuestAddressOf<&InitParticleType5Entry>();
}

// The streak and the trails (type 1, emitting at each placement), the
// ribbons (type 2), the haze (type 3) and the oriented sprites (type 5).
EffectRoutineRecord EmitterEffectRoutines(int32_t k) {
  uint32_t update = GuestAddressOf<&UpdateRecordType5>();
  uint32_t draw = 0u;
  uint32_t applied = 0u;
  switch (k) {
    case kStreakEffect:
    case kBatchedTrailEffect:
    case kSeparateTrailEffect:
      update = GuestAddressOf<&UpdateRecordType1>();
      draw = k == kSeparateTrailEffect ? GuestAddressOf<&DrawTrailSpritesSeparately>()
                                       : GuestAddressOf<&DrawTrailSpritesBatched>();
      applied = GuestAddressOf<&EmitObjectParticle>();
      break;
    case kSegmentRibbonEffect:
      update = GuestAddressOf<&UpdateRecordType2>();
      draw = GuestAddressOf<&DrawRibbonSegments>();
      break;
    case kIndexedRibbonEffect:
      update = GuestAddressOf<&UpdateRecordType2>();
      draw = GuestAddressOf<&DrawRibbonIndexed>();
      break;
    case kHazeEffect:
    case kMuzzleHazeEffect:
      update = GuestAddressOf<&UpdateRecordType3>();
      draw = GuestAddressOf<&DrawWobbleSprites>();
      break;
    default:
      // Forms 0 and 2 sorted, 1 and 3 in one draw.
      draw = EmitterEffectForm(k) % 2 == 0 ? GuestAddressOf<&DrawSortedOrientedSprites>()
                                           : GuestAddressOf<&DrawOrientedSprites>();
      break;
  }
  EffectRoutineRecord r{};
  r.object_init = GuestAddressOf<&EmitObjectParticleOnCreate>();
  r.update = update;
  r.draw_first = draw;
  r.draw_second = draw;
  r.transform_applied = applied;
  return r;
}

EmitterEffectRecordsImage::EmitterEffectRecordsImage() : GuestGlobal<EmitterEffectRecords>("EmitterEffectRecords") {}
void EmitterEffectRecordsImage::WriteInitialValue(uint8_t* host) const {
  const EmitterEffectRecords records = MakeRecords();
  std::memcpy(host, &records, sizeof(records));
}
EmitterEffectRecordsImage kEmitterEffectRecords;

EmitterEffectFrameTablesImage::EmitterEffectFrameTablesImage()
    : GuestGlobal<EmitterEffectFrameTables>("EmitterEffectFrameTables") {}
void EmitterEffectFrameTablesImage::WriteInitialValue(uint8_t* host) const {
  EmitterEffectFrameTables tables{};
  for (int32_t k = 0; k < kEmitterEffectCount; ++k) {
    const bool ribbon = k == kSegmentRibbonEffect || k == kIndexedRibbonEffect;
    const bool haze = k == kHazeEffect || k == kMuzzleHazeEffect;
    const uint32_t image = ribbon ? kRibbonImage : haze ? kHazeImage : kStreakImage;
    tables[k].images[0] = image;
    tables[k].second_images[0] = image;
  }
  std::memcpy(host, &tables, sizeof(tables));
}
EmitterEffectFrameTablesImage gEmitterEffectFrameTables;

}  // namespace korvend::effects
