/*
 * Answers read-only questions about a sound table set. Most queries look a row up, copy it into a
 * cleared record on the guest stack and hand back one field by value, so nothing returned points
 * into that record. The result word goes to 0 first and to -1 on failure, and it is also how
 * nested calls tell each other to stop. Template trees are walked by functions that call
 * themselves, partly through the set's virtual slots, and these share one per-thread walk state
 * that bounds depth and total visits.
 */
#include "soundengine/sounds/table_set_queries.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/core/object_words.h"
#include "soundengine/params/curve_sets.h"
#include "soundengine/params/curves.h"
#include "soundengine/sounds/table_row_constants.h"
#include "soundengine/sounds/table_rows.h"
#include "soundengine/sounds/table_set.h"
#include "soundengine/sounds/table_set_query_texts.h"
#include "soundengine/sounds/template_rows.h"
#include "soundengine/tables/column_table.h"
#include "soundengine/tables/table_holder.h"
#include "soundengine/tables/text_lines.h"

#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr int32_t kFailed = -1;
constexpr uint8_t kLineFeed = 10;
constexpr uint32_t kWaveKind = 0;
constexpr uint32_t kListKind = 1;
constexpr uint32_t kModeSum = 0;
constexpr uint32_t kModeMaxA = 1;
constexpr uint32_t kModeMaxB = 2;
// One byte more than the longest line, which leaves room for the terminating zero.
constexpr uint32_t kLineBufferBytes = kTextLineCapacity + 1;
constexpr uint32_t kTokenBytes = kVariableNameSlotBytes;
// Template visits one outermost query may make: a tree of distinct
// templates each listing many children stays bounded too (the child lines
// are looked up from the text's start each time).
constexpr uint32_t kTemplateVisitLimit = 1024;

const SoundTableSet& SetAt(uint32_t set) { return *GuestRecord<SoundTableSet>(set); }

// A caller that does not want the outcome passes 0 and nothing is written.
void SetResult(uint32_t resultOut, int32_t value) {
  if (resultOut != 0u) *GuestRecord<be_i32>(resultOut) = value;
}

// A null result word reads as success, so code that must stop without one also looks at
// t_walk.stopped.
int32_t ResultOf(uint32_t resultOut) { return resultOut != 0u ? int32_t{*GuestRecord<be_i32>(resultOut)} : 0; }

// A record on the guest stack, cleared.
struct StackRecord {
  // The record lives as long as this object does; its address must not be kept after the scope
  // ends.
  GuestStackScratch scratch;
  explicit StackRecord(uint32_t size) : scratch(size) { std::memset(GuestRecord<uint8_t>(scratch.address()), 0, size); }
  uint32_t address() const { return scratch.address(); }
  template <typename T>
  T& as() const {
    return *scratch.as<T>();
  }
};

// How deep the template recursion of this thread is and whether it was cut
// short; every nested call unwinds at once after a cut.
struct TemplateWalk {
  // Counts the WalkLevel objects now alive on this thread, refused ones included.
  uint32_t depth = 0;
  // Counts the levels tried since the outermost query began, across all branches, where depth
  // follows one branch.
  uint32_t visits = 0;
  bool stopped = false;
  // Keeps the report of a full name array to one for each outermost query.
  bool names_full_told = false;
};
// Counting leaves and collecting names both use this state, and each thread has its own, so walks
// on two threads do not use up each other's limits.
thread_local TemplateWalk t_walk;

// Scope guard for one level of a template walk. The recursive functions create it before they read
// the template and keep it until they return, so depth matches the real nesting.
class WalkLevel {
 public:
  // False (after one report) when the walk is too deep or too long.
  WalkLevel(uint32_t value, uint32_t resultOut) {
    // The outermost level starts from fresh state; otherwise one cut walk would make every later
    // query on this thread fail.
    if (t_walk.depth == 0u) t_walk = TemplateWalk{};
    // Raised even for a level about to be refused, because the destructor lowers it in either
    // case.
    ++t_walk.depth;
    // After a cut, further levels are refused silently, so a large tree yields one report.
    if (t_walk.stopped) {
      entered_ = false;
    } else if (t_walk.depth > kTemplateDepthLimit || ++t_walk.visits > kTemplateVisitLimit) {
      // With a limit of 16, the 17th nested level lands here; so does the 1025th visit of a wide
      // tree that stays shallow.
      ReportEngineErrorWithTwoValues(kReportError, kTextTemplatesTooDeep.address(), value, t_walk.depth);
      t_walk.stopped = true;
      entered_ = false;
    }
    if (!entered_) SetResult(resultOut, kFailed);
  }
  ~WalkLevel() { --t_walk.depth; }
  WalkLevel(const WalkLevel&) = delete;
  WalkLevel& operator=(const WalkLevel&) = delete;
  bool entered() const { return entered_; }

