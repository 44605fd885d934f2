// Texture parameters: what each call stores in the bound record and writes to
// the active unit, the alternate view that follows point filtering, the
// level query, and the two upload companions that keep no state.

#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_pixel_store.h"
#include "game/render/gl/gl_texture_formats.h"
#include "game/render/gl/gl_texture_images.h"
#include "game/render/gl/gl_texture_parameters.h"
#include "tests/game/render/gl/gl_texture_fixture.h"

#include <fmt/format.h>

#include <array>
#include <bit>
#include <functional>
#include <memory>
#include <string>

namespace korvend::render::test {
namespace {

// Checks how texture parameter calls change the bound record and the active unit's sampler, how
// point filtering switches between a texture's two views, and what the level query returns. Each
// test starts with a named texture bound as 2D on unit 1 and an empty list of recorded calls. A
// parameter call finds its record through the target's kind, while its device writes go to the
// active unit, and the two can differ. Stored values and device codes are checked separately
// because they are not always equal.
constexpr uint32_t kUnit = 1;

class GlTextureParametersTest : public GlTextureFixture {
 protected:
  // Order matters: the unit must be active before the bind, and this is the name's first bind, so
  // it fills in sampler defaults without a device write. The cases below rely on those defaults,
  // such as linear min and mag filters (1) and anisotropy 1.
  void SetUp() override {
    GlTextureFixture::SetUp();
    name_ = Gen(1)[0];
    glActiveTexture(kGlTexture0 + kUnit);
    glBindTexture(kTextureTarget2D, name_);
    TakeTexts();
  }

  // The entry reads its values from guest memory, where words are big-endian, so each float is
  // stored as its bit pattern through be_u32.
  static void Fv(uint32_t pname, std::array<float, 4> values) {
    uint32_t words = Guest(16);
    for (int i = 0; i < 4; ++i) GuestRecord<be_u32>(words)[i] = std::bit_cast<uint32_t>(values[i]);
    glTexParameterfv(kTextureTarget2D, pname, words);
  }
  static std::string Call(const char* name, const char* argument, uint32_t value) {
    return fmt::format("{}(unit={}, {}={})", name, kUnit, argument, value);
  }

