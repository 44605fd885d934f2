#pragma once
// What the GL backend keeps between calls: the GL objects standing for guest
// resources (keyed by record or header address) and the state the calls set.
// Used on the thread that holds the backend's context, except where a member
// says otherwise.

#include "platform/d3d/backend_types.h"
#include "platform/d3d/device.h"
#include "platform/d3d/opengl/gl_context.h"
#include "platform/d3d/opengl/gl_present_sink.h"
#include "platform/d3d/opengl/gl_shader_programs.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace korvend::d3d::opengl {

// A byte range of a buffer whose GL copy is stale; empty when lo >= hi.
struct StaleRange {
  uint32_t lo = 0;
  uint32_t hi = 0;
  bool Empty() const { return lo >= hi; }
  void Add(uint32_t from, uint32_t to);
  // Drops [from, to) where that leaves one range; else keeps it whole.
  void Remove(uint32_t from, uint32_t to);
};

// A vertex or index buffer's GL copy, byte for byte at the guest offsets,
// converted to host order with the word layout it was last converted with.
struct GlBufferEntry {
  GLuint name = 0;
  uint32_t length = 0;
  StaleRange stale;
  uint64_t layout_key = 0;  // the swap layout of the converted bytes
  bool fault_logged = false;
};

// A texture header as last uploaded; a change of any field makes a new GL
// texture.
struct TextureShape {
  uint32_t base_address = 0;
  uint32_t mip_address = 0;
  uint32_t format = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t depth = 0;
  uint32_t levels = 0;
  uint32_t kind = 0;
  bool operator==(const TextureShape&) const = default;
};

struct GlTextureEntry {
  GLuint name = 0;
  TextureShape shape;
  uint64_t hash = 0;
  bool hash_known = false;   // false after the GPU wrote the texture: hash, don't upload
  bool needs_upload = true;  // created, unlocked or changed shape
  uint64_t checked_frame = ~0ull;
  // The write watch over the guest texels taken when `hash` was taken (0:
  // none): while nothing wrote them since, `hash` is still theirs.
  uint64_t watch = 0;
  // The last check found the guest texels as the one before: the next hash
  // takes a watch (texels the title rewrites every frame are hashed unwatched).
  bool quiet = true;
  bool fault_logged = false;
  bool resolve_logged = false;  // a refused or clipped resolve into it
  // The GPU wrote it since its texels last came from or went to guest memory.
  bool gpu_newer = false;
  // Locked read-only since the last unlock: the unlock checks for changes by
  // hash instead of uploading.
  bool read_locked = false;
  GLuint framebuffer = 0;  // for writing into it (resolves)
  bool sampled = false;    // a draw read it: a colour resolve into it may wait
};

// A texture the GPU wrote, as Present hands it to the sink from any thread.
struct GlFrontBuffer {
  GLuint name = 0;
  GLsync fence = 0;  // since the last write, not yet handed to the sink
  uint32_t width = 0;
  uint32_t height = 0;
  bool logged = false;
  bool presented = false;  // named by a present: resolves into it copy at once
};

// Where a surface lies in EDRAM: surfaces whose layouts coincide are one
// GL texture, so they share contents as they do on the console.
struct EdramKey {
  uint32_t base = 0;  // 5,120-byte units
  uint32_t size = 0;  // bytes
  uint32_t format = 0;
  bool operator==(const EdramKey&) const = default;
};

struct EdramKeyHash {
  size_t operator()(const EdramKey& key) const {
    return (uint64_t{key.base} << 32 | key.size) * 0x9E3779B97F4A7C15ull ^ key.format;
  }
};

// A render target or depth-stencil surface's EDRAM as a GL texture. Its size
// only grows: a tiled pass draws at the size of all its tiles.
struct GlSurfaceEntry {
  GLuint name = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t format = 0;
  GLenum internal_format = 0;
  bool depth = false;
};