 private:
  bool entered_ = true;
};

// Definition lookups by name, alternate key or row number.
using DefinitionLookup = uint32_t (*)(uint32_t set, uint32_t key, uint32_t record);

// The definition's field, or 0 with -1 in resultOut.
template <typename Field>
uint32_t DefinitionField(DefinitionLookup lookup, uint32_t set, uint32_t key, uint32_t resultOut, Field field) {
  // Cleared before the lookup, so a caller's old value cannot be taken for this query's outcome.
  SetResult(resultOut, 0);
  StackRecord row(sizeof(RowRecord));
  if (lookup(set, key, row.address()) == 0u) {
    SetResult(resultOut, kFailed);
    return 0;
  }
  return field(row.as<RowRecord>());
}

uint32_t NameOf(const RowRecord& r) { return r.name; }
uint32_t AltKeyOf(const RowRecord& r) { return r.alt_key; }
uint32_t TemplateNameOf(const RowRecord& r) { return r.template_name; }
uint32_t ExtraTextOf(const RowRecord& r) { return r.extra_text; }
// Just bit 0 counts: flags of 5 answer 1, flags of 4 answer 0.
uint32_t FlagOf(const RowRecord& r) { return r.flags & 1u; }

// The template at row into record: false with -1 in resultOut, reported
// only when the set has no template table.
bool ReadTemplate(uint32_t set, uint32_t row, uint32_t record, uint32_t resultOut) {
  const uint32_t holder = SetAt(set).template_table;
  if (holder == 0u) {
    ReportEngineErrorWithValue(kReportError, kTextNoTemplateTable.address(), row);
    SetResult(resultOut, kFailed);
    return false;
  }
  ResetParameterRecord(record);
  if (ReadTemplateRow(holder, row, record) != 0u) return true;
  SetResult(resultOut, kFailed);
  return false;
}

// Counts line feeds, not lines: "a\nb\n" gives 2, but "a\nb" gives 1 because its last line has no
// feed. Null text gives 0, and the 16-bit count wraps after 65535.
uint16_t LineFeeds(uint32_t text) {
  if (text == 0u) return 0;
  uint16_t feeds = 0;
  for (const uint8_t* at = GuestRecord<const uint8_t>(text); *at != 0u; ++at) feeds += *at == kLineFeed ? 1 : 0;
  return feeds;
}

// A wave template is one leaf. A list combines its children by child_mode: with children of 2, 3
// and 1 leaves, mode 0 answers the sum 6, while modes 1 and 2 answer the largest, 3. A list
// without children answers 0, and any other kind or mode fails.
uint32_t CountLeavesOfKind(uint32_t set, uint32_t row, const TemplateRecord& t, uint32_t resultOut) {
  if (t.kind == kWaveKind) return 1;
  if (t.kind != kListKind) {
    SetResult(resultOut, kFailed);
    return 0;
  }
  // The slot's function returns a 16-bit count, so only the low 16 bits of the word are kept.
  const uint32_t n = CallVirtual<uint32_t>(set, kTableSetSlotGetTemplateChildCount, row, resultOut) & 0xFFFFu;
  if (ResultOf(resultOut) != 0) return 0;
  uint32_t sum = 0;
  uint32_t most = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t name = CallVirtual<uint32_t>(set, kTableSetSlotGetTemplateChildName, row, i, resultOut);
    if (ResultOf(resultOut) != 0) return 0;
    // Children are listed by name while the count works on row numbers, so each name is turned
    // into a row first.
    const auto child = CallVirtual<uint32_t>(set, kTableSetSlotFindTemplateRow, name, resultOut);
    if (ResultOf(resultOut) != 0) return 0;
    // Comes back to this function through a new WalkLevel, which is what ends a list that contains
    // itself.
    const uint32_t c = CountTemplateLeaves(set, child, resultOut);
    // The stopped test is needed besides the result word: with a null resultOut a cut would look
    // like success and the remaining siblings would still be walked.
    if (ResultOf(resultOut) != 0 || t_walk.stopped) return 0;
    sum += c;
    most = c > most ? c : most;
  }
  if (t.child_mode == kModeSum) return sum;
  if (t.child_mode == kModeMaxA || t.child_mode == kModeMaxB) return most;
  SetResult(resultOut, kFailed);
  return 0;
}

