// The stream bank index and its loader: lookups in both table kinds and
// their refusals, loads that complete, span buffers or fail one rule at a
// time, cancelling (a failed load too), and a second load while one runs.

#include "streamplayer/reading_texts.h"
#include "streamplayer/sector_readers.h"
#include "streamplayer/stream_bank_index.h"
#include "streamplayer/stream_bank_loader.h"
#include "tests/streamplayer/reading_fixture.h"
#include "tests/support/log_recorder.h"
#include "tests/support/watchdog.h"
#include "tools/stream_bank_writer.h"

namespace korvend::streamplayer {
namespace {

using test::kRecords;
using tools::StreamBankDamage;

// Each record gets 256 KiB, so the four of them take 1 MiB and stay inside the test region.
constexpr uint32_t kRecordBytes = 0x40000;

// Tests the bank index and its loader on four records in guest memory. A load is driven by two
// calls in turn: a poll moves the loader on and parses what has arrived, and a server pass does
// the file work. Once loaded, a bank is found through its slot in the shared reading layer, and
// Find reads back what a lookup writes. Some tests skip the loader and put a record into the slot
// table themselves, and those clear the slot again at the end.
class StreamBankTest : public test::ReadingTest {
 protected:
  void SetUp() override {
    test::ReadingTest::SetUp();
    // The loader refuses a record address that was not registered, and it checks the table's size
    // against the registered size. Registration comes after the base setup has started the reading
    // layer, and is undone with size 0 before the layer stops.
    for (uint32_t i = 0; i < 4; ++i) RegisterStreamBankRecord(Record(i), kRecordBytes);
  }
  void TearDown() override {
    for (uint32_t i = 0; i < 4; ++i) RegisterStreamBankRecord(Record(i), 0);
    test::ReadingTest::TearDown();
  }
  static uint32_t Record(uint32_t n) { return kRecords + n * kRecordBytes; }
  static StreamBankIndex& Bank(uint32_t n) { return *GuestRecord<StreamBankIndex>(Record(n)); }
  // Kind 0 keeps each entry as a 16-bit count of sectors, from byte 282 on.
  static uint32_t Kind0Entry(uint32_t n, uint32_t k) { return *GuestRecord<be_u16>(Record(n) + 282 + 2 * k); }
  // Kind 1 keeps each entry as a 32-bit size in bytes, from byte 284 on, after the 32-bit data
  // offset at 280.
  static uint32_t Kind1Entry(uint32_t n, uint32_t k) { return *GuestRecord<be_u32>(Record(n) + 284 + 4 * k); }

