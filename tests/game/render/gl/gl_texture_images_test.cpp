// Image definition, storage forms, the level cache, read-back and copies
// from the render target.

#include "game/memory/heap_set.h"
#include "game/memory/inline_heap.h"
#include "game/memory/memory_api.h"
#include "game/render/gl/gl_buffer_objects.h"
#include "game/render/gl/gl_texture_formats.h"
#include "game/render/gl/gl_texture_images.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_readback.h"
#include "game/render/gl/gl_texture_storage.h"
#include "platform/d3d/resource.h"
#include "platform/d3d/sampler_state.h"
#include "platform/xg/texture_header.h"
#include "tests/game/render/gl/gl_device_fixture.h"
#include "tests/support/log_recorder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace korvend::render::test {
namespace {

// Drives the GL texture entry points against a recorded device and checks three things: the
// texture record, the header of the storage behind it, and the recorded device calls. A test
// usually binds a new name, defines an image from guest memory, then reads the record or the
// texels back. Setup and TakeTexts calls empty the recorder, so a later count covers just the
// calls made since. Records are returned by reference, so one taken before a GL call shows that
// call's changes. Names, texels and output arrays all live in guest memory, with names stored
// big-endian.
class GlTextureImagesTest : public GlDeviceFixture {
 protected:
  void SetUp() override {
    GlDeviceFixture::SetUp();
    TakeTexts();
  }

  static GlTextureState& block() { return TextureState(); }
  // Names start at 1 and records at index 0, so name 1 is records[0]. Name 0 has no record and
  // must not be passed.
  static GlTextureObject& Record(uint32_t name) { return block().records[name - 1]; }
  static const xg::TextureHeader& Header(uint32_t name) { return StorageHeader(Record(name)); }

  static uint32_t Guest(uint32_t size) {
    uint32_t address = xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
    // The zero fill matters to the read-back tests, which take a byte that is still 0 as proof
    // that nothing was written there.
    std::memset(GuestRecord<uint8_t>(address), 0, size);
    return address;
  }
  // Guest bytes 0, 1, 2, ... (wrapping), for texels that differ row to row.
  static uint32_t Pattern(uint32_t size, uint8_t seed = 0) {
    uint32_t address = Guest(size);
    // Byte i is i * 7 + seed modulo 256: with seed 0 the run starts 0, 7, 14 and repeats every 256
    // bytes. Two different seeds differ at every offset, so a test can tell which upload a level
    // holds.
    for (uint32_t i = 0; i < size; ++i) GuestRecord<uint8_t>(address)[i] = static_cast<uint8_t>(i * 7 + seed);
    return address;
  }
  static std::vector<uint8_t> Bytes(uint32_t address, uint32_t size) {
    // The bytes are copied out, so a snapshot taken before a call can be compared with the memory
    // after it.
    const uint8_t* host = GuestRecord<uint8_t>(address);
    return {host, host + size};
  }

  // A new name bound to the target.
  static uint32_t NewTexture(uint32_t target) {
    uint32_t names = Guest(4);
    glGenTextures(1, names);
    uint32_t name = GuestRecord<be_u32>(names)[0];
    // The name stays bound on return, so the definition calls that follow reach it through the
    // target alone. A second NewTexture on the same target takes its place.
    glBindTexture(target, name);
    return name;
  }

