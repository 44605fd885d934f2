// Shader records made through the real compiler and runtime calls, linked
// on the host's GL (software rasteriser, no window) and drawn into a small
// framebuffer: the image's programs in every pairing, the places where the
// backend must put constants, textures and attributes, the alpha test, and
// what a broken shader gives.

#include "platform/d3d/opengl/gl_shader_programs.h"

#include "game/render/image_constants_programs.h"
#include "generated/default/title_image.h"
#include "platform/d3d/opengl/egl_headless_context.h"
#include "platform/d3d/resource.h"
#include "platform/d3d/shader_object.h"
#include "platform/shader_compiler/compile_shader.h"
#include "platform/shader_compiler/compiler_buffer.h"
#include "platform/shader_compiler/shader_microcode.h"
#include "platform/shader_compiler/shader_profiles.h"
#include "tests/platform/d3d/d3d_test_support.h"
#include "tests/support/log_recorder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvend::d3d::opengl {
namespace {

namespace sc = shader_compiler;
using korvend::test::LogRecorder;
using sc::ShaderStage;

// Offsets into the scratch area, handed to test::Scratch. Shader text copied to 0x1000 has to stay
// under 0x2000 bytes to keep clear of the next offset.
constexpr uint32_t kTextAt = 0x1000, kEntryAt = 0x3000, kCodeOut = 0x3100, kErrorsOut = 0x3104, kBrokenAt = 0x3200;
constexpr uint32_t kUsageTexCoord = 5;
constexpr GLsizei kTargetSize = 4;
constexpr uint32_t kClearColor = 0x00000000;

// Each stage's 256 constant registers, as the backend's uniform buffers
// hold them.
struct Registers {
  // Zero-filled, so a register that a test never sets reads as 0 in the shader.
  std::array<float, kConstantRegisterCount * 4> values{};
  // Register r takes floats 4r to 4r + 3, so c5 is values[20] to values[23]. The index is not
  // checked; reg must be below kConstantRegisterCount.
  void Set(uint32_t reg, float x, float y, float z, float w) {
    values[reg * 4 + 0] = x;
    values[reg * 4 + 1] = y;
    values[reg * 4 + 2] = z;
    values[reg * 4 + 3] = w;
  }
};

// Draw uploads the whole of this on each call, so a test can change one register between two draws
// and keep the rest.
struct DrawState {
  Registers vertex;
  Registers pixel;
  GlAlphaTestBlock alpha;
};

uint8_t Channel(uint32_t rgba, int shift) { return static_cast<uint8_t>(rgba >> shift); }

// Pixels compare per channel within `tolerance`, printed as 0xRRGGBBAA.
testing::AssertionResult NearPixel(uint32_t actual, uint32_t expected, int tolerance) {
  // The channels are promoted to int before the subtraction, so a difference can go below zero
  // without wrapping. With tolerance 1, 0x3F against 0x40 passes and 0x3E fails.
  for (int shift : {24, 16, 8, 0}) {
    if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance) {
      return testing::AssertionFailure() << fmt::format("pixel 0x{:08X}, expected 0x{:08X}", actual, expected);
    }
  }
  return testing::AssertionSuccess();
}

// The GL context is made once for the suite and shared; the program cache, target, buffers and
// textures are made anew for each test. A test compiles shader records, asks cache_ for the
// program of a pair and checks the pixel that Draw returns.
class GlShaderProgramsTest : public test::D3DTest {
 protected:
  static void SetUpTestSuite() {
    test::D3DTest::SetUpTestSuite();
    // The set-up and built-in shader texts and the entry point's name are read from guest
    // addresses in the title image, so it has to be loaded before a shader is compiled.
    LoadTitleImage();
    context_ = EglHeadlessContext::Create(true, &context_error_).release();
  }

  void SetUp() override {
    test::D3DTest::SetUp();
    ASSERT_NE(context_, nullptr) << "no GL 4.5 context: " << context_error_;
    // MakeTarget and the tests call GL directly, which needs a current context on this thread, so
    // this comes before any GL object is made.
    context_->MakeCurrent();
    cache_ = std::make_unique<GlProgramCache>();
    MakeTarget();
  }

