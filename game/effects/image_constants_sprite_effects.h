#pragma once
// The authored sprite effects of particle formats 2 to 5 (a puff that
// switches colour, a wobbling mist, bouncing sparks with trail copies, an
// animated flame), the definition indices they take in the definition
// table, the images of effect bank 7 they draw, and the frame tables (image
// words, texture rows, materials) of every authored definition.

#include "game/effects/effect_definitions.h"
#include "game/effects/image_constants_effect_data.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::effects {

inline constexpr int32_t kSpriteEffectCount = 4;
inline constexpr int32_t kPuffEffect = 0;
inline constexpr int32_t kMistEffect = 1;
inline constexpr int32_t kSparkEffect = 2;
inline constexpr int32_t kFlameEffect = 3;
// The definition indices they take: the scene's pivot attachments ask for
// 21 + class (the puff), 25 + class (the sparks) and 29 + class (the flame)
// by the attachment's variant, and the part points for 63 (the mist).
inline constexpr int32_t kPuffIndices = 21;
inline constexpr int32_t kSparkIndices = 25;
inline constexpr int32_t kFlameIndices = 29;
inline constexpr int32_t kSpriteIndicesPerEffect = 4;
inline constexpr int32_t kMistIndex = 63;
// Bank 7 images: the flame's 2 x 2 grid of frames (entries 6..9), the spark
// and the soft dot.
inline constexpr uint32_t kFlameFrameImages = 0x00070006;
inline constexpr uint32_t kSparkImage = 0x0007000A;
inline constexpr uint32_t kSoftDotImage = 0x0007000B;

// The sprite effect at definition index d, or -1.
int32_t SpriteEffectAt(int32_t d);

using SpriteEffectRecords = std::array<EffectDefinition, kSpriteEffectCount>;
class SpriteEffectRecordsImage final : public GuestGlobal<SpriteEffectRecords> {
 public:
  SpriteEffectRecordsImage();
  void WriteInitialValue(uint8_t* host) const override;
};
extern SpriteEffectRecordsImage kSpriteEffectRecords;

// Each authored definition's frames: image words of both texture sets (the
// batch's programs multiply the two; both name the frame's image), the
// 64-byte texture rows and the material words the set-up fills.
inline constexpr int32_t kMaxEffectFrames = 4;
struct EffectFrameTable {
  std::array<be_u32, kMaxEffectFrames> images;
  std::array<be_u32, kMaxEffectFrames> second_images;
  std::array<std::array<be_f32, 16>, kMaxEffectFrames> rows;
  std::array<be_u32, kMaxEffectFrames> materials;
};
KORVEND_RECORD_SIZE(EffectFrameTable, 304);
inline constexpr int32_t kEffectFrameTableCount = kAuthoredDefinitions + kSpriteEffectCount;
using EffectFrameTables = std::array<EffectFrameTable, kEffectFrameTableCount>;

class EffectFrameTablesImage final : public GuestGlobal<EffectFrameTables> {
 public:
  EffectFrameTablesImage();
  void WriteInitialValue(uint8_t* host) const override;
};
extern EffectFrameTablesImage gEffectFrameTables;

// The frame-table words (count, images, rows, materials) of table t in a
// definition.
void PutFrameTableWords(EffectDefinition& d, int32_t t, int32_t frames);

}  // namespace korvend::effects