  int Count(const std::vector<std::string>& texts, const std::string& prefix) {
    // Searching backwards from position 0 can match just at the start, so a prefix that turns up
    // later in a text is not counted.
    return static_cast<int>(std::count_if(texts.begin(), texts.end(),
                                          [&](const std::string& t) { return t.rfind(prefix, 0) == 0; }));
  }
};

constexpr uint32_t k2D = kTextureTarget2D;
constexpr uint32_t kUnsignedByte = 0x1401;

TEST_F(GlTextureImagesTest, EveryFormatGetsItsCodeTilingBytesAndFlags) {
  struct Row {
    uint32_t internal_format;
    uint32_t code;
    // kAlways and kNever fix the layout; kRule leaves it to the size and to whether texels were
    // passed.
    TextureTiling tiling;
    // For the block-compressed formats this is the size of one 4 x 4 block, 8 or 16 bytes, not of
    // a texel.
    uint32_t texel_bytes;
    uint32_t flags;
  };
  using enum TextureTiling;
  const Row rows[] = {
      {0x803C, 0x04900002, kRule, 1, 0},
      {0x8040, 0x28000002, kRule, 1, 0},
      {0x8050, 0x2A200003, kRule, 2, 0},
      {0x8051, 0x2A200006, kRule, 4, 0},
      {0x8056, 0x1A20000F, kRule, 2, 0},
      {0x8057, 0x1A200003, kRule, 2, 0},
      {0x8058, 0x1A200006, kRule, 4, 0},
      {0x805C, 0x2D04000A, kRule, 2, 0},
      {0x805D, 0x18280086, kNever, 4, 0},
      {0x1902, 0x2DA00196, kAlways, 4, kTextureFlagDepthFormat},
      {0x81A5, 0x1A220158, kAlways, 2, kTextureFlagDepthFormat},
      {0x81A6, 0x2DA00196, kAlways, 4, kTextureFlagDepthFormat},
      {0x83F0, 0x2A200012, kRule, 8, kTextureFlagBlockCompressed},
      {0x83F1, 0x1A200012, kRule, 8, kTextureFlagBlockCompressed},
      {0x83F2, 0x1A200013, kRule, 16, kTextureFlagBlockCompressed},
      {0x83F3, 0x1A200014, kRule, 16, kTextureFlagBlockCompressed},
      {0x8814, 0x1A22ABA6, kAlways, 16, 0},
      {0x8818, 0x2DA2ABA4, kAlways, 4, 0},
      {0x881A, 0x1A22AB5D, kAlways, 8, 0},
      {0x881F, 0x0802AA9C, kNever, 4, 0},
  };
  // Sized for the largest case, 64 x 64 at 16 bytes a texel, so one pattern serves every row.
  uint32_t texels = Pattern(64 * 64 * 16);
  struct Shape {
    uint32_t size;
    bool with_texels;
  };
  for (const Row& row : rows) {
    // The sizes lie on either side of the tiling threshold of 32, and the last shape shows the
    // effect of passing no texels.
    for (Shape shape : {Shape{16, true}, Shape{64, true}, Shape{64, false}}) {
      SCOPED_TRACE(fmt::format("format 0x{:04X}, {} x {}, texels {}", row.internal_format, shape.size, shape.size,
                               shape.with_texels));
      uint32_t name = NewTexture(k2D);
      glTexImage2D(k2D, 0, row.internal_format, shape.size, shape.size, 0, 0, 0, shape.with_texels ? texels : 0);
      // With texels, 16 x 16 stays linear and 64 x 64 is tiled; without texels the rule picks
      // tiling whatever the size.
      bool rule_tiled = !shape.with_texels || shape.size >= 32;
      bool tiled = row.tiling == kAlways || (row.tiling == kRule && rule_tiled);
      // The kAlways codes in the table already contain the tiled bit, so it is added just for
      // kRule. For 0x8058 at 64 x 64, 0x1A200006 becomes 0x1A200106.
      uint32_t code = row.tiling == kRule && tiled ? row.code | kTiledFormatBit : row.code;
      const GlTextureObject& record = Record(name);
      EXPECT_EQ(record.format_code, code);
      EXPECT_EQ(record.texel_bytes, row.texel_bytes);
      EXPECT_EQ(record.flags & (kTextureFlagDepthFormat | kTextureFlagBlockCompressed), row.flags);
      // Storage is made either way; the flag tells whether the call also brought an image.
      EXPECT_EQ((record.flags & kTextureFlagImageUploaded) != 0, shape.with_texels);
      // This has to stop the test on failure, because Header reads through the record's texture.
      ASSERT_NE(record.texture, 0u);
      // A runtime plane texture of the call's size, one level, the record's code.
      const xg::TextureHeader& header = Header(name);
      EXPECT_EQ(xg::HeaderKind(header), xg::kKindTexture);
      EXPECT_EQ(header.width, shape.size);
      EXPECT_EQ(header.height, shape.size);
      EXPECT_EQ(header.levels, 1u);
      EXPECT_EQ(header.format, code);
      EXPECT_EQ(record.alternate_view != 0, row.internal_format == kGlRgba16f);
    }
  }
}

TEST_F(GlTextureImagesTest, RefusedDefinitionsChangeNothing) {
  uint32_t texels = Pattern(64);
  uint32_t name = NewTexture(k2D);
  glTexImage2D(k2D, 0, 0x1234, 4, 4, 0, 0, 0, texels);      // unknown format
  // The cube target as a whole does not name an image; a cube image is defined through one of its
  // face targets.
  glTexImage2D(kTextureTargetCubeMap, 0, kGlRgba8, 4, 4, 0, 0, 0, texels);
  glTexImage2D(0x8FFF, 0, kGlRgba8, 4, 4, 0, 0, 0, texels);
  glTexImage2D(kTextureTarget2DSingleLevel, 0, kGlRgba8, 4, 4, 0, 0, 0, texels);  // nothing bound to kind 3
  GlTextureObject& record = Record(name);
  EXPECT_EQ(record.texture, 0u);
  EXPECT_EQ(record.format_code, 0u);
  EXPECT_EQ(record.level_width[0], 0u);

  // The auxiliary target updates its record and makes no storage.
  uint32_t aux = NewTexture(kTextureTargetAux);
  // Level 2 is defined with no level 0 before it, and the record takes the size at index 2. At 4 x
  // 4 with texels the format code is the linear one.
  glTexImage2D(kTextureTargetAux, 2, kGlRgba8, 4, 4, 0, 0, 0, texels);
  EXPECT_EQ(Record(aux).level_width[2], 4u);
  EXPECT_EQ(Record(aux).format_code, 0x1A200006u);
  EXPECT_EQ(Record(aux).texture, 0u);
  // Nothing has emptied the recorder since SetUp, so the zero covers the four refused calls as
  // well.
  EXPECT_EQ(Count(TakeTexts(), "ResourceCreated"), 0);
}

TEST_F(GlTextureImagesTest, SmallMipmappedRenderTexturesGetRendererAllocatedStorage) {
  // 64 x 64 with 4 levels ends at 8 x 8: the renderer allocates.
  uint32_t small = NewTexture(k2D);
  // max_level is the index of the last level, so 3 means four levels: 64, 32, 16 and 8. It has to
  // be set before the definition, which sizes the storage from it.
  Record(small).max_level = 3u;
  glTexImage2D(k2D, 0, kGlRgba8, 64, 64, 0, 0, 0, 0);
  const GlTextureObject& record = Record(small);
  EXPECT_TRUE(record.flags & kTextureFlagOwnsDataBlock);
  EXPECT_NE(record.data_block, 0u);
  EXPECT_TRUE(d3d::IsBareTextureHeader(record.texture));
  // Masking and comparing with the constant itself demands that all of its bits are set; a plain
  // truth test would accept one of them.
  EXPECT_EQ(Header(small).common & xg::kTexelsNotRuntimeOwned, xg::kTexelsNotRuntimeOwned);
  EXPECT_EQ(Header(small).base_address, record.data_block);
  EXPECT_EQ(Header(small).levels, 4u);
  EXPECT_EQ(Header(small).format, 0x1A200106u);
  // Its levels are written through the header's own layout, with no lock.
  uint32_t texels = Pattern(8 * 8 * 4);
  // Drops the texts from creating the storage, so the unlock count below is about the level 3
  // upload alone.
  TakeTexts();
  glTexImage2D(k2D, 3, kGlRgba8, 8, 8, 0, 0, 0, texels);
  EXPECT_EQ(record.level_data[0][3], xg::HeaderLevelAddress(Header(small), 0, 3));
  // Compares the second row. Source rows are packed at 8 * 4 = 32 bytes, while rows in the level
  // lie level_pitch apart, so a copy that ignored the pitch would fail where the two differ.
  EXPECT_EQ(Bytes(record.level_data[0][3] + record.level_pitch[0][3], 32), Bytes(texels + 32, 32));
  EXPECT_EQ(Count(TakeTexts(), "ResourceUnlocked"), 0);

  // 256 x 256 with 4 levels ends at 32 x 32: a runtime texture.
  uint32_t large = NewTexture(k2D);
  Record(large).max_level = 3u;
  glTexImage2D(k2D, 0, kGlRgba8, 256, 256, 0, 0, 0, 0);
  EXPECT_FALSE(Record(large).flags & kTextureFlagOwnsDataBlock);
  EXPECT_FALSE(d3d::IsBareTextureHeader(Record(large).texture));
  EXPECT_EQ(Header(large).levels, 4u);

  // Deleting gives back the block: the same request gets it again.
  uint32_t block_address = record.data_block;
  uint32_t size = xg::HeaderDataSize(Header(small));
  uint32_t names = Guest(4);
  GuestRecord<be_u32>(names)[0] = small;
  glDeleteTextures(1, names);
  // Same size and 4096 alignment as the texture's block. Getting the old address back shows that
  // the block is free again; the test then frees it itself.
  uint32_t again = core::AllocFromHeap(0, size, 0, 4096);
  EXPECT_EQ(again, block_address);
  core::FreeToHeap(0, again);
}

// A header the renderer built has no reference count for a release to drop:
// it goes back to the game heap when the texture is deleted and when a
// buffer view replaces the storage, so neither leaks it.
TEST_F(GlTextureImagesTest, RendererBuiltHeadersGoBackToTheGameHeap) {
  uint32_t buffer_names = Guest(4);
  glGenBuffers(1, buffer_names);
  glBindBuffer(kGlPixelUnpackBuffer, GuestRecord<be_u32>(buffer_names)[0]);
  // The record asks for four levels, so the view needs them all: 5,440 texels or 21,760 packed
  // bytes. After the offset of 256 the buffer still has 32,768.
  glBufferData(kGlPixelUnpackBuffer, 2 * 64 * 64 * 4 + 256, 0, 0);  // four levels fit
  // Must be unbound before the loop: while an unpack buffer is current, the texel argument is an
  // offset into it, so the 0 passed below would mean a view at the buffer's start.
  glBindBuffer(kGlPixelUnpackBuffer, 0);
  auto used = [] {
    uint32_t heap = (*core::gHeapSlots)[core::kGameHeapSlot];
    return uint32_t{GuestRecord<core::HeapStats>(core::InlineHeapStats(heap))->used_blocks};
  };
  for (bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "replaced by a buffer view, then deleted" : "deleted");
    // Taken anew in each pass and after the buffer exists, so the buffer's own blocks do not enter
    // the comparison.
    uint32_t before = used();
    uint32_t name = NewTexture(k2D);
    Record(name).max_level = 3u;
    glTexImage2D(k2D, 0, kGlRgba8, 64, 64, 0, 0, 0, 0);
    ASSERT_TRUE(Record(name).flags & kTextureFlagOwnsDataBlock);
    // One block more, although the texture also owns its texel memory: that memory does not show
    // in this heap's count.
    EXPECT_EQ(used(), before + 1) << "the header";
    if (replaced) {
      glBindBuffer(kGlPixelUnpackBuffer, GuestRecord<be_u32>(buffer_names)[0]);
      glTexImage2D(k2D, 0, kGlRgba8, 64, 64, 0, 0, 0, 256);
      glBindBuffer(kGlPixelUnpackBuffer, 0);
      ASSERT_TRUE(Record(name).flags & kTextureFlagBufferView);
      // The new view adds a header and the old one is given back, so the total stays at one. A
      // leaked old header would make it two.
      EXPECT_EQ(used(), before + 1) << "the view's header only";
    }
    uint32_t names = Guest(4);
    GuestRecord<be_u32>(names)[0] = name;
    glDeleteTextures(1, names);
    EXPECT_EQ(used(), before);
  }
  glDeleteBuffers(1, buffer_names);
}

