/*
 * Gathers what the game's audio code registers in the title image into two lists: native functions
 * with their image addresses, and pointers to globals. Each list starts from a table kept here,
 * covering the front end, streams, music, sound slots and player, and then takes in the lists that
 * other audio sources export. The joined vectors are built on the first call and kept until the
 * program ends, so callers may hold on to the spans. Nothing here calls the listed functions or
 * reads the globals.
 */
#include "game/audio/guest_lists.h"

#include "game/audio/audio_engine_calls.h"
#include "game/audio/audio_front_end.h"
#include "game/audio/audio_stream_thread.h"
#include "game/audio/counted_sounds.h"
#include "game/audio/image_constants_audio.h"
#include "game/audio/image_constants_streams.h"
#include "game/audio/music_control.h"
#include "game/audio/object_sounds.h"
#include "game/audio/sound_calls.h"
#include "game/audio/cue_requests.h"
#include "game/audio/cue_starts.h"
#include "game/audio/effect_slot_update.h"
#include "game/audio/effect_stops.h"
#include "game/audio/sjis_conversion.h"
#include "game/audio/sound_banks.h"
#include "game/audio/sound_glue.h"
#include "game/audio/sound_levels.h"
#include "game/audio/sound_panning.h"
#include "game/audio/image_constants_sound_banks.h"
#include "game/audio/image_constants_sound_player.h"
#include "game/audio/sound_player.h"
#include "game/audio/sound_player_construction.h"
#include "game/audio/sound_player_record.h"
#include "game/audio/sound_player_task.h"
#include "game/audio/stop_all_sound.h"
#include "game/audio/sound_slot_start.h"
#include "game/audio/sound_slot_update.h"
#include "game/audio/sound_slots.h"
#include "game/audio/stream_index.h"

#include <vector>

