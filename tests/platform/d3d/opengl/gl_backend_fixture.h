/*
 * Gives each test a fresh GL backend and a small bound render target, on one GL context shared by
 * the whole suite. The helpers write their argument records into fixed places in guest scratch
 * memory, call the runtime, and pass what they create through Keep, so that teardown can release
 * it. Since those scratch places are reused, a record lasts only until the next call of a helper
 * that writes there. Drawn results come back through ReadTarget and are compared exactly or with
 * NearPixel.
 */
#pragma once
// A device drawing through the GL backend on a headless software context:
// a render target, buffers, textures and shaders made with the runtime's own
// calls, and the built-in programs compiled from the image's texts.

#include "game/render/image_constants_programs.h"
#include "generated/default/title_image.h"
#include "platform/d3d/buffers.h"
#include "platform/d3d/opengl/egl_headless_context.h"
#include "platform/d3d/opengl/gl_backend.h"
#include "platform/d3d/render_state.h"
#include "platform/d3d/render_targets.h"
#include "platform/d3d/resource.h"
#include "platform/d3d/sampler_state.h"
#include "platform/d3d/shader_binding.h"
#include "platform/d3d/shader_constants.h"
#include "platform/d3d/shader_object.h"
#include "platform/d3d/surface.h"
#include "platform/d3d/texture.h"
#include "platform/d3d/vertex_declaration.h"
#include "platform/d3d/vertex_format.h"
#include "platform/d3d/vertex_input.h"
#include "platform/shader_compiler/compile_shader.h"
#include "platform/shader_compiler/compiler_buffer.h"
#include "platform/shader_compiler/shader_profiles.h"
#include "tests/platform/d3d/d3d_test_support.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace korvend::d3d::opengl::test {

using d3d::test::Scratch;

// Clip x maps to column 32 * (x + 1) and clip y to row 16 * (1 - y), so x = 0 is the edge between
// columns 31 and 32. The pixels the tests sample depend on this size.
constexpr uint32_t kTargetWidth = 64;
constexpr uint32_t kTargetHeight = 32;
constexpr uint32_t kTargetFormat = 0x18280186;  // the program's back buffer format
constexpr uint32_t kRgba8TextureFormat = 0x1A200006;

// Scratch layout.
constexpr uint32_t kCodeOut = 0x3100, kErrorsOut = 0x3104, kViewportAt = 0x3200, kFloatsAt = 0x3300,
                   kLockedAt = 0x3400, kRectsAt = 0x3500, kSurfaceParametersAt = 0x3600, kElementsAt = 0x3700;

// In 0xRRGGBBAA order shift 24 is red and 0 is alpha; the cast drops the higher channels. Channel
// 16 of 0x336699FF is 0x66.
inline uint8_t Channel(uint32_t rgba, int shift) { return static_cast<uint8_t>(rgba >> shift); }

// Pixels compare per channel within `tolerance`, printed as 0xRRGGBBAA.
inline testing::AssertionResult NearPixel(uint32_t actual, uint32_t expected, int tolerance = 2) {
  for (int shift : {24, 16, 8, 0}) {
    // The bytes are promoted to int before the subtraction, so a difference such as 0 - 2 is -2
    // and does not wrap round.
    if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance) {
      return testing::AssertionFailure() << fmt::format("pixel 0x{:08X}, expected 0x{:08X}", actual, expected);
    }
  }
  return testing::AssertionSuccess();
}

class GlBackendTest : public d3d::test::D3DTest {
 protected:
  // Runs once for the suite. Loading the image makes the built-in shader texts available to
  // CreateShader. A failed context leaves a null pointer and its reason in context_error_, which
  // SetUp then reports for each test.
  static void SetUpTestSuite() {
    d3d::test::D3DTest::SetUpTestSuite();
    LoadTitleImage();
    context_ = EglHeadlessContext::Create(true, &context_error_).release();
  }

  static void TearDownTestSuite() {
    delete context_;
    context_ = nullptr;
  }

  // The order matters: the base class prepares the device, then the backend is installed, and only
  // then are the target and viewport set, so those calls already have a backend behind them.
  void SetUp() override {
    d3d::test::D3DTest::SetUp();
    ASSERT_NE(context_, nullptr) << "no GL 4.5 context: " << context_error_;
    backend_ = std::make_unique<GlBackend>(*context_, nullptr);
    SetD3DBackend(backend_.get());
    target_ = CreateTarget(kTargetWidth, kTargetHeight, kTargetFormat);
    D3DSetRenderTarget(device_, 0, target_);
    SetViewport(0, 0, kTargetWidth, kTargetHeight);
  }

