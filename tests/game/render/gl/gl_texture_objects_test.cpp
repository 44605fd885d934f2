// Texture names, bindings, the sampler application and the environment call.

#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_render_state.h"
#include "game/render/gl/gl_texture_objects.h"
#include "platform/d3d/live_records.h"
#include "tests/game/render/gl/gl_texture_fixture.h"

#include <fmt/format.h>

#include <bit>
#include <memory>
#include <string>

namespace korvend::render::test {
namespace {

// Drives texture name allocation, binding, deletion and the environment calls, then compares the
// shared state block and the recorded device calls with expected values. Names are one-based, so
// name n is records[n - 1]. A name's first bind fills in sampler defaults, and a later one sends
// the record's contents to the active unit. The tests therefore set record fields directly between
// binds, and empty the recorded calls before the step they measure.
class GlTextureObjectsTest : public GlTextureFixture {
 protected:
  // Handles below 0x10000 print in decimal and larger ones in hex, so an unbind on unit 2 reads
  // SetTexture(unit=2, texture=0). The result is compared with the recorded call as an exact
  // string, so spacing and digit case matter.
  static std::string SetTextureText(uint32_t unit, uint32_t texture) {
    return fmt::format("SetTexture(unit={}, texture={})", unit,
                       texture < 0x10000 ? fmt::format("{}", texture) : fmt::format("0x{:X}", texture));
  }
};

TEST_F(GlTextureObjectsTest, NamesStartAtTheFreeHintAndDeletingLowersIt) {
  EXPECT_EQ(Gen(3), (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(block().free_hint, 3u);
  EXPECT_EQ(glIsTexture(2), 1u);
  Delete({2});
  // The hint is a zero-based record index: deleting name 2 frees record 1 and pulls the hint down
  // from 3 to 1.
  EXPECT_EQ(block().free_hint, 1u);
  EXPECT_EQ(glIsTexture(2), 0u);
  EXPECT_EQ(Gen(1), (std::vector<uint32_t>{2}));
  // The search passes name 3, which is still in use, and takes record 3, that is name 4.
  EXPECT_EQ(Gen(1), (std::vector<uint32_t>{4}));

  // A name never generated binds and gets sampler defaults, yet stays free:
  // the next allocation clears it again.
  glBindTexture(kTextureTarget2D, 5);
  EXPECT_EQ(record(5).flags, kTextureFlagSamplerDefaults);
  EXPECT_EQ(glIsTexture(5), 0u);
  EXPECT_EQ(Gen(1), (std::vector<uint32_t>{5}));
  EXPECT_EQ(record(5).flags, kTextureFlagInUse);
  // The bind above had set this to 2, so 0 shows that allocation resets sampler fields as well as
  // flags.
  EXPECT_EQ(record(5).mip_filter, 0u);

  // Bad names and counts change nothing.
  Delete({0, 1201, 7});
  glGenTextures(0, Guest(4));
  // Without an output address the call must not reserve records; otherwise the last allocation
  // here would skip name 6.
  glGenTextures(2, 0);
  EXPECT_EQ(glIsTexture(0) + glIsTexture(1201) + glIsTexture(6), 0u);
  EXPECT_EQ(Gen(1), (std::vector<uint32_t>{6}));
}

// Allocation is all or nothing: when fewer records are free than names requested, the caller gets
// zeros and the free records stay free. Leaving just records 1195 and 1198 free makes a request
// for three fail and one for two succeed.
TEST_F(GlTextureObjectsTest, AFullTableGivesOnlyZerosAndTakesNothing) {
  for (uint32_t i = 0; i < kGlTextureCount; ++i) block().records[i].flags = kTextureFlagInUse;
  block().records[1195].flags = 0u;
  block().records[1198].flags = 0u;
  block().records[1198].texel_bytes = 9u;
  block().free_hint = 1190u;
  EXPECT_EQ(Gen(3), std::vector<uint32_t>(3, 0));
  EXPECT_EQ(block().records[1195].flags, 0u);
  EXPECT_EQ(block().records[1198].flags, 0u);
  // The failed search puts the hint back to 0, so the next request walks the table from its start.
  EXPECT_EQ(block().free_hint, 0u);
  // The last two free records are enough for two names; the walk reaches the
  // end with both produced, so the hint stays 0.
  EXPECT_EQ(Gen(2), (std::vector<uint32_t>{1196, 1199}));
  EXPECT_EQ(block().records[1198].texel_bytes, 0u) << "a taken record starts cleared";
  EXPECT_EQ(block().free_hint, 0u);
  // A hint past the table finds nothing.
  block().free_hint = 1200u;
  EXPECT_EQ(Gen(1), std::vector<uint32_t>(1, 0));
}

TEST_F(GlTextureObjectsTest, BindingWritesDefaultsFirstAndAppliesEverythingOnTheSecondBind) {
  uint32_t name = Gen(1)[0];
  uint32_t texture = MakeTexture();
  glActiveTexture(kGlTexture0 + 2);
  TakeTexts();
  glBindTexture(kTextureTarget2D, name);
  const GlTextureObject& r = record(name);
  EXPECT_TRUE(TakeTexts().empty()) << "the first bind writes nothing to the device";
  EXPECT_EQ(r.flags, kTextureFlagInUse | kTextureFlagSamplerDefaults);
  EXPECT_EQ(r.max_anisotropy, 1u);
  EXPECT_EQ(r.min_filter, 1u);
  EXPECT_EQ(r.mag_filter, 1u);
  EXPECT_EQ(r.mip_filter, 2u);
  EXPECT_EQ(r.lod_bias, 0.0f);
  EXPECT_EQ(block().bound_by_kind[kTextureKind2D], Reference(name));
  EXPECT_EQ(block().bound_by_unit[2], Reference(name));

  // These writes go to the record and not through a GL call, so the device learns of them from the
  // next bind. Some values change on the way: border_select 0xFFFFFFFF becomes code 1, mip filter
  // 4 becomes code 0, and address_t 0xF becomes 7.
  record(name).texture = texture;
  record(name).border_select = 0xFFFFFFFFu;
  record(name).mip_filter = 4u;
  record(name).max_level = 3u;
  record(name).base_level = 1u;
  record(name).address_s = 6u;
  record(name).address_t = 0xFu;
  record(name).lod_bias = -0.5f;
  // The 1D target shares the 2D kind, so this replaces the same binding. The device calls are
  // compared in order as well as in content.
  glBindTexture(kTextureTarget1D, name);
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{
                             SetTextureText(2, texture),
                             "SetSamplerBorderSelect(unit=2, code=1)",
                             "SetSamplerMaxAnisotropy(unit=2, level=1)",
                             "SetSamplerMinFilter(unit=2, code=1)",
                             "SetSamplerMagFilter(unit=2, code=1)",
                             "SetSamplerMipFilter(unit=2, code=0)",
                             "SetSamplerMinMipLevel(unit=2, level=3)",
                             "SetSamplerMaxMipLevel(unit=2, level=1)",
                             "SetSamplerAddressU(unit=2, code=6)",
                             "SetSamplerAddressV(unit=2, code=7)",
                             "SetSamplerAddressW(unit=2, code=0)",
                             "SetSamplerMipLodBias(unit=2, bias=-0.5)",
                             "SetSamplerFixedBits(unit=2, bits=3)",
                         }));
  EXPECT_EQ(SamplerTexture(2), texture);

  // Name 0 clears the active unit; the target's kind and unit forget the record.
  glBindTexture(kTextureTarget2D, 0);
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{SetTextureText(2, 0)}));
  EXPECT_EQ(SamplerTexture(2), 0u);
  EXPECT_EQ(block().bound_by_kind[kTextureKind2D], 0u);
  EXPECT_EQ(block().bound_by_unit[2], 0u);

