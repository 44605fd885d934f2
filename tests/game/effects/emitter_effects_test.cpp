// The authored emitter effects as the emission and their emitters read
// them: each definition's draw routine, the vertex routine its record gets
// (the ribbon writer for the ribbons, the form's writer for the oriented
// sprites, the facing quad for the rest), its frame table and its limits;
// every definition's particle format paired with its record and emitter;
// and the puff's colour switch on the record it runs on.

#include "game/effects/axial_quad_writers.h"
#include "game/effects/effect_instances.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/effect_objects.h"
#include "game/effects/effect_definitions.h"
#include "game/effects/facing_quad_writers.h"
#include "game/effects/frame_sprite_emitters.h"
#include "game/effects/image_constants_emitter_effects.h"
#include "game/effects/image_constants_sprite_effects.h"
#include "game/effects/oriented_quad_entries.h"
#include "game/effects/oriented_sprite_emitters.h"
#include "game/effects/particle_jobs.h"
#include "game/effects/particle_emission.h"
#include "game/effects/particle_format1.h"
#include "game/effects/record_updates.h"
#include "game/effects/ribbon_emitters.h"
#include "game/effects/ribbon_pair_writer.h"
#include "game/effects/trail_sprite_emitters.h"
#include "game/effects/wobble_sprite_emitter.h"
#include "game/player/player_records.h"
#include "generated/default/function_table.h"
#include "generated/default/title_image.h"
#include "tests/game/effects/effect_pool_support.h"
#include "tests/game/effects/instance_record_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <array>
#include <set>
#include <vector>

