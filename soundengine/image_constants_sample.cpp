/*
 * Holds the tags and failure texts for the memory and the streamed variants of sample readers and
 * sample sounds, and lists them in one span. Reader and sound have separate out-of-memory texts in
 * each variant, so a report shows which of the four objects was missing.
 */
#include "soundengine/sample/sample_constants.h"

namespace korvend::soundengine {

#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

ENGINE_TEXT(kTagMemorySampleReader, "MemorySampleReader");
ENGINE_TEXT(kTagStreamSampleReader, "StreamSampleReader");
ENGINE_TEXT(kTextMemoryReaderNoMemory, "Memory sample reader: no memory for the reader");
ENGINE_TEXT(kTextStreamReaderNoMemory, "Stream sample reader: no memory for the reader");
ENGINE_TEXT(kTextStreamReaderNoFeeder, "Stream sample reader: no file stream feeder");
ENGINE_TEXT(kTagMemorySampleSound, "MemorySampleSound");
ENGINE_TEXT(kTagStreamedSampleSound, "StreamedSampleSound");
ENGINE_TEXT(kTextMemorySoundNoMemory, "Memory sample sound: no memory for the sound");
ENGINE_TEXT(kTextStreamedSoundNoMemory, "Streamed sample sound: no memory for the sound");
// The limit is plain wording here, so a change of the limit must change this text too. It counts
// both parts together: a directory of 200 characters and a file name of 60 are refused, though
// each alone would fit.
ENGINE_TEXT(kTextSamplePathTooLong, "Streamed sample sound: directory and file name exceed 255 characters");

#undef ENGINE_TEXT

std::span<GuestGlobalBase* const> SampleConstantGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &kTagMemorySampleReader,    &kTagStreamSampleReader,     
      &kTextMemoryReaderNoMemory, &kTextStreamReaderNoMemory,  &kTextStreamReaderNoFeeder,
      &kTagMemorySampleSound,     &kTagStreamedSampleSound,    
      &kTextMemorySoundNoMemory,  &kTextStreamedSoundNoMemory, &kTextSamplePathTooLong,
  };
  return globals;
}

}  // namespace korvend::soundengine
