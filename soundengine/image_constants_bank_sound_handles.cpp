/*
 * Defines the bank sound handle's tag and message texts as image constants and lists their
 * addresses for the engine's combined globals.
 */
#include "soundengine/objects/bank_sound_handle_texts.h"

namespace korvend::soundengine {

// The identifier also becomes the name string, so the two cannot differ.
#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

ENGINE_TEXT(kTagBankSoundHandle, "BankSoundHandle");
ENGINE_TEXT(kTextHandleNoMemory, "Bank sound handle: no memory for the handle");
ENGINE_TEXT(kTextHandleRowNotFound, "Bank sound handle: the bank has no template row of that name");
ENGINE_TEXT(kTextHandleRowWithoutBody, "Bank sound handle: the template row has no body");
ENGINE_TEXT(kTextHandleNoSoundObject, "Bank sound handle: the sound node could not be built");
ENGINE_TEXT(kTextHandleStillReferenced, "Bank sound handle: released while still referenced");

#undef ENGINE_TEXT

std::span<GuestGlobalBase* const> BankSoundHandleTextGuestGlobals() {
  // A text added above needs its pointer here too; without it the text still compiles but stays
  // out of the list.
  static GuestGlobalBase* const globals[] = {
      &kTagBankSoundHandle,      &kTextHandleNoMemory,      &kTextHandleRowNotFound,
      &kTextHandleRowWithoutBody, &kTextHandleNoSoundObject, &kTextHandleStillReferenced,
  };
  return globals;
}

}  // namespace korvend::soundengine