namespace korvend::effects::test {
namespace {

using namespace definition;

struct Expected {
  int32_t definition;
  uint32_t draw;
  uint32_t update;
  uint32_t writer;   // of row 0
  uint32_t limit;    // the emitter's limit word
  uint32_t fade;     // and its fade distance
  uint32_t applied;  // the routine a placement runs
};

TEST(AuthoredEmitterEffectsTest, EachDefinitionPairsItsEmitterWithItsWriterAndLimits) {
  LoadTitleImage();
  const uint32_t facing = GuestAddressOf<&WriteFacingQuadPlain>();
  const uint32_t batched = GuestAddressOf<&DrawTrailSpritesBatched>();
  const uint32_t type1 = GuestAddressOf<&UpdateRecordType1>();
  const uint32_t emit = GuestAddressOf<&EmitObjectParticle>();
  const uint32_t ribbon_writer = GuestAddressOf<&RibbonPairWriter>();
  const uint32_t type2 = GuestAddressOf<&UpdateRecordType2>();
  const uint32_t forms[4] = {facing, GuestAddressOf<&WriteOrientedBeamQuadEntry>(), GuestAddressOf<&AxialQuadWriter>(),
                             GuestAddressOf<&WriteOrientedSpriteQuadEntry>()};
  std::vector<Expected> expected = {
      {kEmitterEffectIndices[kStreakEffect], batched, type1, facing, 112, 304, emit},
      {kEmitterEffectIndices[kBatchedTrailEffect], batched, type1, facing, 112, 304, emit},
      {kEmitterEffectIndices[kSeparateTrailEffect], GuestAddressOf<&DrawTrailSpritesSeparately>(), type1, facing, 112,
       304, emit},
      {kEmitterEffectIndices[kSegmentRibbonEffect], GuestAddressOf<&DrawRibbonSegments>(), type2, ribbon_writer, 204,
       196, 0},
      {kEmitterEffectIndices[kIndexedRibbonEffect], GuestAddressOf<&DrawRibbonIndexed>(), type2, ribbon_writer, 204,
       196, 0},
      {kEmitterEffectIndices[kHazeEffect], GuestAddressOf<&DrawWobbleSprites>(), GuestAddressOf<&UpdateRecordType3>(),
       facing, 164, 152, 0},
  };
  expected.push_back({kEmitterEffectIndices[kMuzzleHazeEffect], GuestAddressOf<&DrawWobbleSprites>(),
                      GuestAddressOf<&UpdateRecordType3>(), facing, 164, 152, 0});
  const uint32_t oriented[2] = {GuestAddressOf<&DrawSortedOrientedSprites>(), GuestAddressOf<&DrawOrientedSprites>()};
  for (int32_t k = 0; k < kEmitterEffectCount; ++k) {
    if (const int32_t f = EmitterEffectForm(k); f >= 0) {
      expected.push_back({kEmitterEffectIndices[k], oriented[f % 2], GuestAddressOf<&UpdateRecordType5>(), forms[f],
                          232, 228, 0});
    }
  }
  // The colour-switching puff is a ribbon of its format-2 particles, the
  // mist wobble sprites of its format-3 ones.
  for (int32_t i = kPuffIndices; i < kPuffIndices + kSpriteIndicesPerEffect; ++i) {
    expected.push_back({i, GuestAddressOf<&DrawRibbonSegments>(), type2, ribbon_writer, 204, 196, 0});
  }
  expected.push_back(
      {kMistIndex, GuestAddressOf<&DrawWobbleSprites>(), GuestAddressOf<&UpdateRecordType3>(), facing, 164, 152, 0});
  for (const Expected& x : expected) {
    const int32_t i = x.definition;
    SCOPED_TRACE(i);
    const EffectDefinition& d = DefinitionAt(i);
    const EffectRoutineRecord& e = (*kEffectRoutineTable)[i];
    const uint32_t flags = DefinitionWord(d, kFlags);
    EXPECT_EQ((flags & kFirstDrawRoutine) != 0u ? e.draw_first : e.draw_second, x.draw);
    EXPECT_EQ(e.update, x.update);
    EXPECT_EQ(e.transform_applied, x.applied);
    EXPECT_NE(ResolveIndirectFunction(e.object_init), nullptr);
    EXPECT_NE(ResolveIndirectFunction((*kParticleInitTable)[i]), nullptr);
    // The column the first emission picks: the ribbon's for type 2, the
    // trail's (the facing quad) for a trail record, else the form's.
    EXPECT_EQ(DefinitionWord(d, kEntryId) & 0x80000000u, 0u) << "row 0";
    const bool trail_record = e.update == GuestAddressOf<&UpdateRecordType4>() && (flags & kTrail) != 0u;
    const int32_t column = e.update == type2 ? 4 : trail_record ? 5 : static_cast<int32_t>((flags >> 9) & 3u);
    EXPECT_EQ((*kVertexRoutineTable)[column], x.writer);
    EXPECT_GT(DefinitionInt(d, x.limit), 0);
    EXPECT_GT(DefinitionFloat(d, x.fade), 0.0f);
    EXPECT_EQ(DefinitionInt(d, kFrameCount), 1);
    EXPECT_NE(DefinitionWord(d, kFrameTexCoords), 0u);
    EXPECT_NE(DefinitionWord(d, kFrameMaterials), 0u);
    EXPECT_NE(*GuestRecord<be_u32>(DefinitionWord(d, kFrameImagesA)), 0u);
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
  // The emitters that need one format: the ribbons draw the type-2
  // member's particles through its ribbon column, the trails read the trail
  // age only format 1 sets, the wobble sprites the vectors only format 3
  // carries; the frame sprites read the colour and frame format 3 never
  // writes.
  const std::set<uint32_t> ribbons = {GuestAddressOf<&DrawRibbonSegments>(), GuestAddressOf<&DrawRibbonIndexed>()};
  const std::set<uint32_t> trails = {GuestAddressOf<&DrawTrailSpritesBatched>(),
                                     GuestAddressOf<&DrawTrailSpritesSeparately>()};
  const std::set<uint32_t> frame_sprites = {GuestAddressOf<&DrawFrameSprites>(),
                                            GuestAddressOf<&DrawSortedFrameSprites>()};
  for (int32_t i = 0; i < kEffectDefinitionCount; ++i) {
    SCOPED_TRACE(i);
    const EffectRoutineRecord& e = (*kEffectRoutineTable)[i];
    const int32_t format = format_of(inits, (*kParticleInitTable)[i]);
    ASSERT_LE(format, 5) << "an init routine of no format";
    EXPECT_EQ(format_of(updates, e.update), format);
    // A member that emits on every tick walks only its newest nodes: a
    // particle must run out of life (its life and the unit at init) before
    // it drops out of the walk, or it stays for good.
    const EffectDefinition& d = DefinitionAt(i);
    const float emitted_life = DefinitionFloat(d, kParticleLife) + 1.0f;
    if (e.update == updates[1]) {
      EXPECT_GT(static_cast<float>(DefinitionInt(d, kLimitType2)), emitted_life);
    }
    if (e.update == updates[2] && DefinitionFloat(d, kEmissionTime) < 0.0f) {
      EXPECT_GT(static_cast<float>(DefinitionInt(d, kLimitType3)), emitted_life);
    }
    for (const uint32_t draw : {uint32_t{e.draw_first}, uint32_t{e.draw_second}}) {
      EXPECT_EQ(ribbons.contains(draw), format == 2);
      if (trails.contains(draw)) {
        EXPECT_EQ(format, 1);
      }
      EXPECT_EQ(draw == GuestAddressOf<&DrawWobbleSprites>(), format == 3) << "the wobble vectors";
      if (frame_sprites.contains(draw)) {
        EXPECT_NE(format, 3) << "a colour and frame never written";
      }
    }
  }
}

// The puff on the record its definition gives it: the update tags its
// particles with type 2, so the jobs' format-2 update shows colour A until
// the first phase end and colour B after it.
class AuthoredPuffTest : public InstanceRecordFixture {
 protected:
  void SetUp() override {
    InstanceRecordFixture::SetUp();
    player::gPlayerModuleState->flags = 0u;
  }
  TestEffectPool pool_;
};

TEST_F(AuthoredPuffTest, ItsParticlesSwitchFromColourAToColourBOnTheirRecord) {
  const uint32_t source = Scratch(10);
  GuestRecord<EffectTransformSource>(source)->word = kDescriptorFixedStep;
  const uint32_t object = CreateEffectObject(kPuffIndices, -1, source);
  ASSERT_NE(object, 0u);
  const InstanceRecord& r = Record(GuestRecord<PlacedEffectObject>(object)->record_index);
  EXPECT_EQ(r.draw_routine, GuestAddressOf<&DrawRibbonSegments>());
  EXPECT_EQ(r.vertex_routine, GuestAddressOf<&RibbonPairWriter>());
  const Particle& first = ParticleOf(NodeAt(r.write_node).prev);  // the create-time emission's
  const EffectDefinition& d = DefinitionAt(kPuffIndices);
  const float life = DefinitionFloat(d, kParticleLife);
  const float e0 = DefinitionFloat(d, 160);
  const float e1 = DefinitionFloat(d, 164);
  const auto colour = [&](uint32_t offset) {
    std::array<float, 3> c{};
    for (uint32_t k = 0; k < 3; ++k) c[k] = DefinitionFloat(d, offset + 4 * k) + DefinitionFloat(d, 144 + 4 * k);
    return c;
  };
  const std::array<float, 3> a = colour(112);
  const std::array<float, 3> b = colour(128);
  ASSERT_NE(a, b);
  int32_t shown[2] = {};
  for (int32_t pass = 0; life - first.life < e1; ++pass) {
    ASSERT_LT(pass, 100);
    RunEffectInstance(object);
    UpdateParticleRange(0, kParticleCount);
    EXPECT_EQ((first.flags >> 27) & 7u, 2u);
    const float age = life - first.life;
    if (age <= 0.0f) continue;
    const std::array<float, 3> now = {first.colour[0], first.colour[1], first.colour[2]};
    EXPECT_EQ(now, age <= e0 ? a : b) << "age " << age;
    ++shown[age <= e0 ? 0 : 1];
  }
  EXPECT_GT(shown[0], 0);
  EXPECT_GT(shown[1], 0);
  EXPECT_GT(r.live_count, 1) << "the record emits on every tick";
}

}  // namespace
}  // namespace korvend::effects::test