// A surface as one call sees it: its EDRAM's GL texture and the area drawn.
struct GlSurfaceView {
  GlSurfaceEntry* entry = nullptr;
  uint32_t width = 0;
  uint32_t height = 0;
  explicit operator bool() const { return entry != nullptr; }
};

// An open tiled pass: drawn once over the area of all its tiles.
struct GlTiledPass {
  bool open = false;
  uint32_t width = 0;  // right and bottom edges of the tiles' union
  uint32_t height = 0;
  std::vector<D3DRect> tiles;
  uint32_t tile_mask = 0;  // 3 << 2i selects tile i; 0 none
};

// A resolve's copy from a surface into one level and face of a texture:
// source box [x0, x1) x [y0, y1) lands at (at_x, at_y).
struct GlResolveCopy {
  uint32_t texture = 0;  // the destination's header
  GlSurfaceEntry* surface = nullptr;
  GLenum attachment = 0;
  GLbitfield mask = 0;
  uint32_t level = 0;
  uint32_t slice = 0;
  GLint x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  GLint at_x = 0, at_y = 0;
};

struct GlStream {
  uint32_t buffer = 0;
  uint32_t offset = 0;
  uint32_t stride = 0;
};

// A value a GL object or the context holds: a GLint or a float's bits, or
// kNotHeld before the first send.
constexpr uint64_t kNotHeld = 1ull << 32;

// Parameters of a unit's GL sampler object the backend sends.
enum class SamplerParameter : uint8_t {
  kMinFilter, kMagFilter, kMaxAnisotropy, kMinLod, kMaxLod, kLodBias, kWrapS, kWrapT, kWrapR, kBorder, kCount
};

struct GlSamplerUnit {
  uint32_t texture = 0;
  GLuint sampler = 0;
  uint32_t min_filter = 0;
  uint32_t mag_filter = 0;
  uint32_t mip_filter = 0;
  uint32_t anisotropy = 1;
  uint32_t max_mip_level = 0;  // the most detailed level used
  uint32_t min_mip_level = 13; // the least detailed level used
  bool compares = false;       // depth comparison on: a comparison sampler reads a depth texture
  // What the sampler object holds, so a parameter it has is not sent again.
  std::array<uint64_t, static_cast<size_t>(SamplerParameter::kCount)> held = MakeNotHeld();

  static std::array<uint64_t, static_cast<size_t>(SamplerParameter::kCount)> MakeNotHeld() {
    std::array<uint64_t, static_cast<size_t>(SamplerParameter::kCount)> values;
    values.fill(kNotHeld);
    return values;
  }
};

// A resource call, kept until the drawing thread takes it: resources are made
// and released on any thread, but GL objects only on the drawing thread.
struct GlResourceEvent {
  enum class Kind : uint8_t { kCreated, kUnlocked, kDestroyed, kDeclaration } kind;
  uint32_t resource_kind = 0;
  uint32_t resource = 0;
  std::vector<D3DVertexElement> elements;  // kDeclaration
};

struct GlBackendState {
  GlBackendState(GlContext& context, GlPresentSink* sink) : context(context), sink(sink) {}

  GlContext& context;
  GlPresentSink* sink;
  GlProgramCache programs;

  // Resources.
  std::unordered_map<uint32_t, GlBufferEntry> buffers;
  std::unordered_map<uint32_t, GlTextureEntry> textures;
  std::unordered_map<EdramKey, GlSurfaceEntry, EdramKeyHash> surfaces;
  std::unordered_set<uint32_t> refused_surfaces;  // headers logged as outside EDRAM
  std::unordered_map<uint32_t, std::vector<D3DVertexElement>> declarations;
  std::mutex resource_event_mutex;
  std::vector<GlResourceEvent> resource_events;
  std::atomic<bool> has_resource_events{false};
  // Present runs on any thread: it reads only these, under the mutex.
  std::mutex front_buffer_mutex;
  std::unordered_map<uint32_t, GlFrontBuffer> front_buffers;