TEST_F(GlTextureImagesTest, CubeLineSingleLevelAndHalfFloatStorage) {
  uint32_t texels = Pattern(64 * 64 * 8);
  uint32_t cube = NewTexture(kTextureTargetCubeMap);
  // Only face 2 is uploaded. The storage still has all six faces, but the level cache, indexed by
  // face and then level, is filled for that face alone.
  glTexImage2D(kTextureTargetCubeFace0 + 2, 0, kGlRgba8, 32, 32, 0, 0, 0, texels);
  EXPECT_EQ(xg::HeaderKind(Header(cube)), xg::kKindCubeTexture);
  EXPECT_EQ(Header(cube).depth, 6u);
  EXPECT_NE(Record(cube).level_data[2][0], 0u);
  EXPECT_EQ(Record(cube).level_data[0][0], 0u);
  EXPECT_EQ(Bytes(Record(cube).level_data[2][0], 16), Bytes(texels, 16));

  // A line of 64 texels with texels would pass the tiling size; it stays linear.
  uint32_t line = NewTexture(kTextureTarget1D);
  glTexImage1D(kTextureTarget1D, 0, kGlRgba8, 64, 0, 0, 0, texels);
  EXPECT_EQ(xg::HeaderKind(Header(line)), xg::kKindLineTexture);
  EXPECT_EQ(Header(line).height, 1u);
  EXPECT_EQ(Record(line).format_code, 0x1A200006u);

  // The single-level target resets its record's level count.
  uint32_t single = NewTexture(kTextureTarget2DSingleLevel);
  Record(single).max_level = 5u;
  glTexImage2D(kTextureTarget2DSingleLevel, 0, kGlRgba8, 64, 64, 0, 0, 0, 0);
  EXPECT_EQ(Record(single).max_level, 0u);
  EXPECT_EQ(Header(single).levels, 1u);

  // GL_RGBA16F gets a second header over the same texels for point filtering.
  uint32_t half = NewTexture(k2D);
  glTexImage2D(k2D, 0, kGlRgba16f, 64, 64, 0, 0, 0, texels);
  const auto& view = *GuestRecord<xg::TextureHeader>(Record(half).alternate_view);
  EXPECT_EQ(view.format, kRgba16fAlternateFormatCode);
  // The second header holds the shared address with its low 12 bits cleared, so the comparison
  // clears them on the first header too.
  EXPECT_EQ(view.base_address, Header(half).base_address & ~0xFFFu);
  EXPECT_EQ(view.width, 64u);
  // A pixel buffer being current leaves the kind-3 record alone.
  uint32_t buffer_names = Guest(4);
  glGenBuffers(1, buffer_names);
  glBindBuffer(kGlPixelUnpackBuffer, GuestRecord<be_u32>(buffer_names)[0]);
  // Exactly one 64 x 64 RGBA8 level, 16,384 bytes, so the definition below fits as a view at
  // offset 0.
  glBufferData(kGlPixelUnpackBuffer, 64 * 64 * 4, 0, 0);
  Record(single).max_level = 5u;
  // The 2D target still has the half-float texture bound, so this call is about that record. The
  // single-level texture is bound to its own target, and its max_level of 5 has to survive.
  glTexImage2D(k2D, 0, kGlRgba8, 64, 64, 0, 0, 0, 0);
  EXPECT_EQ(Record(single).max_level, 5u);
  glBindBuffer(kGlPixelUnpackBuffer, 0);
}