// The first byte after the text's first line feed (its end without one).
uint32_t NextLine(uint32_t text) {
  // For "ab\ncd" the answer is text + 3. At the end of the text it stays on the terminating zero,
  // so calling it again is harmless.
  const uint8_t* at = GuestRecord<const uint8_t>(text);
  uint32_t passed = 0;
  while (at[passed] != 0u && at[passed] != kLineFeed) ++passed;
  return text + passed + (at[passed] == kLineFeed ? 1u : 0u);
}

// Compares whole names byte by byte, so names that differ in case are separate entries.
bool NameIsListed(uint32_t names, uint32_t count, const char* token) {
  for (uint32_t i = 0; i < count; ++i) {
    if (std::strcmp(GuestRecord<const char>(names + i * kVariableNameSlotBytes), token) == 0) return true;
  }
  return false;
}

// Adds the names of the template's variable lines not yet in the array.
uint32_t AddVariableNames(uint32_t variables, uint32_t names, uint32_t capacity, uint32_t count) {
  // Capacity 0 skips the loop, so the count comes back unchanged and no full array is reported.
  const uint32_t lines = CountTextLines(variables);
  GuestStackScratch line(kLineBufferBytes);
  GuestStackScratch token(kTokenBytes);
  GuestStackScratch value(kTokenBytes);
  uint32_t start = variables;  // line g's first byte: the walk goes through the text once
  for (uint32_t g = 0; g < lines && capacity != 0u; ++g, start = NextLine(start)) {
    CopyTextLine(start, 0, line.address(), kTokenBytes);
    TakeTokenBeforeColon(line.address(), token.address(), kTokenBytes, value.address(), kTokenBytes);
    // The smaller of count and capacity keeps the search inside the array even if the caller's
    // count is too large. Searching before the full check matters: with capacity 2 holding A and
    // B, another A passes quietly and only C is reported.
    if (NameIsListed(names, count < capacity ? count : capacity, token.as<const char>())) continue;
    if (count >= capacity) {
      if (!t_walk.names_full_told) {
        ReportEngineErrorWithTwoValues(kReportError, kTextVariableNamesFull.address(), token.address(), capacity);
        t_walk.names_full_told = true;
      }
      break;
    }
    // Slots lie 128 bytes apart, so with count 2 the third name starts at byte 256.
    CopyStringBounded(names + count * kVariableNameSlotBytes, kVariableNameSlotBytes, token.address(), kTokenBytes);
    ++count;
  }
  return count;
}

// Object index of the set's object array: the object, or 0 with -1 in
// resultOut (reported when the index is outside the array).
uint32_t ObjectAt(uint32_t set, uint32_t index, uint32_t resultOut) {
  SetResult(resultOut, 0);
  const SoundTableSet& s = SetAt(set);
  // A set without an object array is treated like an index past its end.
  if (s.objects == 0u || index >= s.object_count) {
    ReportEngineErrorWithValue(kReportError, kTextObjectIndexOutside.address(), index);
    SetResult(resultOut, kFailed);
    return 0;
  }
  const uint32_t object = GuestRecord<be_u32>(s.objects)[index];
  // An empty entry inside the array fails too, but without a report.
  if (object == 0u) SetResult(resultOut, kFailed);
  return object;
}

}  // namespace

