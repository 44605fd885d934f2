/*
 * Turns device calls into entries of big-endian words in a guest command buffer, and such entries
 * back into backend calls. Both directions expand the same call list and walk structs through the
 * same VisitFields overloads, so arguments are read in the order they were written. Encoding
 * measures a call, reserves its room and then writes it; replay looks the call id up in a table
 * and decodes every argument before the backend sees the call. The buffer's used count moves only
 * after an entry is complete.
 */
#include "platform/d3d/command_encoding.h"

#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

#include <bit>
#include <span>
#include <tuple>
#include <type_traits>
#include <vector>

namespace korvend::d3d {
namespace {

template <typename T>
constexpr bool kScalar = std::is_same_v<T, uint32_t> || std::is_same_v<T, int32_t> || std::is_same_v<T, float>;

template <typename T>
struct SpanTraits : std::false_type {};
template <typename T>
struct SpanTraits<std::span<const T>> : std::true_type {
  using Element = T;
};
// A decoded span argument: up to kInline values in place, more on the heap.
// Replays decode one call after another, so the common short arrays of
// constants never allocate.
template <typename T>
class DecodedArray {
 public:
  static constexpr size_t kInline = 64;
  // User-provided, so the tuple holding it does not zero the inline values.
  DecodedArray() {}
  // Moves no values between the two stores, so it has to run before the elements are written. 64
  // values stay inline; with 65 all of them live on the heap.
  void resize(size_t count) {
    if (count > kInline) heap_.resize(count);
    size_ = count;
  }
  T* begin() { return size_ > kInline ? heap_.data() : inline_; }
  T* end() { return begin() + size_; }
  operator std::span<const T>() const { return {size_ > kInline ? heap_.data() : inline_, size_}; }

 private:
  T inline_[kInline];  // written by the decoder before any read
  std::vector<T> heap_;
  size_t size_ = 0;
};

template <typename T>
struct ArrayTraits : std::false_type {};
template <typename T>
struct ArrayTraits<DecodedArray<T>> : std::true_type {};

// The fields of each argument struct, in the order they are written.
template <typename F>
void VisitFields(D3DRect& rect, F&& field) {
  field(rect.left);
  field(rect.top);
  field(rect.right);
  field(rect.bottom);
}

template <typename F>
void VisitFields(D3DViewport& viewport, F&& field) {
  field(viewport.x);
  field(viewport.y);
  field(viewport.width);
  field(viewport.height);
  field(viewport.min_z);
  field(viewport.max_z);
}

template <typename F>
void VisitFields(D3DResolveArgs& args, F&& field) {
  field(args.flags);
  field(args.has_source_rect);
  // Visited whether or not has_source_rect is set, so the flags never change the entry's length.
  VisitFields(args.source_rect, field);
  field(args.destination);
  field(args.has_destination_point);
  field(args.destination_x);
  field(args.destination_y);
  field(args.level);
  field(args.slice);
  field(args.has_clear_color);
  for (float& channel : args.clear_color) field(channel);
  field(args.clear_depth);
  field(args.clear_stencil);
}

template <typename F>
void VisitFields(D3DTiledPassArgs& args, F&& field) {
  field(args.flags);
  for (float& channel : args.clear_color) field(channel);
  field(args.clear_depth);
  field(args.clear_stencil);
}

// Has to count exactly the words Put writes, because the room is reserved and the payload length
// recorded from this number. A span of three floats counts 1 + 3 = 4.
template <typename T>
uint32_t WordCount(const T& value) {
  if constexpr (kScalar<T>) {
    return 1;
  } else if constexpr (SpanTraits<T>::value) {
    uint32_t words = 1;
    for (const auto& element : value) words += WordCount(element);
    return words;
  } else {
    uint32_t words = 0;
    // VisitFields takes a mutable reference so that decoding can use it too; a const argument is
    // therefore copied first.
    T copy = value;
    VisitFields(copy, [&](auto& field) { words += WordCount(field); });
    return words;
  }
}

// Has no bound of its own: Reserve must have accepted the whole entry before the first Write.
struct WordWriter {
  be_u32* at;
  void Write(uint32_t word) { *at++ = word; }
};

template <typename T>
void Put(WordWriter& out, const T& value) {
  if constexpr (kScalar<T>) {
    // Keeps the bits instead of converting the value: 1.0f is written as 0x3F800000 and -1 as
    // 0xFFFFFFFF.
    out.Write(std::bit_cast<uint32_t>(value));
  } else if constexpr (SpanTraits<T>::value) {
    out.Write(static_cast<uint32_t>(value.size()));
    for (const auto& element : value) Put(out, element);
  } else {
    T copy = value;
    VisitFields(copy, [&](auto& field) { Put(out, field); });
  }
}

struct WordReader {
  const be_u32* at;
  uint32_t remaining;
  [[gnu::always_inline]] bool Take(uint32_t& word) {
    if (remaining == 0) return false;
    word = at->get();
    ++at;
    --remaining;
    return true;
  }
};

// The mirror of Put. On false the value may be partly filled and must not be used.
template <typename T>
[[gnu::always_inline]] inline bool Get(WordReader& in, T& value) {
  if constexpr (kScalar<T>) {
    uint32_t word;
    if (!in.Take(word)) return false;
    value = std::bit_cast<T>(word);
    return true;
  } else if constexpr (ArrayTraits<T>::value) {
    uint32_t count;
    // Every element takes at least one word, so a count beyond the payload
    // is refused before anything is allocated.
    if (!in.Take(count) || count > in.remaining) return false;
    value.resize(count);
    for (auto& element : value) {
      if (!Get(in, element)) return false;
    }
    return true;
  } else {
    bool ok = true;
    // The visit cannot be broken off, so after the first failure `ok` keeps the remaining fields
    // from being read.
    VisitFields(value, [&](auto& field) { ok = ok && Get(in, field); });
    return ok;
  }
}

// A decoded argument owns its values; spans are read into arrays.
template <typename T>
struct Holder {
  using Type = T;
};
template <typename T>
struct Holder<std::span<const T>> {
  using Type = DecodedArray<T>;
};

template <typename Signature>
struct DecodedCall;
template <typename... Params>
struct DecodedCall<void(Params...)> {
  std::tuple<typename Holder<std::remove_cvref_t<Params>>::Type...> values;

