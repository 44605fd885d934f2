#pragma once
// A backend that writes down every call it receives, for tests: the call's
// name and arguments as one line of text, with big-endian data decoded
// (constants, rectangles, viewports, declaration elements, colours), and for
// each draw the vertices it fetches. Calls may come from any thread.

#include "platform/d3d/backend.h"
#include "platform/d3d/vertex_decode.h"

#include <mutex>
#include <string>
#include <vector>

namespace korvend::d3d {

struct RecordedCall {
  uint32_t device = 0;  // 0 for calls not tied to a device
  std::string text;     // e.g. "SetBlendState(target=0, control=0x10001)"
};

struct RecordedDraw {
  uint32_t device = 0;
  size_t call_index = 0;  // position of the draw among the calls
  DecodedDraw vertices;
};

// Every call of the lists, for expanding into per-call code.
enum class D3DCallId {
#define KORVEND_D3D_ID(Name, Params, Args) Name,
  KORVEND_D3D_DEVICE_CALLS(KORVEND_D3D_ID) KORVEND_D3D_RESOURCE_CALLS(KORVEND_D3D_ID)
#undef KORVEND_D3D_ID
};

class D3DRecorder final : public D3DBackend {
 public:
  // Also log the bytes of each invalidated range (up to 256 of them).
  void set_log_invalidated_bytes(bool on) { log_invalidated_bytes_ = on; }

  std::vector<RecordedCall> Calls() const;
  std::vector<std::string> Texts() const;
  std::vector<RecordedDraw> Draws() const;
  void Clear();

#define KORVEND_D3D_RECORD(Name, Params, Args)                              \
  void Name KORVEND_D3D_WITH_DEVICE Params override {                       \
    Record<D3DCallId::Name>(&device, #Name, #Args, KORVEND_D3D_UNPACK Args); \
  }
  KORVEND_D3D_DEVICE_CALLS(KORVEND_D3D_RECORD)
#undef KORVEND_D3D_RECORD
#define KORVEND_D3D_RECORD(Name, Params, Args) \
  void Name Params override { Record<D3DCallId::Name>(nullptr, #Name, #Args, KORVEND_D3D_UNPACK Args); }
  KORVEND_D3D_RESOURCE_CALLS(KORVEND_D3D_RECORD)
#undef KORVEND_D3D_RECORD

 private:
  template <D3DCallId Id, typename... Args>
  void Record(D3DDevice* device, const char* name, const char* names, const Args&... args);

  void Append(D3DDevice* device, std::string text, const DrawRange* draw);
  std::string InvalidatedBytes(uint32_t address, uint32_t size) const;

  mutable std::mutex mutex_;
  std::vector<RecordedCall> calls_;
  std::vector<RecordedDraw> draws_;
  bool log_invalidated_bytes_ = false;
};

// One argument as the recorder writes it.
std::string FormatArgument(uint32_t value);
std::string FormatArgument(int32_t value);
std::string FormatArgument(float value);
std::string FormatArgument(const D3DRect& rect);
std::string FormatArgument(const D3DViewport& viewport);
std::string FormatArgument(const D3DVertexElement& element);
std::string FormatArgument(const D3DResolveArgs& args);
std::string FormatArgument(const D3DTiledPassArgs& args);
std::string FormatArgument(std::span<const float> values);  // grouped by register
std::string FormatArgument(std::span<const D3DRect> rects);
std::string FormatArgument(std::span<const D3DVertexElement> elements);

// "Name(a=1, b=2)" from the call's name, its stringified names "(a, b)" and
// the formatted values.
std::string FormatCall(const char* name, const char* names, const std::vector<std::string>& values);

template <D3DCallId Id, typename... Args>
void D3DRecorder::Record(D3DDevice* device, const char* name, const char* names, const Args&... args) {
  std::string text = FormatCall(name, names, {FormatArgument(args)...});
  if constexpr (Id == D3DCallId::InvalidateGpuCache) {
    auto [address, size, flags] = std::tuple<const Args&...>(args...);
    if (log_invalidated_bytes_) text += InvalidatedBytes(address, size);
  }
  if constexpr (Id == D3DCallId::DrawVertices) {
    auto [primitive, start, count] = std::tuple<const Args&...>(args...);
    DrawRange range{primitive, false, 0, start, count};
    Append(device, std::move(text), &range);
  } else if constexpr (Id == D3DCallId::DrawIndexedVertices) {
    auto [primitive, base, start, count] = std::tuple<const Args&...>(args...);
    DrawRange range{primitive, true, base, start, count};
    Append(device, std::move(text), &range);
  } else {
    Append(device, std::move(text), nullptr);
  }
}

}  // namespace korvend::d3d