// This and the definition getters below differ just in the lookup, which decides what the key
// means, and in the field picked; failure handling is the same for all.
uint32_t GetDefinitionNameAt(uint32_t set, uint32_t row, uint32_t resultOut) {
  return DefinitionField(GetRowRecordByIndex, set, row, resultOut, NameOf);
}
uint32_t GetDefinitionAltKeyAt(uint32_t set, uint32_t row, uint32_t resultOut) {
  return DefinitionField(GetRowRecordByIndex, set, row, resultOut, AltKeyOf);
}
uint32_t GetDefinitionTemplateName(uint32_t set, uint32_t name, uint32_t resultOut) {
  return DefinitionField(FindRowRecordByName, set, name, resultOut, TemplateNameOf);
}
uint32_t GetDefinitionAltKey(uint32_t set, uint32_t name, uint32_t resultOut) {
  return DefinitionField(FindRowRecordByName, set, name, resultOut, AltKeyOf);
}
uint32_t GetDefinitionExtraText(uint32_t set, uint32_t name, uint32_t resultOut) {
  return DefinitionField(FindRowRecordByName, set, name, resultOut, ExtraTextOf);
}
// 0 means either a clear flag or a definition not found; the result word tells them apart.
uint32_t GetDefinitionFlag(uint32_t set, uint32_t name, uint32_t resultOut) {
  return DefinitionField(FindRowRecordByName, set, name, resultOut, FlagOf);
}
uint32_t GetDefinitionNameByAltKey(uint32_t set, uint32_t altKey, uint32_t resultOut) {
  return DefinitionField(FindRowRecordByAltKey, set, altKey, resultOut, NameOf);
}
uint32_t GetDefinitionExtraTextByAltKey(uint32_t set, uint32_t altKey, uint32_t resultOut) {
  return DefinitionField(FindRowRecordByAltKey, set, altKey, resultOut, ExtraTextOf);
}
uint32_t GetDefinitionFlagByAltKey(uint32_t set, uint32_t altKey, uint32_t resultOut) {
  return DefinitionField(FindRowRecordByAltKey, set, altKey, resultOut, FlagOf);
}

int32_t FindTemplateRow(uint32_t set, uint32_t templateName, uint32_t resultOut) {
  SetResult(resultOut, 0);
  const uint32_t holder = SetAt(set).template_table;
  const TableHolder* h = holder != 0u ? GuestRecord<TableHolder>(holder) : nullptr;
  const int32_t row = h != nullptr ? FindColumnTableRow(h->table, 0, templateName) : kFailed;
  // The row < 0 test has to come first: without a holder row is -1, and h would be null in the
  // second test. A row at or beyond the holder's row count is refused as well.
  if (row < 0 || static_cast<uint32_t>(row) >= h->row_count) {
    SetResult(resultOut, kFailed);
    return kFailed;
  }
  return row;
}

int32_t FindTemplateRowOfDefinition(uint32_t set, uint32_t definitionName, uint32_t resultOut) {
  SetResult(resultOut, 0);
  StackRecord row(sizeof(RowRecord));
  if (FindRowRecordByName(set, definitionName, row.address()) == 0u) {
    SetResult(resultOut, kFailed);
    return kFailed;
  }
  // Goes through the set's slot, and that call writes the final result word.
  return CallVirtual<int32_t>(set, kTableSetSlotFindTemplateRow, uint32_t{row.as<RowRecord>().template_name},
                              resultOut);
}

uint32_t GetTemplateKind(uint32_t set, uint32_t row, uint32_t resultOut) {
  SetResult(resultOut, 0);
  StackRecord t(sizeof(TemplateRecord));
  if (!ReadTemplate(set, row, t.address(), resultOut)) return 0;
  const uint32_t kind = t.as<TemplateRecord>().kind;
  // The wave kind is 0, the same value as the failure answer, so a caller must read the result
  // word to know a wave from an error.
  if (kind == kWaveKind || kind == kListKind) return kind;
  SetResult(resultOut, kFailed);
  return 0;
}

uint16_t GetTemplateChildCount(uint32_t set, uint32_t row, uint32_t resultOut) {
  SetResult(resultOut, 0);
  StackRecord t(sizeof(TemplateRecord));
  if (!ReadTemplate(set, row, t.address(), resultOut)) return 0;
  // The child count is the number of line feeds in the body text, so a child line without its feed
  // is not counted. The kind is not checked here; CountLeavesOfKind checks it before asking.
  return LineFeeds(t.as<TemplateRecord>().body_text);
}

uint32_t GetTemplateChildName(uint32_t set, uint32_t row, uint32_t child, uint32_t resultOut) {
  SetResult(resultOut, 0);
  StackRecord parent(sizeof(TemplateRecord));
  if (!ReadTemplate(set, row, parent.address(), resultOut)) return 0;
  GuestStackScratch line(kLineBufferBytes);
  if (GetTextLine(parent.as<TemplateRecord>().body_text, child, line.address()) == 0u) {
    ReportEngineErrorWithTwoValues(kReportError, kTextNoChildLine.address(), row, child);
    SetResult(resultOut, kFailed);
    return 0;
  }
  StackRecord found(sizeof(TemplateRecord));
  // The child line is used as a key, and the name word of the row found is returned. The line
  // buffer's own address would be useless to the caller, since the buffer ends with this call.
  if (LoadTableRowByKey(set, line.address(), found.address()) == 0u) {
    SetResult(resultOut, kFailed);
    return 0;
  }
  return found.as<TemplateRecord>().name;
}