  uint32_t name_ = 0;
};

struct ParameterCase {
  const char* what;
  std::function<void(GlTextureObject&)> before;  // may be null
  std::function<void()> call;
  std::function<void(const GlTextureObject&)> check;  // null: the record is unchanged
  // The exact calls expected, in order; an empty list means that the call must not reach the
  // device.
  std::vector<std::string> device;
};

TEST_F(GlTextureParametersTest, EachParameterStoresItsCodesAndWritesTheActiveUnit) {
  // Filters and wraps are looked up by integer value. glTexParameterf hands over the bits of its
  // float, so 9729.0f arrives as 0x46180400 and matches no filter, although the integer 9729 is
  // GL_LINEAR; neither record nor device changes.
  const ParameterCase cases[] = {
      {"min filter GL_LINEAR_MIPMAP_LINEAR", nullptr,
       [] { glTexParameteri(kTextureTarget2D, kGlTextureMinFilter, kGlLinearMipmapLinear); },
       [](const GlTextureObject& r) {
         EXPECT_EQ(r.min_filter, 1u);
         EXPECT_EQ(r.mip_filter, 1u);
         EXPECT_EQ(r.gl_min_filter, kGlLinearMipmapLinear);
       },
       {Call("SetSamplerMinFilter", "code", 1), Call("SetSamplerMipFilter", "code", 1)}},
      {"min filter GL_NEAREST under anisotropy 4 keeps mip filter 4",
       [](GlTextureObject& r) { r.max_anisotropy = 4u; },
       [] { glTexParameteri(kTextureTarget2D, kGlTextureMinFilter, kGlNearestMipmapLinear); },
       [](const GlTextureObject& r) {
         // The point filter is stored and sent as 0, but with an anisotropy of 4 the record's mip
         // filter becomes 4, which the device call carries as code 0.
         EXPECT_EQ(r.min_filter, 0u);
         EXPECT_EQ(r.mip_filter, 4u);
       },
       {Call("SetSamplerMinFilter", "code", 0), Call("SetSamplerMipFilter", "code", 0)}},
      {"min filter as the float 9729.0 is the float's bits, not GL_LINEAR", nullptr,
       [] { glTexParameterf(kTextureTarget2D, kGlTextureMinFilter, 9729.0f); }, nullptr, {}},
      {"mag filter GL_NEAREST_MIPMAP_LINEAR is point", nullptr,
       [] { glTexParameteri(kTextureTarget2D, kGlTextureMagFilter, kGlNearestMipmapLinear); },
       [](const GlTextureObject& r) {
         // Magnification uses no mip levels, so just the nearest part of the enum counts; the enum
         // itself is still stored whole.
         EXPECT_EQ(r.mag_filter, 0u);
         EXPECT_EQ(r.gl_mag_filter, kGlNearestMipmapLinear);
       },
       {Call("SetSamplerMagFilter", "code", 0)}},
      {"mag filter outside the table", nullptr, [] { glTexParameteri(kTextureTarget2D, kGlTextureMagFilter, 0x2602); },
       nullptr, {}},
      {"anisotropy 4.5 sets level 4 and both device filters to anisotropic", nullptr,
       [] { glTexParameterf(kTextureTarget2D, kGlTextureMaxAnisotropy, 4.5f); },
       [](const GlTextureObject& r) {
         // The level is the whole part of 4.5, while the gl_ copy keeps the fraction. The device
         // gets filter code 4, yet the choice between linear and point survives in the record.
         EXPECT_EQ(r.max_anisotropy, 4u);
         EXPECT_EQ(r.gl_max_anisotropy, 4.5f);
         EXPECT_EQ(r.min_filter, 1u) << "the record keeps its own filters";
         EXPECT_EQ(r.mag_filter, 1u);
       },
       {Call("SetSamplerMaxAnisotropy", "level", 4), Call("SetSamplerMinFilter", "code", 4),
        Call("SetSamplerMagFilter", "code", 4)}},
      {"anisotropy equal to the threshold", nullptr,
       [] { glTexParameterf(kTextureTarget2D, kGlTextureMaxAnisotropy, 1.0f); }, nullptr, {}},
      {"border (1, 0, 0, 1) is white", nullptr, [] { Fv(kGlTextureBorderColor, {1.0f, 0.0f, 0.0f, 1.0f}); },
       [](const GlTextureObject& r) {
         // The four floats are reduced to a choice between two border colours: a selection of all
         // ones is sent as code 1 and zero as code 0. The floats themselves are stored unreduced.
         EXPECT_EQ(r.border_select, 0xFFFFFFFFu);
         EXPECT_EQ(r.border_color[0], 1.0f);
         EXPECT_EQ(r.border_color[3], 1.0f);
       },
       {Call("SetSamplerBorderSelect", "code", 1)}},
      {"border (0.003, 0, 0, 0) scales to 0 in every channel: black",
       [](GlTextureObject& r) { r.border_select = 0xFFFFFFFFu; },
       [] { Fv(kGlTextureBorderColor, {0.003f, 0.0f, 0.0f, 0.0f}); },
       [](const GlTextureObject& r) {
         // The case presets the selection to white, so this 0 has to come from the call.
         EXPECT_EQ(r.border_select, 0u);
         EXPECT_EQ(r.border_color[0], 0.003f);
       },
       {Call("SetSamplerBorderSelect", "code", 0)}},
      {"wrap S GL_CLAMP", nullptr, [] { glTexParameteri(kTextureTarget2D, kGlTextureWrapS, kGlClamp); },
       [](const GlTextureObject& r) {
         // GL_CLAMP and GL_CLAMP_TO_EDGE both become address code 2; gl_wrap_s keeps the enum that
         // was asked for.
         EXPECT_EQ(r.address_s, 2u);
         EXPECT_EQ(r.gl_wrap_s, kGlClamp);
       },
       {Call("SetSamplerAddressU", "code", 2)}},
      {"wrap T GL_CLAMP_TO_EDGE", nullptr, [] { glTexParameteri(kTextureTarget2D, kGlTextureWrapT, kGlClampToEdge); },
       [](const GlTextureObject& r) { EXPECT_EQ(r.address_t, 2u); }, {Call("SetSamplerAddressV", "code", 2)}},
      {"wrap R GL_MIRROR_CLAMP_TO_EDGE_EXT is mirror", nullptr,
       [] { glTexParameteri(kTextureTarget2D, kGlTextureWrapR, kGlMirrorClampToEdge); },
       [](const GlTextureObject& r) {
         EXPECT_EQ(r.address_r, 1u);
         EXPECT_EQ(r.gl_wrap_r, kGlMirrorClampToEdge);
       },
       {Call("SetSamplerAddressW", "code", 1)}},
      {"wrap outside the table", nullptr, [] { glTexParameteri(kTextureTarget2D, kGlTextureWrapS, 0x2902); }, nullptr,
       {}},
      {"base level", nullptr, [] { glTexParameteri(kTextureTarget2D, kGlTextureBaseLevel, 2); },
       [](const GlTextureObject& r) {
         // Direct3D calls the index of the largest usable image the maximum mip level, so the GL
         // base level is written there, and the GL maximum level goes to the minimum.
         EXPECT_EQ(r.base_level, 2u);
         EXPECT_EQ(r.gl_base_level, 2u);
       },
       {Call("SetSamplerMaxMipLevel", "level", 2)}},
      {"max level", nullptr, [] { glTexParameteri(kTextureTarget2D, kGlTextureMaxLevel, 5); },
       [](const GlTextureObject& r) {
         EXPECT_EQ(r.max_level, 5u);
         EXPECT_EQ(r.gl_max_level, 5u);
       },
       {Call("SetSamplerMinMipLevel", "level", 5)}},
      {"LOD bias", nullptr, [] { glTexParameterf(kTextureTarget2D, kGlTextureLodBias, -1.5f); },
       [](const GlTextureObject& r) {
         EXPECT_EQ(r.lod_bias, -1.5f);
         EXPECT_EQ(r.gl_lod_bias, -1.5f);
       },
       {"SetSamplerMipLodBias(unit=1, bias=-1.5)"}},
      {"a parameter outside the table", nullptr, [] { glTexParameteri(kTextureTarget2D, 0x884C, 1); }, nullptr, {}},
      {"a target whose kind has no record", nullptr,
       [] { glTexParameteri(kTextureTargetAux, kGlTextureWrapS, kGlClamp); }, nullptr, {}},
      {"a target without a kind", nullptr, [] { glTexParameteri(0x900B, kGlTextureWrapS, kGlClamp); }, nullptr, {}},
  };
  for (const ParameterCase& c : cases) {
    SCOPED_TRACE(c.what);
    GlTextureObject& r = record(name_);
    auto defaults = std::make_unique<GlTextureObject>(r);  // each case starts from the first bind's
    if (c.before) c.before(r);
    // Taken after the case's own preparation, so a case without a check proves that the call alone
    // changed nothing in the record.
    auto before = std::make_unique<GlTextureObject>(r);
    c.call();
    if (c.check) {
      c.check(r);
    } else {
      EXPECT_EQ(std::memcmp(static_cast<void*>(before.get()), &r, sizeof(GlTextureObject)), 0);
    }
    EXPECT_EQ(TakeTexts(), c.device);
    // Restores the record but not the device; that is enough because the cases compare recorded
    // calls, not sampler contents.
    r = *defaults;
  }
}

TEST_F(GlTextureParametersTest, PointFilteringAnRgba16fTexturePutsItsAlternateViewOnTheUnit) {
  glTexImage2D(kTextureTarget2D, 0, kGlRgba16f, 64, 64, 0, 0, 0, 0);
  const GlTextureObject& r = record(name_);
  ASSERT_NE(r.texture, 0u);
  ASSERT_NE(r.alternate_view, 0u);
  // The bind in SetUp came before there was a texture, so a further one is needed to put it on the
  // unit.
  glBindTexture(kTextureTarget2D, name_);
  ASSERT_EQ(SamplerTexture(kUnit), r.texture);
  TakeTexts();

  glTexParameteri(kTextureTarget2D, kGlTextureMagFilter, kGlNearest);
  EXPECT_EQ(r.flags & kTextureFlagAlternateSelected, 0u) << "min filter still linear";
  EXPECT_EQ(SamplerTexture(kUnit), r.texture);
  TakeTexts();
  // The alternate view needs both filters at point. Mag was set above, so this call completes the
  // pair, sets the flag and swaps the texture on the unit.
  glTexParameteri(kTextureTarget2D, kGlTextureMinFilter, kGlNearest);
  EXPECT_NE(r.flags & kTextureFlagAlternateSelected, 0u);
  EXPECT_EQ(SamplerTexture(kUnit), r.alternate_view);
  std::vector<std::string> texts = TakeTexts();
  ASSERT_EQ(texts.size(), 2u + 13u) << "min and mip filter, then kind 0 re-applied: texture and twelve sampler writes";
  EXPECT_EQ(texts[2], fmt::format("SetTexture(unit={}, texture=0x{:X})", kUnit, uint32_t{r.alternate_view}));

  // Back to linear: the primary again.
  glTexParameteri(kTextureTarget2D, kGlTextureMinFilter, kGlLinear);
  // The mag filter is still point here; one linear filter is enough to go back.
  EXPECT_EQ(r.flags & kTextureFlagAlternateSelected, 0u);
  EXPECT_EQ(SamplerTexture(kUnit), r.texture);

  // With nothing bound on the active unit, the switch unbinds kind 0 instead.
  glActiveTexture(kGlTexture0 + 6);
  // The record is found through its kind and switches although unit 6 holds nothing. Re-applying
  // goes by the active unit's binding, which is empty, so the kind loses its record.
  glTexParameteri(kTextureTarget2D, kGlTextureMinFilter, kGlNearest);
  EXPECT_NE(r.flags & kTextureFlagAlternateSelected, 0u);
  EXPECT_EQ(block().bound_by_kind[kTextureKind2D], 0u);
  EXPECT_EQ(SamplerTexture(6), 0u);
}

TEST_F(GlTextureParametersTest, ASwitchOnASingleLevelTextureWithNoKind0RecordAppliesNothing) {
  uint32_t name = Gen(1)[0];
  // Empties the 2D kind first: a switch re-applies that kind even when the parameter call names
  // the single-level target.
  glBindTexture(kTextureTarget2D, 0);
  glBindTexture(kTextureTarget2DSingleLevel, name);
  glTexImage2D(kTextureTarget2DSingleLevel, 0, kGlRgba16f, 64, 64, 0, 0, 0, 0);
  ASSERT_NE(record(name).alternate_view, 0u);
  TakeTexts();
  glTexParameteri(kTextureTarget2DSingleLevel, kGlTextureMagFilter, kGlNearest);
  glTexParameteri(kTextureTarget2DSingleLevel, kGlTextureMinFilter, kGlNearest);
  EXPECT_NE(record(name).flags & kTextureFlagAlternateSelected, 0u);
  // GL_NEAREST has no mip part, so the mip filter goes out as code 2, the same value the first
  // bind stores.
  EXPECT_EQ(TakeTexts(), (std::vector<std::string>{Call("SetSamplerMagFilter", "code", 0),
                                                   Call("SetSamplerMinFilter", "code", 0),
                                                   Call("SetSamplerMipFilter", "code", 2)}))
      << "kind 0 has no record to re-apply, and the unit keeps its binding";
  EXPECT_EQ(block().bound_by_unit[kUnit], Reference(name));
}

TEST_F(GlTextureParametersTest, TheLevelQueryAnswersStoredValuesAndWritesNothingPastLevel12) {
  GlTextureObject& r = record(name_);
  r.level_width[2] = 16u;
  r.border_color[1] = 0.25f;
  glTexParameteri(kTextureTarget2D, kGlTextureWrapT, kGlMirroredRepeat);
  glTexParameterf(kTextureTarget2D, kGlTextureMaxAnisotropy, 8.0f);
  uint32_t out = Guest(16);
  be_u32* words = GuestRecord<be_u32>(out);
  // Refills the guest words before each query, so 0xDEADBEEF afterwards means that nothing was
  // written. It returns the first word; the others stay readable through words, as the border
  // colour check needs.
  auto query = [&](uint32_t level, uint32_t pname) {
    for (int i = 0; i < 4; ++i) words[i] = 0xDEADBEEFu;
    glGetTexLevelParameteriv(kTextureTarget2D, level, pname, out);
    return uint32_t{words[0]};
  };
  EXPECT_EQ(query(2, kGlTextureWidth), 16u);
  EXPECT_EQ(query(3, kGlTextureWidth), 1u) << "a level never defined answers 1";
  EXPECT_EQ(query(0, kGlTextureHeight), 1u);
  EXPECT_EQ(query(0, kGlTextureWrapT), kGlMirroredRepeat);
  EXPECT_EQ(query(0, kGlTextureWrapS), 0u) << "never set: 0, not the GL default";
  // Float answers come back as their bits, 0x41000000 for 8.0, in an integer word.
  EXPECT_EQ(query(0, kGlTextureMaxAnisotropy), std::bit_cast<uint32_t>(8.0f));
  EXPECT_EQ(query(0, kGlTextureCompareMode), kGlCompareRToTexture);
  EXPECT_EQ(query(0, kGlTextureCompareFunc), 0u);
  query(0, kGlTextureBorderColor);
  EXPECT_EQ(words[1], std::bit_cast<uint32_t>(0.25f));
  EXPECT_EQ(words[3], 0u);
  EXPECT_EQ(query(13, kGlTextureWidth), 0xDEADBEEFu);
  // The level is checked even for a parameter that does not depend on it, and 0xFFFFFFFF, a
  // caller's -1, counts as out of range.
  EXPECT_EQ(query(0xFFFFFFFFu, kGlTextureWrapT), 0xDEADBEEFu);
  EXPECT_EQ(query(0, 0x1234), 0xDEADBEEFu);
  glGetTexLevelParameteriv(kTextureTargetAux, 0, kGlTextureWidth, out);
  EXPECT_EQ(words[0], 0xDEADBEEFu) << "no record bound to the kind";
}

TEST_F(GlTextureParametersTest, UploadCompanionsKeepNoState) {
  glTexParameteri(kTextureTarget2D, 0x1234, 1);
  EXPECT_EQ(glGetError(), 0u);
  auto before = std::make_unique<GlTextureState>(block());
  glPixelStorei(0x0CF5, 1);  // GL_UNPACK_ALIGNMENT
  EXPECT_EQ(std::memcmp(static_cast<void*>(before.get()), &block(), sizeof(GlTextureState)), 0);
  // Covers both calls, since the list was last emptied in SetUp.
  EXPECT_TRUE(TakeTexts().empty());
}

}  // namespace
}  // namespace korvend::render::test
