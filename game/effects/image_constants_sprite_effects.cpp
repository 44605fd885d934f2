#include "game/effects/image_constants_sprite_effects.h"

#include "game/effects/frame_sprite_emitters.h"
#include "game/effects/image_constants_emitter_effects.h"

#include <bit>
#include <cstring>

namespace korvend::effects {
namespace {

constexpr uint32_t kAlphaBlend = 0x00000000;
constexpr uint32_t kGravity = 0x01;
constexpr uint32_t kDrag = 0x02;
constexpr uint32_t kJitter = 0x08;
constexpr uint32_t kSizeFactor = 0x10;
constexpr uint32_t kNoImage = 0xFFFFFFFFu;

void PutWord(EffectDefinition& d, uint32_t offset, uint32_t v) { d.words[offset / 4] = v; }
void PutFloat(EffectDefinition& d, uint32_t offset, float v) { PutWord(d, offset, std::bit_cast<uint32_t>(v)); }
void PutFloats(EffectDefinition& d, uint32_t offset, std::initializer_list<float> values) {
  for (float v : values) {
    PutFloat(d, offset, v);
    offset += 4;
  }
}

void PutCommon(EffectDefinition& d, uint32_t flags, float life, uint32_t entry, uint32_t image) {
  using namespace definition;
  PutWord(d, kFlags, flags);
  PutFloat(d, kParticleLife, life);
  PutFloat(d, kSpreadPitch, 0.5f);
  PutFloat(d, kSpreadYaw, 0.5f);
  PutWord(d, kEntryId, entry);
  PutWord(d, kImageId, image);
  PutWord(d, kImageId + 4, kNoImage);
}

// A puff that swells and turns from orange to blue: format 2 of a
// continuously emitting record (type 2), drawn as one camera-facing ribbon
// through its particles (each held near its emitter by the jitter). The
// soft dot runs along the ribbon, brightest where the colour switches.
EffectDefinition Puff() {
  EffectDefinition d{};
  PutCommon(d, kJitter, 40.0f, kAlphaBlend, kSoftDotImage);
  PutWord(d, definition::kImageId + 4, kBlankImage);  // the second texture set's
  PutFloat(d, definition::kEmissionTime, -1.0f);      // emits on every tick
  PutFloats(d, 104, {2.0f, 255.0f});                  // base size (the half width), base alpha
  PutFloats(d, 112, {1.0f, 0.55f, 0.1f, 0.0f});       // colour A
  PutFloats(d, 128, {0.2f, 0.5f, 1.0f, 0.0f});        // colour B
  PutFloats(d, 144, {0.0f, 0.0f, 0.0f, 0.0f});        // colour offset
  PutFloats(d, 160, {20.0f, 32.0f, 40.0f});           // phase ends
  PutFloats(d, 172, {0.05f, 0.05f, 0.05f});           // size rates
  PutFloats(d, 184, {0.0f, -4.0f, -20.0f});           // alpha rates
  PutFloats(d, 196, {4.0f, 0.0f});                    // near fade, texture position of the newest
  PutWord(d, definition::kLimitType2, 48);            // pairs, and the record's walk limit past a life
  return d;
}

// A mist that drifts and fades: format 3 with wobble vectors, drawn by the
// wobble sprites (the emitter that reads them; it darkens, tinting nothing).
EffectDefinition Mist() {
  EffectDefinition d{};
  PutCommon(d, kJitter | kSizeFactor, 70.0f, kAlphaBlend, kSoftDotImage);
  PutWord(d, definition::kImageId + 4, kBlankImage);  // the second texture set's
  PutFloat(d, definition::kEmissionTime, -1.0f);
  PutWord(d, 104, 0x80000000u);               // wobble vectors
  PutFloats(d, 108, {10.0f, 90.0f});          // base size, base alpha
  PutFloats(d, 116, {20.0f, 45.0f, 70.0f});   // phase ends
  PutFloats(d, 128, {0.2f, 0.1f, 0.05f});     // size rates
  PutFloats(d, 140, {0.0f, 0.0f, -3.6f});     // alpha rates
  PutFloats(d, 152, {4.0f, 0.05f});           // near fade, wobble amplitude
  PutFloat(d, 160, 1.0f);                     // wobble step scale
  PutWord(d, definition::kLimitType3, 120);   // sprite limit and the record's walk limit
  return d;
}

// A spark thrown up that falls, bounces off the ground and leaves fading
// trail copies: format 4 of a trail record, drawn as plain frame sprites.
EffectDefinition Sparks() {
  EffectDefinition d{};
  PutCommon(d, kPlainSprite | kGravity, 30.0f, kAlphaBlend, kSparkImage);
  PutFloats(d, 104, {6.0f, 255.0f});                 // base size, alpha at age 0
  PutFloats(d, 112, {5.0f, 10.0f, 30.0f});           // phase ends, the flash at 10
  PutFloats(d, 124, {0.0f, -0.05f, -0.05f});         // size rates
  PutFloats(d, 136, {0.0f, -2.0f, -4.0f});           // alpha rates
  PutFloats(d, 148, {0.0f, 0.0f, 0.0f, 0.0f});       // colour offset
  // The flash picks A or B by a number the job worker draws, and which
  // worker runs which job varies from frame to frame: both are one colour,
  // so every run shows the same sparks.
  PutFloats(d, 164, {1.0f, 0.3f, 0.05f, 0.0f});      // colour A
  PutFloats(d, 180, {1.0f, 0.3f, 0.05f, 0.0f});      // colour B
  PutFloat(d, 212, 2.0f);                            // fade distance
  PutWord(d, definition::kLimitType4, 60);           // trail and sprite limit
  PutFloat(d, 220, 10.0f);                           // delay range
  PutWord(d, 240, 0x80000000u);                      // bounces
  PutFloat(d, 244, 0.5f);                            // restitution
  return d;
}

// A flame that flickers through the four frames of its grid and cools from
// yellow to red: format 5, drawn as sorted frame sprites. It draws no random
// number (no random size, turn or start frame), so that the screens it is
// drawn large on look the same from run to run.
EffectDefinition Flame() {
  EffectDefinition d{};
  PutCommon(d, kDrag, 24.0f, kAlphaBlend, kFlameFrameImages);
  PutFloat(d, 36, 0.05f);                         // drag
  PutFloats(d, 80, {0.25f});                      // frames per unit of age
  PutWord(d, 84, 0x00);                           // frames by age from the first
  PutFloats(d, 104, {12.0f, 16.0f, 220.0f});      // width, height, alpha
  PutFloats(d, 116, {6.0f, 16.0f, 24.0f});        // phase ends
  PutFloats(d, 128, {0.2f, 0.0f, -0.15f});        // width rates
  PutFloats(d, 140, {0.3f, 0.0f, -0.225f});       // height rates
  PutFloats(d, 152, {21.0f, -3.0f, -12.0f});      // alpha rates, even over a cycle
  PutFloats(d, 164, {0.0f, 0.0f, 0.0f, 0.0f});    // colour offset
  PutFloats(d, 180, {1.0f, 1.0f, 0.6f, 8.0f});    // key 0, end of segment 0
  PutFloats(d, 196, {1.0f, 0.5f, 0.1f, 20.0f});   // key 1 (also the fade distance and the limit's bits)
  PutFloats(d, 212, {0.6f, 0.1f, 0.05f, 0.0f});   // final colour
  PutWord(d, definition::kLimitType5, 40);        // the record's walk limit
  return d;
}

constexpr int32_t kFlameFrames = 4;

}  // namespace

int32_t SpriteEffectAt(int32_t d) {
  const auto in = [d](int32_t first) { return d >= first && d < first + kSpriteIndicesPerEffect; };
  if (in(kPuffIndices)) return kPuffEffect;
  if (in(kSparkIndices)) return kSparkEffect;
  if (in(kFlameIndices)) return kFlameEffect;
  return d == kMistIndex ? kMistEffect : -1;
}

void PutFrameTableWords(EffectDefinition& d, int32_t t, int32_t frames) {
  using namespace definition;
  const uint32_t table = gEffectFrameTables.address() + static_cast<uint32_t>(t) * sizeof(EffectFrameTable);
  PutWord(d, kFrameCount, static_cast<uint32_t>(frames));
  PutWord(d, kFrameImagesA, table + offsetof(EffectFrameTable, images));
  PutWord(d, kFrameImagesB, table + offsetof(EffectFrameTable, second_images));
  PutWord(d, kFrameTexCoords, table + offsetof(EffectFrameTable, rows));
  PutWord(d, kFrameMaterials, table + offsetof(EffectFrameTable, materials));
}

SpriteEffectRecordsImage::SpriteEffectRecordsImage() : GuestGlobal<SpriteEffectRecords>("SpriteEffectRecords") {}
void SpriteEffectRecordsImage::WriteInitialValue(uint8_t* host) const {
  SpriteEffectRecords records{Puff(), Mist(), Sparks(), Flame()};
  for (int32_t k = 0; k < kSpriteEffectCount; ++k) {
    PutFrameTableWords(records[k], kAuthoredDefinitions + k, k == kFlameEffect ? kFlameFrames : 1);
  }
  std::memcpy(host, &records, sizeof(records));
}
SpriteEffectRecordsImage kSpriteEffectRecords;

EffectFrameTablesImage::EffectFrameTablesImage() : GuestGlobal<EffectFrameTables>("EffectFrameTables") {}
void EffectFrameTablesImage::WriteInitialValue(uint8_t* host) const {
  EffectFrameTables tables{};
  for (int32_t t = 0; t < kAuthoredDefinitions; ++t) tables[t].images[0] = BurstImage(t);
  const uint32_t images[kSpriteEffectCount] = {kSoftDotImage, kSoftDotImage, kSparkImage, kFlameFrameImages};
  for (int32_t k = 0; k < kSpriteEffectCount; ++k) tables[kAuthoredDefinitions + k].images[0] = images[k];
  for (int32_t f = 0; f < kFlameFrames; ++f) {
    tables[kAuthoredDefinitions + kFlameEffect].images[f] = kFlameFrameImages + static_cast<uint32_t>(f);
  }
  for (EffectFrameTable& t : tables) t.second_images = t.images;
  std::memcpy(host, &tables, sizeof(tables));
}
EffectFrameTablesImage gEffectFrameTables;

}  // namespace korvend::effects
