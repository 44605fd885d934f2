// Resolves into textures, read locks that bring the GPU's pixels back into
// guest memory, surfaces that share EDRAM and tiled passes, on a headless
// software context.

#include "tests/platform/d3d/opengl/gl_backend_fixture.h"

#include "platform/d3d/tiled_pass.h"
#include "platform/xapi/file_io_thread.h"
#include "platform/xg/texture_header.h"
#include "tests/support/log_recorder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <functional>
#include <thread>

namespace korvend::d3d::opengl::test {
namespace {

constexpr D3DVertexElement kPosition{0, 0, kElementFloat3, 0, kUsagePosition, 0};
constexpr D3DVertexElement kColor{0, 12, kElementUbyte4N, 0, kUsageColor, 0};
constexpr D3DVertexElement kTexCoord{0, 16, kElementFloat2, 0, kUsageTexCoord, 0};
constexpr uint32_t kStride = 24;

constexpr uint32_t kRedArgb = 0xFFFF0000, kGreenArgb = 0xFF00FF00, kBlueArgb = 0xFF0000FF;
constexpr uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF, kBlack = 0x000000FF;

constexpr uint32_t kResolveRectAt = 0x3800, kResolvePointAt = 0x3810, kResolveColorAt = 0x3820,
                   kTileRectsAt = 0x3840, kShaderTextAt = 0x4000;

// A quad list covering the target, white, with (s, t) from (0, 0) at the
// top-left to (1, 1) at the bottom-right.
std::vector<uint8_t> CoveringQuad() {
  VertexBytes quad;
  quad.F(-1).F(1).F(0.5f).B(255, 255, 255, 255).F(0).F(0);
  quad.F(1).F(1).F(0.5f).B(255, 255, 255, 255).F(1).F(0);
  quad.F(1).F(-1).F(0.5f).B(255, 255, 255, 255).F(1).F(1);
  quad.F(-1).F(-1).F(0.5f).B(255, 255, 255, 255).F(0).F(1);
  return quad.bytes;
}

struct ResolveCall {
  uint32_t flags = 0;
  std::optional<D3DRect> rect = std::nullopt;
  std::optional<std::array<int32_t, 2>> point = std::nullopt;
  uint32_t level = 0;
  uint32_t face = 0;
  std::optional<std::array<float, 4>> clear = std::nullopt;
};

class GlBackendResolveTest : public GlBackendTest {
 protected:
  // Blue, with a red top-left quadrant and a green bottom-right one.
  void PaintQuadrants() {
    ClearTarget(kBlueArgb);
    ClearRect({0, 0, 32, 16}, kRedArgb);
    ClearRect({32, 16, 64, 32}, kGreenArgb);
  }

  void ClearRect(D3DRect r, uint32_t argb) {
    auto* rect = GuestRecord<D3DRectRecord>(Scratch(kRectsAt));
    rect->left = r.left;
    rect->top = r.top;
    rect->right = r.right;
    rect->bottom = r.bottom;
    D3DClear(device_, 1, Scratch(kRectsAt), kClearColorTargets, argb, 1, 0);
  }

  void Resolve(uint32_t texture, const ResolveCall& call) {
    uint32_t rect = 0, point = 0, clear = 0;
    if (call.rect) {
      auto* out = GuestRecord<D3DRectRecord>(Scratch(kResolveRectAt));
      out->left = call.rect->left;
      out->top = call.rect->top;
      out->right = call.rect->right;
      out->bottom = call.rect->bottom;
      rect = Scratch(kResolveRectAt);
    }
    if (call.point) {
      GuestRecord<be_i32>(Scratch(kResolvePointAt))[0] = (*call.point)[0];
      GuestRecord<be_i32>(Scratch(kResolvePointAt))[1] = (*call.point)[1];
      point = Scratch(kResolvePointAt);
    }
    if (call.clear) {
      const auto& c = *call.clear;
      clear = WriteFloats(kResolveColorAt, {c[0], c[1], c[2], c[3]});
    }
    D3DResolve(device_, call.flags, rect, texture, point, call.level, call.face, clear, 1, 0, 0);
  }

