/*
 * Runs the life of a sound table set: creates the record, gets a data image into it and takes it
 * all down again. A file load is spread over time: LoadFromFile starts a read into a buffer of the
 * set's own, and PollLoad calls notice its end and parse the tables; the two memory loads parse
 * before they return. The image, owned_buffer, reader and state words decide what may happen next,
 * so a change to one route has to keep them in step for the others. Releasing unloads first and
 * destroys the record last.
 */
#include "soundengine/sounds/table_set.h"

#include "generated/default/guest_thread.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/core/sound_engine.h"
#include "soundengine/files/async_file_reader.h"
#include "soundengine/objects/bank_sound_handles.h"
#include "soundengine/setup/start_counts.h"
#include "soundengine/sounds/table_set_parse.h"
#include "soundengine/sounds/table_set_queries.h"
#include "soundengine/sounds/table_set_texts.h"
#include "soundengine/sounds/table_set_users.h"
#include "soundengine/tables/table_holder.h"

#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kTableSetAlignment = 4;
constexpr uint32_t kImageAlignment = 8;
// One byte of the array is kept for the terminator: 256 - 1 = 255 characters.
constexpr uint32_t kLongestName = kTableSetNameCapacity - 1;
// The allocation the file reader factory is handed: {allocator, kind 2}.
constexpr uint32_t kReaderAllocationKind = 2;
constexpr uint32_t kSourceSlotName = 2;

// The file reader's statuses.
constexpr uint32_t kReaderFailed = 0;
constexpr uint32_t kReaderBusy = 1;
constexpr uint32_t kReaderDone = 2;
// PollLoad turns this into the failed state without a report and with the result left at 0, so
// callers have to look at the returned state.
constexpr uint32_t kReaderEndedEmpty = 3;

// The reference is the guest record itself, not a copy, so one taken before a slot call shows what
// that call changed. The loads rely on this when they test image after an unload.
SoundTableSet& SetAt(uint32_t set) { return *GuestRecord<SoundTableSet>(set); }

void Fail(uint32_t resultOut, int32_t code, const GuestGlobalBase& text) {
  SetEngineResult(resultOut, code);
  ReportEngineError(kReportError, text.address());
}

void CallSetSlot(uint32_t set, uint32_t slot, uint32_t resultOut) { CallVirtual<void>(set, slot, resultOut); }

// The unload after a failed load: its own result word, so that the load's
// failure stays in the caller's.
void UnloadAfterFailure(uint32_t set, uint32_t slot) {
  GuestStackScratch result(sizeof(be_i32));
  CallSetSlot(set, slot, result.address());
}

// Needs a nonzero reader. The word is cleared because callers take a nonzero value as a reader
// still to be ended.
void EndReader(SoundTableSet& s) {
  CallVirtual<void>(s.reader, kFileReaderSlotRelease);
  s.reader = 0u;
}

// Calls the factory's first word as a guest function, with the address of the two-word allocation
// record. LoadFromFile treats a return of 0 as a failed load.
uint32_t MakeReader(const SoundTableSet& s, uint32_t argument) {
  GuestStackScratch allocation(8);
  be_u32* pair = allocation.as<be_u32>();
  pair[0] = s.allocator;
  pair[1] = kReaderAllocationKind;
  return CallGuest<uint32_t>((*gFileReaderFactory)[0], allocation.address(), uint32_t{*gFileContextWord}, argument);
}

// The file's size through the reader, or 0 when the query fails (resultOut
// keeps the reader's answer).
uint32_t QueryFileSize(const SoundTableSet& s, uint32_t path, uint32_t argument, uint32_t resultOut) {
  GuestStackScratch size(sizeof(be_i64));
  *size.as<be_i64>() = 0;
  // The 64-bit size word was zeroed beforehand, so a query that succeeds without writing a size
  // still counts as failed.
  const int32_t status = CallVirtual<int32_t>(s.reader, kFileReaderSlotGetSize, path, argument, size.address());
  SetEngineResult(resultOut, status);
  const int64_t bytes = *size.as<be_i64>();
  if (status != 0 || bytes <= 0) return 0;
  return static_cast<uint32_t>(bytes);
}

