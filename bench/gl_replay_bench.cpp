// A display list's replay against the same calls made directly, on the GL
// backend over the host's GL (llvmpipe when there is no GPU): 200 quads, each
// a transform written to four constant registers and a quad-list draw,
// recorded once behind the display lists' three colour-mask variants and run
// under one selection. The time is the calling thread's (the GPU is waited
// for outside it), so the two figures compare the cost per call.

#include "bench/gl_headless_backend.h"
#include "game/render/image_constants_programs.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/title_image.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/buffers.h"
#include "platform/d3d/command_buffer.h"
#include "platform/d3d/device.h"
#include "platform/d3d/opengl/gl_backend.h"
#include "platform/d3d/render_state.h"
#include "platform/d3d/render_targets.h"
#include "platform/d3d/shader_binding.h"
#include "platform/d3d/shader_constants.h"
#include "platform/d3d/shader_object.h"
#include "platform/d3d/storage.h"
#include "platform/d3d/surface.h"
#include "platform/d3d/tiled_pass.h"
#include "platform/d3d/vertex_declaration.h"
#include "platform/d3d/vertex_format.h"
#include "platform/d3d/vertex_input.h"
#include "platform/shader_compiler/compile_shader.h"
#include "platform/shader_compiler/compiler_buffer.h"
#include "platform/shader_compiler/shader_profiles.h"
#include "platform/xapi/physical_memory.h"
#include "platform/xg/surface_header.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace korvend::d3d {
namespace {

constexpr uint32_t kQuads = 200;
// One constant write and one draw, so an iteration is 200 * 2 = 400 calls; keep this in step with
// IssueQuads or the per-call figure is wrong.
constexpr uint32_t kCallsPerQuad = 2;
constexpr uint32_t kTargetSize = 256;
constexpr uint32_t kTargetFormat = 0x18280186;
constexpr uint32_t kModelviewRegister = 76;
constexpr uint32_t kSelection = 4;  // both colour and alpha, as glCallList picks for mask 15

// Guest scratch: out-parameters, the per-quad transforms and the quad.
struct Scratch {
  uint32_t base = 0;
  uint32_t At(uint32_t offset) const { return base + offset; }
};
// Byte offsets into one 0x10000-byte block. The transforms come last because they are the largest:
// 200 * 64 = 0x3200 bytes, from 0x1000 up to 0x4200.
constexpr uint32_t kParametersAt = 0x0, kOutAt = 0x100, kCodeAt = 0x104, kErrorsAt = 0x108, kViewportAt = 0x200,
                   kElementsAt = 0x300, kSurfaceAt = 0x400, kIdentityAt = 0x500, kTransformsAt = 0x1000;

// Compiles one built-in text and returns the shader made from it. The code and error slots in
// scratch are overwritten by each call, so the code address is read out at once.
uint32_t CompileBuiltin(const Scratch& scratch, uint32_t device, uint32_t index, bool vertex) {
  namespace sc = shader_compiler;
  uint32_t text = render::BuiltinProgramTextAddress(index);
  uint32_t length = static_cast<uint32_t>(std::strlen(GuestRecord<const char>(text)));
  uint32_t profile = vertex ? sc::D3DXGetVertexShaderProfile(device) : sc::D3DXGetPixelShaderProfile(device);
  if (sc::D3DXCompileShader(text, length, 0, 0, render::kShaderEntryPoint.address(), profile, 0,
                            scratch.At(kCodeAt), scratch.At(kErrorsAt), 0) != sc::kCompileOk) {
    std::fprintf(stderr, "built-in program %u did not compile\n", index);
    std::abort();
  }
  uint32_t code = *GuestRecord<be_u32>(scratch.At(kCodeAt));
  uint32_t microcode = sc::D3DXGetBufferPointer(code);
  uint32_t shader = vertex ? D3DCreateVertexShader(microcode) : D3DCreatePixelShader(microcode);
  // The microcode address was obtained from this buffer, so the buffer is released only after the
  // shader has been created.
  sc::D3DXReleaseBuffer(code);
  return shader;
}

// Stores the values one after another as be_f32, the guest's byte order; the caller makes sure the
// room is there.
void WriteFloats(uint32_t address, std::initializer_list<float> values) {
  auto* out = GuestRecord<be_f32>(address);
  for (float v : values) *out++ = v;
}

// The per-quad calls, as a display list records them and as they are made
// directly.
void IssueQuads(uint32_t device, const Scratch& scratch) {
  for (uint32_t i = 0; i < kQuads; ++i) {
    // A transform is 16 floats, 64 bytes, which fills the four registers 76 to 79. Quad 21 reads
    // its own at 0x1000 + 21 * 64 = 0x1540.
    D3DSetVertexShaderConstantF(device, kModelviewRegister, scratch.At(kTransformsAt + i * 64), 4);
    D3DDrawVertices(device, kPrimitiveQuadList, 0, 4);
  }
}

// The context is declared before the backend, so it is destroyed after the backend that refers to
// it. The device, target and list are guest values.
struct ReplayScene {
  std::unique_ptr<opengl::EglHeadlessContext> context;
  std::unique_ptr<opengl::GlBackend> backend;
  Scratch scratch;
  uint32_t device = 0;
  uint32_t target = 0;
  uint32_t list = 0;
};

// Sets everything the quads need apart from their transforms' register writes, directly on the
// device. It runs before the list is recorded and also fills the transforms that both benchmarks
// read.
void BindQuadState(ReplayScene& scene) {
  const Scratch& s = scene.scratch;
  uint32_t device = scene.device;
  scene.target = D3DCreateRenderTarget(kTargetSize, kTargetSize, kTargetFormat, 0,
                                       GuestPtr<xg::SurfaceParameters>(s.At(kSurfaceAt)));
  D3DSetRenderTarget(device, 0, scene.target);
  auto* viewport = GuestRecord<D3DViewportRecord>(s.At(kViewportAt));
  *viewport = {};
  viewport->width = kTargetSize;
  viewport->height = kTargetSize;
  viewport->max_z = 1;
  D3DSetViewport(device, s.At(kViewportAt));
  D3DSetVertexShader(device, CompileBuiltin(s, device, 0, true));
  D3DSetPixelShader(device, CompileBuiltin(s, device, 1, false));
  WriteFloats(s.At(kIdentityAt), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  // Registers 72 to 75 get the identity and are not written again here; the per-quad transforms
  // start right after them, at 76.
  D3DSetVertexShaderConstantF(device, 72, s.At(kIdentityAt), 4);
  auto* elements = GuestRecord<D3DVertexElementRecord>(s.At(kElementsAt));
  // Three floats take bytes 0 to 11 and the colour bytes 12 to 15, which gives the 16-byte stride
  // used for the buffer and the stream below.
  const D3DVertexElement used[] = {{0, 0, kElementFloat3, 0, kUsagePosition, 0},
                                   {0, 12, kElementUbyte4N, 0, kUsageColor, 0}};
  for (const D3DVertexElement& e : used) {
    *elements = {};
    elements->stream = static_cast<uint16_t>(e.stream);
    elements->offset = static_cast<uint16_t>(e.offset);
    elements->type = e.type;
    elements->usage = static_cast<uint8_t>(e.usage);
    ++elements;
  }
  *elements = {};
  // The loop leaves the pointer one past the last used element, where the declaration's end marker
  // has to go.
  elements->stream = kElementEndStream;
  elements->type = 0xFFFFFFFF;
  D3DSetVertexDeclaration(device, D3DCreateVertexDeclaration(s.At(kElementsAt)));
  // One small quad, moved by each transform.
  uint32_t buffer = D3DCreateVertexBuffer(4 * 16, 0, 0);
  auto* vertex = GuestRecord<uint8_t>(D3DVertexBufferLock(buffer, 0, 0, 0));
  // The quad is 0.1 on a side and starts at the corner (-1, 1). On a 256-pixel target spanning 2
  // units that is 12.8 pixels, so pixel (2, 2), checked in Scene, lies inside the unmoved quad.
  const float corners[4][2] = {{-1, 1}, {-0.9f, 1}, {-0.9f, 0.9f}, {-1, 0.9f}};
  for (const auto& corner : corners) {
    WriteFloats(GuestPtrTo(vertex).address(), {corner[0], corner[1], 0.5f});
    const uint8_t white[4] = {255, 255, 255, 255};
    // All four bytes are equal, so the colour does not depend on byte order.
    std::memcpy(vertex + 12, white, 4);
    vertex += 16;
  }
  D3DVertexBufferUnlock(buffer);
  D3DSetStreamSource(device, 0, buffer, 0, 16, 1);
  for (uint32_t i = 0; i < kQuads; ++i) {
    // Lays the quads out 20 to a row in 10 rows, edge to edge. Quad 21 is in column 1 of row 1: dx
    // = 0.1, dy = -0.1. Quad 0 stays where it is.
    float dx = static_cast<float>(i % 20) * 0.1f;
    float dy = -static_cast<float>(i / 20) * 0.1f;
    WriteFloats(s.At(kTransformsAt + i * 64), {1, 0, 0, dx, 0, 1, 0, dy, 0, 0, 1, 0, 0, 0, 0, 1});
  }
}

// The list: the three colour-mask variants, then the quads.
uint32_t RecordList(const ReplayScene& scene) {
  uint32_t list = D3DCreateCommandBuffer(0x40000, 0);
  uint32_t masks = scene.scratch.At(kOutAt);
  // Ten words of ones, written over the out-parameter slots. That is fine only because the device
  // and the shader code addresses have already been read from them.
  std::memset(GuestRecord<uint8_t>(masks), 0xFF, 40);
  D3DBeginCommandBuffer(scene.device, list, 0x10, masks, 0, 0, 0);
  // Pairs of a predicate bit and the mask written under it. Running the list with kSelection, 4,
  // picks the last pair, mask 15.
  const uint32_t variants[][2] = {{1, 7}, {2, 8}, {4, 15}};
  for (const auto& [selection, mask] : variants) {
    D3DSetPredication(scene.device, 0, selection);
    D3DWriteColorMask(scene.device, mask);
  }
  // Ends the predicate of the last variant, so the quads are not recorded as part of it.
  D3DSetPredication(scene.device, 0, 0);
  IssueQuads(scene.device, scene.scratch);
  D3DEndCommandBuffer(scene.device);
  return list;
}

// Builds the scene on the first call and reuses it afterwards. The backend is installed again on
// each call, because each benchmark uninstalls it when it finishes.
ReplayScene& Scene() {
  static ReplayScene scene = [] {
    LoadTitleImage();
    ReplayScene made;
    auto installed = InstallHeadlessGlBackend();
    made.context = std::move(installed.context);
    made.backend = std::move(installed.backend);
    made.scratch.base = xapi::XPhysicalAlloc(0x10000, 0, 0, 0x20000404);
    // Fields that are not set below, in the present and surface parameters, are therefore zero.
    std::memset(GuestRecord<uint8_t>(made.scratch.base), 0, 0x10000);
    auto* parameters = GuestRecord<D3DPresentParameters>(made.scratch.At(kParametersAt));
    parameters->back_buffer_width = kTargetSize;
    parameters->back_buffer_height = kTargetSize;
    if (D3DCreateDevice(0, kDeviceTypeHardware, 0, kBehaviourNoThreadOwnership, made.scratch.At(kParametersAt),
                        made.scratch.At(kOutAt)) != kD3DOk) {
      std::fprintf(stderr, "no device\n");
      std::abort();
    }
    made.device = GuestRecord<be_u32>(made.scratch.At(kOutAt))->get();
    BindQuadState(made);
    made.list = RecordList(made);
    // Replays the list once before any timing and reads the target back, so a list that draws
    // nothing stops the program instead of giving a fast, meaningless figure.
    D3DRunCommandBuffer(made.device, made.list, kSelection, 1);
    opengl::GlImage image = made.backend->ReadBackSurface(made.target);
    if (image.At(2, 2) != 0xFFFFFFFFu) {
      std::fprintf(stderr, "the list drew nothing where its first quad is (0x%08X)\n", image.At(2, 2));
      std::abort();
    }
    return made;
  }();
  SetD3DBackend(scene.backend.get());
  return scene;
}

// Waits for the GPU outside the timed region, so both figures are the
// calling thread's cost of handing the calls over.
void WaitForGpu(benchmark::State& bench) {
  bench.PauseTiming();
  ::glFinish();
  bench.ResumeTiming();
}

void BM_QuadCallsDirect(benchmark::State& bench) {
  ReplayScene& scene = Scene();
  for (auto _ : bench) {
    IssueQuads(scene.device, scene.scratch);
    WaitForGpu(bench);
  }
  bench.counters["calls"] = kQuads * kCallsPerQuad;
  // The rate counts 400 calls for every iteration over the measured time, and the inversion turns
  // it into seconds per call: 400 microseconds an iteration shows as 1 microsecond.
  bench.counters["per_call"] = benchmark::Counter(static_cast<double>(kQuads * kCallsPerQuad),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
  // Leaves no backend installed for the benchmarks that run next; the static scene still owns this
  // one.
  SetD3DBackend(nullptr);
}
BENCHMARK(BM_QuadCallsDirect)->Unit(benchmark::kMicrosecond);

void BM_QuadCallsReplayed(benchmark::State& bench) {
  ReplayScene& scene = Scene();
  for (auto _ : bench) {
    // One call here stands for the 400 direct ones, plus the mask variants at the head of the
    // list. It is divided by the same 400, so the two per-call figures can be compared.
    D3DRunCommandBuffer(scene.device, scene.list, kSelection, 1);
    WaitForGpu(bench);
  }
  bench.counters["calls"] = kQuads * kCallsPerQuad;
  bench.counters["per_call"] = benchmark::Counter(static_cast<double>(kQuads * kCallsPerQuad),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
  SetD3DBackend(nullptr);
}
BENCHMARK(BM_QuadCallsReplayed)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::d3d
