// Texture packs of both forms in every pixel format, cube maps, shared ids,
// failed entries, the texture table's probes and generated ids, and the
// check of malformed packs.

#include "game/draw/image_constants_draw.h"
#include "game/draw/texture_pack_formats.h"
#include "game/render/gl/gl_texture_formats.h"
#include "game/render/gl/gl_texture_parameters.h"
#include "tests/game/draw/texture_pack_fixture.h"

#include <gmock/gmock.h>

namespace korvend::draw::test {
namespace {

using tools::BuildTexturePack;
using tools::MakePackTexture;
using tools::PackForm;
using tools::PackTextureSpec;
using tools::PutWord;

using TexturePackTest = TexturePackFixture;

struct FormatCase {
  PackForm form;
  uint32_t code;
  bool compressed;
  bool defined;
};

// Every code of both tables: a 8 x 8 texture of two levels, made through
// the renderer with clamped edges, linear filters and both levels defined.
// Code 3 of the new form asks for the unsized GL_RGB, which the renderer's
// format table does not hold: its levels are refused there.
TEST_F(TexturePackTest, EveryFormOfEveryFormatBecomesATwoLevelTexture) {
  std::vector<FormatCase> cases;
  for (uint32_t code = 0; code < kNewPixelFormatCount; ++code) {
    cases.push_back({PackForm::kNew, code, code >= 6, code != 3});
    cases.push_back({PackForm::kNewV13, code, code >= 6, code != 3});
  }
  for (uint32_t code = 0; code < kOldPixelFormatCount; ++code) {
    cases.push_back({PackForm::kOld, code, code >= 3, true});
  }
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "form " << static_cast<int>(c.form) << " code " << c.code);
    InitTextureTable();
    std::vector<PackTextureSpec> textures = {MakePackTexture(c.form, c.code, 8, 8, 2)};
    uint32_t level_bytes = tools::PackLevelSize(c.form, c.code, 8, 8) + tools::PackLevelSize(c.form, c.code, 4, 4);
    uint32_t pack = Guest(BuildTexturePack(c.form, textures));
    ASSERT_EQ(CheckTexturePack(pack, static_cast<uint32_t>(BuildTexturePack(c.form, textures).size())), "");
    std::vector<uint32_t> list = Create(pack, {0x01234567});
    ASSERT_EQ(list.size(), 1u);
    ASSERT_NE(list[0], 0u);
    const PackTexture& texture = Record(list[0]);
    EXPECT_EQ(texture.id, 0x01234567u);
    EXPECT_EQ(texture.references, 1u);
    EXPECT_EQ(texture.width, 8);
    EXPECT_EQ(texture.height, 8);
    EXPECT_EQ(texture.target, kPackTexture2D);
    EXPECT_EQ(texture.bytes, level_bytes);
    EXPECT_EQ(Table().live_bytes, level_bytes);
    EXPECT_EQ(Table().peak_bytes, level_bytes);
    const render::GlTextureObject& gl = GlRecord(texture.name);
    EXPECT_EQ(gl.gl_wrap_s, render::kGlClampToEdge);
    EXPECT_EQ(gl.gl_wrap_t, render::kGlClampToEdge);
    EXPECT_EQ(gl.gl_mag_filter, render::kGlLinear);
    EXPECT_EQ(gl.gl_min_filter, render::kGlLinearMipmapLinear);
    EXPECT_EQ(gl.gl_max_level, 1u);
    EXPECT_EQ(gl.gl_max_anisotropy, kAnisotropyLevel->get());
    EXPECT_EQ((gl.flags & render::kTextureFlagBlockCompressed) != 0, c.compressed);
    EXPECT_EQ(gl.level_width[0], c.defined ? 8u : 0u);
    EXPECT_EQ(gl.level_width[1], c.defined ? 4u : 0u);
    EXPECT_EQ(gl.level_data[0][1] != 0u, c.defined) << "level 1 written";
    FreePackTextures(list_);
    EXPECT_EQ(Table().live_records, 0);
    EXPECT_EQ(GlTexturesInUse(), 0u);
  }
}

TEST_F(TexturePackTest, OneLevelTextureFiltersLinearly) {
  std::vector<PackTextureSpec> textures = {MakePackTexture(PackForm::kOld, 2, 16, 4, 1)};
  std::vector<uint32_t> list = Create(Guest(BuildTexturePack(PackForm::kOld, textures)));
  EXPECT_EQ(GlRecord(Record(list[0]).name).gl_min_filter, render::kGlLinear);
  EXPECT_EQ(Record(list[0]).width, 16);
  EXPECT_EQ(Record(list[0]).height, 4);
}

