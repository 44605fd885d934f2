#include "soundengine/objects/objects_constants.h"

namespace korvend::soundengine {

#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

ENGINE_TEXT(kTagPositionCursorList, "PositionCursorList");
ENGINE_TEXT(kTagPositionCursor, "PositionCursor");
ENGINE_TEXT(kTextCursorListNoMemory, "Position cursor list: no memory for the list");
ENGINE_TEXT(kTextCursorNoMemory, "Position cursor: no memory for the cursor");

#undef ENGINE_TEXT

std::span<GuestGlobalBase* const> ObjectConstantGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &kTagPositionCursorList,
      &kTagPositionCursor,
      &kTextCursorListNoMemory,
      &kTextCursorNoMemory,
  };
  return globals;
}

}  // namespace korvend::soundengine