  // Bindings go first, then the references held in resources_, both while the backend is still
  // installed. The backend is uninstalled before it is destroyed so that the runtime is not left
  // with a dangling pointer. The GL error check comes after that, so it also covers errors raised
  // by the cleanup.
  void TearDown() override {
    ReleaseDeviceBindings(device());
    for (uint32_t resource : resources_) D3DResourceRelease(resource);
    SetD3DBackend(nullptr);
    backend_.reset();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    d3d::test::D3DTest::TearDown();
  }

  // A zero handle fails the test without stopping it and is not recorded, so teardown releases
  // only resources that exist. The handle is returned either way, which lets calls be nested.
  uint32_t Keep(uint32_t resource) {
    EXPECT_NE(resource, 0u);
    if (resource != 0) resources_.push_back(resource);
    return resource;
  }

  uint32_t CreateTarget(uint32_t width, uint32_t height, uint32_t format) {
    *GuestRecord<xg::SurfaceParameters>(Scratch(kSurfaceParametersAt)) = {};
    // The parameter record is zeroed on each call because it sits in reused scratch memory.
    return Keep(D3DCreateRenderTarget(width, height, format, 0,
                                      GuestPtr<xg::SurfaceParameters>(Scratch(kSurfaceParametersAt))));
  }

  void SetViewport(uint32_t x, uint32_t y, uint32_t width, uint32_t height, float min_z = 0, float max_z = 1) {
    auto* viewport = GuestRecord<D3DViewportRecord>(Scratch(kViewportAt));
    viewport->x = x;
    viewport->y = y;
    viewport->width = width;
    viewport->height = height;
    viewport->min_z = min_z;
    viewport->max_z = max_z;
    D3DSetViewport(device_, Scratch(kViewportAt));
  }

  // A rectangle count of 0 clears the whole target. Depth is cleared together with colour, by
  // default to 1, the far end of the default viewport range.
  void ClearTarget(uint32_t argb, float depth = 1) { D3DClear(device_, 0, 0, kClearColorTargets | kClearDepth, argb, depth, 0); }

  // A shader compiled from the text at `text` by the runtime's compiler.
  uint32_t CreateShader(uint32_t text, bool vertex) {
    namespace sc = shader_compiler;
    // The text is zero-terminated in guest memory, and the compiler wants its length without the
    // terminator.
    uint32_t length = static_cast<uint32_t>(std::strlen(GuestRecord<const char>(text)));
    uint32_t profile = vertex ? sc::D3DXGetVertexShaderProfile(device_) : sc::D3DXGetPixelShaderProfile(device_);
    int32_t result = sc::D3DXCompileShader(text, length, 0, 0, render::kShaderEntryPoint.address(), profile, 0,
                                           Scratch(kCodeOut), Scratch(kErrorsOut), 0);
    // The compiler writes guest handles, so they are read back as big-endian words.
    uint32_t code = *GuestRecord<be_u32>(Scratch(kCodeOut));
    // A compile error is reported with the compiler's own message and gives shader 0, which skips
    // Keep.
    if (result != sc::kCompileOk) {
      uint32_t errors = *GuestRecord<be_u32>(Scratch(kErrorsOut));
      ADD_FAILURE() << GuestRecord<const char>(sc::D3DXGetBufferPointer(errors));
      sc::D3DXReleaseBuffer(errors);
      return 0;
    }
    uint32_t microcode = sc::D3DXGetBufferPointer(code);
    uint32_t shader = vertex ? D3DCreateVertexShader(microcode) : D3DCreatePixelShader(microcode);
    // The microcode pointer leads into this buffer, so it may be released only after the shader
    // object has been created from it.
    sc::D3DXReleaseBuffer(code);
    return Keep(shader);
  }

