/*
 * Supplies the default engine configuration together with the texts for engine set-up and
 * shutdown, the sound file registry and the file reader. The configuration is a struct constant
 * and the rest are texts, yet SetupConstantGuestGlobals exposes them in one span through their
 * shared base type. The prefix of each message names the part that reports it, which keeps similar
 * failures apart, such as a work buffer and a registry slice that are both too small.
 */
#include "soundengine/setup/setup_texts.h"

namespace korvend::soundengine {

// #name turns the identifier into the registered string, so the two cannot drift apart.
// ENGINE_TEXT(kTagAsyncFileReader, "AsyncFileReader") gives an object kTagAsyncFileReader
// registered as "kTagAsyncFileReader". The semicolon comes from the place of use.
#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

// The nine values are matched to EngineSetupConfig by position alone, so a reordered member there
// would silently take another member's default. None of them is negative, in keeping with the text
// below that reports a negative configuration word.
ImageConstant<EngineSetupConfig> kDefaultEngineSetupConfig{
    "kDefaultEngineSetupConfig", EngineSetupConfig{0, 16, 16, 2, 16, 0, 16, 16, 256}};

ENGINE_TEXT(kTextEngineConfigArgument, "Engine set-up: a negative configuration word");
ENGINE_TEXT(kTextEngineNoNameStorage, "Engine set-up: no name storage for registry nodes and records");
ENGINE_TEXT(kTextEngineSizeArgument, "Engine set-up: no word for the work size");
ENGINE_TEXT(kTextEngineAlreadyInitialised, "Engine set-up: the engine is already initialised");
ENGINE_TEXT(kTextEngineNotInitialised, "Engine shutdown: the engine is not initialised");
// Differs from kTextEngineLayoutTooSmall: this one compares the buffer with the stated work size,
// the other reports that the modules themselves do not fit.
ENGINE_TEXT(kTextEngineBufferTooSmall, "Engine set-up: the work buffer is smaller than the work size");
ENGINE_TEXT(kTextEngineSizeWithoutBuffer, "Engine set-up: a work size without a work buffer");
ENGINE_TEXT(kTextEngineNoWorkMemory, "Engine set-up: no work memory from the memory hooks");
ENGINE_TEXT(kTextEngineLayoutTooSmall, "Engine set-up: the modules do not fit the work buffer");
ENGINE_TEXT(kTextEngineBadThreadingMode, "Engine set-up: threading mode out of range");
ENGINE_TEXT(kTextRegistryInitialised, "Sound file registry: already initialised");
ENGINE_TEXT(kTextRegistryBadCount, "Sound file registry: a negative node count or name length");
// The words in brackets announce two numbers, so code that reports them with this text has to give
// the size first and the needed size second.
ENGINE_TEXT(kTextRegistryTooSmall, "Sound file registry: the slice is too small (size, needed)");
ENGINE_TEXT(kTextRegistryNotInitialised, "Sound file registry: not initialised");
ENGINE_TEXT(kTextRegistryIdCountNegative, "Sound file registry: the id map count went below zero");
ENGINE_TEXT(kTextRegistryQueryArgument, "Sound file registry: a query with neither name nor entry number");
ENGINE_TEXT(kTextRegistrySizeArgument, "Sound file registry: size query without a name or a size pointer");
// A short marker and not a message, so rewording it for readability would change data.
ENGINE_TEXT(kTextRegistryIndexMarker, "#id");
ENGINE_TEXT(kTagAsyncFileReader, "AsyncFileReader");
ENGINE_TEXT(kTextFileReaderNoMemory, "File reader: no memory for the reader");
ENGINE_TEXT(kTextFileReaderOpenFailed, "File reader: no file object");
ENGINE_TEXT(kTextFileReaderBadState, "File reader: the file object is in an unknown state");

std::span<GuestGlobalBase* const> SetupConstantGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &kDefaultEngineSetupConfig,     &kTextEngineConfigArgument,    &kTextEngineNoNameStorage,
      &kTextEngineSizeArgument,       &kTextEngineAlreadyInitialised, &kTextEngineNotInitialised,
      &kTextEngineBufferTooSmall,     &kTextEngineSizeWithoutBuffer, &kTextEngineNoWorkMemory,
      &kTextEngineLayoutTooSmall,     &kTextEngineBadThreadingMode,  &kTextRegistryInitialised,
      &kTextRegistryBadCount,         &kTextRegistryTooSmall,        &kTextRegistryNotInitialised,
      &kTextRegistryIdCountNegative,  &kTextRegistryQueryArgument,   &kTextRegistrySizeArgument,
      &kTextRegistryIndexMarker,      &kTagAsyncFileReader,          &kTextFileReaderNoMemory,
      &kTextFileReaderOpenFailed,     &kTextFileReaderBadState,
  };
  return globals;
}

}  // namespace korvend::soundengine
