#include "game/flow/frame_draw_state.h"

#include "game/render/gl/gl_immediate.h"

namespace korvend::flow {

void SetDrawColorPacked(uint32_t colour) {
  render::glColor4ub(static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                     static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 24));
}

}  // namespace korvend::flow
