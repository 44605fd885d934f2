// Textures drawn through the built-in one-unit pair: sampling, the texture
// matrix, fog, the byte order of each texel format, and CPU writes nobody
// announced.

#include "tests/platform/d3d/opengl/gl_backend_fixture.h"

#include "platform/runtime/guest_memory.h"
#include "platform/xapi/physical_memory.h"
#include "platform/xg/texture_calls.h"
#include "tests/support/log_recorder.h"

namespace korvend::d3d::opengl::test {
namespace {

constexpr D3DVertexElement kPosition{0, 0, kElementFloat3, 0, kUsagePosition, 0};
constexpr D3DVertexElement kColor{0, 12, kElementUbyte4N, 0, kUsageColor, 0};
constexpr D3DVertexElement kTexCoord{0, 16, kElementFloat2, 0, kUsageTexCoord, 0};
constexpr uint32_t kStride = 24;

// A quad list covering the target, white, with (s, t) from (0, 0) at the
// top-left to (1, 1) at the bottom-right.
std::vector<uint8_t> CoveringQuad(float z = 0.5f) {
  VertexBytes quad;
  quad.F(-1).F(1).F(z).B(255, 255, 255, 255).F(0).F(0);
  quad.F(1).F(1).F(z).B(255, 255, 255, 255).F(1).F(0);
  quad.F(1).F(-1).F(z).B(255, 255, 255, 255).F(1).F(1);
  quad.F(-1).F(-1).F(z).B(255, 255, 255, 255).F(0).F(1);
  return quad.bytes;
}

class GlBackendTextureTest : public GlBackendTest {
 protected:
  void SetUp() override {
    GlBackendTest::SetUp();
    UseBuiltinPair(1);
    UseDeclaration({kPosition, kColor, kTexCoord});
    D3DSetStreamSource(device_, 0, CreateVertexBuffer(CoveringQuad()), 0, kStride, 1);
  }