  uint32_t RenderTexture(uint32_t width, uint32_t height, uint32_t format = kRgba8TextureFormat, uint32_t levels = 1) {
    return Keep(D3DCreateTexture(width, height, 1, levels, 0, format, 0, kResourceTypeTexture));
  }

  // The texture drawn over the whole target through the built-in one-unit pair.
  GlImage DrawTextureOnTarget(uint32_t texture) {
    UseBuiltinPair(1);
    UseDeclaration({kPosition, kColor, kTexCoord});
    D3DSetStreamSource(device_, 0, CreateVertexBuffer(CoveringQuad()), 0, kStride, 1);
    D3DSetTexture(device_, 0, texture);
    ClearTarget(0xFF000000);
    D3DDrawVertices(device_, kPrimitiveQuadList, 0, 4);
    D3DSetTexture(device_, 0, 0);
    return ReadTarget();
  }

  // A depth texture resolved from a depth-stencil surface cleared to
  // `depth` and `stencil`; the surface stays set.
  uint32_t ResolvedDepthTexture(float depth, uint32_t stencil) {
    constexpr uint32_t kDepthStencilFormat = 0x00000016, kDepthTextureFormat = 0x1A200016;
    D3DSetDepthStencilSurface(device_, CreateTargetAt(kTargetWidth, kTargetHeight, 8, kDepthStencilFormat));
    D3DClear(device_, 0, 0, kClearDepth | kClearStencil, 0, depth, stencil);
    uint32_t texture = RenderTexture(kTargetWidth, kTargetHeight, kDepthTextureFormat);
    Resolve(texture, {.flags = kResolveDepth});
    return texture;
  }

  // The level's first bytes after a read-only lock.
  std::vector<uint8_t> ReadLocked(uint32_t texture, uint32_t bytes) {
    auto locked = GuestPtr<D3DLockedRect>(Scratch(kLockedAt));
    EXPECT_EQ(D3DTextureLockLevel(texture, 0, locked, 0, kLockReadOnly), 0);
    const uint8_t* data = GuestRecord<uint8_t>(locked->data);
    std::vector<uint8_t> out(data, data + bytes);
    D3DTextureUnlock(texture);
    return out;
  }

  uint32_t CreateTargetAt(uint32_t width, uint32_t height, uint32_t edram_base, uint32_t format = kTargetFormat) {
    auto* parameters = GuestRecord<xg::SurfaceParameters>(Scratch(kSurfaceParametersAt));
    *parameters = {};
    parameters->placement[0] = edram_base;
    return Keep(D3DCreateRenderTarget(width, height, format, 0,
                                      GuestPtr<xg::SurfaceParameters>(Scratch(kSurfaceParametersAt))));
  }
};

TEST_F(GlBackendResolveTest, ResolvedTextureDrawsBackOnTheScreen) {
  PaintQuadrants();
  uint32_t texture = RenderTexture(kTargetWidth, kTargetHeight);
  Resolve(texture, {});
  // Its guest memory still holds the zeros of its creation: never uploaded over the GPU's pixels.
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    GlImage image = DrawTextureOnTarget(texture);
    EXPECT_EQ(image.At(8, 8), kRed);
    EXPECT_EQ(image.At(40, 8), kBlue);
    EXPECT_EQ(image.At(40, 24), kGreen);
    backend_->Present(device(), 0);
  }
}

TEST_F(GlBackendResolveTest, RectangleLandsAtThePointOfTheLevel) {
  PaintQuadrants();
  uint32_t texture = RenderTexture(64, 32, kRgba8TextureFormat, 2);
  Resolve(texture, {.rect = D3DRect{24, 8, 40, 24}, .point = std::array<int32_t, 2>{40, 0}});
  Resolve(texture, {.rect = D3DRect{24, 8, 40, 24}, .level = 1});  // no point: where it was
  GlImage level0 = backend_->ReadBackTexture(texture, 0);
  EXPECT_EQ(level0.At(40, 0), kRed) << "source (24, 8)";
  EXPECT_EQ(level0.At(55, 15), kGreen) << "source (39, 23)";
  EXPECT_EQ(level0.At(47, 8), kBlue) << "source (31, 16)";
  EXPECT_EQ(level0.At(39, 0), 0u) << "left of the point";
  GlImage level1 = backend_->ReadBackTexture(texture, 1);
  EXPECT_EQ(level1.At(24, 8), kRed);
  EXPECT_EQ(level1.At(31, 15), kRed) << "level 1 is 32 x 16: the rectangle is cut at its edge";
}

// Rectangles and points reaching outside are clipped; a level or face the
// texture lacks is refused; either is logged once per texture.
TEST_F(GlBackendResolveTest, OutsideTheSurfaceOrTextureIsClippedOrRefusedAndLoggedOnce) {
  struct Case {
    const char* name;
    ResolveCall call;
    uint32_t x, y, expected;  // a texel of level 0 afterwards
  };
  const Case cases[] = {
      {"rectangle past the surface's left and top", {.rect = D3DRect{-8, -8, 8, 8}}, 4, 4, kRed},
      {"point before the texture's origin",
       {.rect = D3DRect{0, 0, 16, 16}, .point = std::array<int32_t, 2>{-8, -8}}, 4, 4, kRed},
      {"point past the texture", {.point = std::array<int32_t, 2>{64, 0}}, 0, 0, 0},
      {"rectangle turned inside out", {.rect = D3DRect{16, 16, 0, 0}}, 8, 8, 0},
      {"level 1 of a single-level texture", {.level = 1}, 0, 0, 0},
      {"face 1 of a plane texture", {.face = 1}, 0, 0, 0},
  };
  PaintQuadrants();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint32_t texture = RenderTexture(kTargetWidth, kTargetHeight);
    korvend::test::LogRecorder log;
    Resolve(texture, c.call);
    Resolve(texture, c.call);
    EXPECT_EQ(log.Texts("gpu", spdlog::level::warn).size(), 1u);
    EXPECT_EQ(backend_->ReadBackTexture(texture, 0).At(c.x, c.y), c.expected);
  }
}

