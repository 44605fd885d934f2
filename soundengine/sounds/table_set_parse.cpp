/*
 * Turns a set's file image into open tables and takes them down again. ParseTableSet opens the
 * image as a directory, looks up five nested tables in it by name, wraps each one found in a
 * holder, and then makes one curve set object per row of the object table. The results go straight
 * into the set's fields, where 0 means absent, so ReleaseTables can clean up after a parse that
 * stopped halfway. The image and its length have to be in the set before parsing starts.
 */
#include "soundengine/sounds/table_set_parse.h"

#include "generated/default/guest_thread.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/params/curve_sets.h"
#include "soundengine/sounds/table_row_constants.h"
#include "soundengine/sounds/table_rows.h"
#include "soundengine/sounds/table_set.h"
#include "soundengine/sounds/table_set_texts.h"
#include "soundengine/sounds/table_set_users.h"
#include "soundengine/tables/column_table.h"
#include "soundengine/tables/table_holder.h"

namespace korvend::soundengine {

// DestroySoundTableSet points a set at this table before its block is freed. Slot 0 is null, so
// only deletion can be called through it.
GuestClassTable<2> kTableSetInterfaceBase{"kTableSetInterfaceBase", {nullptr, GuestSlot<&DeleteTableSetBase>()}};

namespace {

constexpr uint32_t kHolderAlignment = 4;
constexpr uint32_t kObjectArrayAlignment = 4;
constexpr uint32_t kNameIndexSlot = 0;
constexpr uint32_t kNameIndexColumn = 0;
// DeleteTableSetBase frees this many bytes, not the 340 of a full set, which therefore needs
// DestroySoundTableSet.
constexpr uint32_t kBaseBlockSize = 12;

struct HolderKind {
  const GuestGlobalBase& tag;
  const GuestGlobalBase& no_memory;
  bool indexed;
};

SoundTableSet& SetAt(uint32_t set) { return *GuestRecord<SoundTableSet>(set); }

// A nested image is opened only where it lies inside the set's file image;
// an empty one opens nothing and may lie anywhere.
bool InsideImage(const SoundTableSet& s, uint32_t address, uint32_t length) {
  if (length == 0u) return true;
  // The 64-bit sum cannot wrap for a huge length. With an image at 0x1000 of length 0x200, address
  // 0x1180 and length 0x80 give 0x180 + 0x80 = 0x200 and pass; length 0x81 fails. An address below
  // the image makes the offset wrap, which the first comparison rejects.
  const uint64_t offset = uint64_t{address} - s.image;
  return address >= s.image && offset + length <= s.image_length;
}

// Returns a holder with its table open, and its index built if the kind asks for one, or 0 with
// the holder given up again.
uint32_t CreateHolder(const HolderKind& kind, uint32_t allocator, uint32_t image, uint32_t length) {
  const uint32_t holder =
      AllocTaggedBlock(sizeof(TableHolder), allocator, kAllocKindHigh, kind.tag.address(), kHolderAlignment);
  if (holder == 0u) {
    ReportEngineErrorByCode(kReportError, kind.no_memory.address(), kEngineErrorMemory);
    return 0;
  }
  TableHolder& h = *GuestRecord<TableHolder>(holder);
  h = TableHolder{};
  // Has to be set before the open, because a failed open deletes the holder through this table.
  h.table_class = kTableHolderTable.address();
  if (OpenTableHolder(holder, allocator, image, length) == 0u) {
    CallVirtual<void>(holder, kTableHolderSlotDelete, 1u);
    return 0;
  }
  // The open table goes with the holder when no index can be built.
  if (kind.indexed && BuildColumnIndex(h.table, kNameIndexSlot, kNameIndexColumn) == 0u) {
    ReleaseTableHolder(holder);
    return 0;
  }
  return holder;
}

using HolderCreator = uint32_t (*)(uint32_t allocator, uint32_t image, uint32_t length);

// The nested tables in the order they are parsed.
struct NestedTable {
  const GuestGlobalBase& name;
  const GuestGlobalBase& failure;
  HolderCreator create;
  be_u32 SoundTableSet::*field;
};

// A new nested table needs a line here and a matching ReleaseHolder call in ReleaseTables, or its
// holder would stay behind.
const NestedTable kNestedTables[] = {
    {kDefinitionTableName, kTextParseDefinitionTable, CreateDefinitionTableHolder, &SoundTableSet::definition_table},
    {kTemplateTableName, kTextParseTemplateTable, CreateTemplateTableHolder, &SoundTableSet::template_table},
    {kWaveTableName, kTextParseWaveTable, CreateWaveTableHolder, &SoundTableSet::wave_table},
    {kIdTableName, kTextParseIdTable, CreateIdTableHolder, &SoundTableSet::id_table},
    {kObjectTableName, kTextParseObjectTable, CreateObjectTableHolder, &SoundTableSet::object_table},
};

// Opens the table the directory lists under the name; 1 also when it lists
// none.
uint32_t ParseNestedTable(uint32_t set, const NestedTable& nested) {
  SoundTableSet& s = SetAt(set);
  GuestStackScratch row(sizeof(DirectoryRow));
  // A table that is not listed is no error: its field stays 0, which readers such as
  // GetDefinitionCount take as absent.
  if (ReadDirectoryRowByKey(s.directory, nested.name.address(), row.address()) == 0u) return 1;
  const DirectoryRow& d = *row.as<DirectoryRow>();
  if (!InsideImage(s, d.value[0], d.value[1])) {
    ReportEngineErrorWithTwoValues(kReportError, kTextNestedOutside.address(), d.value[0], d.value[1]);
    return 0;
  }
  const uint32_t holder = nested.create(s.allocator, d.value[0], d.value[1]);
  if (holder == 0u) {
    ReportEngineError(kReportError, nested.failure.address());
    return 0;
  }
  s.*nested.field = holder;
  return 1;
}

uint32_t MakeObject(uint32_t set, uint32_t row) {
  SoundTableSet& s = SetAt(set);
  GuestStackScratch scratch(sizeof(CurveSetDescriptor));
  CurveSetDescriptor& object = *scratch.as<CurveSetDescriptor>();
  object = CurveSetDescriptor{};
  // The defaults go in before the row is read, so they hold for whatever the read does not fill.
  object.level = *kFloatDefaultA;
  ReadObjectRow(s.object_table, row, scratch.address());
  // Kind 0 is the only one made into an object; another value fails the whole parse.
  if (object.kind != 0u) {
    ReportEngineErrorWithValue(kReportError, kTextObjectKind.address(), object.kind);
    return 0;
  }
  if (!InsideImage(s, object.tableData, object.tableSize)) {
    ReportEngineErrorWithTwoValues(kReportError, kTextNestedOutside.address(), object.tableData, object.tableSize);
    return 0;
  }
  const uint32_t made = CreateParameterCurveSet(s.allocator, scratch.address());
  if (made == 0u) {
    ReportEngineErrorWithValue(kReportError, kTextObjectNotMade.address(), row);
    return 0;
  }
  GuestRecord<be_u32>(s.objects)[row] = made;
  return 1;
}

uint32_t MakeObjects(uint32_t set) {
  SoundTableSet& s = SetAt(set);
  s.object_count = GuestRecord<TableHolder>(s.object_table)->row_count;
  // Without rows there is no array, and objects stays 0.
  if (s.object_count == 0u) return 1;
  const uint32_t bytes = s.object_count * 4u;
  s.objects = AllocByAllocatorKind(s.allocator, bytes, kTagTableObjects.address(), kObjectArrayAlignment,
                                   kAllocKindHigh);
  if (s.objects == 0u) {
    ReportEngineErrorByCode(kReportError, kTextObjectsNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  // Zeroed before the first object is made, because a failure sends the array to ReleaseObjects,
  // which skips zero entries. If row 2 of 5 fails, entries 0 and 1 are disposed of and 2 to 4 are
  // skipped.
  for (uint32_t i = 0; i < s.object_count; ++i) GuestRecord<be_u32>(s.objects)[i] = 0u;
  for (uint32_t i = 0; i < s.object_count; ++i) {
    if (MakeObject(set, i) == 0u) return 0;
  }
  return 1;
}

// Needs a nonzero array address, which ReleaseTables checks. The objects are disposed of before
// the array that holds their addresses is freed.
void ReleaseObjects(SoundTableSet& s) {
  be_u32* objects = GuestRecord<be_u32>(s.objects);
  for (uint32_t i = 0; i < s.object_count; ++i) {
    if (objects[i] == 0u) continue;
    CallVirtual<void>(uint32_t{objects[i]}, kCurveSetSlotDispose);
    objects[i] = 0u;
  }
  FreeThroughAllocator(s.allocator, s.objects);
  s.objects = 0u;
  s.object_count = 0u;
}

// Takes the field by reference to clear it, so releasing again does nothing.
void ReleaseHolder(be_u32& field) {
  if (field == 0u) return;
  ReleaseTableHolder(field);
  field = 0u;
}

}  // namespace

uint32_t CreateDirectoryHolder(uint32_t allocator, uint32_t image, uint32_t length) {
  return CreateHolder({kTagDirectoryHolder, kTextDirectoryHolderNoMemory, false}, allocator, image, length);
}

// Definition, template and wave tables get an index on column 0, and failing to build it fails the
// holder. The other three kinds have none.
uint32_t CreateDefinitionTableHolder(uint32_t allocator, uint32_t image, uint32_t length) {
  return CreateHolder({kTagDefinitionHolder, kTextDefinitionHolderNoMemory, true}, allocator, image, length);
}

uint32_t CreateTemplateTableHolder(uint32_t allocator, uint32_t image, uint32_t length) {
  return CreateHolder({kTagTemplateHolder, kTextTemplateHolderNoMemory, true}, allocator, image, length);
}

uint32_t CreateWaveTableHolder(uint32_t allocator, uint32_t image, uint32_t length) {
  return CreateHolder({kTagWaveHolder, kTextWaveHolderNoMemory, true}, allocator, image, length);
}

uint32_t CreateIdTableHolder(uint32_t allocator, uint32_t image, uint32_t length) {
  return CreateHolder({kTagIdHolder, kTextIdHolderNoMemory, false}, allocator, image, length);
}

uint32_t CreateObjectTableHolder(uint32_t allocator, uint32_t image, uint32_t length) {
  return CreateHolder({kTagObjectHolder, kTextObjectHolderNoMemory, false}, allocator, image, length);
}

uint32_t ParseTableSet(uint32_t set) {
  SoundTableSet& s = SetAt(set);
  // A second parse would overwrite the holder words and lose the open tables, so the old ones have
  // to be released first.
  if (s.directory != 0u) {
    ReportEngineError(kReportError, kTextParseTwice.address());
    return 0;
  }
  s.directory = CreateDirectoryHolder(s.allocator, s.image, s.image_length);
  if (s.directory == 0u) {
    ReportEngineError(kReportError, kTextParseNoDirectory.address());
    return 0;
  }
  for (const NestedTable& nested : kNestedTables) {
    if (ParseNestedTable(set, nested) == 0u) {
      // Also closes the directory, which lets the same set be parsed again later.
      ReleaseTables(set);
      return 0;
    }
  }
  if (s.object_table != 0u && MakeObjects(set) == 0u) {
    ReleaseTables(set);
    return 0;
  }
  return 1;
}

// Accepts an empty or partly parsed set. Remaining uses only draw a warning, then the release goes
// on. Objects go first and the holders follow in reverse order of parsing, with the directory
// last.
void ReleaseTables(uint32_t set) {
  SoundTableSet& s = SetAt(set);
  if (s.use_count_b > 0) {
    ReportEngineError(kReportWarning, kTextReleaseInUse.address());
    ForEachItemUsingValue(set);
  }
  if (s.objects != 0u) ReleaseObjects(s);
  ReleaseHolder(s.object_table);
  ReleaseHolder(s.id_table);
  ReleaseHolder(s.wave_table);
  ReleaseHolder(s.template_table);
  ReleaseHolder(s.definition_table);
  ReleaseHolder(s.directory);
}

// Opens the image as a table just long enough to read its size; the set supplies only the
// allocator and is not changed. A return of 0 makes LoadFromMemoryCopy refuse the image.
uint32_t MeasureTableImage(uint32_t set, uint32_t image, uint32_t length) {
  const uint32_t table = OpenColumnTableKindOne(SetAt(set).allocator, image, length);
  if (table == 0u) {
    ReportEngineError(kReportError, kTextMeasureRefused.address());
    return 0;
  }
  const uint32_t size = GetColumnTableImageSize(table);
  DestroyColumnTable(table);
  return size;
}

void DeleteTableSetBase(uint32_t object, uint32_t flags) {
  *GuestRecord<be_u32>(object) = kTableSetInterfaceBase.address();
  if ((flags & 1u) != 0u) FreeTaggedBlock(object, kBaseBlockSize);
}

// The static array keeps the returned span valid after the call.
std::span<const GuestFunctionDef> TableSetParseGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateDirectoryHolder),  GUEST_FUNCTION(CreateDefinitionTableHolder),
      GUEST_FUNCTION(CreateTemplateTableHolder), GUEST_FUNCTION(CreateWaveTableHolder),
      GUEST_FUNCTION(CreateIdTableHolder),    GUEST_FUNCTION(CreateObjectTableHolder),
      GUEST_FUNCTION(ParseTableSet),          GUEST_FUNCTION(ReleaseTables),
      GUEST_FUNCTION(MeasureTableImage),      GUEST_FUNCTION(DeleteTableSetBase),
  };
  return functions;
}

std::span<GuestGlobalBase* const> TableSetParseGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kTableSetInterfaceBase};
  return globals;
}

}  // namespace korvend::soundengine
