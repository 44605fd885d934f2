/*
 * Keeps GL copies of guest vertex and index buffers and converts them lazily. The two public
 * prepare functions share one template: it finds or creates the entry, checks the range, converts
 * guest bytes into a scratch vector, uploads them and trims the entry's stale interval. The
 * marking functions merely widen that interval, so a CPU write costs nothing on the GL side until
 * a draw next asks for the bytes. Entries live in the backend state, keyed by guest handle, until
 * DeleteBuffer.
 */
#include "platform/d3d/opengl/gl_buffers.h"

#include "platform/d3d/buffers.h"
#include "platform/d3d/opengl/gl_guest_bytes.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <cstring>

namespace korvend::d3d::opengl {
namespace {

// The kind is checked before the cast, so a handle of another resource kind gives null instead of
// being read as a buffer record.
const D3DBuffer* BufferRecord(uint32_t buffer) {
  D3DResourceHeader* header = FindResource(buffer);
  if (!header) return nullptr;
  ResourceKind kind = header->kind();
  if (kind != ResourceKind::kVertexBuffer && kind != ResourceKind::kIndexBuffer) return nullptr;
  return reinterpret_cast<const D3DBuffer*>(header);
}

// The flag is shared with the range checks in the draw code, so a buffer's first fault of whatever
// kind silences its later ones.
void LogFaultOnce(GlBufferEntry& entry, uint32_t buffer, uint32_t from, uint32_t to, const char* why) {
  if (entry.fault_logged) return;
  entry.fault_logged = true;
  VELA_LOG("gpu", spdlog::level::warn, "GL backend: buffer 0x{:08X} bytes {}..{} {}; not read", buffer, from, to, why);
}

void ConvertVertexBytes(uint8_t* out, const uint8_t* in, uint32_t from, uint32_t to, const StreamWordLayout& layout) {
  for (uint32_t at = from; at < to;) {
    // Adding the stride before taking off the phase keeps the unsigned sum from going below zero.
    // With stride 12 and phase 4, byte 0 gives (0 + 12 - 4) % 12 = 8, which is word 2 of a vertex.
    // The stride must not be 0.
    uint32_t in_vertex = (at + layout.stride - layout.phase) % layout.stride;
    uint32_t word = in_vertex / 4;
    uint32_t bytes = std::min<uint32_t>(4 - in_vertex % 4, to - at);
    if (bytes == 4 && word < layout.swap_word.size() && layout.swap_word[word]) {
      uint32_t v;
      std::memcpy(&v, in + at - from, 4);
      v = __builtin_bswap32(v);
      std::memcpy(out + at - from, &v, 4);
    } else {
      std::memcpy(out + at - from, in + at - from, bytes);
    }
    at += bytes;
  }
}

// Converts and uploads [from, to) when any of it is stale.
template <typename Convert>
bool Prepare(GlBackendState& state, uint32_t buffer, uint32_t from, uint32_t to, uint64_t layout_key,
             Convert convert) {
  GlBufferEntry* entry = FindBuffer(state, buffer);
  if (!entry) return false;
  if (to > entry->length || from > to) {
    LogFaultOnce(*entry, buffer, from, to, "run past its length");
    return false;
  }
  // Bytes already uploaded were converted for the other layout, so the whole buffer has to be
  // converted again, not just the range asked for now.
  if (entry->layout_key != layout_key) {
    entry->layout_key = layout_key;
    entry->stale.Add(0, entry->length);
  }
  if (entry->stale.Empty() || to <= entry->stale.lo || from >= entry->stale.hi || from == to) return true;
  const D3DBuffer* record = BufferRecord(buffer);
  const uint8_t* in = GuestBytes(record->header.storage_address.get() + from, to - from);
  if (!in) {
    LogFaultOnce(*entry, buffer, from, to, "lie outside committed memory");
    return false;
  }
  // The scratch vector keeps its capacity between calls, so repeated draws of similar size do not
  // allocate.
  static thread_local std::vector<uint8_t> converted;
  converted.resize(to - from);
  convert(converted.data(), in, from, to);
  glNamedBufferSubData(entry->name, from, to - from, converted.data());
  entry->stale.Remove(from, to);
  return true;
}

}  // namespace

void StaleRange::Add(uint32_t from, uint32_t to) {
  if (from >= to) return;
  if (Empty()) {
    lo = from;
    hi = to;
    return;
  }
  lo = std::min(lo, from);
  hi = std::max(hi, to);
}

void StaleRange::Remove(uint32_t from, uint32_t to) {
  if (from <= lo && to >= hi) {
    lo = hi = 0;
  } else if (from <= lo && to > lo) {
    lo = to;
  } else if (to >= hi && from < hi) {
    hi = from;
  }
}

uint64_t StreamWordLayout::Key() const {
  // Bit 0 set, so no stream layout collides with the index layout.
  uint64_t key = (uint64_t{stride} << 40) ^ (uint64_t{phase} << 20) ^ 3;
  for (size_t i = 0; i < swap_word.size(); ++i) {
    if (swap_word[i]) key = (key ^ (i + 1)) * 0x100000001B3ull;
  }
  // Bit 1 is forced on because kIndexLayoutKey is 1, with that bit clear, so a buffer used both
  // ways is reconverted.
  return key | 2;
}

uint32_t BufferLength(uint32_t buffer) {
  const D3DBuffer* record = BufferRecord(buffer);
  return record ? record->length.get() : 0;
}

GlBufferEntry* FindBuffer(GlBackendState& state, uint32_t buffer) {
  auto found = state.buffers.find(buffer);
  if (found != state.buffers.end()) return &found->second;
  const D3DBuffer* record = BufferRecord(buffer);
  if (!record || record->length.get() == 0) return nullptr;
  GlBufferEntry& entry = state.buffers[buffer];
  entry.length = record->length.get();
  glCreateBuffers(1, &entry.name);
  // The storage has a fixed size, and the dynamic flag is what lets glNamedBufferSubData write to
  // it later. It starts without contents, hence the full stale range below.
  glNamedBufferStorage(entry.name, entry.length, nullptr, GL_DYNAMIC_STORAGE_BIT);
  entry.stale.Add(0, entry.length);
  return &entry;
}

bool PrepareVertexBytes(GlBackendState& state, uint32_t buffer, uint32_t from, uint32_t to,
                        const StreamWordLayout& layout) {
  return Prepare(state, buffer, from, to, layout.Key(),
                 [&](uint8_t* out, const uint8_t* in, uint32_t lo, uint32_t hi) {
                   ConvertVertexBytes(out, in, lo, hi, layout);
                 });
}

bool PrepareIndexBytes(GlBackendState& state, uint32_t buffer, uint32_t from, uint32_t to) {
  // Bytes are swapped in pairs counted from the start of the range, so the range has to start on
  // an even offset; DrawIndexed passes start_index * 2.
  return Prepare(state, buffer, from, to, kIndexLayoutKey,
                 [](uint8_t* out, const uint8_t* in, uint32_t lo, uint32_t hi) { CopySwap16(out, in, hi - lo); });
}

void MarkBufferStale(GlBackendState& state, uint32_t buffer) {
  auto found = state.buffers.find(buffer);
  if (found != state.buffers.end()) found->second.stale.Add(0, found->second.length);
}

// The sums are 64-bit so that a range reaching the top of the address space does not wrap to 0.
// The overlap is stored relative to the buffer: for a buffer of 0x100 bytes at 0x1000, a write to
// 0x1080..0x1200 marks 0x80..0x100.
void MarkGuestRangeStale(GlBackendState& state, uint32_t address, uint32_t size) {
  uint64_t end = uint64_t{address} + size;
  for (auto& [buffer, entry] : state.buffers) {
    const D3DBuffer* record = BufferRecord(buffer);
    if (!record) continue;
    uint64_t start = record->header.storage_address.get();
    uint64_t lo = std::max<uint64_t>(start, address);
    uint64_t hi = std::min<uint64_t>(start + entry.length, end);
    if (lo < hi) entry.stale.Add(static_cast<uint32_t>(lo - start), static_cast<uint32_t>(hi - start));
  }
}

void DeleteBuffer(GlBackendState& state, uint32_t buffer) {
  auto found = state.buffers.find(buffer);
  if (found == state.buffers.end()) return;
  glDeleteBuffers(1, &found->second.name);
  state.buffers.erase(found);
  // GL may hand the deleted name out again, and a remembered binding with the same number would
  // then make a needed bind look redundant.
  state.ForgetBoundObjects();
}

}  // namespace korvend::d3d::opengl