  // Loads `bytes` as memory file 1 into record 0 under `slot`, polling with
  // server passes until it ends; the final status.
  int32_t Load(int32_t slot, const std::vector<uint8_t>& bytes, int32_t kind = 0) {
    const uint32_t name = Name(3, "MEM:bank");
    const uint32_t file = MemoryFileOf(1, bytes);
    // Kind 0 goes through the short call; other kinds need the full one, which also takes the
    // region, the buffer and the kind.
    const int32_t begun = kind == 0 ? LoadStreamBank(slot, name, file, Record(0))
                                    : BeginStreamBankLoad(slot, 0, 0, name, file, 0, kOpenEndedSectors, Record(0),
                                                          gBankLoaderBuffer.address(), kSectorBytes, kind);
    EXPECT_EQ(begun, 0);
    return PollUntilEnd(slot);
  }
  int32_t PollUntilEnd(int32_t slot) {
    polls_ = 0;
    for (;;) {
      ++polls_;
      const int32_t status = PollStreamBankLoad(slot);
      // The cap of 100 polls keeps a load that never ends from hanging the test; the caller then
      // gets a status that is neither done nor failed.
      if (status == kLoadDone || status == kLoadFailed || polls_ > 100) return status;
      // The pass comes after the poll because the poll may have started a read that the pass has
      // to carry out.
      RunStreamServerPass();
    }
  }
  // Lookup of (slot, entry): result, first sector, sector count.
  struct Found {
    int32_t result, first, count, bytes;
    uint32_t open_param;
    std::string name;
  };
  Found Find(int32_t slot, int32_t entry) {
    // The outs lie in the 512 bytes just below the records: four 32-bit values first, then the
    // name from byte 32 on.
    const uint32_t out = kRecords - 0x200;
    const int32_t result = FindStreamBankEntry(slot, entry, out + 32, out, out + 4, out + 8, out + 12);
    return {result, *GuestRecord<be_i32>(out + 4), *GuestRecord<be_i32>(out + 8), *GuestRecord<be_i32>(out + 12),
            *GuestRecord<be_u32>(out), GuestRecord<char>(out + 32)};
  }
  uint32_t polls_ = 0;
};

TEST_F(StreamBankTest, LookupsAddUpTheEntriesOfBothTableKinds) {
  gReadingLayer->bank_table[7] = Record(1);
  StreamBankIndex& bank = Bank(1);
  std::strcpy(bank.file_name.data(), "sound\\bank.sbk");
  bank.open_param = 0x55;
  bank.base_sector = 10;
  bank.entry_count = 3;
  bank.table_kind = 0;
  bank.data_start_high = 2;  // a data offset of 4,096
  // The entries are 1, 2 and 3 sectors long, so the third starts at 12 + 1 + 2 = 15.
  for (uint32_t k = 0; k < 3; ++k) *GuestRecord<be_u16>(Record(1) + 282 + 2 * k) = static_cast<uint16_t>(k + 1);
  const Found first = Find(7, 0);
  EXPECT_EQ(first.result, 0);
  EXPECT_EQ(first.first, 12) << "base + 2";
  EXPECT_EQ(first.count, 1);
  EXPECT_EQ(first.bytes, 2048);
  EXPECT_EQ(first.open_param, 0x55u);
  EXPECT_EQ(first.name, "sound\\bank.sbk");
  const Found third = Find(7, 2);
  EXPECT_EQ(third.first, 15);
  EXPECT_EQ(third.bytes, 3 * 2048);

  bank.table_kind = 1;
  *GuestRecord<be_u32>(Record(1) + 280) = 2049;
  // These sizes round up to 2, 1 and 3 sectors. Entry 1 starts at 10 + 2 + 2 = 14 and entry 2 at
  // 15, while the byte size given back stays the exact 2,049.
  const uint32_t sizes[] = {2049, 100, 5000};
  for (uint32_t k = 0; k < 3; ++k) *GuestRecord<be_u32>(Record(1) + 284 + 4 * k) = sizes[k];
  const Found one = Find(7, 0);
  EXPECT_EQ(one.first, 12) << "a 2,049-byte offset rounds up to 2 sectors";
  EXPECT_EQ(one.count, 2);
  EXPECT_EQ(one.bytes, 2049);
  EXPECT_EQ(Find(7, 2).first, 15);
  const uint32_t out = kRecords - 0x200;
  // The shorter lookup gives no byte size, and it is passed 0 where Find passes the name buffer.
  EXPECT_EQ(LookupStreamBankEntry(7, 1, 0, out, out + 4, out + 8), 0);
  EXPECT_EQ(*GuestRecord<be_i32>(out + 4), 14);
  gReadingLayer->bank_table[7] = 0;
}

TEST_F(StreamBankTest, BadSlotsAndEntriesFailWithClearedOuts) {
  gReadingLayer->bank_table[3] = Record(1);
  Bank(1).entry_count = 2;
  gReadingLayer->bank_table[4] = Record(2);
  Bank(2).entry_count = 0;  // its header is not read yet
  struct Case {
    int32_t slot, entry;
    const GuestGlobalBase* text;
  };
  // Slot 256 is the first one out of range, and slot 5 is in range but empty. Slot 3 has entries 0
  // and 1, so 2 is the first bad number.
  const Case cases[] = {{256, 0, &kTextBadBankSlot}, {-1, 0, &kTextBadBankSlot},   {5, 0, &kTextBadBankSlot},
                        {3, 2, &kTextBadEntryNumber}, {3, -1, &kTextBadEntryNumber}, {4, 0, &kTextBankWithoutEntries}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot * 100 + c.entry);
    const Found found = Find(c.slot, c.entry);
    EXPECT_EQ(found.result, -3);
    // The outs share one address for all cases, so a refusal must overwrite them: -1 for the
    // numbers, 0 for the open parameter and an empty name.
    EXPECT_EQ(found.first, -1);
    EXPECT_EQ(found.count, -1);
    EXPECT_EQ(found.bytes, -1);
    EXPECT_EQ(found.open_param, 0u);
    EXPECT_EQ(found.name, "");
    EXPECT_STREQ(StreamLastError(), StreamTextAt(c.text->address()));
  }
  EXPECT_EQ(ValidateStreamBankSlot(256, Record(1)), -3);
  EXPECT_STREQ(StreamLastError(), StreamTextAt(kTextSlotOutOfRange.address()));
  EXPECT_EQ(ValidateStreamBankSlot(0, 0), -3);
  EXPECT_STREQ(StreamLastError(), StreamTextAt(kTextNullBankRecord.address()));
  gReadingLayer->bank_table[3] = 0;
  gReadingLayer->bank_table[4] = 0;
}

TEST_F(StreamBankTest, ThreeEntriesLoadOnTheFirstParsingPoll) {
  const tools::StreamBankSpec spec = tools::PatternStreamBank(3, 1);
  EXPECT_EQ(Load(2, tools::BuildStreamBank(spec)), kLoadDone);
  EXPECT_EQ(polls_, 3u) << "open, first read, parse";
  const ReadingLayerState& layer = *gReadingLayer;
  EXPECT_EQ(layer.loader_reader, 0u);
  EXPECT_EQ(layer.entries_parsed, 0);
  EXPECT_EQ(layer.loading_slot, 2);
  EXPECT_EQ(Bank(0).entry_count, 3u);
  // The index size is the table's end rounded up to a multiple of 4: 282 + 2 * 3 = 288 is one
  // already, while 4 entries would end at 290 and give 292.
  EXPECT_EQ(Bank(0).index_bytes, (284u + 6u) & ~3u);
  for (uint32_t k = 0; k < 3; ++k) {
    const Found found = Find(2, static_cast<int32_t>(k));
    // The bank starts at sector 0 of its file, so a lookup must give the same sector at which the
    // writer placed the entry.
    EXPECT_EQ(found.first, static_cast<int32_t>(tools::StreamBankEntryOffset(spec, k) / kSectorBytes));
    EXPECT_EQ(found.count, SectorsOf(static_cast<int32_t>(spec.entries[k].size())));
  }
  EXPECT_EQ(PollStreamBankLoad(2), kLoadDone) << "polls after completion keep 3";
  EXPECT_EQ(PollStreamBankLoad(2), kLoadDone);
}

TEST_F(StreamBankTest, ThreeHundredEntriesSpanTwoBuffersInBothKinds) {
  const tools::StreamBankSpec spec = tools::PatternStreamBank(300, 4);
  std::vector<uint8_t> index = tools::BuildStreamBank(spec);
  // Cuts the file off where the first entry's data would start. The load must still complete,
  // because it reads the table and not the data behind it.
  index.resize(tools::StreamBankEntryOffset(spec, 0));
  for (int32_t kind : {0, 1}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(Load(9, index, kind), kLoadDone);
    EXPECT_EQ(polls_, 4u) << "open, first read, first buffer, second buffer";
    // Looks at both ends of the table and at the neighbours 254 and 255 in between, where a wrong
    // step from one buffer to the next would show.
    for (uint32_t k : {0u, 254u, 255u, 299u}) {
      const auto size = static_cast<uint32_t>(spec.entries[k].size());
      // Kind 0 stores a size rounded up to sectors and kind 1 stores the bytes, so 2,049 bytes
      // would be kept as 2 or as 2,049.
      EXPECT_EQ(kind == 0 ? Kind0Entry(0, k) : Kind1Entry(0, k), kind == 0 ? (size + 2047) / 2048 : size) << k;
    }
    EXPECT_EQ(Find(9, 299).first, static_cast<int32_t>(tools::StreamBankEntryOffset(spec, 299) / kSectorBytes));
  }
}

TEST_F(StreamBankTest, ADataOffsetOfPartSectorsIsKeptByKind) {
  std::vector<uint8_t> bytes = tools::BuildStreamBank(tools::PatternStreamBank(2, 3));
  // The offset is stored low byte first: 0x01 and 0x08 make 0x0801, which is 2,049.
  bytes[8] = 0x01;  // data offset 2,049
  bytes[9] = 0x08;
  EXPECT_EQ(Load(1, bytes, 1), kLoadDone);
  EXPECT_EQ(*GuestRecord<be_u32>(Record(0) + 280), 2049u);
  EXPECT_EQ(Find(1, 0).first, 2);
  EXPECT_EQ(Load(1, bytes, 0), kLoadDone);
  EXPECT_EQ(Bank(0).data_start_high, 1u) << "kind 0 keeps whole sectors";
  // The same file gives two different starts. Kind 1 keeps 2,049 and rounds it up to sector 2 in
  // the lookup, while kind 0 has already dropped the odd byte and starts at sector 1.
  EXPECT_EQ(Find(1, 0).first, 1);
}

TEST_F(StreamBankTest, BrokenBanksFailTheLoadWithTheirText) {
  struct Case {
    StreamBankDamage damage;
    const GuestGlobalBase* text;
  };
  // Three cases share the text for too many entries. A count of 65,536 would be 0 in 16 bits, and
  // one with its top bit set would be negative as a signed number, so the limit has to be checked
  // on the full unsigned value.
  const Case cases[] = {{StreamBankDamage::kBadSignature, &kTextLoadBadSignature},
                        {StreamBankDamage::kCountAboveLimit, &kTextLoadTooManyEntries},
                        {StreamBankDamage::kCount65536, &kTextLoadTooManyEntries},
                        {StreamBankDamage::kCountTopBit, &kTextLoadTooManyEntries},
                        {StreamBankDamage::kEndsBeforeEntries, &kTextLoadShortBank},
                        {StreamBankDamage::kEntryTooLarge, &kTextLoadEntryTooLarge}};
  for (const Case& c : cases) {
    SCOPED_TRACE(tools::StreamBankDamageName(c.damage));
    EXPECT_EQ(Load(5, tools::BuildDamagedStreamBank(c.damage)), kLoadFailed);
    EXPECT_STREQ(StreamLastError(), StreamTextAt(c.text->address()));
    EXPECT_EQ(gReadingLayer->loader_reader, 0u) << "a refused buffer ends the load";
    // The failure stays: another poll gives the same status and does not start the load again.
    EXPECT_EQ(PollStreamBankLoad(5), kLoadFailed);
  }
  EXPECT_EQ(Load(5, {}), kLoadFailed) << "an empty file";
  EXPECT_STREQ(StreamLastError(), StreamTextAt(kTextLoadShortBank.address()));
}

TEST_F(StreamBankTest, ARecordTooSmallOrUnregisteredIsRefused) {
  const std::vector<uint8_t> bank = tools::BuildStreamBank(tools::PatternStreamBank(100, 1));
  // A table of 100 entries of kind 0 ends at 282 + 200 = 482 bytes, and this registers 480, one
  // entry too few.
  RegisterStreamBankRecord(Record(0), 282 + 2 * 99);
  EXPECT_EQ(Load(6, bank), kLoadFailed);
  EXPECT_STREQ(StreamLastError(), StreamTextAt(kTextLoadRecordTooSmall.address()));
  // The size has to be checked before the first store, so a refused table leaves no partial index
  // behind.
  EXPECT_EQ(Bank(0).entry_count, 0u) << "no entry is stored";
  EXPECT_EQ(Kind0Entry(0, 0), 0u);
  // Registering the same address again replaces its size.
  RegisterStreamBankRecord(Record(0), 282 + 2 * 100);
  EXPECT_EQ(Load(6, bank), kLoadDone) << "exactly the table's size";

  // The address lies inside a registered record but is not its start, and that is not enough. This
  // is refused when the load begins, so no poll is needed to see the failure.
  EXPECT_EQ(LoadStreamBank(6, Name(3, "MEM:bank"), MemoryFileOf(1, bank), Record(3) + 8), -3);
  EXPECT_STREQ(StreamLastError(), StreamTextAt(kTextLoadRecordUnregistered.address()));
  EXPECT_EQ(gReadingLayer->load_status, kLoadFailed);
  EXPECT_EQ(LoadStreamBank(256, Name(3, "MEM:bank"), MemoryFileOf(1, bank), Record(0)), -3);
  EXPECT_STREQ(StreamLastError(), StreamTextAt(kTextSlotOutOfRange.address()));
}

TEST_F(StreamBankTest, PollsCancelsAndSecondBeginsLeaveARunningLoadAlone) {
  const std::vector<uint8_t> bank = tools::BuildStreamBank(tools::PatternStreamBank(3, 2));
  CancelStreamBankLoad();
  EXPECT_EQ(gReadingLayer->load_status, kLoadIdle) << "nothing running: nothing changes";
  EXPECT_EQ(gReadingLayer->loading_slot, -1);

  ASSERT_EQ(LoadStreamBank(4, Name(3, "MEM:bank"), MemoryFileOf(1, bank), Record(0)), 0);
  // A copy of the whole layer, to show that a poll for the wrong slot changes no byte of it.
  const ReadingLayerState before = *gReadingLayer;
  EXPECT_EQ(PollStreamBankLoad(3), -3);
  EXPECT_STREQ(StreamLastError(), StreamTextAt(kTextLoadWrongSlot.address()));
  EXPECT_EQ(std::memcmp(&before, gReadingLayer.get(), sizeof(before)), 0) << "a wrong slot changes nothing";
  // A second load gets -1 because one is running, although its own slot and record are fine. The
  // wrong slot above got -3, the result for a bad argument.
  EXPECT_EQ(LoadStreamBank(5, Name(3, "MEM:bank"), MemoryFileOf(1, bank), Record(1)), -1);
  EXPECT_STREQ(StreamLastError(), StreamTextAt(kTextLoadInProgress.address()));
  EXPECT_EQ(gReadingLayer->loading_slot, 4);

  RunStreamServerPass();
  EXPECT_EQ(PollStreamBankLoad(4), kLoadRunning);
  // The first buffer has been read but not parsed yet, so this cancel has to drop a finished read
  // and give back both the reader and its request.
  EXPECT_EQ(ReaderAt(gReadingLayer->loader_reader).state, kReaderFinished);
  CancelStreamBankLoad();
  EXPECT_EQ(gReadingLayer->load_status, kLoadIdle);
  EXPECT_EQ(gReadingLayer->loader_reader, 0u);
  EXPECT_EQ(ReadRequestsInUse(), 0u);

  EXPECT_EQ(Load(4, bank), kLoadDone) << "a new load after the cancel";
}

// The cancel stops the failed reader's read, which clears the request's
// failed state; its close must still end on the failure it holds. A
// watchdog turns a wait that never ends into a failure.
TEST_F(StreamBankTest, CancellingALoadWhoseReaderFailedEnds) {
  ASSERT_EQ(LoadStreamBank(4, Name(3, "MEM:missing"), 0u, Record(0)), 0);
  ASSERT_EQ(PollUntilEnd(4), kLoadFailed);
  // A failed read keeps its reader, unlike a refused buffer, which closes it at once. The cancel
  // is therefore what has to free it here.
  ASSERT_NE(gReadingLayer->loader_reader, 0u) << "a failed reader is kept until the cancel";
  ASSERT_EQ(ReaderAt(gReadingLayer->loader_reader).state, kReaderFailed);
  // The recorder starts after the load has failed, so the single warning expected below comes from
  // the cancel.
  const korvend::test::LogRecorder log;
  {
    const korvend::test::Watchdog watchdog(std::chrono::seconds(30), "CancelStreamBankLoad on a failed reader");
    CancelStreamBankLoad();
  }
  const std::vector<std::string> lines = log.Texts("audio", spdlog::level::warn);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("the read of MEM:missing failed"), std::string::npos) << lines[0];
  EXPECT_EQ(gReadingLayer->load_status, kLoadIdle);
  EXPECT_EQ(gReadingLayer->loader_reader, 0u);
  EXPECT_EQ(ReadRequestsInUse(), 0u);
}