  GlImage DrawWith(uint32_t texture) {
    D3DSetTexture(device_, 0, texture);
    ClearTarget(0xFF000000);
    D3DDrawVertices(device_, kPrimitiveQuadList, 0, 4);
    return ReadTarget();
  }
};

// 4 x 2 texels, each a distinct colour (bytes red, green, blue, alpha).
const std::vector<uint8_t> kTexels = {
    255, 0,   0,   255, 0,   255, 0,   255, 0,  0,  255, 255, 255, 255, 0,   255,
    0,   255, 255, 255, 255, 0,   255, 255, 64, 64, 64,  255, 200, 100, 50,  255,
};

uint32_t TexelRgba(uint32_t x, uint32_t y) {
  const uint8_t* p = &kTexels[(y * 4 + x) * 4];
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// 64 x 32 pixels over 4 x 2 texels: texel (x, y) covers 16 x 16 pixels.
TEST_F(GlBackendTextureTest, PointSampledTexelCentres) {
  GlImage image = DrawWith(CreateTexture(4, 2, kRgba8TextureFormat, kTexels));
  for (uint32_t y = 0; y < 2; ++y) {
    for (uint32_t x = 0; x < 4; ++x) {
      EXPECT_EQ(image.At(x * 16 + 8, y * 16 + 8), TexelRgba(x, y)) << "texel " << x << ", " << y;
    }
  }
}

TEST_F(GlBackendTextureTest, TextureMatrixFlipsS) {
  SetVertexConstants(100, {-1, 0, 0, 1});  // s' = 1 - s
  GlImage image = DrawWith(CreateTexture(4, 2, kRgba8TextureFormat, kTexels));
  for (uint32_t x = 0; x < 4; ++x) EXPECT_EQ(image.At(x * 16 + 8, 8), TexelRgba(3 - x, 0)) << "column " << x;
}

// s runs 0..2 across the target: address mode 0 repeats the texture, 2
// clamps to its last column, 1 mirrors it.
TEST_F(GlBackendTextureTest, AddressModes) {
  SetVertexConstants(100, {2, 0, 0, 0});
  uint32_t texture = CreateTexture(4, 2, kRgba8TextureFormat, kTexels);
  struct Case {
    uint32_t code;
    uint32_t column_at_five_eighths;  // s = 1.25
  };
  for (const Case& c : {Case{0, 1}, Case{2, 3}, Case{1, 2}}) {
    SCOPED_TRACE(c.code);
    D3DSetSamplerAddressU(device_, 0, c.code);
    EXPECT_EQ(DrawWith(texture).At(40 + 2, 8), TexelRgba(c.column_at_five_eighths, 0));
  }
}

// The backend sends a sampler parameter only when the object does not hold
// it: a mode set back and forth, or set again unchanged, reaches every draw.
TEST_F(GlBackendTextureTest, AddressModesSetBackAndForthReachEveryDraw) {
  SetVertexConstants(100, {2, 0, 0, 0});
  uint32_t texture = CreateTexture(4, 2, kRgba8TextureFormat, kTexels);
  const uint32_t column_of[] = {1, 2, 3};  // s = 1.25 under modes 0, 1, 2
  int draw = 0;
  for (uint32_t code : {0u, 2u, 0u, 0u, 2u, 1u, 2u}) {
    D3DSetSamplerAddressU(device_, 0, code);
    EXPECT_EQ(DrawWith(texture).At(40 + 2, 8), TexelRgba(column_of[code], 0)) << "draw " << draw << ", mode " << code;
    ++draw;
  }
}

TEST_F(GlBackendTextureTest, FogTakesFragmentParameterNine) {
  uint32_t texture = CreateTexture(4, 2, kRgba8TextureFormat, kTexels);
  // Eye distance 0.5 lies beyond end 0.25: fog factor 0.
  SetVertexConstants(114, {0, 0, 0.25f, 1});
  SetPixelConstants(9, {0, 0, 1, 1});  // w = 1: the fog colour itself
  EXPECT_EQ(DrawWith(texture).At(8, 8), 0x0000FFFFu);
  SetPixelConstants(9, {0, 0, 1, 0});  // w = 0: no fog
  EXPECT_EQ(DrawWith(texture).At(8, 8), TexelRgba(0, 0));
}

// Each format's texels as the title writes them (big-endian 16-bit words,
// DXT blocks with big-endian colour words), drawn through the sampler.
TEST_F(GlBackendTextureTest, TexelByteOrderPerFormat) {
  struct Case {
    const char* name;
    uint32_t format;
    uint32_t size;  // texels per side
    std::vector<uint8_t> texels;  // one row of texels or one 4 x 4 block
    uint32_t expected;
  };
  const Case cases[] = {
      {"RGB5 0x7C00 red, alpha one", 0x2A200003, 1, {0x7C, 0x00}, 0xFF0000FF},
      {"RGB5_A1 0x83E0 green", 0x1A200003, 1, {0x83, 0xE0}, 0x00FF00FF},
      {"RGB5_A1 0x001F blue, alpha 0", 0x1A200003, 1, {0x00, 0x1F}, 0x0000FF00},
      {"RGBA4 0x8F00 red, alpha 8", 0x1A20000F, 1, {0x8F, 0x00}, 0xFF000088},
      {"L/A16F 0.5, 1.0", 0x0802AA9C, 1, {0x38, 0x00, 0x3C, 0x00}, 0x808080FF},
      {"DXT1 red over blue, index 0", 0x1A200012, 4, {0xF8, 0x00, 0x00, 0x1F, 0, 0, 0, 0}, 0xFF0000FF},
      {"DXT1 index 1 is colour 1", 0x1A200012, 4, {0xF8, 0x00, 0x00, 0x1F, 0x55, 0x55, 0x55, 0x55}, 0x0000FFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(NearPixel(DrawWith(CreateTexture(c.size, c.size, c.format, c.texels, 1)).At(8, 8), c.expected, 1));
  }
}

TEST_F(GlBackendTextureTest, CpuWriteThroughACachedLevelAddressShowsInTheNextFrame) {
  uint32_t texture = CreateTexture(4, 2, kRgba8TextureFormat, kTexels);
  EXPECT_EQ(DrawWith(texture).At(8, 8), TexelRgba(0, 0));

  // The title keeps the level's address from a lock long gone and writes.
  auto locked = GuestPtr<D3DLockedRect>(Scratch(kLockedAt));
  ASSERT_EQ(D3DTextureLockLevel(texture, 0, locked, 0, 0), 0);
  D3DTextureUnlock(texture);
  EXPECT_EQ(DrawWith(texture).At(8, 8), TexelRgba(0, 0));
  uint8_t* texel = GuestRecord<uint8_t>(locked->data);
  const uint8_t grey[] = {10, 20, 30, 255};
  std::memcpy(texel, grey, 4);

  backend_->Present(device(), 0);  // a frame passes
  EXPECT_EQ(DrawWith(texture).At(8, 8), 0x0A141EFFu);
}

// Level 1 and cube faces come from their own places in the storage.
TEST_F(GlBackendTextureTest, LevelsAndCubeFacesUpload) {
  uint32_t texture = Keep(D3DCreateTexture(4, 4, 1, 2, 0, kRgba8TextureFormat, 0, kResourceTypeTexture));
  uint32_t cube = Keep(D3DCreateTexture(4, 4, 6, 1, 0, kRgba8TextureFormat, 0, kResourceTypeCubeTexture));
  auto locked = GuestPtr<D3DLockedRect>(Scratch(kLockedAt));
  auto fill = [&](uint8_t value) {
    for (uint32_t row = 0; row < 4; ++row) std::memset(GuestRecord<uint8_t>(locked->data + row * locked->pitch), value, 16);
  };
  for (uint32_t level = 0; level < 2; ++level) {
    ASSERT_EQ(D3DTextureLockLevel(texture, level, locked, 0, 0), 0);
    fill(static_cast<uint8_t>(0x10 + level));
    D3DTextureUnlock(texture);
  }
  for (uint32_t face = 0; face < 6; ++face) {
    ASSERT_EQ(D3DCubeTextureLockLevel(cube, face, 0, locked, 0, 0), 0);
    fill(static_cast<uint8_t>(0x20 + face));
    D3DTextureUnlock(cube);
  }
  EXPECT_EQ(backend_->ReadBackTexture(texture, 0).At(3, 3), 0x10101010u);
  GlImage level1 = backend_->ReadBackTexture(texture, 1);
  EXPECT_EQ(level1.width, 2u);
  EXPECT_EQ(level1.At(1, 1), 0x11111111u);
  EXPECT_EQ(backend_->ReadBackTexture(cube, 0).At(3, 3), 0x20202020u);
}

// A bare header whose texels lie in memory nobody committed: never read,
// the draw goes on without it, one warning for the texture.
TEST_F(GlBackendTextureTest, TexelsOutsideCommittedMemoryAreSkippedAndLoggedOnce) {
  constexpr uint32_t kUncommitted = 0x7FF00000;
  ASSERT_FALSE(vela::GuestMemory::IsCommitted(kUncommitted, 4096));
  uint32_t header = xapi::XPhysicalAlloc(sizeof(xg::TextureHeader), 0, 0, 0x20000404);
  ASSERT_NE(header, 0u);
  auto header_ptr = GuestPtr<xg::TextureHeader>(header);
  ASSERT_NE(xg::XGSetTextureHeader(4, 4, 1, 0, kRgba8TextureFormat, 0, 0, 0, 0, header_ptr), 0u);
  xg::XGSetTextureAddresses(header_ptr, kUncommitted, 0);

  korvend::test::LogRecorder log;
  DrawWith(header);
  backend_->Present(device(), 0);
  DrawWith(header);
  EXPECT_EQ(log.Texts("gpu", spdlog::level::warn).size(), 1u);
  D3DSetTexture(device_, 0, 0);
  xapi::XPhysicalFree(header);
}

TEST_F(GlBackendTest, IndicesPastTheBufferAreSkippedAndLoggedOnce) {
  UseBuiltinPair(0);
  UseDeclaration({kPosition, kColor});
  D3DSetStreamSource(device_, 0, CreateVertexBuffer(CoveringQuad()), 0, kStride, 1);
  D3DSetIndices(device_, CreateIndexBuffer({0, 1, 2, 3}));
  korvend::test::LogRecorder log;
  ClearTarget(0);
  D3DDrawIndexedVertices(device_, kPrimitiveQuadList, 0, 2, 4);
  D3DDrawIndexedVertices(device_, kPrimitiveQuadList, 0, 1, 4);
  EXPECT_EQ(ReadTarget().At(20, 10), 0u) << "nothing drawn";
  EXPECT_EQ(log.Texts("gpu", spdlog::level::warn).size(), 1u);
}

}  // namespace
}  // namespace korvend::d3d::opengl::test
