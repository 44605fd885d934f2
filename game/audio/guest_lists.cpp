#include "game/audio/guest_lists.h"

#include "game/audio/sound_calls.h"
#include "game/audio/sound_player_task.h"
#include "game/audio/stop_all_sound.h"

namespace korvend::audio {

std::span<const GuestFunctionDef> AudioGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x82232E70, PlaySound),
      GUEST_FUNCTION_AT(0x82232390, PlayMusic),
      GUEST_FUNCTION_AT(0x82232418, QueryStreamPosition),
      GUEST_FUNCTION_AT(0x8223278C, QueryStreamsState),
      GUEST_FUNCTION_AT(0x822334D0, CreateSoundPlayerTask),
      GUEST_FUNCTION(SoundPlayerUpdate),
      GUEST_FUNCTION_AT(0x82232A48, InitSoundPlayer),
      GUEST_FUNCTION_AT(0x82231DD8, SetSoundPlayerRequestBit),
      GUEST_FUNCTION_AT(0x82232460, StartDefaultMusicStream),
      GUEST_FUNCTION_AT(0x82231FE8, StopSoundById),
      GUEST_FUNCTION_AT(0x822327C0, StopAllSound),
      GUEST_FUNCTION_AT(0x82232600, StopMusic),
      GUEST_FUNCTION_AT(0x822324E0, RestartMusic),
      GUEST_FUNCTION_AT(0x822327B0, StopAllSoundEffectsForward),
      GUEST_FUNCTION_AT(0x82231E10, SetSoundPlayerState),
  };
  return functions;
}

std::span<GuestGlobalBase* const> AudioGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gSoundPlayerState,
  };
  return globals;
}

}  // namespace korvend::audio