TEST_F(StreamBankTest, ABankLoadsFromAnEntryOfALoadedBank) {
  const tools::StreamBankSpec inner = tools::PatternStreamBank(4, 7);
  tools::StreamBankSpec outer = tools::PatternStreamBank(2, 5);
  // The inner bank becomes entry 2 of the outer one, after its two pattern entries.
  outer.entries.push_back(tools::BuildStreamBank(inner));
  const std::vector<uint8_t> bytes = tools::BuildStreamBank(outer);
  ASSERT_EQ(Load(1, bytes), kLoadDone);
  // The inner index goes into the upper half of record 0. The outer index, with three entries,
  // ends at byte 288, so the two do not overlap.
  RegisterStreamBankRecord(Record(0) + 0x20000, 0x10000);
  // Slot 1 and entry 2 name the parent. The file's name, its open parameter and the region are
  // passed as 0 and come from the parent's entry.
  ASSERT_EQ(BeginStreamBankLoad(2, 1, 2, 0, 0, 0, 0, Record(0) + 0x20000, gBankLoaderBuffer.address(), kSectorBytes, 0),
            0);
  EXPECT_EQ(PollUntilEnd(2), kLoadDone);
  const int32_t base = static_cast<int32_t>(tools::StreamBankEntryOffset(outer, 2) / kSectorBytes);
  // Sectors are counted from the start of the file, so the inner entry's sector is the sector of
  // the outer entry plus its own offset within the inner bank.
  EXPECT_EQ(Find(2, 0).first, base + static_cast<int32_t>(tools::StreamBankEntryOffset(inner, 0) / kSectorBytes));
  EXPECT_EQ(Find(2, 0).name, "MEM:bank") << "the parent's file";
  // TearDown takes back the four whole records, so this extra one has to be removed here.
  RegisterStreamBankRecord(Record(0) + 0x20000, 0);
}

}  // namespace
}  // namespace korvend::streamplayer