  bool Read(WordReader& in) {
    // The fold runs left to right and stops at the first failure, which keeps the reads in the
    // written order.
    return std::apply([&](auto&... value) { return (Get(in, value) && ...); }, values);
  }
  // A span parameter receives a view into `values`, so a backend must copy what it wants to keep
  // after the call returns.
  template <typename Call>
  void Apply(Call&& call) {
    std::apply([&](auto&... value) { call(value...); }, values);
  }
};

using Replayer = bool (*)(D3DDevice& device, WordReader& in, D3DBackend& backend);

// Words left over are refused just like missing ones, and the backend is not called unless the
// payload matches the parameters exactly.
#define KORVEND_D3D_REPLAY(Name, Params, Args)                                  \
  bool Replay##Name(D3DDevice& device, WordReader& in, D3DBackend& backend) { \
    DecodedCall<void Params> call;                                              \
    if (!call.Read(in) || in.remaining != 0) return false;                      \
    call.Apply([&](auto&... args) { backend.Name(device, args...); });         \
    return true;                                                                \
  }
KORVEND_D3D_DEVICE_CALLS(KORVEND_D3D_REPLAY)
#undef KORVEND_D3D_REPLAY

constexpr Replayer kReplayers[] = {
    nullptr,
#define KORVEND_D3D_REPLAYER(Name, Params, Args) &Replay##Name,
    KORVEND_D3D_DEVICE_CALLS(KORVEND_D3D_REPLAYER)
#undef KORVEND_D3D_REPLAYER
};
// Ids and table slots both follow the call list, with slot 0 taken by kNone, so an id can index
// the table directly.
static_assert(std::size(kReplayers) == static_cast<size_t>(CommandId::kEnd));

constexpr const char* kCommandNames[] = {
    "none",
#define KORVEND_D3D_COMMAND_NAME(Name, Params, Args) #Name,
    KORVEND_D3D_DEVICE_CALLS(KORVEND_D3D_COMMAND_NAME)
#undef KORVEND_D3D_COMMAND_NAME
};

// True when `bytes` more fit into the buffer. The first call that does not
// fit marks the buffer full, which drops every later call of the recording.
bool Reserve(D3DCommandBuffer& buffer, uint32_t buffer_handle, uint32_t bytes, CommandId id) {
  // The flag is sticky: a small call after a dropped large one is refused too, so the recording
  // stays an unbroken prefix of the calls. It also limits the warning below to the first refusal.
  if (buffer.status.get() & kCommandBufferOverflowed) return false;
  uint32_t used = buffer.used.get();
  uint32_t size = buffer.header.storage_size.get();
  // Testing `used` first keeps the subtraction from wrapping. With 4080 of 4096 bytes used, 16
  // more fit and 20 do not.
  if (used <= size && bytes <= size - used) return true;
  buffer.status = buffer.status.get() | kCommandBufferOverflowed;
  VELA_LOG("d3d", spdlog::level::warn,
           "command buffer 0x{:08X} is full ({} of {} bytes used): {} ({} bytes) and the calls after it are dropped",
           buffer_handle, used, size, CommandName(id), bytes);
  return false;
}

// Writes one entry into the device's open command buffer.
class EntryWriter {
 public:
  EntryWriter(D3DDevice& device, CommandId id) : device_(device), id_(id) {}

