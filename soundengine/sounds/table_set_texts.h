/*
 * Declares the constants without defining them, so including the header adds no text data, and
 * each constant that is used needs one definition in the program. All share one type, and
 * reporting code passes a text on by its address(), as the set's queries do with their own texts.
 * The names run in groups: tables, allocation tags, then reports.
 */
#pragma once
// The sound table sets' constants of the title image: the directory names
// of the nested tables in a sound data file, the default set name, the
// allocation tags and the report texts.

#include "generated/default/guest_global.h"
#include "soundengine/engine_texts.h"

#include <span>

namespace korvend::soundengine {

// One name for each of the five nested tables, in the same order as their tags and parse reports
// below.
extern ImageConstant<EngineText> kDefinitionTableName;
extern ImageConstant<EngineText> kTemplateTableName;
extern ImageConstant<EngineText> kWaveTableName;
extern ImageConstant<EngineText> kIdTableName;
extern ImageConstant<EngineText> kObjectTableName;
extern ImageConstant<EngineText> kDefaultTableSetName;

// The last six tags pair with the six holder kinds: the directory and the five tables. A new kind
// of holder needs its own entry here and in the reports.
extern ImageConstant<EngineText> kTagTableSet;
extern ImageConstant<EngineText> kTagTableSetImage;
extern ImageConstant<EngineText> kTagTableObjects;
extern ImageConstant<EngineText> kTagDirectoryHolder;
extern ImageConstant<EngineText> kTagDefinitionHolder;
extern ImageConstant<EngineText> kTagTemplateHolder;
extern ImageConstant<EngineText> kTagWaveHolder;
extern ImageConstant<EngineText> kTagIdHolder;
extern ImageConstant<EngineText> kTagObjectHolder;

// The first six reports follow the holder tags' order, one for each kind.
extern ImageConstant<EngineText> kTextDirectoryHolderNoMemory;
extern ImageConstant<EngineText> kTextDefinitionHolderNoMemory;
extern ImageConstant<EngineText> kTextTemplateHolderNoMemory;
extern ImageConstant<EngineText> kTextWaveHolderNoMemory;
extern ImageConstant<EngineText> kTextIdHolderNoMemory;
extern ImageConstant<EngineText> kTextObjectHolderNoMemory;
extern ImageConstant<EngineText> kTextParseTwice;
extern ImageConstant<EngineText> kTextParseNoDirectory;
extern ImageConstant<EngineText> kTextParseDefinitionTable;
extern ImageConstant<EngineText> kTextParseTemplateTable;
extern ImageConstant<EngineText> kTextParseWaveTable;
extern ImageConstant<EngineText> kTextParseIdTable;
extern ImageConstant<EngineText> kTextParseObjectTable;
extern ImageConstant<EngineText> kTextObjectsNoMemory;
extern ImageConstant<EngineText> kTextObjectKind;
extern ImageConstant<EngineText> kTextObjectNotMade;
extern ImageConstant<EngineText> kTextReleaseInUse;
extern ImageConstant<EngineText> kTextMeasureRefused;
extern ImageConstant<EngineText> kTextNestedOutside;

// From here on the reports concern a whole set rather than a single table.
extern ImageConstant<EngineText> kTextTableSetNoFactory;
extern ImageConstant<EngineText> kTextTableSetNoMemory;
extern ImageConstant<EngineText> kTextLoadWhileReading;
extern ImageConstant<EngineText> kTextLoadNoReader;
extern ImageConstant<EngineText> kTextLoadOverInPlace;
extern ImageConstant<EngineText> kTextLoadBufferNoMemory;
extern ImageConstant<EngineText> kTextLoadReadRefused;
extern ImageConstant<EngineText> kTextLoadNoSource;
extern ImageConstant<EngineText> kTextLoadParseFailed;
extern ImageConstant<EngineText> kTextLoadReadFailed;
extern ImageConstant<EngineText> kTextLoadReaderStatus;
extern ImageConstant<EngineText> kTextLoadNotMeasured;
extern ImageConstant<EngineText> kTextInPlaceOverOwned;
extern ImageConstant<EngineText> kTextInPlaceOverImage;
extern ImageConstant<EngineText> kTextUnloadNoBuffer;
extern ImageConstant<EngineText> kTextUnloadInUse;
extern ImageConstant<EngineText> kTextUnloadOwnedInPlace;
extern ImageConstant<EngineText> kTextNameTooLong;

// The pointers in the span are const but the globals they point to are not, so a caller can change
// a global but not the list.
std::span<GuestGlobalBase* const> TableSetConstantGuestGlobals();

}  // namespace korvend::soundengine