  // No kind, or a name past the table: nothing at all.
  auto before = std::make_unique<GlTextureState>(block());
  glBindTexture(0x900B, name);
  glBindTexture(0x8FFF, name);
  glBindTexture(kTextureTarget2D, 1201);
  EXPECT_TRUE(TakeTexts().empty());
  // A byte comparison of the whole block catches a stray write to a record, a binding or the hint.
  EXPECT_EQ(std::memcmp(static_cast<void*>(before.get()), &block(), sizeof(GlTextureState)), 0);
}

TEST_F(GlTextureObjectsTest, TargetsMapToTheirKindAndTheCubeFlagFollowsTheCubeBinding) {
  std::vector<uint32_t> names = Gen(4);
  glBindTexture(kTextureTargetAux, names[0]);
  glBindTexture(kTextureTarget2DSingleLevel, names[1]);
  glBindTexture(kTextureTargetCubeFace0 + 3, names[2]);
  glBindTexture(kTextureTarget1D, names[3]);
  EXPECT_EQ(block().bound_by_kind[kTextureKindAux], Reference(names[0]));
  EXPECT_EQ(block().bound_by_kind[kTextureKind2DSingleLevel], Reference(names[1]));
  EXPECT_EQ(block().bound_by_kind[kTextureKindCubeMap], Reference(names[2]));
  EXPECT_EQ(block().bound_by_kind[kTextureKind2D], Reference(names[3]));
  EXPECT_EQ(block().bound_by_unit[0], Reference(names[3])) << "the unit keeps the last bind";

  bool is_cube = false;
  EXPECT_EQ(LookupBoundTexture(block(), kTextureTargetCubeMap, &is_cube), &record(names[2]));
  EXPECT_TRUE(is_cube);
  // is_cube is still true from the previous lookup, so the false below proves that the call writes
  // the flag for other targets too.
  EXPECT_EQ(LookupBoundTexture(block(), kTextureTarget2D, &is_cube), &record(names[3]));
  EXPECT_FALSE(is_cube);
  EXPECT_EQ(LookupBoundTexture(block(), 0x900B, &is_cube), nullptr);
  EXPECT_FALSE(is_cube);
}

