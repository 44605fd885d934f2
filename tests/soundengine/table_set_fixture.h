/*
 * Builds sound data files in memory and stands in for the engine's file reader, so that table sets
 * can be loaded or parsed without a real file. The table builders return finished table images,
 * and SoundFile nests such images in a directory under the names given. The fixture lays out a
 * reader record in guest memory and points the engine's factory word at a function that hands it
 * out. The scripted functions answer from gReaderScript and note there what was called, so a test
 * fills in the script before a load and reads the counters after it.
 */
#pragma once
// Table-set tests: small sound data files built with the table writer (a
// directory naming nested tables by name) and a scripted file reader that
// the engine's factory word hands out.

#include "soundengine/files/async_file_reader.h"
#include "soundengine/sounds/table_set.h"
#include "soundengine/tables/table_holder.h"
#include "tests/soundengine/table_fixture.h"
#include "tools/column_table_writer.h"

#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace korvend::soundengine::test {

using NestedImage = std::pair<std::string, std::vector<uint8_t>>;

// A directory: column 0 the table's name, 1 a byte, 2 its image.
inline std::vector<uint8_t> SoundFile(const std::vector<NestedImage>& tables) {
  tools::ColumnTableSpec spec{"directory", static_cast<uint32_t>(tables.size()), {}};
  // Throughout these builders type 10 is filled with texts, 11 with data blocks, and 0 and 4 with
  // integers; the kind of value pushed has to suit the column's code.
  tools::TableColumn name{10, "name", true, {}, {}};
  tools::TableColumn flag{0, "flag", true, {}, {}};
  tools::TableColumn image{11, "image", true, {}, {}};
  // Each pass adds one row to all three columns, which keeps them as long as the row count taken
  // from `tables`.
  for (const NestedImage& table : tables) {
    name.rows.push_back(tools::TableText(table.first));
    flag.rows.push_back(tools::TableInteger(0));
    image.rows.push_back(tools::TableData(table.second));
  }
  spec.columns = {name, flag, image};
  return tools::WriteColumnTable(spec);
}

inline tools::TableColumn TextColumn(std::vector<std::string> texts) {
  tools::TableColumn column{10, "", true, {}, {}};
  for (std::string& text : texts) column.rows.push_back(tools::TableText(std::move(text)));
  return column;
}

inline tools::TableColumn IntegerColumn(uint8_t type, std::vector<uint64_t> values) {
  tools::TableColumn column{type, "", true, {}, {}};
  for (const uint64_t value : values) column.rows.push_back(tools::TableInteger(value));
  return column;
}

// A definition table: name, alt key, template name, extra text, flags.
inline std::vector<uint8_t> DefinitionTable(const std::vector<std::string>& names) {
  const auto rows = static_cast<uint32_t>(names.size());
  std::vector<uint64_t> keys;
  // Row i gets key 100 + i: the names b, a, c carry 100, 101 and 102.
  for (uint32_t i = 0; i < rows; ++i) keys.push_back(100 + i);
  return tools::WriteColumnTable({"definitions", rows,
                                  {TextColumn(names), IntegerColumn(4, keys),
                                   TextColumn(std::vector<std::string>(rows, "tmpl")),
                                   TextColumn(std::vector<std::string>(rows, "")),
                                   IntegerColumn(0, std::vector<uint64_t>(rows, 0))}});
}

// An id table: name, 32-bit id.
inline std::vector<uint8_t> IdTable() {
  return tools::WriteColumnTable({"ids", 2, {TextColumn({"left", "right"}), IntegerColumn(4, {7, 9})}});
}

// A curve-set table without curves.
inline std::vector<uint8_t> EmptyCurveTable() {
  return tools::WriteColumnTable({"curves", 0,
                                  {IntegerColumn(0, {}), IntegerColumn(8, {}), IntegerColumn(8, {}),
                                   IntegerColumn(8, {}), IntegerColumn(8, {}), IntegerColumn(11, {})}});
}

// An object table: one curve set per kind given (0 the only kind loaded),
// named "var<i>" and "set<i>".
inline std::vector<uint8_t> ObjectTable(const std::vector<uint64_t>& kinds) {
  const auto rows = static_cast<uint32_t>(kinds.size());
  std::vector<std::string> names, second;
  tools::TableColumn curves{11, "", true, {}, {}};
  for (uint32_t i = 0; i < rows; ++i) {
    names.push_back("var" + std::to_string(i));
    second.push_back("set" + std::to_string(i));
    curves.rows.push_back(tools::TableData(EmptyCurveTable()));
  }
  // The last column is the level: 250 in the file becomes 0.25 in the curve set.
  return tools::WriteColumnTable({"objects", rows,
                                  {TextColumn(names), TextColumn(second), IntegerColumn(0, kinds), curves,
                                   IntegerColumn(0, std::vector<uint64_t>(rows, 250))}});
}