  // The device whose render state the GL state was last brought in line with.
  const D3DDevice* adopted_device = nullptr;
  // A command buffer run set GL state that the device's records do not hold;
  // the device's next call outside a run brings the records' state back.
  bool run_state_held = false;

  // Threads refused a call, each logged once (gl_device_entry.h); any thread.
  std::mutex refusal_mutex;
  std::unordered_set<uint32_t> refused_threads;

  // Vertex input.
  GLuint vertex_array = 0;
  GLuint scratch_indices = 0;  // element buffer for converted index lists
  GLuint quad_indices = 0;     // 0, 1, 2, 0, 2, 3 for each of quad_capacity quads
  uint32_t quad_capacity = 0;
  std::vector<D3DVertexElement> elements;
  // What the vertex array and context hold, so unchanged state is not sent again.
  struct AttributeFormat {
    GLint components = 0;
    GLenum type = 0;
    GLuint offset = 0;
    GLuint binding = 0;
    bool operator==(const AttributeFormat&) const = default;
  };
  struct VertexBinding {
    GLuint buffer = 0;
    GLintptr offset = 0;
    GLsizei stride = 0;
    bool operator==(const VertexBinding&) const = default;
  };
  std::array<AttributeFormat, 32> attribute_formats{};
  std::array<VertexBinding, 16> vertex_bindings{};
  GLuint element_buffer = 0;
  GLuint current_program = 0;
  std::unordered_map<GLuint, uint32_t> comparison_units;  // program -> units read by comparison samplers
  std::array<GLuint, 16> bound_textures{};
  uint32_t enabled_attributes = 0;   // locations reading a buffer
  uint32_t constant_attributes = 0;  // locations given a constant value
  std::array<GlStream, 16> streams{};
  uint32_t index_buffer = 0;
  uint32_t vertex_shader = 0;
  uint32_t pixel_shader = 0;

  // Targets.
  GLuint framebuffer = 0;       // draws: render target 0 and the depth surface
  GLuint read_framebuffer = 0;  // resolves and read-backs
  std::array<uint32_t, 4> render_targets{};
  uint32_t depth_surface = 0;
  bool framebuffer_dirty = true;
  GlTiledPass tiled_pass;
  std::vector<GlResolveCopy> deferred_copies;  // gl_resolve_copies.h
  D3DViewport viewport;
  bool scissor_enable = false;
  D3DRect scissor_rect;
  uint32_t color_write_mask = 0xF;
  bool depth_write = true;
  float point_size = 1;
  float point_size_min = 1;
  float point_size_max = 256;
  float slope_bias = 0;
  float depth_bias = 0;
  // Context state the setters last sent (kNotHeld: not yet), so a value the
  // context holds is not sent again. Only the setters change these states.
  uint64_t held_blend_control = kNotHeld;
  uint64_t held_cull_mode = kNotHeld;
  uint64_t held_fill_mode = kNotHeld;
  uint64_t held_z_enable = kNotHeld;
  uint64_t held_z_func = kNotHeld;

  // Constants: each stage's 256 registers and the alpha-test block.
  std::array<GLuint, 3> uniform_buffers{};
  std::array<std::array<float, kConstantRegisterCount * 4>, 2> constants{};
  std::array<StaleRange, 2> constants_stale;  // in registers
  GlAlphaTestBlock alpha_test;
  bool alpha_test_stale = true;

  std::array<GlSamplerUnit, 16> samplers{};

  std::atomic<uint64_t> frame{0};

  // After any GL object is deleted: its name may come back for a new object,
  // so nothing remembered as bound can be trusted.
  void ForgetBoundObjects() {
    vertex_bindings = {};
    element_buffer = 0;
    current_program = 0;
    bound_textures = {};
  }
};

}  // namespace korvend::d3d::opengl
