/*
 * Holds the tag and the failure texts of a sound instance and lists them in one span. Most
 * messages concern an instance with no bound definition, with one text for each operation, so that
 * a report shows which call came before a bind.
 */
#include "soundengine/objects/sound_instance_texts.h"

namespace korvend::soundengine {

#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

ENGINE_TEXT(kTagSoundInstance, "SoundInstance");
ENGINE_TEXT(kTextSoundInstanceNoMemory, "Sound instance: no memory for the instance");
ENGINE_TEXT(kTextSoundInstanceNoRowSlots, "Sound instance: could not make its row slots");
ENGINE_TEXT(kTextInfoAUnbound, "Sound instance: no definition to read the first info word of");
ENGINE_TEXT(kTextInfoBUnbound, "Sound instance: no definition to read the second info word of");
ENGINE_TEXT(kTextNameUnbound, "Sound instance: no definition to read the name of");
ENGINE_TEXT(kTextInfoCUnbound, "Sound instance: no definition to read the third info word of");
ENGINE_TEXT(kTextTemplateInfoUnbound, "Sound instance: no definition to read the template info of");
ENGINE_TEXT(kTextStartUnbound, "Sound instance: start without a bound definition");
// The bracketed words tell the log's reader that silence afterwards does not mean the commits now
// succeed. They have to stay in step with how often the message is really given.
ENGINE_TEXT(kTextCommitUnbound, "Sound instance: commit without a bound definition (said once until a bind)");
// Unlike the texts above about a missing definition, this one is for an instance that is bound,
// but whose definition lost its sound with the bank.
ENGINE_TEXT(kTextDefinitionWithoutSound, "Sound instance: the bound definition's bank is gone, it has no sound");

#undef ENGINE_TEXT

std::span<GuestGlobalBase* const> SoundInstanceTextGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &kTagSoundInstance,         &kTextSoundInstanceNoMemory, &kTextSoundInstanceNoRowSlots,
      &kTextInfoAUnbound,         &kTextInfoBUnbound,          &kTextNameUnbound,
      &kTextInfoCUnbound,         &kTextTemplateInfoUnbound,   &kTextStartUnbound,
      &kTextCommitUnbound,        &kTextDefinitionWithoutSound,
  };
  return globals;
}

}  // namespace korvend::soundengine