float GetTemplateValueA(uint32_t set, uint32_t row, uint32_t resultOut) {
  SetResult(resultOut, 0);
  StackRecord t(sizeof(TemplateRecord));
  // On failure the answer is the shared default float, not necessarily 0, with -1 in the result
  // word.
  if (!ReadTemplate(set, row, t.address(), resultOut)) return *kFloatDefaultA;
  return t.as<TemplateRecord>().value_col5;
}

float GetTemplateValueB(uint32_t set, uint32_t row, uint32_t resultOut) {
  SetResult(resultOut, 0);
  StackRecord t(sizeof(TemplateRecord));
  // The same default as for value A.
  if (!ReadTemplate(set, row, t.address(), resultOut)) return *kFloatDefaultA;
  return t.as<TemplateRecord>().value_col6;
}

void ResolveTemplateWave(uint32_t set, uint32_t row, uint32_t out, uint32_t resultOut) {
  SetResult(resultOut, 0);
  be_u32* words = GuestRecord<be_u32>(out);
  // Cleared before the first check, so each early return leaves three zero words. The writes are
  // unconditional: out must be the address of three writable words.
  words[0] = 0u;
  words[1] = 0u;
  words[2] = 0u;
  StackRecord t(sizeof(TemplateRecord));
  if (!ReadTemplate(set, row, t.address(), resultOut)) return;
  const TemplateRecord& leaf = t.as<TemplateRecord>();
  // For a wave template the body text is the key of a wave row; for a list it holds child lines,
  // which cannot be resolved to one wave.
  if (leaf.kind != kWaveKind) {
    SetResult(resultOut, kFailed);
    return;
  }
  StackRecord wave(sizeof(WaveRow));
  if (FindWaveRow(set, leaf.body_text, wave.address()) == 0u) {
    ReportEngineErrorWithValue(kReportError, kTextNoTemplateWave.address(), leaf.body_text);
    SetResult(resultOut, kFailed);
    return;
  }
  const WaveRow& w = wave.as<WaveRow>();
  words[0] = w.byte_col3;
  words[1] = w.value_col5;
  words[2] = w.value_col6;
}

uint32_t CountTemplateLeaves(uint32_t set, uint32_t row, uint32_t resultOut) {
  // Must precede the WalkLevel, which may write -1 when it refuses; clearing afterwards would hide
  // the cut.
  SetResult(resultOut, 0);
  const WalkLevel level(row, resultOut);
  if (!level.entered()) return 0;
  StackRecord t(sizeof(TemplateRecord));
  if (!ReadTemplate(set, row, t.address(), resultOut)) return 0;
  return CountLeavesOfKind(set, row, t.as<TemplateRecord>(), resultOut);
}

uint32_t CountDefinitionLeaves(uint32_t set, uint32_t definitionName, uint32_t resultOut) {
  SetResult(resultOut, 0);
  const auto row = CallVirtual<uint32_t>(set, kTableSetSlotFindTemplateRowOfDefinition, definitionName, resultOut);
  // Stops here because the row returned with a failure is -1, not a usable row number.
  if (ResultOf(resultOut) != 0) return 0;
  return CountTemplateLeaves(set, row, resultOut);
}

// Adds the template's own names first, then those of its children in text order, each call passing
// the new count on to the next. A failure returns the count reached so far, and names already
// stored stay in the array.
uint32_t CollectTemplateVariableNames(uint32_t set, uint32_t templateName, uint32_t names, uint32_t capacity,
                                      uint32_t count, uint32_t resultOut) {
  SetResult(resultOut, 0);
  const WalkLevel level(templateName, resultOut);
  if (!level.entered()) return count;
  StackRecord t(sizeof(TemplateRecord));
  if (LoadTableRowByKey(set, templateName, t.address()) == 0u) {
    SetResult(resultOut, kFailed);
    return count;
  }
  const TemplateRecord& r = t.as<TemplateRecord>();
  // A full array does not end the walk: children are still visited, though no further names fit.
  count = AddVariableNames(r.variables_text, names, capacity, count);
  if (r.kind != kListKind) return count;
  const uint16_t children = LineFeeds(r.body_text);
  GuestStackScratch child(kLineBufferBytes);
  uint32_t start = r.body_text;
  // Moving start along reads the body text once, instead of searching each child line from the
  // top.
  for (uint32_t n = 0; n < children && !t_walk.stopped; ++n, start = NextLine(start)) {
    GetTextLine(start, 0, child.address());
    count = CallVirtual<uint32_t>(set, kTableSetSlotCollectTemplateVariableNames, child.address(), names, capacity,
                                  count, resultOut);
  }
  // A cut anywhere below makes every level above it answer -1 as well.
  if (t_walk.stopped) SetResult(resultOut, kFailed);
  return count;
}

