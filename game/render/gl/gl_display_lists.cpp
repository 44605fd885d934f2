#include "game/render/gl/gl_display_lists.h"

#include "game/render/gl/gl_display_list_state.h"

namespace korvend::render {

uint32_t IsCompilingDisplayList() { return DisplayListState().compiling_list.get() != 0 ? 1 : 0; }

}  // namespace korvend::render