namespace korvend::audio {

namespace {

// Each row ties a native function to the address of the guest routine it stands for, so the
// address must be the exact entry. A PowerPC instruction is four bytes, and EmptyMusicRoutine sits
// just four bytes before SetSoundLevelB, so a slip of one instruction can land on a neighbour. The
// rows are not in address order: PlaySound comes first though PlayMusic lies lower. A function
// whose source exports its own list, such as StartCueOnSlot, has its row there and not here.
std::span<const GuestFunctionDef> FrontEndAndPlayerFunctions() {
  // Static because the returned span only points at the rows; a plain local array would be gone on
  // return and leave the caller a dangling view.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x82232E70, PlaySound),
      GUEST_FUNCTION_AT(0x82232390, PlayMusic),
      GUEST_FUNCTION_AT(0x82232418, QueryStreamPosition),
      GUEST_FUNCTION_AT(0x8223278C, QueryStreamsState),
      GUEST_FUNCTION_AT(0x822334D0, CreateSoundPlayerTask),
      GUEST_FUNCTION_AT(0x82233430, SoundPlayerUpdate),
      GUEST_FUNCTION_AT(0x82232A48, InitSoundPlayer),
      GUEST_FUNCTION_AT(0x82231DD8, SetSoundPlayerRequestBit),
      GUEST_FUNCTION_AT(0x82231880, IsSoundPlayerLoading),
      GUEST_FUNCTION_AT(0x82232830, FindSoundDataCue),
      GUEST_FUNCTION_AT(0x82232460, StartDefaultMusicStream),
      GUEST_FUNCTION_AT(0x82231FE8, StopSoundById),
      GUEST_FUNCTION_AT(0x822327C0, StopAllSound),
      GUEST_FUNCTION_AT(0x82232600, StopMusic),
      GUEST_FUNCTION_AT(0x822324E0, RestartMusic),
      GUEST_FUNCTION_AT(0x822327B0, StopAllSoundEffectsForward),
      GUEST_FUNCTION_AT(0x82231E10, SetSoundPlayerState),
      GUEST_FUNCTION_AT(0x8214E008, AudioFrontEndInit),
      GUEST_FUNCTION_AT(0x8214DF20, AudioFrontEndShutdown),
      GUEST_FUNCTION_AT(0x8214D750, SoundEngineSetup),
      GUEST_FUNCTION_AT(0x8214D6F8, SoundEngineRenderCallback),
      GUEST_FUNCTION_AT(0x8214D848, AllocSoundMemory),
      GUEST_FUNCTION_AT(0x8214D858, AllocSoundMemoryHeap5),
      GUEST_FUNCTION_AT(0x8214D868, FreeSoundMemory),
      GUEST_FUNCTION_AT(0x8214D890, AllocStreamMemory),
      GUEST_FUNCTION_AT(0x8214D8A8, FreeStreamMemory),
      GUEST_FUNCTION_AT(0x821325C0, CreateAudioEngineAndVoices),
      GUEST_FUNCTION_AT(0x821328E8, AcquireAudioEngine),
      GUEST_FUNCTION_AT(0x82132060, ReleaseAudioEngine),
      GUEST_FUNCTION_AT(0x821325A8, ReleaseAudioEngineIfHeld),
      GUEST_FUNCTION_AT(0x82132108, GetAudioEngine),
      GUEST_FUNCTION_AT(0x82132118, GetMasteringVoice),
      GUEST_FUNCTION_AT(0x821325BC, EmptyAudioHook),
      GUEST_FUNCTION_AT(0x82131F98, ConstructAudioStreamThread),
      GUEST_FUNCTION_AT(0x82131F50, DeleteAudioStreamThread),
      GUEST_FUNCTION_AT(0x821326B0, StartAudioStreamThread),
      GUEST_FUNCTION_AT(0x821328F0, CreateAudioStreamThread),
      GUEST_FUNCTION_AT(0x82132528, RunAudioStreamThread),
      GUEST_FUNCTION_AT(0x82132330, FillNextAudioBuffer),
      GUEST_FUNCTION_AT(0x82132128, ReleaseAudioStreamThread),
      GUEST_FUNCTION_AT(0x82132298, SetAudioStreamCallback),
      GUEST_FUNCTION_AT(0x821321F8, EnableAudioStreamCallback),
      GUEST_FUNCTION_AT(0x82132248, DisableAudioStreamCallback),
      GUEST_FUNCTION_AT(0x821322D8, SetAudioStreamFrequency),
      GUEST_FUNCTION_AT(0x824FA928, ConstructStreamIndexRow),
      GUEST_FUNCTION_AT(0x825011D0, DestroyStreamIndexRow),
      GUEST_FUNCTION_AT(0x82177C20, ConstructStreamIndex),
      GUEST_FUNCTION_AT(0x82177D78, BuildStreamIndex),
      GUEST_FUNCTION_AT(0x82176AB8, FindStreamIndexEntry),
      GUEST_FUNCTION_AT(0x82176EB0, LookupStreamRecord),
      GUEST_FUNCTION_AT(0x82176FE8, GetStreamLengthFrames),
      GUEST_FUNCTION_AT(0x82177988, ClearStreamIndex),
      GUEST_FUNCTION_AT(0x82175E90, FindSoundSlot),
      GUEST_FUNCTION_AT(0x82175F20, FindLatestSoundSlot),
      GUEST_FUNCTION_AT(0x82176038, StopSoundSlot),
      GUEST_FUNCTION_AT(0x821760D0, StopAllSoundSlots),
      GUEST_FUNCTION_AT(0x82176138, StopBankSoundSlots),
      GUEST_FUNCTION_AT(0x82176328, GetSoundSlotCategory),
      GUEST_FUNCTION_AT(0x82177EE8, InitSoundSlots),
      GUEST_FUNCTION_AT(0x82176890, TickSoundSlots),
      GUEST_FUNCTION_AT(0x82177C98, ShutdownSoundSlots),
      GUEST_FUNCTION_AT(0x82175DF8, SoundSlotErrorCallback),
      GUEST_FUNCTION_AT(0x82176418, SetSoundSlotVolume),
      GUEST_FUNCTION_AT(0x82176398, ApplySlotVolume),
      GUEST_FUNCTION_AT(0x82175E08, AmplitudeToAttenuation),
      GUEST_FUNCTION_AT(0x821761B0, FadeSoundSlot),
      GUEST_FUNCTION_AT(0x82176500, UpdateSoundSlots),
      GUEST_FUNCTION_AT(0x82177798, PlayStreamOnSlot),
      GUEST_FUNCTION_AT(0x82177830, PlayStreamOnceOnSlot),
      GUEST_FUNCTION_AT(0x821778C8, PlayMusicOnSlot),
      GUEST_FUNCTION_AT(0x82177338, StartSlotStream),
      GUEST_FUNCTION_AT(0x82232568, SwitchMusic),
      GUEST_FUNCTION_AT(0x82232660, CrossfadeMusic),
      GUEST_FUNCTION_AT(0x82232700, SetMusicVolume),
      GUEST_FUNCTION_AT(0x82232744, EmptyMusicRoutine),
      GUEST_FUNCTION_AT(0x82232748, SetSoundLevelB),
      GUEST_FUNCTION_AT(0x82232428, SetSoundLevelC),
      GUEST_FUNCTION_AT(0x82232790, GetMusicCategory),
      GUEST_FUNCTION_AT(0x82232420, StopBankStreams),
      GUEST_FUNCTION_AT(0x82232878, ParseMusicCode),
      GUEST_FUNCTION_AT(0x82232B40, ShutdownSoundPlayer),
      GUEST_FUNCTION_AT(0x82232EB0, TryPlaySound),
      GUEST_FUNCTION_AT(0x82232EE8, PlaySoundPlain),
      GUEST_FUNCTION_AT(0x82232F38, PlaySoundCounted),
      GUEST_FUNCTION_AT(0x82232F80, PlayUiSound),
      GUEST_FUNCTION_AT(0x82232FF0, PlaySoundFixedLevels),
      GUEST_FUNCTION_AT(0x822320B8, SetObjectSoundVolume),
      GUEST_FUNCTION_AT(0x82232178, SetSoundLevelA),
      GUEST_FUNCTION_AT(0x82232200, SetObjectSoundParameter),
      GUEST_FUNCTION_AT(0x82232260, SetObjectSoundPan),
  };
  return functions;
}

}  // namespace

