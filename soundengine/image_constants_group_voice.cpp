/*
 * Defines three numeric constants and the tags and messages of group voices, including those for
 * the delayed copy and the delayed sound, and returns them all as one span of pointers.
 */
#include "soundengine/groups/group_voice_constants.h"

namespace korvend::soundengine {

#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

// The numbers are written out because the macro above makes EngineText constants only.
ImageConstant<be_f32> kEngineNeutralValue{"kEngineNeutralValue", be_f32{0.0f}};
ImageConstant<be_f32> kDelayClockScale{"kDelayClockScale", be_f32{48.0f}};
ImageConstant<be_f32> kStreamRateScale{"kStreamRateScale", be_f32{16.0f}};

ENGINE_TEXT(kTagGroupVoice, "GroupVoice");
ENGINE_TEXT(kTextGroupVoiceNoMemory, "Group voice: no memory for the voice");
ENGINE_TEXT(kTagGroupVoiceDelayedCopy, "GroupVoiceDelayedCopy");
ENGINE_TEXT(kTextGroupVoiceCopyNoMemory, "Group voice: no memory for the delayed copy of the curve target");
ENGINE_TEXT(kTextDelayedSoundNotCreated, "Group voice: the delayed sound could not be created");
// A change to the delayed copy needs one to exist; this is the text for when there is none, as
// opposed to the failed allocation above.
ENGINE_TEXT(kTextNoDelayedCopy, "Group voice: no delayed copy to change");

#undef ENGINE_TEXT

std::span<GuestGlobalBase* const> GroupVoiceConstantGuestGlobals() {
  // Numbers and texts share this array through their base type, so its elements carry no value
  // type of their own.
  static GuestGlobalBase* const globals[] = {
      &kEngineNeutralValue,      &kDelayClockScale,           &kStreamRateScale,
      &kTagGroupVoice,           &kTextGroupVoiceNoMemory,    &kTagGroupVoiceDelayedCopy,
      &kTextGroupVoiceCopyNoMemory, &kTextDelayedSoundNotCreated, &kTextNoDelayedCopy,
  };
  return globals;
}

}  // namespace korvend::soundengine
