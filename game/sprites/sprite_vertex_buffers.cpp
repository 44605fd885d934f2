/*
 * Turns the separate attribute streams of a slot's model into interleaved vertex buffers and
 * records their names in the slot's table. The table can be built in one call or over several;
 * both ways go through BuildElementRange, CreateElementVertexBuffers and CreatePartVertexBuffer.
 * The table is allocated before its first element is built, and its count then bounds the build. A
 * stepped build keeps its position in the slot's step counter, which has to be 0 when a new table
 * is begun.
 */
#include "game/sprites/sprite_vertex_buffers.h"

#include "game/memory/memory_api.h"
#include "game/render/gl/gl_buffer_declarations.h"
#include "game/render/gl/gl_buffer_objects.h"
#include "game/render/static_buffer_objects.h"
#include "game/sprites/image_constants_sprite_packages.h"
#include "game/sprites/sprite_buffer_tables.h"
#include "game/sprites/sprite_model_records.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_vertex_format.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

#include <cstring>
#include <limits>

namespace korvend::sprites {
namespace {

// The staging block is taken from this heap and given back to it, so both calls have to name the
// same one.
constexpr uint32_t kVertexBlockHeap = 5;

// The source is tightly packed and advances by Size, while the destination advances by the whole
// vertex. With format 0x3 the stride is 24, so the 12-byte items of kind 1 land at 12, 36, 60 and
// so on.
template <uint32_t Size>
void CopyKind(const uint8_t* source, uint8_t* destination, uint32_t count, uint32_t stride) {
  for (uint32_t i = 0; i < count; ++i, source += Size, destination += stride) std::memcpy(destination, source, Size);
}

// Copies stream kind `kind` of every vertex into its place in the
// interleaved block; a kind the format names without a stream is zeroed.
void InterleaveKind(const SpritePart& part, uint32_t kind, uint8_t* block, uint32_t stride, uint32_t offset) {
  uint32_t size = SpriteKindComponents(kind) * 4;
  uint32_t count = part.vertex_count;
  uint32_t stream = part.streams[kind];
  uint8_t* destination = block + offset;
  // The stride already reserves room for this kind, so its bytes have to be written even without a
  // stream.
  if (stream == 0) {
    for (uint32_t i = 0; i < count; ++i) std::memset(destination + static_cast<size_t>(i) * stride, 0, size);
    return;
  }
  // Fixed sizes let each copy become a few moves instead of a call.
  const uint8_t* source = GuestRecord<uint8_t>(stream);
  // Kinds have 2, 3 or 4 components, so the default case only meets 16 bytes.
  switch (size) {
    case 8: CopyKind<8>(source, destination, count, stride); break;
    case 12: CopyKind<12>(source, destination, count, stride); break;
    default: CopyKind<16>(source, destination, count, stride); break;
  }
}

// Names the kinds whose stream and format bit disagree: streams without a
// bit are left out, bits without a stream read zeros.
void WarnInconsistentStreams(uint32_t part_address, const SpritePart& part) {
  uint32_t format = part.vertex_format;
  uint32_t streams = 0;
  for (uint32_t kind = 0; kind < kSpriteStreamKinds; ++kind) {
    if (part.streams[kind] != 0) streams |= 1u << kind;
  }
  uint32_t kinds = (1u << kSpriteStreamKinds) - 1;
  // Format bits 13 and up are masked off and cannot cause a warning.
  if (streams == (format & kinds)) return;
  VELA_LOG("sprites", spdlog::level::warn,
           "sprite part {:08X}: format {:#x} but streams {:#x}; streams without a format bit are left out, "
           "format bits without a stream read zeros",
           part_address, format, streams);
}

// Builds entries first up to but not including end; the index i selects both the table entry and
// the model's element. It stops at the first failure, and the entries after it are not touched.
bool BuildElementRange(uint32_t model, uint32_t table, uint32_t first, uint32_t end) {
  const be_u32* elements = GuestRecord<be_u32>(GuestRecord<SpriteModelHeader>(model)->element_table);
  for (uint32_t i = first; i < end; ++i) {
    if (CreateElementVertexBuffers(table + i * sizeof(SpriteBufferTableEntry), elements[i]) == 0) return false;
  }
  return true;
}

}  // namespace

uint32_t CreatePartVertexBuffer(uint32_t part_address) {
  const SpritePart& part = *GuestRecord<SpritePart>(part_address);
  uint32_t format = part.vertex_format;
  uint32_t stride = GetVertexFormatSize(format);
  // The product is formed in 64 bits so that the limit below sees its true size. At the largest
  // stride, 164 bytes, 30,000,000 vertices make 4,920,000,000 bytes, which 32 bits would wrap to
  // 625,032,704 and let through.
  uint64_t bytes = uint64_t{part.vertex_count} * stride;
  if (bytes == 0) return 0;
  // The limit is that of int32_t because CreateVertexBufferObject takes the size in that type.
  if (bytes > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
    VELA_LOG("sprites", spdlog::level::err, "sprite part {:08X}: {} vertices of {} bytes do not fit a buffer",
             part_address, uint32_t{part.vertex_count}, stride);
    return 0;
  }
  WarnInconsistentStreams(part_address, part);
  uint32_t size = static_cast<uint32_t>(bytes);
  uint32_t block = core::AllocFromHeap(kVertexBlockHeap, size, kSpriteIndexBlockOwnerTag.address(), 0);
  if (block == 0) {
    VELA_LOG("sprites", spdlog::level::warn, "sprite part {:08X}: no room for its {} byte vertex block", part_address,
             size);
    return 0;
  }
  uint8_t* host = GuestRecord<uint8_t>(block);
  uint32_t offset = 0;
  for (uint32_t kind = 0; kind < kSpriteStreamKinds; ++kind) {
    // The offset moves on for each kind in the format, zero-filled ones included, which is the
    // same sum GetVertexFormatSize makes. Format 0x13 puts kinds 0, 1 and 4 at 0, 12 and 24 in a
    // 32-byte vertex.
    if (!(format & (1u << kind))) continue;
    InterleaveKind(part, kind, host, stride, offset);
    offset += SpriteKindComponents(kind) * 4;
  }
  uint32_t name = render::CreateVertexBufferObject(static_cast<int32_t>(size), block);
  core::FreeToHeap(kVertexBlockHeap, block);
  // SetBufferVertexFormat is given no buffer name, so the new buffer has to be bound first. The
  // binding is left at 0 afterwards, not at what it was before the call.
  render::glBindBuffer(render::kGlArrayBuffer, name);
  render::SetBufferVertexFormat(format);
  render::glBindBuffer(render::kGlArrayBuffer, 0);
  return name;
}

// A part that yields no buffer is not a failure here: its name is stored as 0 and the loop goes
// on.
uint32_t CreateElementVertexBuffers(uint32_t entry, uint32_t element_address) {
  const SpriteElement& element = *GuestRecord<SpriteElement>(element_address);
  uint32_t parts = element.part_count;
  if (!AllocEntryNames(entry, parts)) return 0;
  // The name array is read from the entry only after AllocEntryNames has succeeded. With no parts
  // the pointer stays null and the loop never uses it.
  be_u32* names = parts != 0 ? GuestRecord<be_u32>(GuestRecord<SpriteBufferTableEntry>(entry)->names) : nullptr;
  for (uint32_t j = 0; j < parts; ++j) names[j] = CreatePartVertexBuffer(element.parts + j * sizeof(SpritePart));
  return 1;
}

uint32_t BuildSpriteRecordTable(uint32_t slot) {
  uint32_t model = SlotModelData(slot);
  if (model == 0) return 0;
  SpritePackageSlot& record = SpritePackageSlotAt(slot);
  if (!AllocBufferTable(model, record.vertex_buffer_count, record.vertex_buffers)) return 0;
  return BuildElementRange(model, record.vertex_buffers, 0, record.vertex_buffer_count) ? 1 : 0;
}

uint32_t BuildSpriteRecordTableStep(uint32_t slot, uint32_t budget) {
  uint32_t model = SlotModelData(slot);
  if (model == 0) return 0;
  SpritePackageSlot& record = SpritePackageSlotAt(slot);
  uint32_t next = static_cast<uint32_t>(record.step_counter.get());
  // A counter of 0 means the table does not exist yet. With 10 elements, a first call that builds
  // four stores 4 and returns 1, and the next call skips the allocation and resumes at element 4.
  if (next == 0 && !AllocBufferTable(model, record.vertex_buffer_count, record.vertex_buffers)) return 0;
  uint32_t count = record.vertex_buffer_count;
  uint32_t stamp = tasks::ClockNow();
  // The clock is read before each element after the first, so every call
  // makes progress and overruns its budget by one element at most.
  for (bool first = true; next < count; first = false) {
    // A budget of 0 therefore still builds one element per call.
    if (!first && tasks::ClockElapsed(stamp) >= static_cast<int64_t>(budget)) break;
    if (!BuildElementRange(model, record.vertex_buffers, next, next + 1)) return 0;
    ++next;
  }
  record.step_counter = static_cast<int32_t>(next);
  return next < count ? 1 : 0;
}

// The step counter is not touched here, so it has to be zeroed elsewhere before a stepped build
// can start over on this slot.
void ReleaseElementVertexBuffers(uint32_t slot) {
  SpritePackageSlot& record = SpritePackageSlotAt(slot);
  ReleaseBufferTable(record.vertex_buffer_count, record.vertex_buffers, &render::DeleteVertexBufferObject);
}

}  // namespace korvend::sprites
