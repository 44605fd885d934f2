// The sound files in the demo folder that scripts/run builds: both sound
// banks load into table sets; every cue the cue table plays binds a bank-1
// definition by its low half, every definition resolves to a template and
// every leaf template to a wave whose data lies inside its file; the
// streamed wave's name is the ambience file in the folder, whose region
// table the stream reader finds in its first span; and every name of the
// sound data file maps to a bank-1 cue.

#include "game/audio/cue_requests.h"
#include "game/data/name_directory.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/guest_memory.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/sounds/table_rows.h"
#include "soundengine/sounds/table_set.h"
#include "soundengine/sounds/table_set_queries.h"
#include "soundengine/sounds/template_rows.h"
#include "soundengine/tables/column_table.h"
#include "soundengine/tables/table_holder.h"
#include "tools/cue_bank_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace korvend {
namespace {

using namespace soundengine;

constexpr uint32_t kRegion = 0x6C400000;
constexpr uint32_t kRegionBytes = 0x200000;
constexpr uint32_t kHeapBytes = 0x100000;
// The heap fills the first megabyte of the region. From kScratch up to kImages lie 0x3F000 bytes
// for result words, records and small images, and from kImages to the region's end 0xC0000 bytes
// for the two bank files.
constexpr uint32_t kSets = kRegion + kHeapBytes;  // two sets and their scratch
constexpr uint32_t kScratch = kSets + 0x1000;
constexpr uint32_t kImages = kRegion + 0x140000;
// The stream reader parses a file's region table within its first span.
constexpr uint32_t kStreamSpanBytes = 2048;

// A file that cannot be opened gives an empty vector rather than an error, so callers assert on
// the size before using the bytes.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string HostText(uint32_t text) { return text != 0u ? GuestRecord<const char>(text) : ""; }

class SoundDemoDataTest : public ::testing::Test {
 protected:
  // The region is committed once for the suite and keeps its contents between tests, so SetUp
  // rebuilds the heap and both sets at the same addresses each time.
  static void SetUpTestSuite() {
    LoadTitleImage();
    vela::GuestMemory::Commit(kRegion, kRegionBytes, "sound demo data test");
  }
  void SetUp() override {
    const char* demo = std::getenv("KORVEND_DEMO_DATA");
    ASSERT_NE(demo, nullptr) << "KORVEND_DEMO_DATA names no demo folder";
    folder_ = demo;
    heap_ = CreateEngineHeapInBuffer(kRegion, kHeapBytes);
    // Baseline for the balance check in TearDown, taken before either bank is loaded.
    heap_used_ = GuestRecord<EngineHeap>(heap_)->used;
    uint32_t at = kImages;
    for (uint32_t bank : {0u, 1u}) {
      const std::vector<uint8_t> bytes = ReadFile(folder_ / "scene" / ("snd" + std::to_string(bank) + ".scb"));
      ASSERT_FALSE(bytes.empty()) << bank;
      ASSERT_LE(at + bytes.size(), kRegion + kRegionBytes);
      std::memcpy(GuestRecord<uint8_t>(at), bytes.data(), bytes.size());
      sets_[bank] = kSets + bank * sizeof(SoundTableSet);
      SoundTableSet& s = *GuestRecord<SoundTableSet>(sets_[bank]);
      // The memory still holds the previous test's set, so the record is cleared before its
      // interface and allocator are filled in.
      s = SoundTableSet{};
      s.table_class = kSoundTableSetInterface.address();
      s.allocator = heap_;
      LoadFromMemoryCopy(sets_[bank], at, static_cast<uint32_t>(bytes.size()), Result());
      ASSERT_EQ(Status(), 0) << "bank " << bank;
      ASSERT_NE(s.definition_table, 0u) << bank;
      ASSERT_NE(s.template_table, 0u) << bank;
      ASSERT_NE(s.wave_table, 0u) << bank;
      // The next bank starts on a 16-byte boundary: a file of 100 bytes advances the address by
      // 112.
      at += (static_cast<uint32_t>(bytes.size()) + 15u) & ~15u;
    }
  }
  void TearDown() override {
    for (uint32_t set : sets_) {
      // TearDown also runs after a failed assertion in SetUp: when bank 0 fails, sets_[1] is still
      // 0 and must not be read as a set.
      if (set != 0u && GuestRecord<SoundTableSet>(set)->owned_buffer != 0u) UnloadOwned(set, Result());
    }
    // Must follow both unloads; anything a load or a test took from the heap and did not give back
    // shows here as a difference.
    EXPECT_EQ(GuestRecord<EngineHeap>(heap_)->used, heap_used_);
  }

  // All calls share this one result word, so Status() tells only of the latest call that wrote it.
  // Records in the tests start at kScratch + 16 or above to leave it intact.
  static uint32_t Result() { return kScratch; }
  static int32_t Status() { return *GuestRecord<be_i32>(kScratch); }
  static uint32_t Rows(uint32_t holder) { return GuestRecord<TableHolder>(holder)->row_count; }
  const SoundTableSet& Set(uint32_t bank) const { return *GuestRecord<SoundTableSet>(sets_[bank]); }