  void TearDown() override {
    // Reset by hand because the member's own destructor would run only after the base fixture's
    // TearDown.
    cache_.reset();
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &color_);
    // A test that binds no texel passes a count of 0 here, which deletes nothing.
    glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(3, blocks_.data());
    glDeleteVertexArrays(1, &vertex_array_);
    test::D3DTest::TearDown();
  }

  // A shader record compiled from text at guest address `text` by the
  // runtime's own compiler and creation call.
  uint32_t CreateShader(uint32_t text, uint32_t length, ShaderStage stage) {
    bool vertex = stage == ShaderStage::kVertex;
    uint32_t profile = vertex ? sc::D3DXGetVertexShaderProfile(device_) : sc::D3DXGetPixelShaderProfile(device_);
    // The entry point is the same image string for every text, so a shader written in a test must
    // use that name; those below call it main. The compiler writes the guest addresses of its code
    // and error buffers into the two scratch slots, read back below as big-endian words.
    int32_t result = sc::D3DXCompileShader(text, length, 0, 0, render::kShaderEntryPoint.address(), profile, 0,
                                           test::Scratch(kCodeOut), test::Scratch(kErrorsOut), 0);
    uint32_t code = *GuestRecord<be_u32>(test::Scratch(kCodeOut));
    uint32_t errors = *GuestRecord<be_u32>(test::Scratch(kErrorsOut));
    // ADD_FAILURE rather than an ASSERT, which cannot be used in a function that returns a value.
    // The caller gets 0 and carries on.
    if (result != sc::kCompileOk) {
      ADD_FAILURE() << GuestRecord<const char>(sc::D3DXGetBufferPointer(errors));
      sc::D3DXReleaseBuffer(errors);
      return 0;
    }
    // The microcode lies inside the code buffer, so the buffer is released only after the creation
    // call has read it.
    uint32_t microcode = sc::D3DXGetBufferPointer(code);
    uint32_t shader = vertex ? D3DCreateVertexShader(microcode) : D3DCreatePixelShader(microcode);
    sc::D3DXReleaseBuffer(code);
    EXPECT_NE(shader, 0u);
    return shader;
  }

  uint32_t CreateShader(std::string_view text, ShaderStage stage) {
    // The text is copied without a terminator, its length going along separately. Each call
    // overwrites the previous text, which has been compiled by then.
    std::memcpy(GuestRecord<char>(test::Scratch(kTextAt)), text.data(), text.size());
    return CreateShader(test::Scratch(kTextAt), static_cast<uint32_t>(text.size()), stage);
  }

  uint32_t CreateImageShader(uint32_t text, ShaderStage stage) {
    // Image texts carry no length, so they must end in a zero byte.
    return CreateShader(text, static_cast<uint32_t>(std::strlen(GuestRecord<const char>(text))), stage);
  }

  // The 4 x 4 RGBA8 target, a triangle that covers it at POSITION0's
  // location, and the three uniform buffers.
  void MakeTarget() {
    glCreateTextures(GL_TEXTURE_2D, 1, &color_);
    glTextureStorage2D(color_, 1, GL_RGBA8, kTargetSize, kTargetSize);
    glCreateFramebuffers(1, &framebuffer_);
    glNamedFramebufferTexture(framebuffer_, GL_COLOR_ATTACHMENT0, color_, 0);

    // The long edge from (3, -1) to (-1, 3) passes exactly through the corner (1, 1), so this one
    // triangle covers all of clip space and every pixel centre of the target.
    const float corners[] = {-1, -1, 0, 3, -1, 0, -1, 3, 0};
    glCreateBuffers(1, &vertices_);
    glNamedBufferStorage(vertices_, sizeof(corners), corners, 0);
    glCreateVertexArrays(1, &vertex_array_);
    // Asking for the location, not writing 0, keeps the attribute where linked programs read
    // POSITION0 if the mapping changes.
    GLuint position = VertexInputLocation(0, 0);
    glVertexArrayVertexBuffer(vertex_array_, 0, vertices_, 0, 3 * sizeof(float));
    glVertexArrayAttribFormat(vertex_array_, position, 3, GL_FLOAT, GL_FALSE, 0);
    glVertexArrayAttribBinding(vertex_array_, position, 0);
    // Position is the only attribute array enabled. Any other input reads the context's current
    // generic value, which the pairing test below uses to feed TEXCOORD1.
    glEnableVertexArrayAttrib(vertex_array_, position);

    glCreateBuffers(3, blocks_.data());
    // Immutable storage accepts glNamedBufferSubData only with GL_DYNAMIC_STORAGE_BIT; without it
    // the uploads in Draw would raise a GL error. The order is vertex constants, pixel constants,
    // alpha test.
    glNamedBufferStorage(blocks_[0], kConstantBlockBytes, nullptr, GL_DYNAMIC_STORAGE_BIT);
    glNamedBufferStorage(blocks_[1], kConstantBlockBytes, nullptr, GL_DYNAMIC_STORAGE_BIT);
    glNamedBufferStorage(blocks_[2], sizeof(GlAlphaTestBlock), nullptr, GL_DYNAMIC_STORAGE_BIT);
  }

  // A 1 x 1 RGBA8 texture of `rgba` (0xRRGGBBAA) on `unit`, point sampled.
  void BindTexel(GLuint unit, uint32_t rgba) {
    GLuint texture = 0;
    glCreateTextures(GL_TEXTURE_2D, 1, &texture);
    glTextureStorage2D(texture, 1, GL_RGBA8, 1, 1);
    // Split into bytes by hand so that the result does not depend on the host's byte order:
    // 0x00A00000 becomes 0, 0xA0, 0, 0, which is green 160.
    const uint8_t texel[] = {Channel(rgba, 24), Channel(rgba, 16), Channel(rgba, 8), Channel(rgba, 0)};
    glTextureSubImage2D(texture, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glTextureParameteri(texture, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTextureParameteri(texture, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTextureUnit(unit, texture);
    // Deleting the texture here would also unbind it from the unit, so the name is kept until
    // TearDown.
    textures_.push_back(texture);
  }

  // Clears the target, draws with `program`, and gives the pixel at (x, y)
  // as 0xRRGGBBAA.
  uint32_t Draw(GLuint program, const DrawState& state, GLint x = 1, GLint y = 1) {
    // Uniforms, bindings, framebuffer and program are all set again for each draw. Texture units
    // and generic attribute values are not; a test sets those itself before calling.
    glNamedBufferSubData(blocks_[0], 0, kConstantBlockBytes, state.vertex.values.data());
    glNamedBufferSubData(blocks_[1], 0, kConstantBlockBytes, state.pixel.values.data());
    glNamedBufferSubData(blocks_[2], 0, sizeof(GlAlphaTestBlock), &state.alpha);
    glBindBufferBase(GL_UNIFORM_BUFFER, kVertexConstantsBinding, blocks_[0]);
    glBindBufferBase(GL_UNIFORM_BUFFER, kPixelConstantsBinding, blocks_[1]);
    glBindBufferBase(GL_UNIFORM_BUFFER, kAlphaTestBinding, blocks_[2]);

    // GL_FRAMEBUFFER binds for both drawing and reading, so glReadPixels below reads this same
    // target.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kTargetSize, kTargetSize);
    // Must agree with kClearColor, which tests expect wherever nothing was drawn.
    const float clear[] = {0, 0, 0, 0};
    glClearNamedFramebufferfv(framebuffer_, GL_COLOR, 0, clear);
    glUseProgram(program);
    glBindVertexArray(vertex_array_);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    uint8_t pixel[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // GL keeps an error until it is asked for, so this also catches one raised by earlier calls,
    // such as those in MakeTarget or BindTexel.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return uint32_t{pixel[0]} << 24 | uint32_t{pixel[1]} << 16 | uint32_t{pixel[2]} << 8 | pixel[3];
  }

  // The set-up shaders: position passed through, colour from c0.
  uint32_t SetupVertexShader() {
    return CreateImageShader(render::kSetupVertexShaderText.address(), ShaderStage::kVertex);
  }
  uint32_t SetupPixelShader() {
    return CreateImageShader(render::kSetupPixelShaderText.address(), ShaderStage::kPixel);
  }

  // A shader record whose container passes the runtime's checks but whose
  // SPIR-V is only a header and garbage.
  uint32_t BrokenPixelShader() {
    // The first five words form a valid SPIR-V header. The next would be an instruction whose high
    // half gives its length in words: 0xDEAD is 57005, while only two words are left.
    const uint32_t words[] = {sc::kSpirvMagic, 0x00010000, 0, 100, 0, 0xDEADBEEF, 0x12345678};
    std::vector<uint8_t> container = sc::PackMicrocode(ShaderStage::kPixel, words);
    std::memcpy(GuestRecord<uint8_t>(test::Scratch(kBrokenAt)), container.data(), container.size());
    uint32_t shader = D3DCreatePixelShader(test::Scratch(kBrokenAt));
    EXPECT_NE(shader, 0u);
    return shader;
  }

  static inline EglHeadlessContext* context_ = nullptr;
  static inline std::string context_error_;
  std::unique_ptr<GlProgramCache> cache_;
  GLuint color_ = 0, framebuffer_ = 0, vertices_ = 0, vertex_array_ = 0;
  std::array<GLuint, 3> blocks_{};
  std::vector<GLuint> textures_;
};

TEST_F(GlShaderProgramsTest, ImageProgramsLinkInEveryPairing) {
  std::vector<uint32_t> vertex_shaders{SetupVertexShader()};
  std::vector<uint32_t> pixel_shaders{SetupPixelShader()};
  // Texts come in pairs, vertex at 2n and pixel at 2n + 1, so 0 to 4 units use indices 0 to 9.
  // With the set-up shaders that makes 6 of each stage and 36 pairings.
  for (uint32_t units = 0; units <= 4; ++units) {
    vertex_shaders.push_back(CreateImageShader(render::BuiltinProgramTextAddress(2 * units), ShaderStage::kVertex));
    pixel_shaders.push_back(CreateImageShader(render::BuiltinProgramTextAddress(2 * units + 1), ShaderStage::kPixel));
  }
  // Started after the shaders are made, so only messages from building the programs count.
  LogRecorder log;
  for (uint32_t vertex : vertex_shaders) {
    for (uint32_t pixel : pixel_shaders) {
      SCOPED_TRACE(testing::Message() << std::hex << "vertex 0x" << vertex << ", pixel 0x" << pixel);
      GLuint program = cache_->ProgramFor(vertex, pixel);
      EXPECT_NE(program, 0u);
      // The second request must give back the same program, not link another.
      EXPECT_EQ(cache_->ProgramFor(vertex, pixel), program);
    }
  }
  EXPECT_THAT(log.TextsAtOrAbove(spdlog::level::warn), testing::IsEmpty());
}

// The built-in vertex program keeps one GL column per register: a
// translation in the last register moves a triangle from the left half to
// the right; read a row per register, it would not.
TEST_F(GlShaderProgramsTest, BuiltinVertexProgramReadsAColumnPerRegister) {
  uint32_t vertex = CreateImageShader(render::BuiltinProgramTextAddress(0), ShaderStage::kVertex);
  uint32_t pixel = SetupPixelShader();
  GLuint program = cache_->ProgramFor(vertex, pixel);
  ASSERT_NE(program, 0u);

  // Scale the covering triangle's x by 1/8 and move it to [-1, -0.5]...
  DrawState state;
  // Registers 72 to 75 are the matrix columns. Corner x of -1 gives -0.125 - 0.875 = -1 and x of 3
  // gives 0.375 - 0.875 = -0.5.
  state.vertex.Set(72, 0.125f, 0, 0, 0);
  state.vertex.Set(73, 0, 1, 0, 0);
  state.vertex.Set(74, 0, 0, 1, 0);
  state.vertex.Set(75, -0.875f, 0, 0, 1);
  state.pixel.Set(0, 1, 1, 1, 1);
  // The target is 4 pixels wide, so each column spans 0.5 in clip space. Column 0 has its centre
  // at -0.75, inside the moved triangle, and column 3 at 0.75, outside it.
  EXPECT_EQ(Draw(program, state, 0, 1), 0xFFFFFFFFu);
  EXPECT_EQ(Draw(program, state, 3, 1), kClearColor);

  // ...then to [0.5, 1], the right half.
  state.vertex.Set(75, 0.625f, 0, 0, 1);
  EXPECT_EQ(Draw(program, state, 0, 1), kClearColor);
  EXPECT_EQ(Draw(program, state, 3, 1), 0xFFFFFFFFu);
}

// Each channel comes from one convention: red from a vertex input at its
// usage's location passed on as a float4 TEXCOORD0 that the pixel shader
// reads as a float2 (the two declare their varyings in different orders),
// green from a texture at unit 3, blue from pixel register c2, alpha from
// vertex register c5 through COLOR0.
TEST_F(GlShaderProgramsTest, PairReadsWhatTheBackendBindsByRegisterUnitAndSemantic) {
  uint32_t vertex = CreateShader(R"(float4 alphaSource : register(c5);
struct VertexIn {
  float3 position : POSITION0;
  float4 coord : TEXCOORD1;
};
struct VertexOut {
  float4 position : SV_Position;
  float fog : FOG;
  float4 coord : TEXCOORD0;
  float4 color : COLOR0;
};
VertexOut main(VertexIn input) {
  VertexOut output;
  output.position = float4(input.position, 1.0);
  output.fog = 0.0;
  output.coord = input.coord;
  output.color = alphaSource;
  return output;
}
)",
                                 ShaderStage::kVertex);
  // This shader also leaves out the vertex shader's FOG output, so the varyings must be matched by
  // semantic; matching by position would pair the wrong ones.
  uint32_t pixel = CreateShader(R"(float4 tint : register(c2);
Texture2D unitThree : register(t3);
SamplerState samplerThree : register(s3);
float4 main(float4 color : COLOR0, float2 coord : TEXCOORD0) : SV_Target {
  return float4(coord.x, unitThree.Sample(samplerThree, float2(0.5, 0.5)).g, tint.z, color.a);
}
)",
                                ShaderStage::kPixel);
  GLuint program = cache_->ProgramFor(vertex, pixel);
  ASSERT_NE(program, 0u);

  // TEXCOORD1 has no array, so every vertex reads this value. Only x should show: 0.25 * 255 =
  // 63.75, which rounds to 0x40.
  glVertexAttrib4f(VertexInputLocation(kUsageTexCoord, 1), 0.25f, 0.9f, 0.9f, 0.9f);
  // A decoy: if unit 3 were mapped to unit 0, green would be 0x10 instead of 0xA0.
  BindTexel(0, 0x10101010);
  BindTexel(3, 0x00A00000);
  DrawState state;
  state.vertex.Set(5, 0.9f, 0.9f, 0.9f, 0.4f);
  // Vertex c2 and pixel c5 are decoys for swapped stages. The right registers give blue 0.6 * 255
  // = 153 = 0x99 and alpha 0.4 * 255 = 102 = 0x66; the wrong ones hold 0.9 and 0.1.
  state.vertex.Set(2, 0.9f, 0.9f, 0.9f, 0.9f);
  state.pixel.Set(2, 0.1f, 0.1f, 0.6f, 0.1f);
  state.pixel.Set(5, 0.1f, 0.1f, 0.1f, 0.1f);
  EXPECT_TRUE(NearPixel(Draw(program, state), 0x40A09966, 1));
}

TEST_F(GlShaderProgramsTest, AlphaTestComparesAlphaTimes255WithTheReference) {
  GLuint program = cache_->ProgramFor(SetupVertexShader(), SetupPixelShader());
  ASSERT_NE(program, 0u);

  constexpr uint32_t kNever = 0, kLess = 1, kEqual = 2, kLessEqual = 3, kGreater = 4, kNotEqual = 5,
                     kGreaterEqual = 6, kAlways = 7;
  struct Case {
    uint32_t enable, func, alpha;
    bool drawn;
  };
  // The reference is 128, so the alphas 127, 128 and 129 sit just below, on and just above it.
  // Function 9 lies outside the eight named ones and is expected to draw, and the last row shows
  // that enable 0 overrides NEVER.
  const Case cases[] = {
      {1, kNever, 200, false},       {1, kLess, 127, true},          {1, kLess, 128, false},
      {1, kEqual, 128, true},        {1, kEqual, 129, false},        {1, kLessEqual, 128, true},
      {1, kLessEqual, 129, false},   {1, kGreater, 129, true},       {1, kGreater, 128, false},
      {1, kNotEqual, 127, true},     {1, kNotEqual, 128, false},     {1, kGreaterEqual, 128, true},
      {1, kGreaterEqual, 127, false}, {1, kAlways, 0, true},         {1, 9, 0, true},
      {0, kNever, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "enable " << c.enable << ", func " << c.func << ", alpha " << c.alpha);
    DrawState state;
    // 128 / 255 is not exact in a float, yet the kEqual row must pass, so the shader's comparison
    // has to arrive at 128 despite rounding.
    state.pixel.Set(0, 1, 1, 1, static_cast<float>(c.alpha) / 255.0f);
    state.alpha = {c.enable, c.func, 128.0f};
    // White colour keeps the two outcomes apart even at alpha 0: a drawn pixel is 0xFFFFFF00, a
    // discarded one 0x00000000.
    uint32_t expected = c.drawn ? 0xFFFFFF00u | c.alpha : kClearColor;
    EXPECT_EQ(Draw(program, state), expected);
  }
}

// The untested variant is a program of its own that ignores the block: under
// a block that would discard everything it still draws, and the tested
// variant of the same pair still discards.
TEST_F(GlShaderProgramsTest, UntestedProgramIgnoresTheAlphaTestBlock) {
  uint32_t vertex = SetupVertexShader();
  uint32_t pixel = SetupPixelShader();
  GLuint untested = cache_->ProgramFor(vertex, pixel, false);
  GLuint tested = cache_->ProgramFor(vertex, pixel, true);
  ASSERT_NE(untested, 0u);
  ASSERT_NE(tested, 0u);
  EXPECT_NE(untested, tested);
  // Asked again after the tested variant exists, so the cache must tell the two apart by the flag
  // as well as by the pair.
  EXPECT_EQ(cache_->ProgramFor(vertex, pixel, false), untested);

  DrawState state;
  state.pixel.Set(0, 1, 1, 1, 200.0f / 255.0f);
  state.alpha = {1, 0, 128.0f};  // NEVER
  EXPECT_EQ(Draw(untested, state), 0xFFFFFFC8u);
  EXPECT_EQ(Draw(tested, state), kClearColor);
}

TEST_F(GlShaderProgramsTest, UnusableShadersGiveNoProgramAndAreLoggedOnce) {
  uint32_t vertex = SetupVertexShader();
  uint32_t pixel = SetupPixelShader();
  // The text compiles and its record is created; the failure comes only when a program is asked
  // for. BLENDWEIGHT0 has a location as a vertex input, but none as an output passed between the
  // stages.
  uint32_t unplaced = CreateShader(R"(struct VertexOut {
  float4 position : SV_Position;
  float4 weight : BLENDWEIGHT0;
};
VertexOut main(float3 position : POSITION0) {
  VertexOut output;
  output.position = float4(position, 1.0);
  output.weight = 1.0;
  return output;
}
)",
                                   ShaderStage::kVertex);
  struct Case {
    const char* what;
    uint32_t vertex, pixel;
    const char* logged;
  };
  const Case cases[] = {
      {"SPIR-V that cannot be read", vertex, BrokenPixelShader(), "cannot be translated"},
      {"an output semantic with no place", unplaced, pixel, "semantic BLENDWEIGHT0 has no place"},
      {"a pixel shader as the vertex shader", pixel, pixel, "is no vertex shader"},
      {"no pixel shader", vertex, 0, "0x00000000 is no pixel shader"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One recorder per case, created after all the records, so it hears only this pair's messages.
    LogRecorder log;
    EXPECT_EQ(cache_->ProgramFor(c.vertex, c.pixel), 0u);
    // The failure has to be remembered too: ElementsAre accepts exactly one message for both
    // calls.
    EXPECT_EQ(cache_->ProgramFor(c.vertex, c.pixel), 0u);
    EXPECT_THAT(log.TextsAtOrAbove(spdlog::level::warn), testing::ElementsAre(testing::HasSubstr(c.logged)));
  }
  // Both records took part in failing pairs above; that must not spoil the valid pair.
  EXPECT_NE(cache_->ProgramFor(vertex, pixel), 0u);
}

