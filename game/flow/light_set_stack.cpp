#include "game/flow/light_set_stack.h"

namespace korvend::flow {

uint32_t ContextStackGet() { return 0; }

}  // namespace korvend::flow