// A new function reaches this list through a row in one of the part lists. A new part list has to
// be named in the loop below as well, or its rows never get to the caller.
std::span<const GuestFunctionDef> AudioGuestFunctions() {
  // Initialised once, on the first call, and C++ makes other threads wait for that. The vector is
  // const afterwards, so its storage does not move and the span stays valid.
  static const std::vector<GuestFunctionDef> functions = [] {
    std::vector<GuestFunctionDef> all;
    // The braces hold spans, so only the views are copied here and the rows themselves by the
    // insert. The order of the parts is the order of the result, with the rows of the table above
    // first.
    for (std::span<const GuestFunctionDef> part : {FrontEndAndPlayerFunctions(), SoundGlueGuestFunctions(), SoundPanningGuestFunctions(),
                                                          SjisGuestFunctions(), CueRequestGuestFunctions(),
                                                          CueStartGuestFunctions(), EffectStopGuestFunctions(),
                                                          EffectSlotUpdateGuestFunctions(), ObjectSoundGuestFunctions(),
                                                          SoundPlayerConstructionGuestFunctions(),
                                                          SoundBankGuestFunctions()}) {
      // Appends the rows as they are: nothing is sorted or compared, so a function given in two
      // part lists would appear twice.
      all.insert(all.end(), part.begin(), part.end());
    }
    return all;
  }();
  return functions;
}