// A record destroyed and another made at its address is not served the old
// program; forgetting a record makes it again.
TEST_F(GlShaderProgramsTest, ProgramFollowsTheRecordAtAnAddress) {
  uint32_t vertex = SetupVertexShader();
  uint32_t first = SetupPixelShader();
  GLuint first_program = cache_->ProgramFor(vertex, first);
  ASSERT_NE(first_program, 0u);
  // The cache is not told of the release, so it has to notice by itself that the record at this
  // address has changed.
  D3DResourceRelease(first);
  uint32_t second = CreateShader(R"(float4 main() : SV_Target {
  return float4(0.0, 1.0, 0.0, 1.0);
}
)",
                                 ShaderStage::kPixel);
  // The test means something only if the address is reused, so it stops here otherwise.
  ASSERT_EQ(second, first) << "the allocator did not give the address again";
  GLuint second_program = cache_->ProgramFor(vertex, second);
  ASSERT_NE(second_program, 0u);
  // Pixels are compared rather than program names, since GL may hand out a deleted name again. The
  // old program would draw c0, which is all zero here, instead of green.
  EXPECT_EQ(Draw(second_program, DrawState{}), 0x00FF00FFu);

  cache_->ForgetShader(second);
  GLuint again = cache_->ProgramFor(vertex, second);
  ASSERT_NE(again, 0u);
  EXPECT_EQ(Draw(again, DrawState{}), 0x00FF00FFu);
}