TEST_F(TexturePackTest, TwelveImageCubeMapHasTwoLevelsOnEachFace) {
  std::vector<PackTextureSpec> textures = {MakePackTexture(PackForm::kNew, 2, 8, 8, 2, true)};
  std::vector<uint8_t> bytes = BuildTexturePack(PackForm::kNew, textures);
  uint32_t pack = Guest(bytes);
  ASSERT_EQ(CheckTexturePack(pack, static_cast<uint32_t>(bytes.size())), "");
  std::vector<uint32_t> list = Create(pack);
  const PackTexture& texture = Record(list[0]);
  EXPECT_EQ(texture.target, kPackTextureCube);
  EXPECT_EQ(texture.bytes, 6u * (256 + 64));
  const render::GlTextureObject& gl = GlRecord(texture.name);
  EXPECT_EQ(gl.gl_min_filter, render::kGlLinearMipmapLinear);
  EXPECT_EQ(gl.gl_max_level, 1u);
  EXPECT_EQ(gl.gl_wrap_r, render::kGlClampToEdge);
  for (int face = 0; face < 6; ++face) {
    for (int level = 0; level < 2; ++level) EXPECT_NE(gl.level_data[face][level], 0u) << face << "/" << level;
  }
}

// Two owners naming the same ids share the records: created once, counted
// twice, deleted when the second list goes.
TEST_F(TexturePackTest, IdsSharedByTwoOwnersMakeTheTexturesOnce) {
  std::vector<PackTextureSpec> textures = {MakePackTexture(PackForm::kNew, 2, 4, 4, 1),
                                           MakePackTexture(PackForm::kNew, 0, 4, 4, 1)};
  std::vector<uint8_t> bytes = BuildTexturePack(PackForm::kNew, textures);
  std::vector<uint32_t> first = Create(Guest(bytes), {0x80040000, 0x80040001});
  uint32_t first_list = list_;
  uint32_t textures_made = GlTexturesInUse();
  std::vector<uint32_t> second = Create(Guest(bytes), {0x80040000, 0x80040001});
  EXPECT_EQ(second, first);
  EXPECT_EQ(GlTexturesInUse(), textures_made);
  EXPECT_EQ(Record(first[0]).references, 2u);
  EXPECT_EQ(Record(first[1]).references, 2u);
  EXPECT_EQ(Table().live_bytes, 64u + 16u);
  EXPECT_EQ(Table().references_held, 4);
  FreePackTextures(first_list);
  EXPECT_EQ(Table().live_records, 2);
  EXPECT_EQ(GlTexturesInUse(), textures_made);
  FreePackTextures(list_);
  EXPECT_EQ(Table().live_records, 0);
  EXPECT_EQ(Table().live_bytes, 0u);
  EXPECT_EQ(Table().references_held, 0);
  EXPECT_EQ(GlTexturesInUse(), 0u);
}

// The middle entry has a format outside the table: its record and its
// renderer name go, the list keeps a 0 there, and freeing the list still
// reaches the entry after it.
TEST_F(TexturePackTest, FailedEntryMidListIsReleasedAndTheRestStillFreed) {
  for (PackForm form : {PackForm::kNew, PackForm::kOld}) {
    SCOPED_TRACE(static_cast<int>(form));
    InitTextureTable();
    std::vector<PackTextureSpec> textures = {MakePackTexture(form, 2, 4, 4, 1), MakePackTexture(form, 12, 4, 4, 1),
                                             MakePackTexture(form, 1, 4, 4, 1)};
    std::vector<uint32_t> list = Create(Guest(BuildTexturePack(form, textures)), {0x10, 0x20, 0x30});
    ASSERT_EQ(list.size(), 3u);
    EXPECT_NE(list[0], 0u);
    EXPECT_EQ(list[1], 0u);
    EXPECT_NE(list[2], 0u);
    EXPECT_EQ(Table().live_records, 2);
    EXPECT_EQ(GlTexturesInUse(), 2u);
    EXPECT_THAT(log_.Texts("render", spdlog::level::err),
                testing::Contains(testing::HasSubstr("texture 0x00000020: pixel format 12")));
    FreePackTextures(list_);
    EXPECT_EQ(Table().live_records, 0);
    EXPECT_EQ(Table().references_held, 0);
    EXPECT_EQ(GlTexturesInUse(), 0u);
  }
}

