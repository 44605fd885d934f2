// The authored emitter effects as the emission and their emitters read
// them: each definition's draw routine, the vertex routine its record gets
// (the ribbon writer for the ribbons, the form's writer for the oriented
// sprites, the facing quad for the rest), its frame table and its limits.

#include "game/effects/axial_quad_writers.h"
#include "game/effects/effect_definitions.h"
#include "game/effects/facing_quad_writers.h"
#include "game/effects/image_constants_emitter_effects.h"
#include "game/effects/image_constants_sprite_effects.h"
#include "game/effects/oriented_quad_entries.h"
#include "game/effects/oriented_sprite_emitters.h"
#include "game/effects/particle_format1.h"
#include "game/effects/record_updates.h"
#include "game/effects/ribbon_emitters.h"
#include "game/effects/ribbon_pair_writer.h"
#include "game/effects/trail_sprite_emitters.h"
#include "game/effects/wobble_sprite_emitter.h"
#include "generated/default/function_table.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

namespace korvend::effects::test {
namespace {

using namespace definition;

struct Expected {
  uint32_t draw;
  uint32_t update;
  uint32_t writer;  // of row 0
  uint32_t limit;   // the emitter's limit word
  uint32_t fade;    // and its fade distance
};

TEST(AuthoredEmitterEffectsTest, EachDefinitionPairsItsEmitterWithItsWriterAndLimits) {
  LoadTitleImage();
  const uint32_t facing = GuestAddressOf<&WriteFacingQuadPlain>();
  const Expected trail{0, 0, facing, 112, 304};
  const Expected ribbon{0, GuestAddressOf<&UpdateRecordType2>(), GuestAddressOf<&RibbonPairWriter>(), 204, 196};
  const uint32_t forms[4] = {facing, GuestAddressOf<&WriteOrientedBeamQuadEntry>(), GuestAddressOf<&AxialQuadWriter>(),
                             GuestAddressOf<&WriteOrientedSpriteQuadEntry>()};
  Expected expected[kEmitterEffectCount] = {
      {GuestAddressOf<&DrawTrailSpritesBatched>(), GuestAddressOf<&UpdateRecordType4>(), facing, 112, 304},
      trail,
      trail,
      ribbon,
      ribbon,
      {GuestAddressOf<&DrawWobbleSprites>(), GuestAddressOf<&UpdateRecordType3>(), facing, 164, 152},
  };
  expected[1].draw = GuestAddressOf<&DrawTrailSpritesBatched>();
  expected[2].draw = GuestAddressOf<&DrawTrailSpritesSeparately>();
  expected[1].update = expected[2].update = GuestAddressOf<&UpdateRecordType3>();
  expected[3].draw = GuestAddressOf<&DrawRibbonSegments>();
  expected[4].draw = GuestAddressOf<&DrawRibbonIndexed>();
  expected[kMuzzleHazeEffect] = expected[kHazeEffect];
  for (int32_t k = 0; k < kEmitterEffectCount; ++k) {
    if (const int32_t f = EmitterEffectForm(k); f >= 0) {
      expected[k] = {f % 2 == 0 ? GuestAddressOf<&DrawSortedOrientedSprites>() : GuestAddressOf<&DrawOrientedSprites>(),
                     GuestAddressOf<&UpdateRecordType5>(), forms[f], 232, 228};
    }
  }
  for (int32_t k = 0; k < kEmitterEffectCount; ++k) {
    const int32_t i = kEmitterEffectIndices[k];
    SCOPED_TRACE(i);
    ASSERT_EQ(EmitterEffectAt(i), k);
    const EffectDefinition& d = DefinitionAt(i);
    const EffectRoutineRecord& e = (*kEffectRoutineTable)[i];
    const Expected& x = expected[k];
    const uint32_t flags = DefinitionWord(d, kFlags);
    EXPECT_EQ((flags & kFirstDrawRoutine) != 0u ? e.draw_first : e.draw_second, x.draw);
    EXPECT_EQ(e.update, x.update);
    EXPECT_NE(ResolveIndirectFunction(e.object_init), nullptr);
    EXPECT_NE(ResolveIndirectFunction((*kParticleInitTable)[i]), nullptr);
    // The column the first emission picks: the ribbon's for type 2, the
    // trail's (the facing quad) for a trail record, else the form's.
    EXPECT_EQ(DefinitionWord(d, kEntryId) & 0x80000000u, 0u) << "row 0";
    const bool trail_record = e.update == GuestAddressOf<&UpdateRecordType4>() && (flags & kTrail) != 0u;
    const int32_t column = e.update == GuestAddressOf<&UpdateRecordType2>() ? 4
                           : trail_record                                  ? 5
                                                                           : static_cast<int32_t>((flags >> 9) & 3u);
    EXPECT_EQ((*kVertexRoutineTable)[column], x.writer);
    EXPECT_GT(DefinitionInt(d, x.limit), 0);
    EXPECT_GT(DefinitionFloat(d, x.fade), 0.0f);
    EXPECT_EQ(DefinitionInt(d, kFrameCount), 1);
    EXPECT_NE(DefinitionWord(d, kFrameTexCoords), 0u);
    EXPECT_NE(DefinitionWord(d, kFrameMaterials), 0u);
    EXPECT_NE(*GuestRecord<be_u32>(DefinitionWord(d, kFrameImagesA)), 0u);
    if (trail_record) {
      EXPECT_GT(DefinitionInt(d, kLimitType4), 0) << "the trail copies' limit";
    }
  }
  EXPECT_EQ(kEmitterEffectIndices[kBatchedTrailEffect], 10) << "the attachments' first effect";
  EXPECT_EQ(kEmitterEffectIndices[kIndexedRibbonEffect], 52) << "and their second";
}

// A record tags its particles with its own update type, which picks the
// particle update: the init routine must be that format's.
TEST(AuthoredEmitterEffectsTest, EveryDefinitionsParticleFormatIsItsRecordsUpdateType) {
  LoadTitleImage();
  const uint32_t inits[] = {GuestAddressOf<&InitParticleType1Entry>(), GuestAddressOf<&InitParticleType2Entry>(),
                            GuestAddressOf<&InitParticleType3Entry>(), GuestAddressOf<&InitParticleType4Entry>(),
                            GuestAddressOf<&InitParticleType5Entry>()};
  const uint32_t updates[] = {GuestAddressOf<&UpdateRecordType1>(), GuestAddressOf<&UpdateRecordType2>(),
                              GuestAddressOf<&UpdateRecordType3>(), GuestAddressOf<&UpdateRecordType4>(),
                              GuestAddressOf<&UpdateRecordType5>()};
  const auto format_of = [](const uint32_t (&table)[5], uint32_t word) {
    return static_cast<int32_t>(std::find(std::begin(table), std::end(table), word) - std::begin(table)) + 1;
  };
  // Still open: the trails keep format-1 particles, whose trail age the
  // trail emitters read, on emitting records of types 3 and 4, and the
  // puff's format-2 particles are on a type-3 record.
  std::set<int32_t> open = {kEmitterEffectIndices[kStreakEffect], kEmitterEffectIndices[kBatchedTrailEffect],
                            kEmitterEffectIndices[kSeparateTrailEffect]};
  for (int32_t i = kPuffIndices; i < kPuffIndices + kSpriteIndicesPerEffect; ++i) open.insert(i);
  for (int32_t i = 0; i < kEffectDefinitionCount; ++i) {
    if (open.contains(i)) continue;
    const int32_t format = format_of(inits, (*kParticleInitTable)[i]);
    ASSERT_LE(format, 5) << i << ": an init routine of no format";
    EXPECT_EQ(format_of(updates, (*kEffectRoutineTable)[i].update), format) << i;
  }
}

}  // namespace
}  // namespace korvend::effects::test