// 0x100 clears colour after the copy with the colour given; a colour given
// without the flag clears nothing.
TEST_F(GlBackendResolveTest, ClearFlagClearsAfterTheCopy) {
  PaintQuadrants();
  uint32_t texture = RenderTexture(kTargetWidth, kTargetHeight);
  Resolve(texture, {.clear = std::array<float, 4>{1, 1, 0, 1}});
  EXPECT_EQ(ReadTarget().At(8, 8), kRed) << "no flag";
  Resolve(texture, {.flags = kResolveClearColor, .clear = std::array<float, 4>{1, 1, 0, 1}});
  EXPECT_EQ(backend_->ReadBackTexture(texture, 0).At(8, 8), kRed) << "copied before the clear";
  GlImage target = ReadTarget();
  EXPECT_EQ(target.At(8, 8), 0xFFFF00FFu);
  EXPECT_EQ(target.At(63, 31), 0xFFFF00FFu);
}

// A read-only lock finds the resolved pixels in guest memory, in the
// texture's own format and byte order; the unlock uploads nothing stale.
TEST_F(GlBackendResolveTest, ReadLockWritesTheDrawnPixelsBackInGuestByteOrder) {
  struct Case {
    const char* name;
    uint32_t format;
    std::vector<uint8_t> red_texel;
  };
  const Case cases[] = {
      {"8_8_8_8: bytes red, green, blue, alpha", kRgba8TextureFormat, {0xFF, 0x00, 0x00, 0xFF}},
      {"4_4_4_4: big-endian alpha, red, green, blue", 0x1A20000F, {0xFF, 0x00}},
      {"16_16_16_16 float: big-endian halves", 0x1A20001D, {0x3C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3C, 0x00}},
  };
  PaintQuadrants();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint32_t texture = RenderTexture(kTargetWidth, kTargetHeight, c.format);
    Resolve(texture, {});
    auto bytes = static_cast<uint32_t>(c.red_texel.size());
    EXPECT_EQ(ReadLocked(texture, bytes), c.red_texel);
    EXPECT_TRUE(NearPixel(backend_->ReadBackTexture(texture, 0).At(40, 24), kGreen)) << "after the unlocks";
  }
}

