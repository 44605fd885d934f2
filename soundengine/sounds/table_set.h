#pragma once
// The sound table set: one sound data file loaded into the engine, either
// read through the engine's file reader or copied from (or borrowed in) the
// caller's memory, with the tables parsed from it, the objects made from its
// object table, a name and the two use counts of the sounds playing from it.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kTableSetNameCapacity = 256;

// The load states.
inline constexpr uint32_t kTableSetIdle = 0;
inline constexpr uint32_t kTableSetReading = 1;
inline constexpr uint32_t kTableSetLoaded = 2;
inline constexpr uint32_t kTableSetFailed = 3;

struct SoundTableSet {
  be_u32 table_class;
  be_u32 allocator;
  be_u32 user_word;         // set by the two forwarding loads
  be_u32 image;             // the file image the tables point into, or 0
  be_u32 owned_buffer;      // the set's own copy of the image (image equals it), or 0
  be_u32 image_length;
  be_u32 directory;         // TableHolder
  be_u32 definition_table;  // TableHolder or 0
  be_u32 template_table;    // TableHolder or 0
  be_u32 wave_table;        // TableHolder or 0
  be_u32 object_table;      // TableHolder or 0
  be_u32 object_count;
  be_u32 objects;           // objectCount object addresses, or 0
  be_u32 id_table;          // TableHolder or 0
  be_u32 reserved_word;
  be_u32 name_source;       // the object given with SetNameAndSource, or 0
  be_u32 name_id;
  char name[kTableSetNameCapacity];
  be_u32 reader;            // the FileReader of a load from a file, or 0
  be_u32 state;
  be_i32 use_count_a;       // AddUse / RemoveUse; checked by the unloads
  be_i32 use_count_b;       // checked by ReleaseTables
};
KORVEND_RECORD_SIZE(SoundTableSet, 340);
KORVEND_FIELD_AT(SoundTableSet, image, 12);
KORVEND_FIELD_AT(SoundTableSet, directory, 24);
KORVEND_FIELD_AT(SoundTableSet, template_table, 32);
KORVEND_FIELD_AT(SoundTableSet, object_count, 44);
KORVEND_FIELD_AT(SoundTableSet, id_table, 52);
KORVEND_FIELD_AT(SoundTableSet, name_id, 64);
KORVEND_FIELD_AT(SoundTableSet, name, 68);
KORVEND_FIELD_AT(SoundTableSet, reader, 324);
KORVEND_FIELD_AT(SoundTableSet, use_count_b, 336);

// The set's interface slots. The engine's own calls fix 0, 5, 6, 8, 9, 30,
// 31, 33, 34, 38, 39, 40 and 41; the other operations follow in order in the
// free slots.
inline constexpr uint32_t kTableSetSlotRelease = 0;
inline constexpr uint32_t kTableSetSlotLoadFromFile = 1;
inline constexpr uint32_t kTableSetSlotLoadFromSource = 2;
inline constexpr uint32_t kTableSetSlotPollLoad = 3;
inline constexpr uint32_t kTableSetSlotSetName = 4;
inline constexpr uint32_t kTableSetSlotLoadFromMemoryCopy = 5;
inline constexpr uint32_t kTableSetSlotUnloadOwned = 6;
inline constexpr uint32_t kTableSetSlotSetNameAndId = 7;
inline constexpr uint32_t kTableSetSlotLoadInPlace = 8;
inline constexpr uint32_t kTableSetSlotUnloadInPlace = 9;
inline constexpr uint32_t kTableSetSlotSetNameAndSource = 10;
inline constexpr uint32_t kTableSetSlotGetNameAndSource = 11;
inline constexpr uint32_t kTableSetSlotGetNameAndId = 12;
inline constexpr uint32_t kTableSetSlotGetDefinitionCount = 13;
inline constexpr uint32_t kTableSetSlotForwardLoadA = 14;
inline constexpr uint32_t kTableSetSlotForwardLoadB = 15;
// The queries' slots.
inline constexpr uint32_t kTableSetSlotGetDefinitionNameAt = 16;
inline constexpr uint32_t kTableSetSlotGetDefinitionAltKeyAt = 17;
inline constexpr uint32_t kTableSetSlotGetDefinitionTemplateName = 18;
inline constexpr uint32_t kTableSetSlotGetDefinitionAltKey = 19;
inline constexpr uint32_t kTableSetSlotGetDefinitionExtraText = 20;
inline constexpr uint32_t kTableSetSlotGetDefinitionFlag = 21;
inline constexpr uint32_t kTableSetSlotGetDefinitionNameByAltKey = 22;
inline constexpr uint32_t kTableSetSlotGetDefinitionExtraTextByAltKey = 23;
inline constexpr uint32_t kTableSetSlotGetDefinitionFlagByAltKey = 24;
inline constexpr uint32_t kTableSetSlotGetTemplateKind = 25;
inline constexpr uint32_t kTableSetSlotGetTemplateValueA = 26;
inline constexpr uint32_t kTableSetSlotGetTemplateValueB = 27;
inline constexpr uint32_t kTableSetSlotResolveTemplateWave = 28;
inline constexpr uint32_t kTableSetSlotCountTemplateLeaves = 29;
inline constexpr uint32_t kTableSetSlotFindTemplateRowOfDefinition = 30;
inline constexpr uint32_t kTableSetSlotFindTemplateRow = 31;
inline constexpr uint32_t kTableSetSlotCountDefinitionLeaves = 32;
inline constexpr uint32_t kTableSetSlotGetTemplateChildCount = 33;
inline constexpr uint32_t kTableSetSlotGetTemplateChildName = 34;
inline constexpr uint32_t kTableSetSlotCollectDefinitionVariableNames = 35;
inline constexpr uint32_t kTableSetSlotGetObjectName = 36;
inline constexpr uint32_t kTableSetSlotGetObjectSecondName = 37;
inline constexpr uint32_t kTableSetSlotDestroy = 38;
inline constexpr uint32_t kTableSetSlotCollectTemplateVariableNames = 39;
inline constexpr uint32_t kTableSetSlotAddUse = 40;
inline constexpr uint32_t kTableSetSlotRemoveUse = 41;
inline constexpr uint32_t kTableSetSlotQueryObject = 42;
inline constexpr size_t kTableSetSlotCount = 43;