// Second half of a file load, run once the reader reports done. The reader can go first because
// the parse works from the owned buffer.
void FinishRead(uint32_t set, uint32_t resultOut) {
  SoundTableSet& s = SetAt(set);
  EndReader(s);
  if (ParseTableSet(set) != 0u) {
    s.state = kTableSetLoaded;
    return;
  }
  Fail(resultOut, kEngineErrorState, kTextLoadParseFailed);
  UnloadAfterFailure(set, kTableSetSlotUnloadOwned);
  // Written after the unload, which sets the state to idle and would otherwise hide the failure.
  s.state = kTableSetFailed;
}

// Stops the sounds that still use the set, then detaches and releases its
// tables.
void DropTables(uint32_t set) {
  // Uses do not block an unload; they draw a warning and the matching items are handled first. A
  // count of 0 or below skips this.
  if (SetAt(set).use_count_a > 0) {
    ReportEngineError(kReportWarning, kTextUnloadInUse.address());
    ForEachMatchingItem(set);
  }
  DetachBankFromHandles(set);
  ReleaseTables(set);
}

// The word is stored before the load runs, so it stays in the record even when the load is
// refused.
uint32_t ForwardLoad(uint32_t set, uint32_t slot, uint32_t word, uint32_t a, uint32_t b, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  SetAt(set).user_word = word;
  return CallVirtual<uint32_t>(set, slot, a, b, resultOut);
}

// Indexing by slot constant makes the order of these lines irrelevant. The array starts out null,
// so a new slot constant without a line here would leave a null entry.
std::array<PPCFunc*, kTableSetSlotCount> TableSetSlots() {
  std::array<PPCFunc*, kTableSetSlotCount> slots{};
  slots[kTableSetSlotRelease] = GuestSlot<&ReleaseSoundTableSet>();
  slots[kTableSetSlotLoadFromFile] = GuestSlot<&LoadFromFile>();
  slots[kTableSetSlotLoadFromSource] = GuestSlot<&LoadFromSource>();
  slots[kTableSetSlotPollLoad] = GuestSlot<&PollLoad>();
  slots[kTableSetSlotSetName] = GuestSlot<&SetName>();
  slots[kTableSetSlotLoadFromMemoryCopy] = GuestSlot<&LoadFromMemoryCopy>();
  slots[kTableSetSlotUnloadOwned] = GuestSlot<&UnloadOwned>();
  slots[kTableSetSlotSetNameAndId] = GuestSlot<&SetNameAndId>();
  slots[kTableSetSlotLoadInPlace] = GuestSlot<&LoadInPlace>();
  slots[kTableSetSlotUnloadInPlace] = GuestSlot<&UnloadInPlace>();
  slots[kTableSetSlotSetNameAndSource] = GuestSlot<&SetNameAndSource>();
  slots[kTableSetSlotGetNameAndSource] = GuestSlot<&GetNameAndSource>();
  slots[kTableSetSlotGetNameAndId] = GuestSlot<&GetNameAndId>();
  slots[kTableSetSlotGetDefinitionCount] = GuestSlot<&GetDefinitionCount>();
  slots[kTableSetSlotForwardLoadA] = GuestSlot<&ForwardLoadA>();
  slots[kTableSetSlotForwardLoadB] = GuestSlot<&ForwardLoadB>();
  slots[kTableSetSlotDestroy] = GuestSlot<&DestroySoundTableSet>();
  slots[kTableSetSlotGetDefinitionNameAt] = GuestSlot<&GetDefinitionNameAt>();
  slots[kTableSetSlotGetDefinitionAltKeyAt] = GuestSlot<&GetDefinitionAltKeyAt>();
  slots[kTableSetSlotGetDefinitionTemplateName] = GuestSlot<&GetDefinitionTemplateName>();
  slots[kTableSetSlotGetDefinitionAltKey] = GuestSlot<&GetDefinitionAltKey>();
  slots[kTableSetSlotGetDefinitionExtraText] = GuestSlot<&GetDefinitionExtraText>();
  slots[kTableSetSlotGetDefinitionFlag] = GuestSlot<&GetDefinitionFlag>();
  slots[kTableSetSlotGetDefinitionNameByAltKey] = GuestSlot<&GetDefinitionNameByAltKey>();
  slots[kTableSetSlotGetDefinitionExtraTextByAltKey] = GuestSlot<&GetDefinitionExtraTextByAltKey>();
  slots[kTableSetSlotGetDefinitionFlagByAltKey] = GuestSlot<&GetDefinitionFlagByAltKey>();
  slots[kTableSetSlotGetTemplateKind] = GuestSlot<&GetTemplateKind>();
  slots[kTableSetSlotGetTemplateValueA] = GuestSlot<&GetTemplateValueA>();
  slots[kTableSetSlotGetTemplateValueB] = GuestSlot<&GetTemplateValueB>();
  slots[kTableSetSlotResolveTemplateWave] = GuestSlot<&ResolveTemplateWave>();
  slots[kTableSetSlotCountTemplateLeaves] = GuestSlot<&CountTemplateLeaves>();
  slots[kTableSetSlotFindTemplateRowOfDefinition] = GuestSlot<&FindTemplateRowOfDefinition>();
  slots[kTableSetSlotFindTemplateRow] = GuestSlot<&FindTemplateRow>();
  slots[kTableSetSlotCountDefinitionLeaves] = GuestSlot<&CountDefinitionLeaves>();
  slots[kTableSetSlotGetTemplateChildCount] = GuestSlot<&GetTemplateChildCount>();
  slots[kTableSetSlotGetTemplateChildName] = GuestSlot<&GetTemplateChildName>();
  slots[kTableSetSlotCollectDefinitionVariableNames] = GuestSlot<&CollectDefinitionVariableNames>();
  slots[kTableSetSlotGetObjectName] = GuestSlot<&GetObjectName>();
  slots[kTableSetSlotGetObjectSecondName] = GuestSlot<&GetObjectSecondName>();
  slots[kTableSetSlotCollectTemplateVariableNames] = GuestSlot<&CollectTemplateVariableNames>();
  slots[kTableSetSlotQueryObject] = GuestSlot<&QueryObject>();
  slots[kTableSetSlotAddUse] = GuestSlot<&AddUse>();
  slots[kTableSetSlotRemoveUse] = GuestSlot<&RemoveUse>();
  return slots;
}

}  // namespace