// The GPU's pixels of a resolve stand while nothing writes the texture's
// guest memory, however many frames it is drawn; once the title writes a
// texel through the level's address, unannounced, by its own store on this
// thread or another or by a file read, the next frame draws the title's
// texels (all of them: guest memory wins over the GPU's pixels).
TEST_F(GlBackendResolveTest, TitlesWriteToAResolvedTextureShowsInTheNextFrame) {
  uint32_t texture = RenderTexture(kTargetWidth, kTargetHeight);
  const auto& header = *GuestRecord<xg::TextureHeader>(texture);
  uint32_t pitch = xg::HeaderLevelLayout(header, 0).pitch;
  uint8_t* texel = GuestRecord<uint8_t>(xg::HeaderLevelAddress(header, 0, 0) + 8 * pitch + 8 * 4);
  const uint8_t grey[] = {10, 20, 30, 255};
  struct Case {
    const char* name;
    std::function<void()> write;
  };
  const Case cases[] = {
      {"a store", [&] { std::memcpy(texel, grey, 4); }},
      {"a store on another thread", [&] { std::thread([&] { std::memcpy(texel, grey, 4); }).join(); }},
      {"a file read",
       [&] {
         char path[] = "/tmp/korvend-texel-XXXXXX";
         int file = mkstemp(path);
         ASSERT_GE(file, 0);
         unlink(path);
         ASSERT_EQ(write(file, grey, 4), 4);
         EXPECT_EQ(xapi::ReadFileBytes(file, texel, 4, 0), 4);
         close(file);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(texel, 0, 4);
    PaintQuadrants();
    Resolve(texture, {});
    for (int frame = 0; frame < 3; ++frame) {
      EXPECT_EQ(DrawTextureOnTarget(texture).At(8, 8), kRed) << "frame " << frame;
      backend_->Present(device(), 0);
    }
    c.write();
    backend_->Present(device(), 0);
    EXPECT_EQ(DrawTextureOnTarget(texture).At(8, 8), 0x0A141EFFu) << "drawn stale";
    EXPECT_EQ(DrawTextureOnTarget(texture).At(40, 24), 0u) << "the rest from guest memory too";
  }
}

// A depth resolve copies the depth-stencil surface; the read lock gives
// big-endian words with depth in bits 31-8 and stencil below.
TEST_F(GlBackendResolveTest, DepthResolveReadsBackAsBigEndianDepthStencilWords) {
  uint32_t texture = ResolvedDepthTexture(0.5f, 0x2A);
  std::vector<uint8_t> bytes = ReadLocked(texture, 4);
  uint32_t word = uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
  EXPECT_NEAR(static_cast<double>(word >> 8), 0x800000, 1);
  EXPECT_EQ(word & 0xFF, 0x2Au);
  D3DSetDepthStencilSurface(device_, 0);
}

// A pixel shader reading unit 0 at the covering quad's (s, t): through a
// comparison sampler against the reference s (white where s lies at or
// before the stored depth), or through a plain sampler (the depth itself).
constexpr const char* kCompareDepthBySColumn = R"(Texture2D depth : register(t0);
SamplerComparisonState depthSampler : register(s0);
float4 main(float4 color : COLOR0, float2 st : TEXCOORD0) : SV_Target {
  float lit = depth.SampleCmpLevelZero(depthSampler, st, st.x);
  return float4(lit, lit, lit, 1.0);
}
)";
constexpr const char* kShowDepth = R"(Texture2D depth : register(t0);
SamplerState depthSampler : register(s0);
float4 main(float4 color : COLOR0, float2 st : TEXCOORD0) : SV_Target {
  float d = depth.Sample(depthSampler, st).r;
  return float4(d, d, d, 1.0);
}
)";