  GuestThreadContext thread_;
  std::filesystem::path folder_;
  uint32_t heap_ = 0;
  int32_t heap_used_ = 0;
  uint32_t sets_[2] = {};
};

TEST_F(SoundDemoDataTest, EveryCueOfTheCueTableBindsABankOneDefinitionByItsLowHalf) {
  const uint32_t record = kScratch + 16;
  for (const audio::CueDefinition& row : audio::kCueDefinitions.value()) {
    const int32_t cue = row.cue;
    if (cue == -1) continue;
    // The high half is the bank and the low half the key: 0x00010025 is key 0x25 in bank 1. The
    // unsigned cast keeps a negative cue from shifting in sign bits.
    EXPECT_EQ(static_cast<uint32_t>(cue) >> 16, 1u) << std::hex << cue;
    EXPECT_EQ(FindRowRecordByAltKey(sets_[1], static_cast<uint32_t>(cue) & 0xFFFFu, record), 1u) << std::hex << cue;
  }
}

TEST_F(SoundDemoDataTest, EveryDefinitionPlaysTemplatesWhoseWavesLieInsideTheFile) {
  const uint32_t wave = kScratch + 64;
  for (uint32_t bank : {0u, 1u}) {
    const SoundTableSet& s = Set(bank);
    for (uint32_t row = 0; row < Rows(s.definition_table); ++row) {
      const uint32_t name = GetDefinitionNameAt(sets_[bank], row, Result());
      EXPECT_GE(FindTemplateRowOfDefinition(sets_[bank], name, Result()), 0) << HostText(name);
      EXPECT_GE(CountDefinitionLeaves(sets_[bank], name, Result()), 1u) << HostText(name);
      EXPECT_EQ(Status(), 0) << HostText(name);
    }
    for (uint32_t row = 0; row < Rows(s.template_table); ++row) {
      // Only kind 0 is a leaf, whose body text names a wave; the other kinds are passed over.
      if (GetTemplateKind(sets_[bank], row, Result()) != 0u) continue;
      const uint32_t record = kScratch + 128;
      ResetParameterRecord(record);
      ASSERT_EQ(ReadTemplateRow(s.template_table, row, record), 1u);
      const uint32_t body = GuestRecord<TemplateRecord>(record)->body_text;
      ASSERT_EQ(FindWaveRow(sets_[bank], body, wave), 1u) << HostText(body);
      const WaveRow& w = *GuestRecord<WaveRow>(wave);
      EXPECT_GE(w.location[0], s.image) << HostText(body);
      // Summed in 64 bits, since in 32 bits a start of 0xFFFFFF00 with a length of 0x200 would
      // wrap to 0x100 and pass.
      EXPECT_LE(uint64_t{w.location[0]} + w.location[1], uint64_t{s.image} + s.image_length) << HostText(body);
    }
  }
}

TEST_F(SoundDemoDataTest, TheStreamedWaveIsTheAmbienceFileWithItsRegionTableInTheFirstSpan) {
  const SoundTableSet& s = Set(0);
  const uint32_t wave = kScratch + 64;
  std::vector<std::string> streamed;
  for (uint32_t row = 0; row < Rows(s.wave_table); ++row) {
    ASSERT_EQ(ReadWaveRow(s.wave_table, row, wave), 1u);
    const WaveRow& w = *GuestRecord<WaveRow>(wave);
    if (w.byte_col4 == 1u) streamed.push_back(HostText(w.name));
  }
  // Comparing the whole list checks that exactly one wave is streamed and also makes streamed[0]
  // below valid.
  ASSERT_EQ(streamed, std::vector<std::string>{"sound\\bank0\\amb.str"});
  std::string path = streamed[0];
  // The bank stores the name with backslashes, which are not separators in a POSIX path.
  std::replace(path.begin(), path.end(), '\\', '/');
  const std::vector<uint8_t> file = ReadFile(folder_ / path);
  // Keeps the copy of one span below within the file's bytes, and requires the file to go on past
  // that span.
  ASSERT_GT(file.size(), kStreamSpanBytes);
  const uint32_t image = kScratch + 0x400;
  std::memcpy(GuestRecord<uint8_t>(image), file.data(), kStreamSpanBytes);
  // The table is opened over the first span alone, as the stream reader would have it, not over
  // the whole file.
  const uint32_t table = OpenColumnTable(heap_, 1, image, kStreamSpanBytes);
  ASSERT_NE(table, 0u);
  EXPECT_GE(GetRowCount(table), 1u);
  EXPECT_LE(GetColumnTableImageSize(table), kStreamSpanBytes);
  // The table was opened with the test's heap, so it goes before TearDown compares the heap's use.
  DestroyColumnTable(table);
}

TEST_F(SoundDemoDataTest, EveryNameOfTheSoundDataFilePlaysABankOneCue) {
  const std::vector<uint8_t> names = ReadFile(folder_ / "sound" / "cues.dir");
  ASSERT_FALSE(names.empty());
  const auto size = static_cast<uint32_t>(names.size());
  const uint32_t block = kScratch + 0x1000;
  // The block and the 64-byte name buffer behind it must end below the bank files at kImages.
  ASSERT_LT(block + size + 64, kImages);
  std::memcpy(GuestRecord<uint8_t>(block), names.data(), size);
  // The fixup is given no size, so the block is checked against its size first.
  ASSERT_EQ(data::CheckDirectoryBlock(block, size), "");
  data::FixupDirectoryBlock(block);
  const uint32_t name = block + size;
  const uint32_t record = kScratch + 16;
  for (const tools::DirectoryName& entry : tools::DemoSoundDataNames()) {
    WriteGuestString(name, entry.name, 64);
    // A result of -1 becomes 0xFFFFFFFF, whose high half is 0xFFFF, and so fails the bank check.
    const auto cue = static_cast<uint32_t>(data::LookupNameDirectory(block, name, -1));
    EXPECT_EQ(cue >> 16, 1u) << entry.name;
    EXPECT_EQ(FindRowRecordByAltKey(sets_[1], cue & 0xFFFFu, record), 1u) << entry.name << std::hex << cue;
  }
}

}  // namespace
}  // namespace korvend