  // Binds the built-in pair for `units` texture units, with identity
  // transforms (clip = position) and no fog.
  void UseBuiltinPair(uint32_t units) {
    // The texts come in pairs, vertex then pixel: 0 units uses texts 0 and 1, one unit uses texts
    // 2 and 3.
    D3DSetVertexShader(device_, CreateShader(render::BuiltinProgramTextAddress(2 * units), true));
    D3DSetPixelShader(device_, CreateShader(render::BuiltinProgramTextAddress(2 * units + 1), false));
    // Each call fills four registers with an identity matrix, 72 to 75 and then 76 to 79. With
    // both set, positions reach clip space unchanged.
    SetVertexConstants(72, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    SetVertexConstants(76, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    for (uint32_t unit = 0; unit < units; ++unit) {
      // Two registers per unit, holding the first two rows of an identity: unit 0 takes 100 and
      // 101, unit 1 takes 102 and 103.
      SetVertexConstants(100 + 2 * unit, {1, 0, 0, 0, 0, 1, 0, 0});
    }
  }

  // The count is in registers of four floats, so 16 values fill 4 registers. The list's length
  // must be a multiple of 4, as the division drops any remainder.
  void SetVertexConstants(uint32_t start, std::initializer_list<float> values) {
    D3DSetVertexShaderConstantF(device_, start, WriteFloats(kFloatsAt, values), static_cast<uint32_t>(values.size() / 4));
  }
  void SetPixelConstants(uint32_t start, std::initializer_list<float> values) {
    D3DSetPixelShaderConstantF(device_, start, WriteFloats(kFloatsAt, values), static_cast<uint32_t>(values.size() / 4));
  }

  // A vertex buffer holding `bytes`, written through a lock.
  uint32_t CreateVertexBuffer(const std::vector<uint8_t>& bytes) {
    uint32_t buffer = Keep(D3DCreateVertexBuffer(static_cast<uint32_t>(bytes.size()), 0, 0));
    uint32_t data = D3DVertexBufferLock(buffer, 0, 0, 0);
    std::memcpy(GuestRecord<uint8_t>(data), bytes.data(), bytes.size());
    D3DVertexBufferUnlock(buffer);
    return buffer;
  }

  uint32_t CreateIndexBuffer(const std::vector<uint16_t>& indices) {
    uint32_t buffer = Keep(D3DCreateIndexBuffer(static_cast<uint32_t>(indices.size() * 2), 0, kIndexFormat16, 0));
    uint32_t data = D3DIndexBufferLock(buffer, 0, 0, 0);
    auto* out = GuestRecord<be_u16>(data);
    // Assigning to be_u16 stores the high byte first, so index 0x0102 lies in memory as 01 02.
    for (size_t i = 0; i < indices.size(); ++i) out[i] = indices[i];
    D3DIndexBufferUnlock(buffer);
    return buffer;
  }

  void UseDeclaration(std::initializer_list<D3DVertexElement> elements) {
    D3DSetVertexDeclaration(device_, Keep(D3DCreateVertexDeclaration(d3d::test::WriteElements(kElementsAt, elements))));
  }

  // A 2D texture of one level whose texels (`rows` packed rows of texels or
  // 4 x 4 blocks; 0: one per texel row) are written through a lock.
  uint32_t CreateTexture(uint32_t width, uint32_t height, uint32_t format, const std::vector<uint8_t>& texels,
                         uint32_t rows = 0) {
    if (rows == 0) rows = height;
    uint32_t texture = Keep(D3DCreateTexture(width, height, 1, 1, 0, format, 0, kResourceTypeTexture));
    auto locked = GuestPtr<D3DLockedRect>(Scratch(kLockedAt));
    EXPECT_EQ(D3DTextureLockLevel(texture, 0, locked, 0, 0), 0);
    // The source rows are packed, but the locked texture may have a wider pitch, so each row is
    // copied on its own. For block formats `rows` counts rows of blocks: an 8 x 8 texture of
    // 8-byte blocks has 32 bytes in 2 rows, 16 bytes each.
    uint32_t row_bytes = static_cast<uint32_t>(texels.size() / rows);
    for (uint32_t row = 0; row < rows; ++row) {
      std::memcpy(GuestRecord<uint8_t>(locked->data + row * locked->pitch), texels.data() + row * row_bytes,
                  row_bytes);
    }
    D3DTextureUnlock(texture);
    return texture;
  }

  // Reads the fixture's own target through the fixture's own backend, whatever a test has bound
  // since. A test that installs another backend has to read from that one.
  GlImage ReadTarget() { return backend_->ReadBackSurface(target_); }

  // Owned by the suite: created in SetUpTestSuite and deleted in TearDownTestSuite, so it outlives
  // every test's backend.
  static inline EglHeadlessContext* context_ = nullptr;
  static inline std::string context_error_;
  std::unique_ptr<GlBackend> backend_;
  uint32_t target_ = 0;
  // Handles recorded by Keep, each released once in TearDown.
  std::vector<uint32_t> resources_;
};

// Bytes of a vertex: big-endian floats, then bytes as they are.
struct VertexBytes {
  std::vector<uint8_t> bytes;
  VertexBytes& F(float value) {
    // Copying the bits and emitting them from the top byte down gives big-endian order on any
    // host: 0.5f is 0x3F000000 and is stored as 3F 00 00 00. Returning the object lets a whole
    // vertex be chained, three floats and four bytes making 16 bytes.
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    for (int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<uint8_t>(bits >> shift));
    return *this;
  }
  VertexBytes& B(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    bytes.insert(bytes.end(), {a, b, c, d});
    return *this;
  }
};

}  // namespace korvend::d3d::opengl::test