// A resolved depth texture read by a comparison sampler compares (GL leaves
// a shadow sampler without a compare mode undefined), and the same texture
// read by a plain sampler next gives its depth, not a comparison.
TEST_F(GlBackendResolveTest, ADepthTextureComparesThroughAComparisonSamplerOnly) {
  uint32_t texture = ResolvedDepthTexture(0.5f, 0);
  D3DSetDepthStencilSurface(device_, 0);
  UseBuiltinPair(1);
  UseDeclaration({kPosition, kColor, kTexCoord});
  D3DSetStreamSource(device_, 0, CreateVertexBuffer(CoveringQuad()), 0, kStride, 1);
  D3DSetTexture(device_, 0, texture);
  for (const char* text : {kCompareDepthBySColumn, kShowDepth, kCompareDepthBySColumn}) {
    const bool compares = text == kCompareDepthBySColumn;
    SCOPED_TRACE(compares ? "comparison sampler" : "plain sampler");
    std::strcpy(GuestRecord<char>(Scratch(kShaderTextAt)), text);
    D3DSetPixelShader(device_, CreateShader(Scratch(kShaderTextAt), false));
    ClearTarget(kBlueArgb);
    D3DDrawVertices(device_, kPrimitiveQuadList, 0, 4);
    const GlImage image = ReadTarget();
    if (compares) {
      EXPECT_EQ(image.At(8, 16), 0xFFFFFFFFu) << "s = 0.13: at or before the depth, lit";
      EXPECT_EQ(image.At(56, 16), kBlack) << "s = 0.88: past the depth, in shadow";
    } else {
      EXPECT_TRUE(NearPixel(image.At(8, 16), 0x808080FF)) << "the depth, 0.5";
      EXPECT_TRUE(NearPixel(image.At(56, 16), 0x808080FF)) << "the depth, 0.5";
    }
  }
  D3DSetTexture(device_, 0, 0);
}

// A depth copy waits until the texture is read or the surface written; a
// clear of the whole surface then trades storage instead of copying. Either
// way the texture holds the depth at the resolve and the surface what came
// after it.
TEST_F(GlBackendResolveTest, DeferredDepthCopyHoldsTheDepthOfItsResolve) {
  constexpr uint32_t kDepthStencilFormat = 0x00000016, kDepthTextureFormat = 0x1A200016;
  struct Case {
    const char* name;
    uint32_t flags;  // of the clear after the resolve; 0: the resolve's own clear
    bool rect;
    uint32_t stencil_after;  // at (0, 0)
  };
  const Case cases[] = {
      {"whole clear of depth and stencil", kClearDepth | kClearStencil, false, 0x11},
      {"clear of a rectangle", kClearDepth | kClearStencil, true, 0x11},
      {"clear of depth alone", kClearDepth, false, 0x2A},
      {"the resolve's own depth-stencil clear", 0, false, 0x11},
  };
  auto word_of = [&](uint32_t texture) {
    std::vector<uint8_t> bytes = ReadLocked(texture, 4);
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
  };
  D3DSetDepthStencilSurface(device_, CreateTargetAt(kTargetWidth, kTargetHeight, 8, kDepthStencilFormat));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    D3DClear(device_, 0, 0, kClearDepth | kClearStencil, 0, 0.5f, 0x2A);
    uint32_t texture = RenderTexture(kTargetWidth, kTargetHeight, kDepthTextureFormat);
    if (c.flags == 0) {
      D3DResolve(device_, kResolveDepth | kResolveClearDepthStencil, 0, texture, 0, 0, 0, 0, 0.25f, 0x11, 0);
    } else {
      Resolve(texture, {.flags = kResolveDepth});
      auto* rect = GuestRecord<D3DRectRecord>(Scratch(kRectsAt));
      rect->left = 0;
      rect->top = 0;
      rect->right = 8;
      rect->bottom = 8;
      D3DClear(device_, c.rect ? 1 : 0, c.rect ? Scratch(kRectsAt) : 0, c.flags, 0, 0.25f, 0x11);
    }
    uint32_t after = RenderTexture(kTargetWidth, kTargetHeight, kDepthTextureFormat);
    Resolve(after, {.flags = kResolveDepth});
    D3DClear(device_, 0, 0, kClearDepth | kClearStencil, 0, 1.0f, 0);  // trades with `after`
    uint32_t word = word_of(texture);
    EXPECT_NEAR(static_cast<double>(word >> 8), 0x800000, 1) << "the resolved depth";
    EXPECT_EQ(word & 0xFF, 0x2Au);
    word = word_of(after);
    EXPECT_NEAR(static_cast<double>(word >> 8), 0x400000, 1) << "the surface after the resolve";
    EXPECT_EQ(word & 0xFF, c.stencil_after);
  }
  D3DSetDepthStencilSurface(device_, 0);
}