uint32_t CollectDefinitionVariableNames(uint32_t set, uint32_t row, uint32_t names, uint32_t capacity,
                                        uint32_t resultOut) {
  SetResult(resultOut, 0);
  StackRecord definition(sizeof(RowRecord));
  if (GetRowRecordByIndex(set, row, definition.address()) == 0u) {
    SetResult(resultOut, kFailed);
    return 0;
  }
  // Starts with a count of 0, so the array is filled from its first slot and earlier contents are
  // overwritten.
  return CallVirtual<uint32_t>(set, kTableSetSlotCollectTemplateVariableNames,
                               uint32_t{definition.as<RowRecord>().template_name}, names, capacity, 0u, resultOut);
}

uint32_t GetObjectName(uint32_t set, uint32_t index, uint32_t resultOut) {
  const uint32_t object = ObjectAt(set, index, resultOut);
  // ObjectAt has already set the result word, so a missing object needs nothing more than the 0.
  return object != 0u ? GetWordAtEight(object) : 0u;
}

uint32_t GetObjectSecondName(uint32_t set, uint32_t index, uint32_t resultOut) {
  const uint32_t object = ObjectAt(set, index, resultOut);
  return object != 0u ? GetWordAtTwelve(object) : 0u;
}

uint32_t QueryObject(uint32_t set, uint32_t index, uint32_t argument, uint32_t resultOut) {
  const uint32_t object = ObjectAt(set, index, resultOut);
  if (object == 0u) return 0;
  // The object's address is read as a curve set, so the array entries must be such sets.
  const ParameterCurveSet& curves = *GuestRecord<ParameterCurveSet>(object);
  uint32_t matching = 0;
  for (uint32_t i = 0; i < curves.count; ++i) {
    const uint32_t curve = GuestRecord<be_u32>(curves.curves)[i];
    // Empty curve entries are skipped and repeated ids each count: ids 7, 3, 7 asked for 7 answer
    // 2.
    if (curve != 0u && GuestRecord<ParameterCurve>(curve)->id == argument) ++matching;
  }
  return matching;
}

std::span<const GuestFunctionDef> TableSetQueryGuestFunctions() {
  // Static, because the returned span refers to this array after the function has returned.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(GetDefinitionNameAt),
      GUEST_FUNCTION(GetDefinitionAltKeyAt),
      GUEST_FUNCTION(GetDefinitionTemplateName),
      GUEST_FUNCTION(GetDefinitionAltKey),
      GUEST_FUNCTION(GetDefinitionExtraText),
      GUEST_FUNCTION(GetDefinitionFlag),
      GUEST_FUNCTION(GetDefinitionNameByAltKey),
      GUEST_FUNCTION(GetDefinitionExtraTextByAltKey),
      GUEST_FUNCTION(GetDefinitionFlagByAltKey),
      GUEST_FUNCTION(FindTemplateRow),
      GUEST_FUNCTION(FindTemplateRowOfDefinition),
      GUEST_FUNCTION(GetTemplateKind),
      GUEST_FUNCTION(GetTemplateChildCount),
      GUEST_FUNCTION(GetTemplateChildName),
      GUEST_FUNCTION(GetTemplateValueA),
      GUEST_FUNCTION(GetTemplateValueB),
      GUEST_FUNCTION(ResolveTemplateWave),
      GUEST_FUNCTION(CountTemplateLeaves),
      GUEST_FUNCTION(CountDefinitionLeaves),
      GUEST_FUNCTION(CollectTemplateVariableNames),
      GUEST_FUNCTION(CollectDefinitionVariableNames),
      GUEST_FUNCTION(GetObjectName),
      GUEST_FUNCTION(GetObjectSecondName),
      GUEST_FUNCTION(QueryObject),
  };
  return functions;
}

}  // namespace korvend::soundengine