TEST_F(GlTextureObjectsTest, DeletingClearsEveryUnitHoldingTheTextureAndFreesItsStorage) {
  std::vector<uint32_t> names = Gen(2);
  uint32_t texture = MakeTexture();
  uint32_t other = MakeTexture();
  record(names[0]).texture = texture;
  record(names[1]).texture = other;
  for (uint32_t unit : {0u, 5u}) {
    glActiveTexture(kGlTexture0 + unit);
    glBindTexture(kTextureTarget2D, names[0]);
    // The name's first bind on unit 0 just fills in its defaults; this repeat puts the texture on
    // the unit.
    glBindTexture(kTextureTarget2D, names[0]);
  }
  // Unit 1 is active during the deletion, so units 0 and 5 have to be cleared without being
  // selected first.
  glActiveTexture(kGlTexture0 + 1);
  glBindTexture(kTextureTarget2D, names[1]);
  glBindTexture(kTextureTarget2D, names[1]);
  ASSERT_EQ(SamplerTexture(0), texture);
  ASSERT_EQ(SamplerTexture(5), texture);
  uint32_t other_references = GuestRecord<d3d::D3DResourceHeader>(other)->reference_count;

  Delete({names[0]});
  EXPECT_EQ(SamplerTexture(0), 0u);
  EXPECT_EQ(SamplerTexture(5), 0u);
  EXPECT_EQ(SamplerTexture(1), other) << "a unit with another texture keeps it";
  EXPECT_EQ(GuestRecord<d3d::D3DResourceHeader>(other)->reference_count, other_references)
      << "the reference the comparison took is dropped again";
  EXPECT_FALSE(d3d::IsRecordLive(texture)) << "the samplers' and the record's references are gone";
  const GlTextureObject& cleared = record(names[0]);
  EXPECT_EQ(cleared.flags, 0u);
  EXPECT_EQ(cleared.texture, 0u);
  EXPECT_EQ(block().bound_by_kind[kTextureKind2D], Reference(names[1]));
  EXPECT_EQ(block().bound_by_unit[5], Reference(names[0])) << "bindings keep referring to the cleared record";
}

TEST_F(GlTextureObjectsTest, EnvironmentCallsTouchOnlyTheLodBiasAndCoordinateReplacement) {
  uint32_t name = Gen(1)[0];
  uint32_t texture = MakeTexture();
  glActiveTexture(kGlTexture0 + 4);
  glBindTexture(kTextureTarget2D, name);
  record(name).texture = texture;
  auto before = std::make_unique<GlTextureState>(block());
  TakeTexts();

  glTexEnvf(kGlTextureEnv, kGlTextureEnvMode, 8448.0f);  // GL_MODULATE
  // The parameter is a known one but the target is not; the pair has to match, so nothing is
  // written.
  glTexEnvf(0x1234, kGlTextureLodBias, 1.0f);
  EXPECT_TRUE(TakeTexts().empty());

  glTexEnvf(kGlTextureFilterControl, kGlTextureLodBias, 0.5f);
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{"SetSamplerMipLodBias(unit=4, bias=0.5)"}));
  EXPECT_EQ(std::memcmp(static_cast<void*>(before.get()), &block(), sizeof(GlTextureState)), 0)
      << "the record keeps its own bias";
  // The name already has its defaults, so this bind applies the record, and its bias of 0
  // overwrites the 0.5.
  glBindTexture(kTextureTarget2D, name);
  EXPECT_EQ(device().samplers[4].mip_lod_bias, 0u) << "the next bind restores the record's bias";

  // Replacement is kept per unit, at the index of the active one, here 4; 1.0 sets the entry and
  // 0.0 clears it.
  glTexEnvf(kGlPointSprite, kGlCoordReplace, 1.0f);
  EXPECT_EQ(RenderState().tracked.coord_replace[4], 1u);
  glTexEnvf(kGlPointSprite, kGlCoordReplace, 0.0f);
  EXPECT_EQ(RenderState().tracked.coord_replace[4], 0u);
}

}  // namespace
}  // namespace korvend::render::test
