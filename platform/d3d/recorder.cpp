/*
 * Turns backend calls into text and stores them in arrival order. The header's Record template
 * formats each argument through the FormatArgument overloads, joins them in FormatCall and hands
 * the line to Append, which for draws also decodes the vertices. The call and draw lists share one
 * mutex, and a draw refers to its call by index, so both lists have to grow and be cleared
 * together.
 */
#include "platform/d3d/recorder.h"

#include "generated/default/guest_pointer.h"
#include "platform/d3d/vertex_format.h"

#include <fmt/format.h>

namespace korvend::d3d {
namespace {

constexpr uint32_t kMaxLoggedBytes = 256;

// Splits a stringified argument list, so "(target, control)" gives "target" and "control". A name
// is stored only at a comma or closing bracket, so the list has to end with a bracket or its last
// name is lost.
std::vector<std::string> SplitNames(const char* names) {
  std::vector<std::string> out;
  std::string current;
  for (const char* p = names; *p; ++p) {
    char c = *p;
    if (c == '(' || c == ' ') continue;
    if (c == ',' || c == ')') {
      if (!current.empty()) out.push_back(std::move(current));
      // A moved-from string has an unspecified value, so it is emptied before the next name is
      // collected.
      current.clear();
      continue;
    }
    current += c;
  }
  return out;
}

std::string Colour(const float* rgba) { return fmt::format("({}, {}, {}, {})", rgba[0], rgba[1], rgba[2], rgba[3]); }

template <typename T>
std::string List(std::span<const T> items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + FormatArgument(items[i]);
  return out + "]";
}

}  // namespace

// The limit lies at 65536: 65535 is written as "65535" and 65536 as "0x10000".
std::string FormatArgument(uint32_t value) {
  // Small numbers (counts, codes, offsets) read best in decimal, words in hex.
  return value < 0x10000 ? fmt::format("{}", value) : fmt::format("0x{:X}", value);
}
std::string FormatArgument(int32_t value) { return fmt::format("{}", value); }
std::string FormatArgument(float value) { return fmt::format("{}", value); }

std::string FormatArgument(const D3DRect& r) {
  return fmt::format("{{{}, {}, {}, {}}}", r.left, r.top, r.right, r.bottom);
}

std::string FormatArgument(const D3DViewport& v) {
  return fmt::format("{{{}, {}, {}, {}, {}, {}}}", v.x, v.y, v.width, v.height, v.min_z, v.max_z);
}

std::string FormatArgument(const D3DVertexElement& e) {
  // A type that the format table does not know is written as its hex code, so the element still
  // shows up in the log.
  std::optional<ElementFormat> format = FindElementFormat(e.type);
  std::string type = format ? format->name : fmt::format("0x{:X}", e.type);
  return fmt::format("{{stream {}, offset {}, {}, usage {}.{}}}", e.stream, e.offset, type, e.usage, e.usage_index);
}

// The optional parts print "none" when their flag is unset, which keeps an absent rectangle, point
// or colour apart from one made of zeros.
std::string FormatArgument(const D3DResolveArgs& a) {
  std::string source = a.has_source_rect ? FormatArgument(a.source_rect) : "none";
  std::string point = a.has_destination_point ? fmt::format("({}, {})", a.destination_x, a.destination_y) : "none";
  std::string clear = a.has_clear_color ? Colour(a.clear_color) : "none";
  return fmt::format("{{flags {}, source {}, destination {}, point {}, level {}, slice {}, clear {}, depth {}, stencil {}}}",
                     FormatArgument(a.flags), source, FormatArgument(a.destination), point, a.level, a.slice, clear,
                     a.clear_depth, a.clear_stencil);
}

std::string FormatArgument(const D3DTiledPassArgs& a) {
  return fmt::format("{{flags {}, clear {}, depth {}, stencil {}}}", FormatArgument(a.flags), Colour(a.clear_color),
                     a.clear_depth, a.clear_stencil);
}

// Groups the values by four, one bracket per register. The last group may be shorter: six values
// give "[(a, b, c, d), (e, f)]", and an empty span gives "[]".
std::string FormatArgument(std::span<const float> values) {
  std::string out = "[";
  for (size_t i = 0; i < values.size(); i += 4) {
    std::span<const float> reg = values.subspan(i, std::min<size_t>(4, values.size() - i));
    out += i ? ", (" : "(";
    for (size_t c = 0; c < reg.size(); ++c) out += (c ? ", " : "") + fmt::format("{}", reg[c]);
    out += ")";
  }
  return out + "]";
}

std::string FormatArgument(std::span<const D3DRect> rects) { return List(rects); }
std::string FormatArgument(std::span<const D3DVertexElement> elements) { return List(elements); }

// The values decide how many arguments are written. A value with no matching name gets "?" rather
// than reading past the end of the names.
std::string FormatCall(const char* name, const char* names, const std::vector<std::string>& values) {
  std::vector<std::string> split = SplitNames(names);
  std::string out = std::string(name) + "(";
  for (size_t i = 0; i < values.size(); ++i) {
    out += (i ? ", " : "") + (i < split.size() ? split[i] : "?") + "=" + values[i];
  }
  return out + ")";
}

std::string D3DRecorder::InvalidatedBytes(uint32_t address, uint32_t size) const {
  std::string out = " bytes=[";
  const uint8_t* data = GuestRecord<uint8_t>(address);
  // Only the shown bytes are read from guest memory. A range of 300 bytes logs 256 of them and
  // then " ...", while a range of exactly 256 has no such mark.
  uint32_t shown = std::min(size, kMaxLoggedBytes);
  for (uint32_t i = 0; i < shown; ++i) out += fmt::format("{}{:02X}", i ? " " : "", data[i]);
  return out + (shown < size ? " ...]" : "]");
}

void D3DRecorder::Append(D3DDevice* device, std::string text, const DrawRange* draw) {
  uint32_t handle = device ? GuestPtrTo(device).address() : 0;
  DecodedDraw vertices;
  // Decoded at the time of the call, from the device state and guest memory as they are now, and
  // before the lock is taken so that other threads are not held up by it. A draw must come with a
  // device, since it is dereferenced here.
  if (draw != nullptr) vertices = DecodeDrawVertices(*device, *draw);
  std::lock_guard guard(mutex_);
  // The size before the call is added is the index that call is about to get. Both additions
  // happen under one lock, so no other thread's call can take that index in between.
  if (draw != nullptr) draws_.push_back({handle, calls_.size(), std::move(vertices)});
  calls_.push_back({handle, std::move(text)});
}

std::vector<RecordedCall> D3DRecorder::Calls() const {
  std::lock_guard guard(mutex_);
  return calls_;
}

std::vector<std::string> D3DRecorder::Texts() const {
  std::lock_guard guard(mutex_);
  std::vector<std::string> texts;
  for (const RecordedCall& call : calls_) texts.push_back(call.text);
  return texts;
}

// Calls() and Draws() lock separately. While other threads record, fetch the draws first: the
// lists only grow until Clear(), so a later copy of the calls still contains each index found in
// the draws.
std::vector<RecordedDraw> D3DRecorder::Draws() const {
  std::lock_guard guard(mutex_);
  return draws_;
}

void D3DRecorder::Clear() {
  std::lock_guard guard(mutex_);
  calls_.clear();
  draws_.clear();
}

}  // namespace korvend::d3d