TEST_F(TexturePackTest, GeneratedIdsWrapAfterTheLastOne) {
  Table().id_counter = 0xFFFFFF;
  std::vector<PackTextureSpec> textures = {MakePackTexture(PackForm::kNew, 0, 4, 4, 1),
                                           MakePackTexture(PackForm::kNew, 0, 4, 4, 1)};
  std::vector<uint32_t> list = Create(Guest(BuildTexturePack(PackForm::kNew, textures)), {kGenerateTextureId, 0x77});
  EXPECT_EQ(Record(list[0]).id, 0x01FFFFFFu);
  EXPECT_EQ(Record(list[1]).id, 0x77u);
  EXPECT_EQ(NextGeneratedTextureId(), 0x01000000u);
  EXPECT_EQ(NextGeneratedTextureId(), 0x01000001u);
}

uint32_t Home(uint32_t id) { return ((id + 509u) * id * 10111u) % kPackTextureCount; }

// Two ids with one home record: releasing the first leaves the second
// findable, and the freed record is taken again by the next new id.
TEST_F(TexturePackTest, ReleaseKeepsProbeSequencesIntact) {
  uint32_t a = 1;
  uint32_t b = 2;
  while (Home(b) != Home(a)) ++b;
  uint32_t record_a = AcquirePackTexture(a);
  uint32_t record_b = AcquirePackTexture(b);
  ASSERT_EQ(record_a, gTextureTable.address() + Home(a) * 28);
  ASSERT_EQ(record_b, record_a + 28);
  ReleasePackTexture(record_a);
  EXPECT_EQ(AcquirePackTexture(b), record_b);
  EXPECT_EQ(Record(record_b).references, 2u);
  EXPECT_EQ(Table().live_records, 1);
  EXPECT_EQ(AcquirePackTexture(a), record_a);
  EXPECT_EQ(Table().live_records, 2);
}

TEST_F(TexturePackTest, FullTableRefusesNewIdsButFindsItsOwn) {
  for (uint32_t id = 1; id <= kPackTextureCount; ++id) ASSERT_NE(AcquirePackTexture(id), 0u) << id;
  EXPECT_EQ(AcquirePackTexture(kPackTextureCount + 1), 0u);
  uint32_t record = AcquirePackTexture(17);
  EXPECT_EQ(Record(record).references, 2u);
  uint32_t freed = AcquirePackTexture(40);
  ReleasePackTexture(freed);
  ReleasePackTexture(freed);
  EXPECT_EQ(AcquirePackTexture(kPackTextureCount + 1), freed);
  EXPECT_NE(AcquirePackTexture(kPackTextureCount + 1), 0u);
  EXPECT_EQ(AcquirePackTexture(0), 0u) << "0 marks a never-used record";
}

TEST_F(TexturePackTest, ReleaseOfNothingChangesNothing) {
  ReleasePackTexture(0);
  uint32_t record = AcquirePackTexture(5);
  ReleasePackTexture(record);
  ReleasePackTexture(record);
  EXPECT_EQ(Table().references_held, 0);
  EXPECT_EQ(Table().live_records, 0);
}

TEST_F(TexturePackTest, EmptyDescriptionsAcquireNothing) {
  std::vector<PackTextureSpec> textures = {PackTextureSpec{2, false, {}}};
  for (PackForm form : {PackForm::kNew, PackForm::kOld}) {
    std::vector<uint32_t> list = Create(Guest(BuildTexturePack(form, textures)));
    EXPECT_EQ(list, std::vector<uint32_t>{0});
    EXPECT_EQ(Table().live_records, 0);
  }
}

TEST_F(TexturePackTest, NullArgumentsCreateNothing) {
  uint32_t out = GuestWords({0});
  EXPECT_EQ(CreatePackTextures(0, out, 0), 0);
  uint32_t pack = Guest(BuildTexturePack(PackForm::kNew, {}));
  FixupTexturePack(pack);
  EXPECT_EQ(CreatePackTextures(pack, 0, 0), 0);
  EXPECT_EQ(CreatePackTexture(pack, 0, 0, 0), 0);
  FreePackTextures(0);
}

TEST_F(TexturePackTest, SingleEntryCreationFillsItsSlotOnly) {
  std::vector<PackTextureSpec> textures = {MakePackTexture(PackForm::kNew, 2, 4, 4, 1),
                                           MakePackTexture(PackForm::kNew, 2, 4, 4, 1)};
  uint32_t pack = Guest(BuildTexturePack(PackForm::kNew, textures));
  FixupTexturePack(pack);
  uint32_t out = GuestWords({0});
  ASSERT_EQ(CreatePackTexture(pack, out, GuestWords({0x51, 0x52}), -4), 1);
  uint32_t list = *GuestRecord<be_u32>(out);
  ASSERT_EQ(ListWords(list).size(), 2u);
  EXPECT_EQ(Record(ListWords(list)[0]).id, 0x51u);
  EXPECT_EQ(ListWords(list)[1], 0u);
  ASSERT_EQ(CreatePackTexture(pack, out, GuestWords({0x51, 0x52}), 1), 1);
  EXPECT_EQ(Record(ListWords(list)[1]).id, 0x52u);
  EXPECT_EQ(CreatePackTexture(pack, out, 0, 2), 1) << "past the count: nothing created";
  EXPECT_EQ(Table().live_records, 2);
  FreePackTextures(list);
  EXPECT_EQ(Table().live_records, 0);
}