// The first upload of a freshly bound name finds the unit empty, which
// matches a record without an alternate view: the unit is cleared and then
// takes the new storage, with no second bind.
TEST_F(GlTextureImagesTest, FirstUploadPutsTheNewStorageOnTheActiveUnit) {
  uint32_t texels = Pattern(16 * 16 * 4);
  uint32_t name = NewTexture(k2D);
  // Removes what the bind recorded, leaving the upload's calls alone.
  TakeTexts();
  glTexImage2D(k2D, 0, kGlRgba8, 16, 16, 0, 0, 0, texels);
  uint32_t storage = Record(name).texture;
  ASSERT_NE(storage, 0u);
  std::vector<std::string> set_texture;
  for (const std::string& text : TakeTexts()) {
    if (text.starts_with("SetTexture(")) set_texture.push_back(text);
  }
  // Comparing the whole list fixes the number and the order of the calls: the clear has to come
  // first, or the unit would end up empty.
  EXPECT_EQ(set_texture, (std::vector<std::string>{"SetTexture(unit=0, texture=0)",
                                                   fmt::format("SetTexture(unit=0, texture=0x{:X})", storage)}));
  EXPECT_EQ(GuestRecord<d3d::D3DDevice>(CurrentDevice())->samplers[0].texture, storage);
}

