/*
 * Defines the tags and failure texts for a sound context and its array of table sets, and gives
 * their addresses out in one span. The messages follow the life of a table set in the context:
 * adding it, looking it up by index and removing it. Context and table array have separate tags
 * and separate out-of-memory texts.
 */
#include "soundengine/objects/sound_context_texts.h"

namespace korvend::soundengine {

#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

ENGINE_TEXT(kTagSoundContext, "SoundContext");
ENGINE_TEXT(kTagContextTables, "SoundContextTables");
ENGINE_TEXT(kTextContextNoMemory, "Sound context: no memory for the context");
ENGINE_TEXT(kTextContextTablesNoMemory, "Sound context: no memory for the table array");
ENGINE_TEXT(kTextContextTableFull, "Sound context: the table-set table is full");
// Adding a set twice and running out of room are separate failures, so a repeated add can be told
// from a full table. kTextContextSetNotAdded is the counterpart for a set that is not there.
ENGINE_TEXT(kTextContextSetAlreadyAdded, "Sound context: the table set is already registered");
ENGINE_TEXT(kTextContextSetNotAdded, "Sound context: the table set is not registered");
ENGINE_TEXT(kTextContextSetStillPlaying, "Sound context: a sound of the removed table set is still playing");
ENGINE_TEXT(kTextContextTableIndex, "Sound context: no table set at the index");

#undef ENGINE_TEXT

std::span<GuestGlobalBase* const> SoundContextConstantGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &kTagSoundContext,           &kTagContextTables,           &kTextContextNoMemory,
      &kTextContextTablesNoMemory, &kTextContextTableFull,       &kTextContextSetAlreadyAdded,
      &kTextContextSetNotAdded,    &kTextContextSetStillPlaying, &kTextContextTableIndex,
  };
  return globals;
}

}  // namespace korvend::soundengine