struct Corruption {
  const char* name;
  PackForm form;
  uint32_t offset;  // word to overwrite, 0xFFFFFFFF: cut the file to `value` bytes
  uint32_t value;
  const char* error;
};

// A two-texture pack of 4 x 4 RGBA8 images broken in one place each.
TEST_F(TexturePackTest, MalformedPacksAreRefusedNamingTheFault) {
  // New form: header 12, offsets at 12 and 16, description 0 at 20 (12 + 4
  // image offset), its image header at 36, data at 60..124; description 1 at 124.
  // Old form: records at 8 and 24, description 0 at 40 (20 + 8 level table), data 68..132.
  const Corruption cases[] = {
      {"cut header", PackForm::kNew, 0xFFFFFFFF, 6, "pack header"},
      {"count", PackForm::kNew, 4, 1000, "pack directory"},
      {"description offset", PackForm::kNew, 12, 5000, "texture description"},
      {"image count", PackForm::kNew, 24, 0x40000000, "image offset table"},
      {"image offset", PackForm::kNew, 32, 4000, "image header"},
      {"image size", PackForm::kNew, 56, 5000, "image data"},
      {"image too small", PackForm::kNew, 56, 10, "4 x 4 texels need 64"},
      {"image too wide", PackForm::kNew, 40, 0x10000, "need"},
      {"shared description", PackForm::kNew, 16, 20, "overlaps"},
      {"cut data", PackForm::kNew, 0xFFFFFFFF, 200, "image data"},
      {"old count", PackForm::kOld, 4, 0x10000000, "old pack directory"},
      {"old description", PackForm::kOld, 8, 7000, "old texture description"},
      {"old levels", PackForm::kOld, 56, 0x20000000, "level table"},
      {"old level offset", PackForm::kOld, 60, 9000, "level data"},
      {"old level size", PackForm::kOld, 64, 3, "need 64"},
      {"old shared", PackForm::kOld, 24, 40, "overlaps"},
  };
  for (const Corruption& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PackTextureSpec> textures = {MakePackTexture(c.form, 2, 4, 4, 1), MakePackTexture(c.form, 2, 4, 4, 1)};
    std::vector<uint8_t> bytes = BuildTexturePack(c.form, textures);
    ASSERT_EQ(CheckTexturePack(Guest(bytes), static_cast<uint32_t>(bytes.size())), "");
    if (c.offset == 0xFFFFFFFF) {
      bytes.resize(c.value);
    } else {
      PutWord(bytes, c.offset, c.value);
    }
    EXPECT_THAT(CheckTexturePack(Guest(bytes), static_cast<uint32_t>(bytes.size())), testing::HasSubstr(c.error));
  }
}

// Creation reads image 0's format even when a cube map has too few images
// for a face, so its header is checked too.
TEST_F(TexturePackTest, CubeMapWithoutAWholeFaceStillHasItsFirstImageChecked) {
  std::vector<PackTextureSpec> textures = {MakePackTexture(PackForm::kNew, 2, 4, 4, 1, true)};
  std::vector<uint8_t> bytes = BuildTexturePack(PackForm::kNew, textures);
  PutWord(bytes, 20, 3);    // image count of the description at 16
  PutWord(bytes, 28, 5000);  // image 0's offset
  EXPECT_THAT(CheckTexturePack(Guest(bytes), static_cast<uint32_t>(bytes.size())), testing::HasSubstr("image header"));
}

// A format outside the table is creation's to refuse, so the check lets it
// through without reading sizes it cannot know.
TEST_F(TexturePackTest, CheckLeavesUnknownFormatsToCreation) {
  std::vector<PackTextureSpec> textures = {MakePackTexture(PackForm::kNew, 10, 4, 4, 2)};
  std::vector<uint8_t> bytes = BuildTexturePack(PackForm::kNew, textures);
  EXPECT_EQ(CheckTexturePack(Guest(bytes), static_cast<uint32_t>(bytes.size())), "");
}

}  // namespace
}  // namespace korvend::draw::test
