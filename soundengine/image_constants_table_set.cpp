/*
 * Holds the table names, the object tags and the failure texts for loading, parsing and unloading
 * a sound table set. The names are data that has to agree with the sound files, while the messages
 * may be reworded freely as long as they stay true. The load messages keep two kinds of image
 * apart: one the set owns, and one loaded in place. TableSetConstantGuestGlobals returns the
 * addresses of these constants in their order of definition, which makes the two lists easy to
 * compare.
 */
#include "soundengine/sounds/table_set_texts.h"

namespace korvend::soundengine {

#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

// The names of the nested tables in the directory of our sound data files.
ENGINE_TEXT(kDefinitionTableName, "definitions");
// Must stay the same as the name in the data files' directory; a different spelling here would no
// longer match files already built.
ENGINE_TEXT(kTemplateTableName, "templates");
ENGINE_TEXT(kWaveTableName, "waves");
ENGINE_TEXT(kIdTableName, "ids");
ENGINE_TEXT(kObjectTableName, "objects");
// Stands apart from the five names above: those each have a holder tag and a parse message below,
// and this one has neither.
ENGINE_TEXT(kDefaultTableSetName, "bank");

// The set, its file image and its object array have separate tags, as do the six holders, so
// memory labelled with them can be traced to one kind of object.
ENGINE_TEXT(kTagTableSet, "SoundTableSet");
ENGINE_TEXT(kTagTableSetImage, "SoundTableSetImage");
ENGINE_TEXT(kTagTableObjects, "SoundTableSetObjects");
ENGINE_TEXT(kTagDirectoryHolder, "DirectoryHolder");
ENGINE_TEXT(kTagDefinitionHolder, "DefinitionTableHolder");
ENGINE_TEXT(kTagTemplateHolder, "TemplateTableHolder");
ENGINE_TEXT(kTagWaveHolder, "WaveTableHolder");
ENGINE_TEXT(kTagIdHolder, "IdTableHolder");
ENGINE_TEXT(kTagObjectHolder, "ObjectTableHolder");
// Six out-of-memory texts match the six holder tags, one for the directory and one for each of the
// five nested tables. A new nested table needs a name, a tag, this kind of text and a parse text.
ENGINE_TEXT(kTextDirectoryHolderNoMemory, "Table set: no memory for the directory holder");
ENGINE_TEXT(kTextDefinitionHolderNoMemory, "Table set: no memory for the definition table holder");
ENGINE_TEXT(kTextTemplateHolderNoMemory, "Table set: no memory for the template table holder");
ENGINE_TEXT(kTextWaveHolderNoMemory, "Table set: no memory for the wave table holder");
ENGINE_TEXT(kTextIdHolderNoMemory, "Table set: no memory for the id table holder");
ENGINE_TEXT(kTextObjectHolderNoMemory, "Table set: no memory for the object table holder");
// Parsing is meant to happen once for a loaded image; this text reports a second attempt while the
// first result stands.
ENGINE_TEXT(kTextParseTwice, "Table set: the tables are already parsed");
// The nested tables are named in the directory, so a directory that does not open is a different
// failure from the five that follow, where one nested table does not open.
ENGINE_TEXT(kTextParseNoDirectory, "Table set: the directory does not open");
ENGINE_TEXT(kTextParseDefinitionTable, "Table set: the definition table does not open");
ENGINE_TEXT(kTextParseTemplateTable, "Table set: the template table does not open");
ENGINE_TEXT(kTextParseWaveTable, "Table set: the wave table does not open");
ENGINE_TEXT(kTextParseIdTable, "Table set: the id table does not open");
ENGINE_TEXT(kTextParseObjectTable, "Table set: the object table does not open");
ENGINE_TEXT(kTextObjectsNoMemory, "Table set: no memory for the object array");
// An unknown kind is a fault in the row's data, while kTextObjectNotMade reports that an object
// could not be made.
ENGINE_TEXT(kTextObjectKind, "Table set: an object row is of an unknown kind");
ENGINE_TEXT(kTextObjectNotMade, "Table set: an object of the object table was not made");
ENGINE_TEXT(kTextReleaseInUse, "Table set: released while sounds still use it");
ENGINE_TEXT(kTextMeasureRefused, "Table set: the image is no table image");
ENGINE_TEXT(kTextNestedOutside, "Table set: a nested table lies outside the file");
ENGINE_TEXT(kTextTableSetNoFactory, "Table set: the engine has no file reader factory");
ENGINE_TEXT(kTextTableSetNoMemory, "Table set: no memory for the set");
ENGINE_TEXT(kTextLoadWhileReading, "Table set: a file is still being read");
ENGINE_TEXT(kTextLoadNoReader, "Table set: no file reader for the load");
// Together with kTextInPlaceOverOwned and kTextInPlaceOverImage this states the rule that one
// image is held at a time. The image already held has to be unloaded before another takes its
// place, whichever way it was loaded.
ENGINE_TEXT(kTextLoadOverInPlace, "Table set: an image loaded in place is still held");
ENGINE_TEXT(kTextLoadBufferNoMemory, "Table set: no memory for the file image");
// A read can fail at two points: here it does not start, and kTextLoadReadFailed is for one that
// failed afterwards. kTextLoadReaderStatus covers an answer that is not a known status at all.
ENGINE_TEXT(kTextLoadReadRefused, "Table set: the file read does not start");
ENGINE_TEXT(kTextLoadNoSource, "Table set: no source to load from");
ENGINE_TEXT(kTextLoadParseFailed, "Table set: the file's tables do not parse");
ENGINE_TEXT(kTextLoadReadFailed, "Table set: the file read failed");
ENGINE_TEXT(kTextLoadReaderStatus, "Table set: the file reader answers an unknown status");
ENGINE_TEXT(kTextLoadNotMeasured, "Table set: the image to copy is no table image");
ENGINE_TEXT(kTextInPlaceOverOwned, "Table set: an owned image is still held");
ENGINE_TEXT(kTextInPlaceOverImage, "Table set: an image is still held");
ENGINE_TEXT(kTextUnloadNoBuffer, "Table set: no owned image to unload");
ENGINE_TEXT(kTextUnloadInUse, "Table set: unloaded while sounds still use it");
// Owned and in-place images are unloaded by different routes. This text reports the in-place route
// used on an owned image; kTextUnloadNoBuffer reports the opposite case, where there is no owned
// image.
ENGINE_TEXT(kTextUnloadOwnedInPlace, "Table set: the image is owned, not loaded in place");
// A name of 255 characters still fits by this wording and one of 256 does not.
ENGINE_TEXT(kTextNameTooLong, "Table set: the name is longer than 255 characters");

#undef ENGINE_TEXT

// The array is static because the span only refers to it; with an ordinary local array the caller
// would be left with pointers to a dead stack frame.
std::span<GuestGlobalBase* const> TableSetConstantGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &kDefinitionTableName,
      &kTemplateTableName,
      &kWaveTableName,
      &kIdTableName,
      &kObjectTableName,
      &kDefaultTableSetName,
      &kTagTableSet,
      &kTagTableSetImage,
      &kTagTableObjects,
      &kTagDirectoryHolder,
      &kTagDefinitionHolder,
      &kTagTemplateHolder,
      &kTagWaveHolder,
      &kTagIdHolder,
      &kTagObjectHolder,
      &kTextDirectoryHolderNoMemory,
      &kTextDefinitionHolderNoMemory,
      &kTextTemplateHolderNoMemory,
      &kTextWaveHolderNoMemory,
      &kTextIdHolderNoMemory,
      &kTextObjectHolderNoMemory,
      &kTextParseTwice,
      &kTextParseNoDirectory,
      &kTextParseDefinitionTable,
      &kTextParseTemplateTable,
      &kTextParseWaveTable,
      &kTextParseIdTable,
      &kTextParseObjectTable,
      &kTextObjectsNoMemory,
      &kTextObjectKind,
      &kTextObjectNotMade,
      &kTextReleaseInUse,
      &kTextMeasureRefused,
      &kTextNestedOutside,
      &kTextTableSetNoFactory,
      &kTextTableSetNoMemory,
      &kTextLoadWhileReading,
      &kTextLoadNoReader,
      &kTextLoadOverInPlace,
      &kTextLoadBufferNoMemory,
      &kTextLoadReadRefused,
      &kTextLoadNoSource,
      &kTextLoadParseFailed,
      &kTextLoadReadFailed,
      &kTextLoadReaderStatus,
      &kTextLoadNotMeasured,
      &kTextInPlaceOverOwned,
      &kTextInPlaceOverImage,
      &kTextUnloadNoBuffer,
      &kTextUnloadInUse,
      &kTextUnloadOwnedInPlace,
      &kTextNameTooLong,
  };
  return globals;
}

}  // namespace korvend::soundengine