TEST_F(GlTextureImagesTest, BufferViewReplacesRuntimeStorageWithoutCopying) {
  uint32_t texels = Pattern(64 * 64 * 4);
  uint32_t name = NewTexture(k2D);
  glTexImage2D(k2D, 0, kGlRgba8, 64, 64, 0, 0, 0, texels);
  uint32_t runtime = Record(name).texture;
  // The unit has to hold the runtime texture at this point, or the later checks would not show
  // that the replacement lets go of it there too.
  ASSERT_EQ(GuestRecord<d3d::D3DDevice>(CurrentDevice())->samplers[0].texture, runtime);

  uint32_t buffer_names = Guest(4);
  glGenBuffers(1, buffer_names);
  glBindBuffer(kGlPixelUnpackBuffer, GuestRecord<be_u32>(buffer_names)[0]);
  // 16,384 bytes for the level plus 256 in front: a view at offset 256 ends exactly at the
  // buffer's end.
  glBufferData(kGlPixelUnpackBuffer, 64 * 64 * 4 + 256, 0, 0);
  uint32_t data = GetBoundBuffer(BufferState(), kGlPixelUnpackBuffer)->heap_storage;
  std::vector<uint8_t> before = Bytes(data, 64 * 64 * 4);
  TakeTexts();

  // The last argument is a byte offset into the bound buffer, not a guest address.
  glTexImage2D(k2D, 0, kGlRgba8, 64, 64, 0, 0, 0, 256);
  const GlTextureObject& record = Record(name);
  EXPECT_TRUE(record.flags & kTextureFlagBufferView);
  EXPECT_NE(record.texture, runtime);
  EXPECT_EQ(Header(name).base_address, data + 256);
  // Unchanged buffer bytes show that the old texels were not copied into the buffer when the view
  // took over.
  EXPECT_EQ(Bytes(data, 64 * 64 * 4), before);
  EXPECT_EQ(record.level_data[0][0], 0u);  // the released texture's level is forgotten
  std::vector<std::string> texts = TakeTexts();
  // Destroyed once means that no reference is left, neither the record's nor the sampler unit's.
  EXPECT_EQ(Count(texts, fmt::format("ResourceDestroyed(kind=4, resource=0x{:X})", runtime)), 1);
  EXPECT_EQ(GuestRecord<d3d::D3DDevice>(CurrentDevice())->samplers[0].texture, record.texture);

  // A view whose texels would run past the buffer is refused.
  korvend::test::LogRecorder log;
  // 512 + 16,384 is 16,896, past the buffer's 16,640 bytes. The view at offset 256 stays in place
  // and one line is logged.
  glTexImage2D(k2D, 0, kGlRgba8, 64, 64, 0, 0, 0, 512);
  EXPECT_EQ(Header(name).base_address, data + 256);
  EXPECT_EQ(log.Lines().size(), 1u);
  glBindBuffer(kGlPixelUnpackBuffer, 0);
}

TEST_F(GlTextureImagesTest, Rgb8TexelsGetAnOpaqueAlphaLinearAndTiled) {
  // 16 stays linear and 64 is tiled, so both ways of writing the expanded texels are run.
  for (uint32_t size : {16u, 64u}) {
    SCOPED_TRACE(size);
    uint32_t texels = Guest(size * size * 3);
    for (uint32_t i = 0; i < size * size; ++i) {
      GuestRecord<uint8_t>(texels)[3 * i] = 10;
      GuestRecord<uint8_t>(texels)[3 * i + 1] = 20;
      // The third byte carries the row number, at most 30 + 63 = 93, so a texel that lands in the
      // wrong row shows.
      GuestRecord<uint8_t>(texels)[3 * i + 2] = static_cast<uint8_t>(30 + i / size);  // the row
    }
    uint32_t name = NewTexture(k2D);
    glTexImage2D(k2D, 0, kGlRgb8, size, size, 0, 0, 0, texels);
    const GlTextureObject& record = Record(name);
    EXPECT_EQ(xg::IsTiledFormat(record.format_code), size == 64);
    uint32_t row1 = record.level_data[0][0] + record.level_pitch[0][0];
    EXPECT_EQ(Bytes(record.level_data[0][0], 8), (std::vector<uint8_t>{10, 20, 30, 0xFF, 10, 20, 30, 0xFF}));
    // The last texel of row 1 has 31 in its third byte. At size 64 it lies 252 bytes into the row,
    // which checks the expansion up to the row's end.
    EXPECT_EQ(Bytes(row1 + 4 * (size - 1), 4), (std::vector<uint8_t>{10, 20, 31, 0xFF}));
  }
}