// Once draws have sampled a texture, a colour copy into it waits: a draw
// into another target samples the surface itself, a whole clear of the
// surface trades storage, a clear of part of it copies first. Each draw and
// the read lock see the pixels of the resolve.
TEST_F(GlBackendResolveTest, DeferredColourCopyShowsThePixelsOfItsResolve) {
  uint32_t other = CreateTargetAt(kTargetWidth, kTargetHeight, 100);
  uint32_t texture = RenderTexture(kTargetWidth, kTargetHeight);
  auto drawn_elsewhere = [&] {
    D3DSetRenderTarget(device_, 0, other);
    DrawTextureOnTarget(texture);
    D3DSetRenderTarget(device_, 0, target_);
    return backend_->ReadBackSurface(other).At(8, 8);
  };
  PaintQuadrants();
  Resolve(texture, {});
  ASSERT_EQ(drawn_elsewhere(), kRed) << "copied at once: not sampled before";
  struct Case {
    const char* name;
    bool whole;
  };
  for (const Case& c : {Case{"a whole clear after", true}, Case{"a clear of part after", false}}) {
    SCOPED_TRACE(c.name);
    ClearTarget(kGreenArgb);
    Resolve(texture, {});
    EXPECT_EQ(drawn_elsewhere(), kGreen) << "the surface sampled";
    if (c.whole) {
      ClearTarget(kBlueArgb);
    } else {
      ClearRect({0, 0, 16, 16}, kBlueArgb);
    }
    EXPECT_EQ(ReadTarget().At(8, 8), kBlue);
    EXPECT_EQ(drawn_elsewhere(), kGreen) << "the texture after the clear";
    EXPECT_EQ(ReadLocked(texture, 4), (std::vector<uint8_t>{0x00, 0xFF, 0x00, 0xFF}));
  }
}

TEST_F(GlBackendResolveTest, CubeFaceResolvesIntoItsOwnFace) {
  PaintQuadrants();
  uint32_t cube = Keep(D3DCreateTexture(16, 16, 6, 1, 0, kRgba8TextureFormat, 0, kResourceTypeCubeTexture));
  Resolve(cube, {.rect = D3DRect{0, 0, 16, 16}, .face = 3});
  auto locked = GuestPtr<D3DLockedRect>(Scratch(kLockedAt));
  for (uint32_t face : {2u, 3u}) {
    ASSERT_EQ(D3DCubeTextureLockLevel(cube, face, 0, locked, 0, kLockReadOnly), 0);
    EXPECT_EQ(*GuestRecord<uint8_t>(locked->data), face == 3 ? 0xFF : 0x00) << "face " << face;
    D3DTextureUnlock(cube);
  }
}

// Surfaces whose EDRAM layouts coincide are one surface; another offset is
// another surface.
TEST_F(GlBackendResolveTest, SurfacesAtTheSameEdramShareTheirPixels) {
  ClearTarget(kRedArgb);
  uint32_t same = CreateTargetAt(kTargetWidth, kTargetHeight, 0);
  uint32_t elsewhere = CreateTargetAt(kTargetWidth, kTargetHeight, 100);
  uint32_t texture = RenderTexture(kTargetWidth, kTargetHeight);
  D3DSetRenderTarget(device_, 0, elsewhere);
  ClearTarget(kGreenArgb);
  D3DSetRenderTarget(device_, 0, same);
  Resolve(texture, {});
  EXPECT_EQ(backend_->ReadBackTexture(texture, 0).At(10, 10), kRed);
  D3DSetRenderTarget(device_, 0, elsewhere);
  Resolve(texture, {});
  EXPECT_EQ(backend_->ReadBackTexture(texture, 0).At(10, 10), kGreen);
}

TEST_F(GlBackendResolveTest, SurfacePastTheEndOfEdramIsNotDrawnAndLoggedOnce) {
  uint32_t surface = CreateTargetAt(kTargetWidth, kTargetHeight, 0);
  // A header the title filled itself, placed in the last EDRAM unit.
  GuestRecord<xg::SurfaceHeader>(surface)->edram_base = xg::kEdramUnits - 1;
  ClearTarget(kRedArgb);
  korvend::test::LogRecorder log;
  D3DSetRenderTarget(device_, 0, surface);
  ClearTarget(kGreenArgb);
  ClearTarget(kGreenArgb);
  EXPECT_EQ(log.Texts("gpu", spdlog::level::warn).size(), 1u);
  EXPECT_TRUE(backend_->ReadBackSurface(surface).rgba.empty());
  D3DSetRenderTarget(device_, 0, target_);
  EXPECT_EQ(ReadTarget().At(0, 0), kRed);
}