namespace {

// Pointers to globals defined elsewhere, which the table does not own. kStreamCategoryNameTexts is
// an array of separate globals, so its elements 0 to 22 take 23 rows, and one added there needs a
// row here too. kSoundBankNameTexts is by contrast one global holding an array, so a single row
// covers both of its names. It stands before kSoundBankNames, whose rows hold the addresses of
// those texts.
std::span<GuestGlobalBase* const> FrontEndAndPlayerGlobals() {
  // Static for the span's sake, as with the functions. Only addresses are taken, so the table does
  // not depend on the globals having their values yet.
  static GuestGlobalBase* const globals[] = {
      &gSoundPlayer,
      &gAudioEngineState,
      &gSoundEngineGlobals,
      &gSoundEngineReleaseStatus,
      &kAudioStreamThreadClass,
      &kAudioStreamThreadBaseClass,
      &kAudioFloatSubFormat,
      &kStreamDownmixMatrix,
      &kAudioStreamFrequencyScale,
      &kAudioChannelOrder,
      &kSoundEngineMixRate,
      &kSoundWorkOwnerTag,
      &kStreamMemoryOwnerTag,
      &kSoundAllocatorTable,
      &gSoundSlotTable,
      &gSoundSlotSystem,
      &kStreamPathSeparator,
      &kStreamDirectory,
      &kStreamBankFileName,
      &kStreamBankOwnerTag,
      &kFadeTimeFactor,
      &kAttenuationPerDecade,
      &kVolumeScale,
      &kStreamCategoryNameTexts[0],
      &kStreamCategoryNameTexts[1],
      &kStreamCategoryNameTexts[2],
      &kStreamCategoryNameTexts[3],
      &kStreamCategoryNameTexts[4],
      &kStreamCategoryNameTexts[5],
      &kStreamCategoryNameTexts[6],
      &kStreamCategoryNameTexts[7],
      &kStreamCategoryNameTexts[8],
      &kStreamCategoryNameTexts[9],
      &kStreamCategoryNameTexts[10],
      &kStreamCategoryNameTexts[11],
      &kStreamCategoryNameTexts[12],
      &kStreamCategoryNameTexts[13],
      &kStreamCategoryNameTexts[14],
      &kStreamCategoryNameTexts[15],
      &kStreamCategoryNameTexts[16],
      &kStreamCategoryNameTexts[17],
      &kStreamCategoryNameTexts[18],
      &kStreamCategoryNameTexts[19],
      &kStreamCategoryNameTexts[20],
      &kStreamCategoryNameTexts[21],
      &kStreamCategoryNameTexts[22],
      &kStreamCategoryNames,
      &kStreamCategoryRecords,
      &kStreamRecords,
      &kStreamNumbers,
      &kStreamNameSuffix,
      &kPanAngleHigh,
      &kPanFullTurn,
      &kPanAngleLow,
      &kPanRearLeftMid,
      &kPanRearRightMid,
      &kPanPositionLow,
      &kPanPositionHigh,
      &kPanPositionToAngle,
      &kPanBlendScale,
      &kSoundRootName,
      &kSoundVoiceValueName,
      &kSoundVoiceValueScale,
      &kCueDefinitions,
      &kSoundBankNameTexts,
      &kSoundBankNames,
      &kSoundDataFileName,
  };
  return globals;
}

}  // namespace

// The same join for the globals, from two parts. The span's elements are const pointers: a caller
// cannot swap an entry but can change the global behind it.
std::span<GuestGlobalBase* const> AudioGuestGlobals() {
  static const std::vector<GuestGlobalBase*> globals = [] {
    std::vector<GuestGlobalBase*> all;
    for (std::span<GuestGlobalBase* const> part : {FrontEndAndPlayerGlobals(), SjisGuestGlobals()}) {
      // Copies pointers, not globals, so an entry still names the one object that the audio code
      // itself uses.
      all.insert(all.end(), part.begin(), part.end());
    }
    return all;
  }();
  return globals;
}

}  // namespace korvend::audio
