#include "game/render/gl/gl_pixel_store.h"

namespace korvend::render {

uint32_t glGetError() { return 0u; }

void glPixelStorei(uint32_t /*pname*/, int32_t /*value*/) {}

}  // namespace korvend::render
