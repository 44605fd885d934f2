// One frame of 2,000 textured 64 x 64 quads on the host's GL (llvmpipe when
// there is no GPU): through the GL layer and the Direct3D runtime onto the GL
// backend, each quad its own glBegin(GL_QUADS) / glEnd with one of eight
// 256 x 256 RGBA8 textures in turn and the built-in one-unit pair, then the
// swap; beside it the same draws issued from prepared native data with raw
// GL. Both wait for the GPU at the end of each frame, so the manual time is
// the frame's and the CPU time is the drawing thread's.

#include "bench/gl_bench_device.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_clear.h"
#include "game/render/gl/gl_draw.h"
#include "game/render/gl/gl_draw_input.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_matrix_builders.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_swap.h"
#include "game/render/gl/gl_texture_formats.h"
#include "game/render/gl/gl_texture_images.h"
#include "game/render/gl/gl_texture_objects.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/d3d/backend.h"
#include "bench/gl_headless_backend.h"
#include "platform/d3d/opengl/egl_headless_context.h"
#include "platform/d3d/opengl/gl_backend.h"
#include "platform/kernel/video_interrupt.h"
#include "platform/kernel/video_vblank_source.h"
#include "platform/xapi/physical_memory.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace korvend::render {
namespace {

constexpr int kQuads = 2000;
constexpr int kTextures = 8;
constexpr uint32_t kTextureSize = 256;
constexpr float kQuadSize = 64.0f;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Where quad i goes: spread over the frame, wholly inside it.
float QuadX(int i) { return static_cast<float>((i * 37) % (kWidth - 64)); }
float QuadY(int i) { return static_cast<float>((i * 53) % (kHeight - 64)); }

std::vector<uint8_t> TexturePattern(int index) {
  std::vector<uint8_t> texels(kTextureSize * kTextureSize * 4);
  for (size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<uint8_t>(i * 7 + index * 31);
  return texels;
}

d3d::opengl::EglHeadlessContext& HeadlessContext() {
  static std::unique_ptr<d3d::opengl::EglHeadlessContext> context = d3d::MakeHeadlessContextOrAbort();
  return *context;
}

// Keeps the last presented frame, so the set-up can check that the frame
// draws what it should.
class LastFrameSink final : public d3d::opengl::GlPresentSink {
 public:
  void FramePresented(GLuint texture, GLsync fence, uint32_t width, uint32_t height) override {
    if (fence) ::glDeleteSync(fence);
    texture_ = texture;
    width_ = width;
    height_ = height;
  }

  // Pixels of the last frame that are not black.
  size_t LitPixels() const {
    std::vector<uint8_t> rgba(size_t{width_} * height_ * 4);
    ::glFinish();
    ::glGetTextureImage(texture_, 0, GL_RGBA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(rgba.size()), rgba.data());
    size_t lit = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) lit += (rgba[i] | rgba[i + 1] | rgba[i + 2]) != 0;
    return lit;
  }

 private:
  GLuint texture_ = 0;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
};

void DrawFrame(const std::array<uint32_t, kTextures>& textures);

// The GL layer's device on the GL backend, with the built-in programs, the
// eight textures and a 1280 x 720 projection with rows top-down. Ends the
// program when a frame draws nothing: its time would mean nothing.
std::array<uint32_t, kTextures>& GlLayerOnBackend() {
  static std::array<uint32_t, kTextures> textures = [] {
    static LastFrameSink sink;
    static d3d::opengl::GlBackend backend(HeadlessContext(), &sink);
    d3d::SetD3DBackend(&backend);
    EnsureGlBenchDevice();
    std::array<uint32_t, kTextures> names{};
    uint32_t texels = xapi::XPhysicalAlloc(kTextureSize * kTextureSize * 4, 0, 0, 0x20000404);
    uint32_t name_block = xapi::XPhysicalAlloc(4 * kTextures, 0, 0, 0x20000404);
    glGenTextures(kTextures, name_block);
    for (int t = 0; t < kTextures; ++t) {
      names[t] = GuestRecord<be_u32>(name_block + 4 * t)->get();
      std::vector<uint8_t> pattern = TexturePattern(t);
      std::copy(pattern.begin(), pattern.end(), GuestRecord<uint8_t>(texels));
      glBindTexture(kTextureTarget2D, names[t]);
      glTexImage2D(kTextureTarget2D, 0, kGlRgba8, kTextureSize, kTextureSize, 0, 0, 0, texels);
    }
    xapi::XPhysicalFree(texels);
    glEnable(kTextureTarget2D);
    glMatrixMode(kGlProjection);
    glLoadIdentity();
    glOrthof(0, kWidth, kHeight, 0, -1, 1);
    glMatrixMode(kGlModelview);
    glLoadIdentity();
    DrawFrame(names);
    kernel::SystemVblankSource().StepVblank();
    size_t lit = sink.LitPixels();
    if (lit < size_t{kWidth} * kHeight / 2) {
      std::fprintf(stderr, "the frame lit only %zu pixels\n", lit);
      std::abort();
    }
    return names;
  }();
  return textures;
}

void DrawFrame(const std::array<uint32_t, kTextures>& textures) {
  glClear(kGlColorBufferBit);
  for (int i = 0; i < kQuads; ++i) {
    float x = QuadX(i);
    float y = QuadY(i);
    glBindTexture(kTextureTarget2D, textures[i % kTextures]);
    glBegin(kGlQuads);
    glColor4f(1, 1, 1, 1);
    glTexCoord2f(0, 0);
    glVertex3f(x, y, 0);
    glTexCoord2f(1, 0);
    glVertex3f(x + kQuadSize, y, 0);
    glTexCoord2f(1, 1);
    glVertex3f(x + kQuadSize, y + kQuadSize, 0);
    glTexCoord2f(0, 1);
    glVertex3f(x, y + kQuadSize, 0);
    glEnd();
  }
  SwapBuffers();
}

void BM_GlLayerFrameOnGlBackend(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const std::array<uint32_t, kTextures>& textures = GlLayerOnBackend();
  for (auto _ : bench) {
    kernel::SystemVblankSource().StepVblank();  // presents the last swap
    auto start = std::chrono::steady_clock::now();
    DrawFrame(textures);
    ::glFinish();
    auto end = std::chrono::steady_clock::now();
    bench.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  bench.counters["draws"] = kQuads;
}
BENCHMARK(BM_GlLayerFrameOnGlBackend)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace korvend::render

// The raw-GL baseline: the quads as prepared triangles in one buffer, a
// program that does what the one-unit pair does for them, the same eight
// textures, into a 1280 x 720 RGBA8 framebuffer.
namespace korvend::bench_raw_gl {
namespace {

constexpr int kQuads = korvend::render::kQuads;
constexpr int kTextures = korvend::render::kTextures;

const char* kVertexSource = R"(#version 450
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texcoord;
out vec2 uv;
void main() {
  uv = texcoord;
  gl_Position = vec4(position.x / 640.0 - 1.0, 1.0 - position.y / 360.0, 0.0, 1.0);
})";
const char* kFragmentSource = R"(#version 450
layout(binding = 0) uniform sampler2D image;
in vec2 uv;
out vec4 color;
void main() { color = texture(image, uv); })";

GLuint Compile(GLenum stage, const char* source) {
  GLuint shader = ::glCreateShader(stage);
  ::glShaderSource(shader, 1, &source, nullptr);
  ::glCompileShader(shader);
  return shader;
}

struct RawScene {
  GLuint program = 0;
  GLuint vertex_array = 0;
  GLuint framebuffer = 0;
  std::array<GLuint, kTextures> textures{};
};

RawScene& PreparedScene() {
  static RawScene scene = [] {
    korvend::render::HeadlessContext().MakeCurrent();
    RawScene made;
    made.program = ::glCreateProgram();
    ::glAttachShader(made.program, Compile(GL_VERTEX_SHADER, kVertexSource));
    ::glAttachShader(made.program, Compile(GL_FRAGMENT_SHADER, kFragmentSource));
    ::glLinkProgram(made.program);
    std::vector<float> vertices;
    for (int i = 0; i < kQuads; ++i) {
      float x = korvend::render::QuadX(i);
      float y = korvend::render::QuadY(i);
      float s = korvend::render::kQuadSize;
      const float corners[6][4] = {{x, y, 0, 0},         {x + s, y, 1, 0}, {x + s, y + s, 1, 1},
                                   {x, y, 0, 0},         {x + s, y + s, 1, 1}, {x, y + s, 0, 1}};
      for (const auto& corner : corners) vertices.insert(vertices.end(), corner, corner + 4);
    }
    GLuint buffer = 0;
    ::glCreateBuffers(1, &buffer);
    ::glNamedBufferStorage(buffer, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), 0);
    ::glCreateVertexArrays(1, &made.vertex_array);
    ::glVertexArrayVertexBuffer(made.vertex_array, 0, buffer, 0, 4 * sizeof(float));
    for (GLuint attribute : {0u, 1u}) {
      ::glEnableVertexArrayAttrib(made.vertex_array, attribute);
      ::glVertexArrayAttribFormat(made.vertex_array, attribute, 2, GL_FLOAT, GL_FALSE, attribute * 2 * sizeof(float));
      ::glVertexArrayAttribBinding(made.vertex_array, attribute, 0);
    }
    ::glCreateTextures(GL_TEXTURE_2D, kTextures, made.textures.data());
    for (int t = 0; t < kTextures; ++t) {
      std::vector<uint8_t> texels = korvend::render::TexturePattern(t);
      ::glTextureStorage2D(made.textures[t], 1, GL_RGBA8, 256, 256);
      ::glTextureSubImage2D(made.textures[t], 0, 0, 0, 256, 256, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
      ::glTextureParameteri(made.textures[t], GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    GLuint target = 0;
    ::glCreateTextures(GL_TEXTURE_2D, 1, &target);
    ::glTextureStorage2D(target, 1, GL_RGBA8, korvend::render::kWidth, korvend::render::kHeight);
    ::glCreateFramebuffers(1, &made.framebuffer);
    ::glNamedFramebufferTexture(made.framebuffer, GL_COLOR_ATTACHMENT0, target, 0);
    return made;
  }();
  return scene;
}

void BM_RawGlFrame(benchmark::State& bench) {
  RawScene& scene = PreparedScene();
  for (auto _ : bench) {
    auto start = std::chrono::steady_clock::now();
    ::glBindFramebuffer(GL_FRAMEBUFFER, scene.framebuffer);
    ::glViewport(0, 0, korvend::render::kWidth, korvend::render::kHeight);
    ::glClearColor(0, 0, 0, 1);
    ::glClear(GL_COLOR_BUFFER_BIT);
    ::glUseProgram(scene.program);
    ::glBindVertexArray(scene.vertex_array);
    for (int i = 0; i < kQuads; ++i) {
      ::glBindTextureUnit(0, scene.textures[i % kTextures]);
      ::glDrawArrays(GL_TRIANGLES, i * 6, 6);
    }
    ::glFinish();
    auto end = std::chrono::steady_clock::now();
    bench.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  bench.counters["draws"] = kQuads;
}
BENCHMARK(BM_RawGlFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace korvend::bench_raw_gl