  template <typename... Args>
  void operator()(const Args&... args) {
    uint32_t handle = device_.open_command_buffer.get();
    auto* buffer = GuestRecord<D3DCommandBuffer>(handle);
    // A scalar and a span of three floats give 1 + 4 = 5 words, so the entry takes 8 + 20 = 28
    // bytes. A call without arguments is just its header.
    uint32_t payload = (0u + ... + WordCount(args));
    uint32_t bytes = kCommandEntryHeaderBytes + payload * 4;
    if (!Reserve(*buffer, handle, bytes, id_)) return;
    uint32_t used = buffer->used.get();
    WordWriter out{GuestRecord<be_u32>(buffer->header.storage_address.get() + used)};
    // The selection in force at recording time is stored with the entry; id 5 under selection 2
    // gives the header 0x00050200.
    uint32_t selection = device_.predication_selection.get() & kPredicationSelectionMask;
    out.Write(static_cast<uint32_t>(id_) << 16 | selection << 8);
    out.Write(payload);
    (Put(out, args), ...);
    buffer->used = used + bytes;
  }

 private:
  D3DDevice& device_;
  CommandId id_;
};

// Keeps no state: the target buffer comes from the device passed with each call, so one instance
// serves all devices.
class Encoder final : public D3DBackend {
 public:
#define KORVEND_D3D_ENCODE(Name, Params, Args)                        \
  void Name KORVEND_D3D_WITH_DEVICE Params override {                 \
    EntryWriter(device, CommandId::k##Name)(KORVEND_D3D_UNPACK Args); \
  }
  KORVEND_D3D_DEVICE_CALLS(KORVEND_D3D_ENCODE)
#undef KORVEND_D3D_ENCODE
#define KORVEND_D3D_FORWARD(Name, Params, Args) \
  void Name Params override { ResourceBackend().Name(KORVEND_D3D_UNPACK Args); }
  KORVEND_D3D_RESOURCE_CALLS(KORVEND_D3D_FORWARD)
#undef KORVEND_D3D_FORWARD
};

}  // namespace

const char* CommandName(CommandId id) {
  auto index = static_cast<size_t>(id);
  return index < std::size(kCommandNames) ? kCommandNames[index] : "unknown";
}

D3DBackend& CommandBufferEncoder() {
  static Encoder encoder;
  return encoder;
}

ReplayStop ReplayCommands(D3DDevice& device, const be_u32* stream, uint32_t bytes, uint32_t selection,
                          D3DBackend& backend) {
  uint32_t words = bytes / 4;
  uint32_t at = 0;
  while (at < words) {
    uint32_t header = stream[at].get();
    // A single word left at the end has no count after it; the 0 only fills in, since `framed` is
    // false then.
    uint32_t payload = words - at >= 2 ? stream[at + 1].get() : 0;
    uint32_t id = header >> 16;
    uint32_t tag = (header >> 8) & 0xFF;
    // The order matters: `words - at - 2` would wrap if fewer than two words were left, so that is
    // tested first. The id range check guards the table lookup below.
    bool framed = words - at >= 2 && id != 0 && id < static_cast<uint32_t>(CommandId::kEnd) &&
                  payload <= words - at - 2;
    if (framed) {
      WordReader in{stream + at + 2, payload};
      // Tag 0 plays under every selection. Tag 2 against selection 5 shares no bit, so that entry
      // is passed over.
      bool selected = tag == 0 || (tag & selection) != 0;
      // A skipped entry is checked for its framing only; its payload is not decoded.
      if (!selected || kReplayers[id](device, in, backend)) {
        at += 2 + payload;
        continue;
      }
    }
    // Reached for bad framing and for a payload its replayer refused; `at` still names the start
    // of that entry.
    return {true, at * 4, header};
  }
  // Bytes short of a whole word cannot start an entry: the stream was cut.
  if (bytes % 4 != 0) return {true, words * 4, 0};
  return {};
}

}  // namespace korvend::d3d
