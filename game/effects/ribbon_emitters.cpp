#include "game/effects/ribbon_emitters.h"

#include "game/effects/emitter_frame.h"
#include "game/effects/emitter_images.h"
#include "game/effects/image_constants_particles.h"
#include "game/effects/ribbon_pair_writer.h"
#include "game/effects/sprite_batch_records.h"
#include "game/effects/sprite_batch_reserve.h"
#include "game/effects/sprite_batch_task.h"
#include "game/math/fma_clones.h"
#include "game/math/image_constants_math.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <cmath>
#include <cstring>

namespace korvend::effects {
namespace {

namespace ribbon {
constexpr uint32_t kImageId = 60;
constexpr uint32_t kFadeDistance = 196;
constexpr uint32_t kTextureStart = 200;
constexpr uint32_t kLimit = 204;
}  // namespace ribbon

struct RibbonLocals {
  EmitterLocals frame;
  be_f32 head[4];
  be_f32 ring[3][4];
  BatchStreams last;  // the streams of the last reserved pair
};

enum class Submission { kSegments, kIndexed };

using PairWriter = void(uint32_t streams, uint32_t previous, uint32_t current, uint32_t next, uint32_t colour,
                        uint32_t output, uint32_t matrix, uint32_t order, float half_width);

// The indexed form's index-room shortfall, logged once a frame.
uint32_t gLoggedIndexRoomFrame = 0xFFFFFFFFu;

struct RibbonCall {
  EmitterFrame frame;
  RibbonLocals* locals;
  Submission submission;
  int32_t pairs;
  int32_t pending_first;  // the segment form's last pair, queued once its successor is reserved
  bool pending;
  // The record's vertex routine when it is one of the pair writers, called
  // directly in place of its guest thunk; null otherwise.
  PairWriter* direct_writer;
  // The routine is the plain pair writer: its positions are written here
  // from host values, four pairs at a time.
  bool host_pairs;
  RibbonPairBatch batch;
  bool reseeded;  // the seed was set and no guest routine runs between pairs
};

// The view-space points of a pair, as host values.
struct PairPoints {
  Vec3 previous;
  Vec3 current;
  Vec3 next;
};

uint32_t LocalAddress(const RibbonCall& c, const void* field) {
  return c.frame.locals_address +
         static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(field) - reinterpret_cast<const uint8_t*>(c.locals));
}

[[gnu::always_inline]] inline float Row(const float* m, float x, float y, float z) {
  return std::fmaf(m[2], z, std::fmaf(m[1], y, m[0] * x)) + m[3];
}

// The particle's view-space point into the locals; answers it.
[[gnu::always_inline]] inline Vec3 ViewPoint(const EmitterFrame& f, const Particle& p, be_f32* out) {
  const float x = p.position[0], y = p.position[1], z = p.position[2];
  const Vec3 v{Row(f.m, x, y, z), Row(f.m + 4, x, y, z), Row(f.m + 8, x, y, z)};
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
  out[3] = f.quad.zero;
  return v;
}

// The segment of the pair before the one just reserved.
void QueuePendingSegment(RibbonCall& c, int32_t reserved) {
  if (c.submission != Submission::kSegments || !c.pending) return;
  EmitterFrame& f = c.frame;
  f.command->first = c.pending_first;
  f.command->indices = 0u;
  f.command->depth_key = c.locals->head[2];
  f.command->count = 4;
  QueueEmitterDraw(f);
  f.command->first = reserved;
  c.pending = false;
}

// What a strip's texture rows are made of, from the image rectangle.
struct RibbonRows {
  float top;   // the row at w = 0
  float span;  // its change a unit of w
  float floor;
  float s0, s1;
};

[[gnu::always_inline]] inline RibbonRows RowsOf(const ImageRectangle& e) {
  const float one = *math::kOne;
  return {one - e.t0, e.t0 - e.t1, one - e.t1, e.s0, e.s1};
}

// The pair's texture coordinates: the strip's row at w, mirrored on odd
// pairs.
[[gnu::always_inline]] inline void WriteRow(be_f32* out, uint8_t mirror, const RibbonRows& rows, float w) {
  float t = std::fmaf(w, rows.span, rows.top);
  if (!(t >= rows.floor)) t = rows.floor;
  out[0] = mirror == 0 ? rows.s1 : rows.s0;
  out[1] = t;
  out[2] = mirror == 0 ? rows.s0 : rows.s1;
  out[3] = t;
}

KORVEND_FMA_CLONES void WriteRibbonRow(uint32_t texcoord_slot, uint8_t mirror, const ImageRectangle& e, float w) {
  WriteRow(GuestRecord<be_f32>(*GuestRecord<be_u32>(texcoord_slot)), mirror, RowsOf(e), w);
}

uint32_t StreamsAddress(const RibbonCall& c) {
  return c.frame.locals_address + uint32_t{offsetof(EmitterLocals, streams)};
}

[[gnu::always_inline]] inline void DrawPair(RibbonCall& c, const Particle& p, uint32_t previous, uint32_t current,
                                            uint32_t next, const PairPoints& points, float w,
                                            const RibbonRows& rows) {
  EmitterFrame& f = c.frame;
  const int32_t n = ReserveBatchVertices(StreamsAddress(c), 2);
  f.command->first = n;
  if (n < 0) return;
  QueuePendingSegment(c, n);
  const float d = -points.current.z;
  const float fade = d > f.fade_distance ? f.one : d * f.fade_slope;
  const float alpha = p.alpha * fade;
  be_f32* colour = f.locals->colour;
  for (int32_t k = 0; k < 3; ++k) colour[k] = p.colour[k];
  colour[3] = alpha * f.alpha_scale;
  const uint32_t parity = static_cast<uint32_t>(c.pairs % 2);
  const uint32_t colour_address = f.locals_address + uint32_t{offsetof(EmitterLocals, colour)};
  const uint32_t routine = f.record->vertex_routine;
  const BatchStreams& streams = f.locals->streams;
  if (c.host_pairs) {
    const Vec3 tangent = RibbonTangent(previous != 0u, true, points.previous, points.current, points.next);
    QueueRibbonPair(c.batch, GuestRecord<be_f32>(streams.position), points.current, tangent, parity,
                    static_cast<float>(p.size));
    be_f32* out = GuestRecord<be_f32>(streams.colour);
    std::memcpy(out, colour, 4 * sizeof(be_f32));
    std::memcpy(out + 4, colour, 4 * sizeof(be_f32));
  } else if (c.direct_writer != nullptr) {
    c.direct_writer(StreamsAddress(c), previous, current, next, colour_address, 0u, 0u, parity,
                    static_cast<float>(p.size));
  } else if (routine != 0u) {
    CallGuest<void>(GuestTarget{routine}, StreamsAddress(c), previous, current, next, colour_address, 0u, 0u, parity,
                    static_cast<float>(p.size));
  }
  // The seed while paused: after every guest routine, which may draw from
  // it; once a call when no guest routine runs.
  if (!c.reseeded) ReseedWhilePaused();
  c.reseeded = c.direct_writer != nullptr || c.host_pairs;
  WriteRow(GuestRecord<be_f32>(streams.texcoord0), static_cast<uint8_t>(parity), rows, w);
  c.locals->last = streams;
  if (c.submission == Submission::kSegments) {
    c.pending = true;
    c.pending_first = n;
  } else {
    if (f.first_vertex < 0) f.first_vertex = n;
    const float z = c.locals->head[2];
    if (z < f.depth_key) f.depth_key = z;
  }
  ++c.pairs;
}

template <PairWriter* Writer>
bool TakeDirectWriter(RibbonCall& c, uint32_t routine) {
  if (InstalledGuestFunctionTable().AddressOf(&GuestThunk<Writer>) != routine) return false;
  c.direct_writer = Writer;
  return true;
}

void ResolveDirectWriter(RibbonCall& c) {
  const uint32_t routine = c.frame.record->vertex_routine;
  if (routine == 0u) return;
  if (TakeDirectWriter<&RibbonPairWriter>(c, routine)) {
    c.direct_writer = nullptr;
    c.host_pairs = true;
    c.batch.addend = NormaliseAddend();
    return;
  }
  TakeDirectWriter<&RibbonPairWriterLit>(c, routine);
}

template <typename T>
void CopyVertexFields(uint32_t to, uint32_t from, uint32_t stride, uint32_t count) {
  for (uint32_t v = 0; v < 2; ++v) {
    std::memcpy(GuestRecord<T>(to + v * stride), GuestRecord<T>(from + v * stride), count * sizeof(T));
  }
}

// A pair on top of the last one, so the last segment has no area.
void ReserveClosingPair(RibbonCall& c) {
  EmitterFrame& f = c.frame;
  const int32_t n = ReserveBatchVertices(StreamsAddress(c), 2);
  f.command->first = n;
  if (n < 0) return;
  QueuePendingSegment(c, n);
  const BatchStreams& to = f.locals->streams;
  const BatchStreams& from = c.locals->last;
  CopyVertexFields<be_f32>(to.position, from.position, kPositionStride, 3);
  CopyVertexFields<be_f32>(to.normal, from.normal, kNormalStride, 3);
  CopyVertexFields<be_f32>(to.attribute, from.attribute, kAttributeStride, 3);
  CopyVertexFields<be_f32>(to.texcoord0, from.texcoord0, kTexCoordStride, 2);
  CopyVertexFields<be_f32>(to.colour, from.colour, kColourStride, 4);
}

// The indexed form's one draw: four indices a pair behind the cursor, when
// the set has room for them.
void QueueIndexedDraw(RibbonCall& c) {
  EmitterFrame& f = c.frame;
  const int32_t count = 4 * c.pairs;
  if (BatchCursorRoom() < count) {
    const SpriteBatchRecord* batch = LiveSpriteBatch();
    const uint32_t frame = batch != nullptr ? uint32_t{batch->frame_counter} : 0u;
    if (gLoggedIndexRoomFrame != frame) {
      gLoggedIndexRoomFrame = frame;
      VELA_LOG("effects", spdlog::level::warn, "DrawRibbonIndexed: {} indices do not fit the {} left; not drawn",
               count, BatchCursorRoom());
    }
    return;
  }
  f.command->depth_key = f.depth_key;
  f.command->first = f.first_vertex;
  const uint32_t cursor = GetBatchCursor();
  f.command->indices = cursor;
  uint8_t* out = GuestRecord<uint8_t>(cursor);  // big-endian 16-bit indices
  const uint32_t first = static_cast<uint32_t>(f.first_vertex);
  for (uint32_t k = 0; k < static_cast<uint32_t>(c.pairs); ++k) {
    uint16_t pair[4];
    for (uint32_t i = 0; i < 4; ++i) pair[i] = ByteSwap(static_cast<uint16_t>(first + 2 * k + i));
    std::memcpy(out + 8 * k, pair, sizeof(pair));
  }
  f.command->count = count;
  AdvanceBatchCursor(count);
  QueueEmitterDraw(f);
}

KORVEND_FMA_CLONES void DrawRibbon(int32_t index, Submission submission) {
  GuestStackScratch scratch(sizeof(RibbonLocals));
  RibbonCall c{};
  c.submission = submission;
  c.locals = scratch.as<RibbonLocals>();
  std::memset(static_cast<void*>(c.locals), 0, sizeof(RibbonLocals));
  EmitterFrame& f = c.frame;
  if (!BeginEmitterFrame(index, scratch.address(), ribbon::kFadeDistance, ribbon::kLimit, f)) return;
  const InstanceRecord& r = *f.record;
  const int32_t live = r.live_count;
  if (live <= 0) return;
  ImageRectangle rectangle{};
  const uint32_t image = GuestPtrTo(&f.definition->words[ribbon::kImageId / 4]).address();
  if (!DefinitionImage(f.definition_index, image, rectangle)) return;
  ResolveDirectWriter(c);
  const RibbonRows rows = RowsOf(rectangle);
  const float zero = *math::kZero;
  const float step = *math::kOne / static_cast<float>(live);
  float w = DefinitionFloat(*f.definition, ribbon::kTextureStart);
  uint32_t previous = 0u;
  uint32_t current = 0u;
  PairPoints points{};
  int32_t visit = 0;
  for (uint32_t n = NodeAt(r.write_node).prev; n != r.tail_node && n != r.write_node; n = NodeAt(n).prev) {
    const uint32_t particle = NodeAt(n).particle;
    if (particle == 0u) continue;
    const Particle& p = *GuestRecord<Particle>(particle);
    if (p.life > zero) {
      // The next point: the older neighbour's, or the point itself for the
      // oldest and for a neighbour the exhausted pool left empty.
      const uint32_t older = NodeAt(n).prev;
      const uint32_t older_particle = older != r.tail_node ? uint32_t{NodeAt(older).particle} : 0u;
      be_f32* next = c.locals->ring[visit % 3];
      points.next = ViewPoint(f, older_particle != 0u ? *GuestRecord<Particle>(older_particle) : p, next);
      const uint32_t next_address = LocalAddress(c, next);
      if (visit == 0) {
        points.current = ViewPoint(f, p, c.locals->head);
        current = LocalAddress(c, c.locals->head);
        DrawPair(c, p, 0u, current, next_address, points, w, rows);
      } else if (c.pairs < f.limit) {
        DrawPair(c, p, previous, current, next_address, points, w, rows);
      }
      previous = current;
      current = next_address;
      points.previous = points.current;
      points.current = points.next;
      ++visit;
    }
    w = w + step;
  }
  if (c.pairs == 0) return;
  WriteRibbonPairBatch(c.batch);  // the closing pair copies the last one
  ReserveClosingPair(c);
  if (submission == Submission::kIndexed) QueueIndexedDraw(c);
}

}  // namespace

bool WriteRibbonTexCoords(uint32_t texcoord_slot, uint8_t mirror, uint32_t image_id, float w) {
  ReseedWhilePaused();
  ImageRectangle e{};
  if (image_id == 0u || !ImageRectangleAt(image_id, e)) return false;
  WriteRibbonRow(texcoord_slot, mirror, e, w);
  return true;
}

int32_t DrawRibbonSegments(int32_t index) {
  DrawRibbon(index, Submission::kSegments);
  return 1;
}

int32_t DrawRibbonIndexed(int32_t index) {
  DrawRibbon(index, Submission::kIndexed);
  return 1;
}

}  // namespace korvend::effects