TEST_F(GlTextureImagesTest, LaterDefinitionsWriteThroughTheCachedLevel) {
  uint32_t first = Pattern(64 * 64 * 4, 1);
  uint32_t second = Pattern(64 * 64 * 4, 2);
  uint32_t name = NewTexture(k2D);
  glTexImage2D(k2D, 0, kGlRgba8, 64, 64, 0, 0, 0, first);
  // The first upload locks the level once and leaves its address in the record. Taking the texts
  // here also resets the count for the second upload.
  EXPECT_EQ(Count(TakeTexts(), "ResourceUnlocked"), 1);
  uint32_t cached = Record(name).level_data[0][0];

  glTexImage2D(k2D, 0, kGlRgba8, 64, 64, 0, 0, 0, second);
  EXPECT_EQ(Count(TakeTexts(), "ResourceUnlocked"), 0);
  // The same address and no unlock show that the second upload wrote through the cached level.
  EXPECT_EQ(Record(name).level_data[0][0], cached);
  EXPECT_EQ(Bytes(cached, 256), Bytes(second, 256));
}

TEST_F(GlTextureImagesTest, FloatLuminanceAlphaBecomesHalves) {
  uint32_t floats = Guest(2 * 2 * 8);
  const float values[] = {1.0f, -2.0f, 70000.0f, 1e-10f, -1e-10f, 0.5f, 2.0f, 65504.0f};
  // The floats are stored big-endian, the order in which guest code would pass them.
  for (int i = 0; i < 8; ++i) GuestRecord<be_f32>(floats)[i] = values[i];
  uint32_t name = NewTexture(k2D);
  glTexImage2D(k2D, 0, kGlLuminanceAlpha16f, 2, 2, 0, 0, kGlFloat, floats);
  const GlTextureObject& record = Record(name);
  auto half = [&](uint32_t row, uint32_t i) {
    // Two halves make a texel, so a row holds four of the eight values and values[4] starts row 1.
    // Rows are found through the pitch, which can exceed the 8 bytes a row needs.
    return GuestRecord<be_u16>(record.level_data[0][0] + row * record.level_pitch[0][0])[i].get();
  };
  EXPECT_EQ(half(0, 0), 0x3C00);
  EXPECT_EQ(half(0, 1), 0xC000);
  EXPECT_EQ(half(0, 2), 0x7FFF);
  EXPECT_EQ(half(0, 3), 0x0000);
  EXPECT_EQ(half(1, 0), 0x8000);
  // 0.5 is 2^-1: the half exponent is 15 - 1 = 14, and 14 shifted left by 10 is 0x3800.
  EXPECT_EQ(half(1, 1), 0x3800);
  EXPECT_EQ(half(1, 3), 0x7BFF);
}

TEST_F(GlTextureImagesTest, ReadBackGivesPackedRowsForEveryLayout) {
  struct Case {
    uint32_t internal_format;
    uint32_t size;
    // Compressed sizes count blocks: 16 x 16 DXT1 is 4 * 4 blocks of 8 bytes, or 128, and 64 x 64
    // DXT5 is 16 * 16 blocks of 16, or 4,096.
    uint32_t bytes;  // packed level bytes
    bool tiled;
  };
  const Case cases[] = {
      {kGlRgba8, 16, 16 * 16 * 4, false},
      {kGlRgba8, 64, 64 * 64 * 4, true},
      {kGlCompressedRgbaDxt1, 16, 4 * 4 * 8, false},
      {kGlCompressedRgbaDxt5, 64, 16 * 16 * 16, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("0x{:04X} {}", c.internal_format, c.size));
    uint32_t texels = Pattern(c.bytes, 3);
    uint32_t name = NewTexture(k2D);
    // The compressed entry takes RGBA8 as well, so all four cases go through one call with an
    // explicit byte count.
    glCompressedTexImage2D(k2D, 0, c.internal_format, c.size, c.size, 0, c.bytes, texels);
    EXPECT_EQ(xg::IsTiledFormat(Record(name).format_code), c.tiled);
    // The 64 extra bytes stay zero unless the read-back writes too far, for example by using the
    // storage pitch for the packed rows.
    uint32_t out = Guest(c.bytes + 64);
    glGetTexImage(k2D, 0, 0x1908, kUnsignedByte, out);
    EXPECT_EQ(Bytes(out, c.bytes), Bytes(texels, c.bytes));
    EXPECT_EQ(Bytes(out + c.bytes, 64), std::vector<uint8_t>(64, 0));  // nothing past the packed rows
  }
}