extern GuestClassTable<kTableSetSlotCount> kSoundTableSetInterface;

// Every operation but creation takes the set first; resultOut (a s32, may
// be 0) is set to 0 first and to a negative code on failure.

// A new empty set, or 0: -1 while the engine has no file reader factory,
// -3 without memory.
uint32_t CreateSoundTableSet(uint32_t allocator, uint32_t resultOut);
// Starts reading the file at path through a new file reader; PollLoad
// follows the read.
void LoadFromFile(uint32_t set, uint32_t path, uint32_t argument, uint32_t resultOut);
// LoadFromFile of the path that slot 2 of the source names (-2 without one).
void LoadFromSource(uint32_t set, uint32_t source, uint32_t argument, uint32_t resultOut);
// Follows a read in progress and parses the file once read; the state.
uint32_t PollLoad(uint32_t set, uint32_t resultOut);
// Copies the measured image into a buffer of the set's own and parses it.
void LoadFromMemoryCopy(uint32_t set, uint32_t image, uint32_t length, uint32_t resultOut);
// Parses the caller's image where it lies; it must outlive the tables.
void LoadInPlace(uint32_t set, uint32_t image, uint32_t length, uint32_t resultOut);
void UnloadOwned(uint32_t set, uint32_t resultOut);
void UnloadInPlace(uint32_t set, uint32_t resultOut);
// Unloads, ends the reader and destroys the set.
void ReleaseSoundTableSet(uint32_t set, uint32_t resultOut);
// Deleting destruction: frees the 340 bytes when bit 0 of flags is set.
void DestroySoundTableSet(uint32_t set, uint32_t flags);
// A null text names the set with the default name; more than 255
// characters are refused (-1) and the old name stays.
void SetName(uint32_t set, uint32_t text, uint32_t resultOut);
void SetNameAndId(uint32_t set, uint32_t id, uint32_t text, uint32_t resultOut);
void SetNameAndSource(uint32_t set, uint32_t source, uint32_t text, uint32_t resultOut);
// The name's address into *textOut; nameSource / nameId.
uint32_t GetNameAndSource(uint32_t set, uint32_t textOut, uint32_t resultOut);
uint32_t GetNameAndId(uint32_t set, uint32_t textOut, uint32_t resultOut);
// The definition table's row count, 0 without that table.
uint32_t GetDefinitionCount(uint32_t set, uint32_t resultOut);
// Keep word as the user word, then slot 5 / slot 8 with (a, b, resultOut).
uint32_t ForwardLoadA(uint32_t set, uint32_t word, uint32_t a, uint32_t b, uint32_t resultOut);
uint32_t ForwardLoadB(uint32_t set, uint32_t word, uint32_t a, uint32_t b, uint32_t resultOut);
// The new useCountA.
int32_t AddUse(uint32_t set);
int32_t RemoveUse(uint32_t set);

std::span<const GuestFunctionDef> SoundTableSetGuestFunctions();
std::span<GuestGlobalBase* const> SoundTableSetGuestGlobals();

}  // namespace korvend::soundengine
