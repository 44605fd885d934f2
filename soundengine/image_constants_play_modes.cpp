/*
 * Defines the two texts about a sound container's completion group and lists both in a span; one
 * reports a group that was not created, the other a group that could not be committed.
 */
#include "soundengine/tree/play_mode_texts.h"

namespace korvend::soundengine {

#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

ENGINE_TEXT(kTextPlayGroupNotCreated, "Sound container: no completion group for its children's voices");
ENGINE_TEXT(kTextPlayGroupNotCommitted, "Sound container: the completion group could not be committed");

#undef ENGINE_TEXT

std::span<GuestGlobalBase* const> PlayModeTextGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kTextPlayGroupNotCreated, &kTextPlayGroupNotCommitted};
  return globals;
}

}  // namespace korvend::soundengine
