#include "game/render/gl/gl_pending_flush.h"

namespace korvend::render {

void FlushPendingGpuState() {}

}  // namespace korvend::render
