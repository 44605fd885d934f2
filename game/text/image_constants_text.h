#pragma once
// Title-image data of the text code, named by role. The unit scale, the
// neutral glyph value, the centring factor and the default layer are shared
// with the maths helpers and the draw path: kOne, kZero, kCentringFactor
// (game/math/image_constants_math.h) and kDefaultLayer
// (game/draw/image_constants_draw.h).

#include "game/text/draw_state.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstring>

namespace korvend::text {

// A record of the image that points at other image data: written when the
// image loads, once every constant has its place.
template <typename T>
class LinkedImageConstant final : public GuestGlobal<T> {
 public:
  using Link = void (*)(T&);
  LinkedImageConstant(const char* name, PinnedAt at, Link link) : GuestGlobal<T>(name, at), link_(link) {}
  LinkedImageConstant(const char* name, Link link) : GuestGlobal<T>(name), link_(link) {}

  void WriteInitialValue(uint8_t* host) const override {
    T value{};
    link_(value);
    std::memcpy(host, &value, sizeof(T));
  }

 private:
  Link link_;
};

// Fonts 0-5: grid fonts 0-4 and the paged font 5. The game selects 0, 2, 4
// and 5.
inline constexpr int kFontCount = 6;
inline constexpr int kPagedFont = 5;
extern LinkedImageConstant<std::array<FontTableEntry, kFontCount>> FontTable;

// The paged font's page set and the image id of each of its pages.
inline constexpr int kPagedFontPageCount = 32;
extern ImageConstant<std::array<be_u32, kPagedFontPageCount>> kPagedFontPages;
extern LinkedImageConstant<GlyphPageSet> kPagedFontPageSet;

// The draw layer of each integer layer selector; one entry per draw layer.
inline constexpr int kTextLayerCount = 19;
extern ImageConstant<std::array<be_f32, kTextLayerCount>> TextLayerTable;

// Screen anchors of a pen placement: coordinates above the threshold may
// carry an anchor code; the bias is taken off the anchored remainder.
extern ImageConstant<be_f32> kAnchorThreshold;
extern ImageConstant<be_f32> kAnchorBias;

// Advance factors of the tab (code 9) and of the narrow space (code 4).
extern ImageConstant<be_f32> kTabAdvanceScale;
extern ImageConstant<be_f32> kCode4AdvanceScale;

}  // namespace korvend::text