TEST_F(GlTextureImagesTest, CopiesResolveWithFlippedRowsDepthAndFace) {
  uint32_t color = NewTexture(k2D);
  glTexImage2D(k2D, 0, kGlRgba8, 64, 64, 0, 0, 0, 0);
  TakeTexts();
  // The destination row counts from the bottom in the call and from the top in the resolve: 64 - 8
  // - 16 = 40, giving point (4, 40). The source rectangle is not flipped, just turned from origin
  // and size into edges: 10 + 16 = 26 and 20 + 16 = 36.
  CopyFramebufferToTexture(k2D, 0, 4, 8, 10, 20, 16, 16);
  std::string expected = fmt::format(
      "Resolve(args={{flags 0, source {{10, 20, 26, 36}}, destination 0x{:X}, point (4, 40), level 0, slice 0, "
      "clear none, depth 1, stencil 0}})",
      uint32_t{Record(color).texture});
  EXPECT_EQ(TakeTexts(), std::vector<std::string>{expected});

  // The whole level from the origin.
  CopyFramebufferToTexture(k2D, 0, 0, 0, 0, 0, 64, 64);
  std::vector<std::string> texts = TakeTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("source {0, 0, 64, 64}"), std::string::npos);
  EXPECT_NE(texts[0].find("point (0, 0)"), std::string::npos);

  uint32_t depth = NewTexture(k2D);
  glTexImage2D(k2D, 0, kGlDepthComponent24, 32, 32, 0, 0, 0, 0);
  TakeTexts();
  CopyFramebufferToTexture(k2D, 0, 0, 0, 0, 0, 32, 32);
  texts = TakeTexts();
  ASSERT_EQ(texts.size(), 1u);
  // The call looks like the color copy; it is the record's depth format that changes the flags to
  // 4.
  EXPECT_NE(texts[0].find("flags 4,"), std::string::npos);
  EXPECT_NE(texts[0].find(fmt::format("destination 0x{:X}", uint32_t{Record(depth).texture})), std::string::npos);

  NewTexture(kTextureTargetCubeMap);
  glTexImage2D(kTextureTargetCubeFace0 + 3, 0, kGlRgba8, 32, 32, 0, 0, 0, 0);
  TakeTexts();
  // The face comes from the target, counted from face 0, and becomes the resolve's slice.
  CopyFramebufferToTexture(kTextureTargetCubeFace0 + 3, 0, 0, 0, 0, 0, 32, 32);
  texts = TakeTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("slice 3,"), std::string::npos);
}

TEST_F(GlTextureImagesTest, CopiesOutsideTheTargetOrLevelAreRefused) {
  NewTexture(k2D);
  glTexImage2D(k2D, 0, kGlRgba8, 64, 64, 0, 0, 0, 0);
  struct Case {
    int32_t x_offset, y_offset, x, y, width, height;
  };
  TakeTexts();
  // Each case breaks one limit: 1270 + 16 = 1286 passes 1280, 710 + 16 = 726 passes 720, 50 + 16 =
  // 66 passes the 64-wide level, and 64 - 50 - 16 gives a destination row of -2.
  const Case cases[] = {
      {0, 0, 1270, 0, 16, 16},  // past the 1280-wide target
      {0, 0, -1, 0, 16, 16},
      {0, 0, 0, 710, 16, 16},   // past the 720-high target
      {50, 0, 0, 0, 16, 16},    // past the level's width
      {0, 50, 0, 0, 16, 16},    // destination y would be negative
      {0, -1, 0, 0, 16, 16},
      {0, 0, 0, 0, 65, 8},
      {0, 0, 0, 0, 0, 8},
  };
  korvend::test::LogRecorder log;
  for (const Case& c : cases) {
    CopyFramebufferToTexture(k2D, 0, c.x_offset, c.y_offset, c.x, c.y, c.width, c.height);
  }
  CopyFramebufferToTexture(k2D, 13, 0, 0, 0, 0, 1, 1);
  // A refused copy issues no resolve at all, not a clipped one.
  EXPECT_EQ(TakeTexts(), std::vector<std::string>{});
  // One logged line for each refusal: the eight cases and the level 13 call.
  EXPECT_EQ(log.Lines().size(), std::size(cases) + 1);
}

