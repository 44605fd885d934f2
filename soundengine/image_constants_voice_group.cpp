/*
 * Defines the voice group's tag, texts and one number as image constants and lists them as guest
 * globals.
 */
#include "soundengine/groups/voice_group_constants.h"

namespace korvend::soundengine {

#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

ENGINE_TEXT(kTagVoiceGroup, "VoiceGroup");
ENGINE_TEXT(kTextVoiceGroupNoMemory, "Voice group: no memory for the group");
ImageConstant<be_u32> kVoiceGroupVoiceTag{"kVoiceGroupVoiceTag", be_u32{1u}};
ENGINE_TEXT(kTextUnnamedSound, "<unnamed>");

#undef ENGINE_TEXT

// The array is static, so the span stays valid; a constant added above must be entered here too.
std::span<GuestGlobalBase* const> VoiceGroupConstantGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kTagVoiceGroup, &kTextVoiceGroupNoMemory, &kVoiceGroupVoiceTag,
                                             &kTextUnnamedSound};
  return globals;
}

}  // namespace korvend::soundengine