GuestClassTable<kTableSetSlotCount> kSoundTableSetInterface{"kSoundTableSetInterface", TableSetSlots()};

// The factory is checked before the allocation, so that refusal has nothing to free.
uint32_t CreateSoundTableSet(uint32_t allocator, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  if ((*gFileReaderFactory)[0] == 0u) {
    Fail(resultOut, kEngineErrorState, kTextTableSetNoFactory);
    return 0;
  }
  const uint32_t set = AllocZeroedFromAllocator(sizeof(SoundTableSet), allocator, kTagTableSet.address(),
                                                kTableSetAlignment);
  if (set == 0u) {
    SetEngineResult(resultOut, kEngineErrorMemory);
    ReportEngineErrorByCode(kReportError, kTextTableSetNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  SoundTableSet& s = SetAt(set);
  // All zero is the empty set: state 0 is idle, and a zero image, reader or table word means there
  // is none.
  s = SoundTableSet{};
  s.allocator = allocator;
  s.table_class = kSoundTableSetInterface.address();
  return set;
}

// Replaces an image the set owns but refuses to replace a borrowed one. Success only means that
// the read has started; there are no tables until PollLoad sees it finish.
void LoadFromFile(uint32_t set, uint32_t path, uint32_t argument, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  SoundTableSet& s = SetAt(set);
  // The running read is filling the owned buffer, so a second load must not free it.
  if (s.state == kTableSetReading) return Fail(resultOut, kEngineErrorState, kTextLoadWhileReading);
  // A failed load's reader that no poll has ended yet goes before the new one.
  if (s.reader != 0u) EndReader(s);
  s.reader = MakeReader(s, argument);
  if (s.reader == 0u) {
    Fail(resultOut, kEngineErrorState, kTextLoadNoReader);
    s.state = kTableSetFailed;
    return;
  }
  // The unload clears image as well, so the next check trips only over an image borrowed through
  // LoadInPlace.
  if (s.owned_buffer != 0u) CallSetSlot(set, kTableSetSlotUnloadOwned, resultOut);
  if (s.image != 0u) return Fail(resultOut, kEngineErrorState, kTextLoadOverInPlace);
  const uint32_t size = QueryFileSize(s, path, argument, resultOut);
  if (size == 0u) {
    // An empty file can come with status 0, so the result is overwritten to make that a failure
    // too.
    SetEngineResult(resultOut, kEngineErrorState);
    s.state = kTableSetFailed;
    return;
  }
  // Rounds up to a multiple of 8: 13 bytes give (13 + 7) & ~7 = 16, and 16 stays 16. The reader is
  // given the rounded capacity, while image_length keeps the true size as the parse's limit.
  const uint32_t capacity = (size + kImageAlignment - 1u) & ~(kImageAlignment - 1u);
  s.image_length = size;
  s.owned_buffer = AllocThroughAllocator(s.allocator, capacity, kTagTableSetImage.address(), kImageAlignment,
                                         kAllocKindLow);
  if (s.owned_buffer == 0u) {
    SetEngineResult(resultOut, kEngineErrorMemory);
    ReportEngineErrorByCode(kReportError, kTextLoadBufferNoMemory.address(), kEngineErrorMemory);
    return;
  }
  s.image = s.owned_buffer;
  const int32_t status =
      CallVirtual<int32_t>(s.reader, kFileReaderSlotStartLoad, path, argument, uint32_t{s.image}, capacity);
  SetEngineResult(resultOut, status);
  if (status != 0) {
    ReportEngineError(kReportError, kTextLoadReadRefused.address());
    // Frees the buffer just allocated. The reader stays until the next PollLoad, file load or
    // release ends it.
    UnloadAfterFailure(set, kTableSetSlotUnloadOwned);
    s.state = kTableSetFailed;
    return;
  }
  s.state = kTableSetReading;
}

void LoadFromSource(uint32_t set, uint32_t source, uint32_t argument, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  if (source == 0u) return Fail(resultOut, kEngineErrorArgument, kTextLoadNoSource);
  // The source's status goes to the engine's global word, which leaves resultOut to the load.
  const uint32_t path = CallVirtual<uint32_t>(source, kSourceSlotName, gEngineStatusWord.address());
  LoadFromFile(set, path, argument, resultOut);
}

// Has to be called until the state leaves reading, since nothing else here parses a file once it
// is read.
uint32_t PollLoad(uint32_t set, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  SoundTableSet& s = SetAt(set);
  if (s.state == kTableSetReading) {
    const uint32_t status = CallVirtual<uint32_t>(s.reader, kFileReaderSlotState);
    if (status == kReaderDone) {
      FinishRead(set, resultOut);
    } else if (status == kReaderFailed) {
      SetEngineResult(resultOut, kEngineErrorState);
      ReportEngineErrorByCode(kReportError, kTextLoadReadFailed.address(), kEngineErrorState);
      s.state = kTableSetFailed;
    } else if (status == kReaderEndedEmpty) {
      s.state = kTableSetFailed;
    } else if (status != kReaderBusy) {
      // An unknown status also ends the load, so that the set does not stay in the reading state
      // on it.
      ReportEngineErrorWithValue(kReportError, kTextLoadReaderStatus.address(), status);
      s.state = kTableSetFailed;
    }
  }
  // Covers the failures above and also a read that LoadFromFile could not start. After a failed
  // parse the reader is already 0, because FinishRead ended it.
  if (s.state == kTableSetFailed && s.reader != 0u) EndReader(s);
  return s.state;
}

void LoadFromMemoryCopy(uint32_t set, uint32_t image, uint32_t length, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  SoundTableSet& s = SetAt(set);
  if (s.state == kTableSetReading) return Fail(resultOut, kEngineErrorState, kTextLoadWhileReading);
  if (s.owned_buffer != 0u) CallSetSlot(set, kTableSetSlotUnloadOwned, resultOut);
  if (s.image != 0u) return Fail(resultOut, kEngineErrorState, kTextLoadOverInPlace);
  // Comes before the allocation because the buffer takes the size the table reports, not the
  // length passed in.
  const uint32_t size = MeasureTableImage(set, image, length);
  if (size == 0u) return Fail(resultOut, kEngineErrorState, kTextLoadNotMeasured);
  s.owned_buffer = AllocThroughAllocator(s.allocator, size, kTagTableSetImage.address(), kImageAlignment,
                                         kAllocKindLow);
  if (s.owned_buffer == 0u) {
    SetEngineResult(resultOut, kEngineErrorMemory);
    ReportEngineErrorByCode(kReportError, kTextLoadBufferNoMemory.address(), kEngineErrorMemory);
    return;
  }
  s.image_length = size;
  std::memcpy(GuestRecord<uint8_t>(s.owned_buffer), GuestRecord<uint8_t>(image), size);
  s.image = s.owned_buffer;
  if (ParseTableSet(set) == 0u) {
    Fail(resultOut, kEngineErrorState, kTextLoadParseFailed);
    // The failed parse has released its tables already; this frees the buffer and resets the
    // words. The state ends as idle, since nothing is written after the unload.
    UnloadAfterFailure(set, kTableSetSlotUnloadOwned);
    return;
  }
  s.state = kTableSetLoaded;
}

// Unlike the other loads it does not unload first: an earlier image, owned or borrowed, has to be
// dropped by the caller. The memory stays the caller's.
void LoadInPlace(uint32_t set, uint32_t image, uint32_t length, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  SoundTableSet& s = SetAt(set);
  if (s.owned_buffer != 0u) return Fail(resultOut, kEngineErrorState, kTextInPlaceOverOwned);
  if (s.image != 0u) return Fail(resultOut, kEngineErrorState, kTextInPlaceOverImage);
  s.image = image;
  s.image_length = length;
  if (ParseTableSet(set) != 0u) return;
  Fail(resultOut, kEngineErrorState, kTextLoadParseFailed);
  // Clears image and its length, so that a later load is not refused over an image that did not
  // parse.
  UnloadAfterFailure(set, kTableSetSlotUnloadInPlace);
}

// The guard also stops a second call from freeing twice, since the first one clears owned_buffer.
void UnloadOwned(uint32_t set, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  SoundTableSet& s = SetAt(set);
  if (s.owned_buffer == 0u) return Fail(resultOut, kEngineErrorState, kTextUnloadNoBuffer);
  // The tables point into the buffer, so they have to go before it is freed.
  DropTables(set);
  FreeThroughAllocator(s.allocator, s.owned_buffer);
  s.image = 0u;
  s.owned_buffer = 0u;
  s.image_length = 0u;
  s.state = kTableSetIdle;
}

// Forgets the borrowed image without freeing it. A set with no image passes through as well, which
// lets the release use this for a set without a buffer.
void UnloadInPlace(uint32_t set, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  SoundTableSet& s = SetAt(set);
  if (s.owned_buffer != 0u) return Fail(resultOut, kEngineErrorState, kTextUnloadOwnedInPlace);
  DropTables(set);
  s.image = 0u;
  s.image_length = 0u;
}

// Picks the unload by ownership, since each of the two refuses the other's case. The caller's
// result is the unload's.
void ReleaseSoundTableSet(uint32_t set, uint32_t resultOut) {
  SoundTableSet& s = SetAt(set);
  const uint32_t unload = s.owned_buffer != 0u ? kTableSetSlotUnloadOwned : kTableSetSlotUnloadInPlace;
  CallSetSlot(set, unload, resultOut);
  if (s.reader != 0u) EndReader(s);
  // Has to come last: flag 1 frees the record that s refers to.
  CallVirtual<void>(set, kTableSetSlotDestroy, 1u);
}

// Frees the record alone, so tables, buffer and reader have to be gone by then. Flags 1 or 3 free
// it; 0 or 2 leave the memory in place.
void DestroySoundTableSet(uint32_t set, uint32_t flags) {
  SetAt(set).table_class = kTableSetInterfaceBase.address();
  if ((flags & 1u) != 0u) FreeTaggedBlock(set, sizeof(SoundTableSet));
}

void SetName(uint32_t set, uint32_t text, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  const uint32_t name = text != 0u ? text : kDefaultTableSetName.address();
  // Tested before the copy, so a refusal writes nothing: 255 characters pass, 256 do not.
  if (std::strlen(GuestRecord<char>(name)) > kLongestName) return Fail(resultOut, kEngineErrorState, kTextNameTooLong);
  const uint32_t to = set + offsetof(SoundTableSet, name);
  CopyStringBounded(to, kTableSetNameCapacity, name, kLongestName);
  // Index 255 lies past the longest accepted name, so the array ends in a terminator whatever the
  // copy wrote.
  SetAt(set).name[kLongestName] = '\0';
}

// Uses a result word of its own because resultOut may be 0, and the outcome decides whether the id
// is stored. A refused name keeps the old id.
void SetNameAndId(uint32_t set, uint32_t id, uint32_t text, uint32_t resultOut) {
  GuestStackScratch result(sizeof(be_i32));
  SetName(set, text, result.address());
  const int32_t named = *result.as<be_i32>();
  SetEngineResult(resultOut, named);
  if (named == 0) SetAt(set).name_id = id;
}

void SetNameAndSource(uint32_t set, uint32_t source, uint32_t text, uint32_t resultOut) {
  GuestStackScratch result(sizeof(be_i32));
  SetName(set, text, result.address());
  const int32_t named = *result.as<be_i32>();
  SetEngineResult(resultOut, named);
  if (named != 0) return;
  SetAt(set).name_source = source;
  SetAt(set).name_id = CallVirtual<uint32_t>(source, kSourceSlotName, gEngineStatusWord.address());
}

// Hands out an address inside the record, so a later SetName changes the text under the caller.
uint32_t GetNameAndSource(uint32_t set, uint32_t textOut, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  if (textOut != 0u) *GuestRecord<be_u32>(textOut) = set + offsetof(SoundTableSet, name);
  return SetAt(set).name_source;
}

uint32_t GetNameAndId(uint32_t set, uint32_t textOut, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  if (textOut != 0u) *GuestRecord<be_u32>(textOut) = set + offsetof(SoundTableSet, name);
  return SetAt(set).name_id;
}

uint32_t GetDefinitionCount(uint32_t set, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  // The word is 0 before a parse and also when the directory lists no definition table; a count of
  // 0 does not tell these apart.
  const uint32_t holder = SetAt(set).definition_table;
  return holder != 0u ? uint32_t{GuestRecord<TableHolder>(holder)->row_count} : 0u;
}

uint32_t ForwardLoadA(uint32_t set, uint32_t word, uint32_t a, uint32_t b, uint32_t resultOut) {
  return ForwardLoad(set, kTableSetSlotLoadFromMemoryCopy, word, a, b, resultOut);
}

// Here a and b become the image and its length, and that memory is borrowed, not copied.
uint32_t ForwardLoadB(uint32_t set, uint32_t word, uint32_t a, uint32_t b, uint32_t resultOut) {
  return ForwardLoad(set, kTableSetSlotLoadInPlace, word, a, b, resultOut);
}

int32_t AddUse(uint32_t set) {
  SoundTableSet& s = SetAt(set);
  s.use_count_a = s.use_count_a + 1;
  return s.use_count_a;
}

// Reaching 0 triggers nothing: the set stays loaded until an unload or release. An unpaired call
// takes 0 to -1, which DropTables treats as unused.
int32_t RemoveUse(uint32_t set) {
  SoundTableSet& s = SetAt(set);
  s.use_count_a = s.use_count_a - 1;
  return s.use_count_a;
}

// Creation alone is listed with an explicit guest address. The array is static, so the span
// outlives the call.
std::span<const GuestFunctionDef> SoundTableSetGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x824940D8, CreateSoundTableSet),
      GUEST_FUNCTION(LoadFromFile),
      GUEST_FUNCTION(LoadFromSource),
      GUEST_FUNCTION(PollLoad),
      GUEST_FUNCTION(LoadFromMemoryCopy),
      GUEST_FUNCTION(LoadInPlace),
      GUEST_FUNCTION(UnloadOwned),
      GUEST_FUNCTION(UnloadInPlace),
      GUEST_FUNCTION(ReleaseSoundTableSet),
      GUEST_FUNCTION(DestroySoundTableSet),
      GUEST_FUNCTION(SetName),
      GUEST_FUNCTION(SetNameAndId),
      GUEST_FUNCTION(SetNameAndSource),
      GUEST_FUNCTION(GetNameAndSource),
      GUEST_FUNCTION(GetNameAndId),
      GUEST_FUNCTION(GetDefinitionCount),
      GUEST_FUNCTION(ForwardLoadA),
      GUEST_FUNCTION(ForwardLoadB),
      GUEST_FUNCTION(AddUse),
      GUEST_FUNCTION(RemoveUse),
  };
  return functions;
}

std::span<GuestGlobalBase* const> SoundTableSetGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kSoundTableSetInterface};
  return globals;
}

}  // namespace korvend::soundengine