// The scripted file reader: the size it answers, the read's answer, the
// bytes the read copies and the statuses GetStatus answers in turn (the
// last one repeats).
struct ReaderScript {
  int32_t size_status = 0;
  int64_t size = 0;
  int32_t read_status = 0;
  std::vector<uint8_t> bytes;
  // The braces make a queue of one status, 2. As the last entry is not taken off, an untouched
  // script answers 2 to every poll.
  std::deque<uint32_t> statuses{2};
  uint32_t read_capacity = 0;
  uint32_t made = 0;
  uint32_t released = 0;
  uint32_t reader = 0;  // the reader record, its table behind it
};
// A global, because the guest functions below are reached by address alone and get no pointer to a
// test object.
inline ReaderScript gReaderScript;

inline void ScriptedReaderRelease(uint32_t) { ++gReaderScript.released; }
inline int32_t ScriptedReaderGetSize(uint32_t, uint32_t, uint32_t, uint32_t size) {
  *GuestRecord<be_i64>(size) = gReaderScript.size;
  return gReaderScript.size_status;
}
inline int32_t ScriptedReaderRead(uint32_t, uint32_t, uint32_t, uint32_t buffer, uint32_t capacity) {
  gReaderScript.read_capacity = capacity;
  if (gReaderScript.read_status == 0) {
    std::memcpy(GuestRecord<uint8_t>(buffer), gReaderScript.bytes.data(), gReaderScript.bytes.size());
  }
  return gReaderScript.read_status;
}
inline uint32_t ScriptedReaderStatus(uint32_t) {
  // Read before the pop, and the pop is skipped for the last entry: {0, 1, 2} answers 0, 1, 2, 2
  // and so on. A script has to start with at least one status, as front() needs an entry.
  const uint32_t status = gReaderScript.statuses.front();
  if (gReaderScript.statuses.size() > 1) gReaderScript.statuses.pop_front();
  return status;
}
inline uint32_t ScriptedReaderFactory(uint32_t, uint32_t, uint32_t) {
  ++gReaderScript.made;
  return gReaderScript.reader;
}

inline constexpr GuestFunctionDef kScriptedReaderFunctions[] = {
    GUEST_FUNCTION(ScriptedReaderRelease), GUEST_FUNCTION(ScriptedReaderGetSize),
    GUEST_FUNCTION(ScriptedReaderRead),    GUEST_FUNCTION(ScriptedReaderStatus),
    GUEST_FUNCTION(ScriptedReaderFactory),
};

class TableSetTest : public TableTest {
 protected:
  static void SetUpTestSuite() { LoadTitleWithRecorder(kScriptedReaderFunctions); }
  TableSetTest() : reader_room_(32), result_(4) {}
  void SetUp() override {
    TableTest::SetUp();
    // The reset has to come first, since it clears the `reader` address set further down along
    // with the counters.
    gReaderScript = ReaderScript{};
    // The record's first word points at the function table, which starts at offset 8; five 4-byte
    // slots end at 28, inside the 32 bytes.
    const uint32_t table = reader_room_.address() + 8;
    // A function is picked by its position in this table, so the order is fixed. Slot 3 is 0
    // because no function is scripted for it.
    const uint32_t slots[5] = {GuestAddressOf<&ScriptedReaderRelease>(), GuestAddressOf<&ScriptedReaderGetSize>(),
                               GuestAddressOf<&ScriptedReaderRead>(), 0u, GuestAddressOf<&ScriptedReaderStatus>()};
    for (uint32_t i = 0; i < 5; ++i) GuestRecord<be_u32>(table)[i] = slots[i];
    *GuestRecord<be_u32>(reader_room_.address()) = table;
    gReaderScript.reader = reader_room_.address();
    // Kept so that TearDown can put it back: the word outlives the test, while the reader record
    // goes away with the fixture.
    kept_factory_ = (*gFileReaderFactory)[0];
    (*gFileReaderFactory)[0] = GuestAddressOf<&ScriptedReaderFactory>();
  }
  void TearDown() override { (*gFileReaderFactory)[0] = kept_factory_; }

  uint32_t NewSet() {
    const uint32_t set = CreateSoundTableSet(heap_, result_.address());
    EXPECT_NE(set, 0u);
    return set;
  }
  static SoundTableSet& Set(uint32_t set) { return *GuestRecord<SoundTableSet>(set); }
  int32_t Result() const { return *result_.as<be_i32>(); }
  uint32_t ResultOut() const { return result_.address(); }
  static uint32_t Rows(uint32_t holder) { return GuestRecord<TableHolder>(holder)->row_count; }
  // A sound data file of every table kind but the objects.
  static std::vector<uint8_t> PlainFile() {
    return SoundFile({{"definitions", DefinitionTable({"b", "a", "c"})}, {"ids", IdTable()}});
  }

  GuestStackScratch reader_room_;
  GuestStackScratch result_;
  uint32_t kept_factory_ = 0;
};

}  // namespace korvend::soundengine::test