TEST_F(GlTextureImagesTest, DefinitionsThatDoNotFitTheStorageAreRefusedWhole) {
  uint32_t texels = Pattern(64 * 64 * 4);
  uint32_t name = NewTexture(k2D);
  glTexImage2D(k2D, 0, kGlRgba8, 16, 16, 0, 0, 0, texels);
  GlTextureObject& record = Record(name);
  uint32_t texture = record.texture;

  korvend::test::LogRecorder log;
  glTexImage2D(k2D, 0, kGlRgba8, 32, 16, 0, 0, 0, texels);     // wider than the level
  // max_level was left at 0, so the storage has no level 1 to write to.
  glTexImage2D(k2D, 1, kGlRgba8, 8, 8, 0, 0, 0, texels);       // one level only
  // The data would need 16 * 16 * 16 = 4,096 bytes where the level has 1,024.
  glTexImage2D(k2D, 0, kGlRgba32f, 16, 16, 0, 0, 0, texels);   // 16 bytes a texel into 4
  glTexImage2D(k2D, 13, kGlRgba8, 1, 1, 0, 0, 0, texels);      // no level 13 anywhere
  EXPECT_EQ(log.Lines().size(), 4u);
  // Width, format and texture are all as before, so the fit has to be checked before the record is
  // changed.
  EXPECT_EQ(record.level_width[0], 16u);
  EXPECT_EQ(record.level_width[1], 0u);
  EXPECT_EQ(record.format_code, 0x1A200006u);
  EXPECT_EQ(record.texture, texture);

  // Smaller rewrites go through.
  glTexImage2D(k2D, 0, kGlRgba8, 8, 8, 0, 0, 0, texels);
  EXPECT_EQ(record.level_width[0], 8u);
  EXPECT_EQ(Bytes(record.level_data[0][0], 32), Bytes(texels, 32));

  // Read-back of level 13 writes nothing.
  uint32_t out = Guest(64);
  glGetTexImage(k2D, 13, 0, 0, out);
  EXPECT_EQ(Bytes(out, 64), std::vector<uint8_t>(64, 0));
}

TEST_F(GlTextureImagesTest, CompressedDataShorterThanTheLevelIsRefused) {
  uint32_t data = Pattern(128);
  uint32_t name = NewTexture(k2D);
  korvend::test::LogRecorder log;
  // 16 x 16 DXT1 needs 4 * 4 * 8 = 128 bytes, so 127 is one short and must be refused before any
  // storage is made.
  glCompressedTexImage2D(k2D, 0, kGlCompressedRgbDxt1, 16, 16, 0, 127, data);
  EXPECT_EQ(Record(name).texture, 0u);
  EXPECT_EQ(Record(name).level_width[0], 0u);
  EXPECT_EQ(log.Lines().size(), 1u);
  // The same name accepts the exact size afterwards, so the refusal left nothing behind that
  // blocks it. The 32 bytes compared are one row of four blocks.
  glCompressedTexImage2D(k2D, 0, kGlCompressedRgbDxt1, 16, 16, 0, 128, data);
  EXPECT_EQ(Bytes(Record(name).level_data[0][0], 32), Bytes(data, 32));
}

// The pack-texture loader's mipmapped DXT1 upload, level by level through
// the compressed entry (which the loader calls glTexImage2DVariant).
TEST_F(GlTextureImagesTest, PackTextureDxt1MipChainRoundTrips) {
  uint32_t name = NewTexture(k2D);
  // Needed before level 0 arrives, because the first upload makes the storage for all three
  // levels.
  Record(name).max_level = 2u;
  std::vector<uint32_t> levels;
  for (uint32_t k = 0; k < 3; ++k) {
    // Blocks across times blocks down times 8 bytes: 2,048 for level 0, 512 for level 1 and 128
    // for level 2.
    uint32_t size = (64 >> k) / 4 * (64 >> k) / 4 * 8;
    levels.push_back(Pattern(size, static_cast<uint8_t>(k)));
    glCompressedTexImage2D(k2D, k, kGlCompressedRgbDxt1, 64 >> k, 64 >> k, 0, size, levels[k]);
  }
  EXPECT_EQ(Header(name).levels, 3u);
  // Reading starts after the last upload, so a level that overwrote another is caught; the seeds
  // 0, 1 and 2 keep the levels' contents apart.
  for (uint32_t k = 0; k < 3; ++k) {
    uint32_t size = (64 >> k) / 4 * (64 >> k) / 4 * 8;
    uint32_t out = Guest(size);
    glGetTexImage(k2D, k, 0, 0, out);
    EXPECT_EQ(Bytes(out, size), Bytes(levels[k], size)) << "level " << k;
  }
}

// The 256 x 1 luminance table the scene code loads through the line entry
// (which it calls glTexImage2DAlt).
TEST_F(GlTextureImagesTest, LuminanceTableOfOneRowRoundTrips) {
  // The line entry accepts the 2D target as well, and both have to give a level of height 1.
  for (uint32_t target : {kTextureTarget2D, kTextureTarget1D}) {
    uint32_t table = Pattern(256, static_cast<uint8_t>(target));
    uint32_t name = NewTexture(target);
    glTexImage1D(target, 0, kGlLuminance8, 256, 0, 0x1909, kUnsignedByte, table);
    EXPECT_EQ(Record(name).level_height[0], 1u);
    // 256 texels pass the tiling size of 32, yet the one-row image stays linear for both targets.
    EXPECT_FALSE(xg::IsTiledFormat(Record(name).format_code));
    uint32_t out = Guest(256);
    glGetTexImage(target, 0, 0x1909, kUnsignedByte, out);
    EXPECT_EQ(Bytes(out, 256), Bytes(table, 256));
  }
}

}  // namespace
}  // namespace korvend::render::test