// A pixel shader that shows pixel register c40, the tile origin the title
// writes for each tile.
constexpr const char* kShowRegister40 = R"(float4 origin : register(c40);
float4 main() : SV_Target { return float4(origin.x / 64.0, origin.y / 32.0, 0.25, 1.0); }
)";

// Two stacked tiles of a 64 x 32 target whose surface is one tile high: the
// pass draws once over both, with tile 0's origin; a clear in it clears both;
// each tile's resolve (clearing its tile after the copy, but for the last)
// copies its own rectangle.
TEST_F(GlBackendResolveTest, TiledPassDrawsOnceOverAllItsTiles) {
  uint32_t surface = CreateTargetAt(64, 16, 0);
  D3DSetRenderTarget(device_, 0, surface);
  const D3DRect tiles[] = {{0, 0, 64, 16}, {0, 16, 64, 32}};
  auto* rects = GuestRecord<be_u32>(Scratch(kTileRectsAt));
  for (const D3DRect& tile : tiles) {
    for (int32_t edge : {tile.left, tile.top, tile.right, tile.bottom}) *rects++ = static_cast<uint32_t>(edge);
  }
  UseBuiltinPair(0);
  std::strcpy(GuestRecord<char>(Scratch(kShaderTextAt)), kShowRegister40);
  D3DSetPixelShader(device_, CreateShader(Scratch(kShaderTextAt), false));
  UseDeclaration({kPosition, kColor});
  D3DSetStreamSource(device_, 0, CreateVertexBuffer(CoveringQuad()), 0, kStride, 1);

  D3DBeginFrameBufferSetup(device_, 1, 2, Scratch(kTileRectsAt), 0, 1, 0);
  for (uint32_t tile = 0; tile < 2; ++tile) {
    D3DFlushRenderTargetState(device_, 3u << (2 * tile));
    uint32_t block = D3DSetShaderConstantBlock(device_, kShaderKindPixel, 40, 1);
    auto* values = GuestRecord<be_f32>(block);
    values[0] = static_cast<float>(tiles[tile].left);
    values[1] = static_cast<float>(tiles[tile].top);
    values[2] = 0;
    values[3] = 0;
  }
  D3DFlushRenderTargetState(device_, 0);
  D3DFlushRenderTargetState(device_, 3);
  ClearTarget(kRedArgb);
  D3DFlushRenderTargetState(device_, 0);
  EXPECT_EQ(backend_->ReadBackSurface(surface).At(10, 30), kRed) << "the clear reaches tile 1";
  D3DDrawVertices(device_, kPrimitiveTriangleList, 0, 3);  // the top-right half: (0, 0) to (64, 32)

  uint32_t texture = RenderTexture(64, 32);
  for (uint32_t tile = 0; tile < 2; ++tile) {
    const D3DRect& rect = tiles[tile];
    D3DFlushRenderTargetState(device_, 3u << (2 * tile));
    Resolve(texture, {.flags = tile == 0 ? kResolveClearColor : 0u,
                      .rect = rect,
                      .point = std::array<int32_t, 2>{rect.left, rect.top},
                      .clear = std::array<float, 4>{0, 0, 0, 1}});
  }
  D3DFlushRenderTargetState(device_, 0);
  GlImage after = backend_->ReadBackSurface(surface);
  D3DResolveWithState(device_, 0, 0);

  GlImage image = backend_->ReadBackTexture(texture, 0);
  EXPECT_TRUE(NearPixel(image.At(60, 2), 0x000040FF)) << "tile 0, drawn with origin (0, 0)";
  EXPECT_TRUE(NearPixel(image.At(60, 28), 0x000040FF)) << "tile 1, drawn in the same pass with origin (0, 0)";
  EXPECT_EQ(image.At(2, 28), kRed) << "tile 1 outside the triangle keeps the clear";
  EXPECT_EQ(after.At(2, 2), kBlack) << "tile 0 cleared after its copy";
  EXPECT_EQ(after.At(2, 28), kRed) << "the last tile is not cleared";
}

}  // namespace
}  // namespace korvend::d3d::opengl::test
