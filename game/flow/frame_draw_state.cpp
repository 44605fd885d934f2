#include "game/flow/frame_draw_state.h"

#include "game/math/colour_packing.h"
#include "game/render/gl/gl_immediate.h"
#include "generated/default/guest_pointer.h"

#include <cstring>

namespace korvend::flow {
namespace {

constexpr FrameMatrix MakeIdentity() {
  FrameMatrix m{};
  for (int i = 0; i < 4; ++i) m[i * 5] = be_f32{1.0f};
  return m;
}

FragmentParamCalls gFragmentParamCalls;

}  // namespace

// The identity until a frame captures the main view; nothing captures it yet,
// so every frame draws with the identity.
ImageConstant<FrameMatrix> gFrameViewMatrix{"FrameViewMatrix", PinnedAt{0x84768518}, MakeIdentity()};

GuestGlobal<FrameColour> gFrameClearColor{"FrameClearColor", PinnedAt{0x847674B8}};

uint32_t SetClearColorPacked(uint32_t colour) {
  math::UnpackColorComponents(colour, gFrameClearColor->data());
  return gFrameClearColor.address();
}

void SetDrawColorPacked(uint32_t colour) {
  render::glColor4ub(static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                     static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 24));
}

uint32_t GetTransformBlock(uint32_t destination) {
  uint32_t address = gFrameViewMatrix.address();
  if (destination != 0) std::memmove(GuestRecord<uint8_t>(destination), gFrameViewMatrix.get(), sizeof(FrameMatrix));
  return address;
}

void ApplyFragmentParamAlpha(uint32_t alpha_bits) {
  ++gFragmentParamCalls.alpha_calls;
  gFragmentParamCalls.last_alpha_bits = alpha_bits;
}

void ApplyFragmentParamVector() { ++gFragmentParamCalls.vector_calls; }

const FragmentParamCalls& GetFragmentParamCalls() { return gFragmentParamCalls; }

void ClearFragmentParamCalls() { gFragmentParamCalls = {}; }

}  // namespace korvend::flow