TEST(VertexInputLocationTest, DeclarationUsagesReadDistinctLocations) {
  constexpr uint32_t kPosition = 0, kBlendWeight = 1, kBlendIndices = 2, kNormal = 3, kPointSize = 4,
                     kTexCoord = 5, kTangent = 6, kBinormal = 7, kColor = 10;
  struct Case {
    uint32_t usage, index, location;
  };
  // TEXCOORD n goes to 8 + n, so index 7 takes 15, the last of the 16 attributes GL guarantees,
  // and index 8 has no place. Usages or indices outside the mapping must give
  // kNoVertexInputLocation rather than share another input's location.
  const Case cases[] = {
      {kPosition, 0, 0},   {kBlendWeight, 0, 1}, {kBlendIndices, 0, 2}, {kNormal, 0, 3},
      {kColor, 0, 4},      {kColor, 1, 5},       {kTangent, 0, 6},      {kBinormal, 0, 7},
      {kTexCoord, 0, 8},   {kTexCoord, 7, 15},
      {kPosition, 1, kNoVertexInputLocation}, {kColor, 2, kNoVertexInputLocation},
      {kTexCoord, 8, kNoVertexInputLocation}, {kPointSize, 0, kNoVertexInputLocation},
      {99, 0, kNoVertexInputLocation},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VertexInputLocation(c.usage, c.index), c.location) << "usage " << c.usage << " index " << c.index;
  }
}

}  // namespace
}  // namespace korvend::d3d::opengl
