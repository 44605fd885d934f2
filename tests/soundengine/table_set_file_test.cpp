// A sound table set reading the demo's bank 0 from a game data folder
// through the engine's own file reader on the worker set, polled until its
// tables are parsed.

#include "soundengine/core/engine_heap.h"
#include "soundengine/core/worker_set.h"
#include "soundengine/files/source_record.h"
#include "soundengine/sounds/table_set.h"
#include "soundengine/tables/table_holder.h"
#include "tests/soundengine/file_fixture.h"
#include "tools/demo_sound_banks.h"

namespace korvend::soundengine::test {
namespace {

// Brings up the workers, the source pools and a heap on top of the file layer before a set is
// loaded. TearDown takes the pools and the workers down in reverse order, with the base class
// last.
class TableSetFileTest : public FileLayerTest {
 protected:
  static constexpr int32_t kHeapBytes = 256 << 10;

  void SetUp() override {
    FileLayerTest::SetUp();
    *gSourcePools = SourcePoolState{};
    ASSERT_EQ(CreateWorkerSet(kWorkerModeSynchronous), 0);
    ASSERT_EQ(CreateExtraWorker(kWorkerModeSynchronous), 0);
    const SourcePoolParams params{2, 0, 64};
    const uint32_t size = Word();
    ASSERT_EQ(CalcSourcePoolsSize(params, size), 0);
    ASSERT_EQ(InitSourcePools(params, arena_.Take(ReadWord(size)), static_cast<int32_t>(ReadWord(size))), 0);
    // Taking 8 bytes more leaves room for rounding the address up to a multiple of 8, which moves
    // it by at most 7.
    heap_ = CreateEngineHeapInBuffer((arena_.Take(kHeapBytes + 8) + 7u) & ~7u, kHeapBytes);
  }
  void TearDown() override {
    ShutdownSourcePools();
    DestroyExtraWorker();
    DestroyWorkerSet();
    FileLayerTest::TearDown();
  }
  int32_t HeapUsed() const { return GuestRecord<EngineHeap>(heap_)->used; }
  static uint32_t Rows(uint32_t holder) { return GuestRecord<TableHolder>(holder)->row_count; }

  uint32_t heap_ = 0;
};

TEST_F(TableSetFileTest, TheDemoBankIsReadParsedAndGivenBack) {
  const tools::SoundBankSpec spec = tools::DemoSoundBank(0);
  const std::vector<uint8_t> file = tools::WriteSoundBank(spec);
  game_.Write("scene/snd0.scb", file);
  const int32_t before = HeapUsed();
  const uint32_t result = Word();
  const uint32_t set = CreateSoundTableSet(heap_, result);
  ASSERT_NE(set, 0u);
  LoadFromFile(set, arena_.Text("game:\\scene\\snd0.scb"), 0, result);
  ASSERT_EQ(static_cast<int32_t>(ReadWord(result)), 0);
  uint32_t state = PollLoad(set, result);
  // Between polls the test wakes both workers itself so the read can move on; the limit of 50
  // turns a read that never ends into a failed assertion instead of a hang.
  for (int i = 0; i < 50 && state == kTableSetReading; ++i) {
    WakeWorkerSet();
    WakeExtraWorker();
    state = PollLoad(set, result);
  }
  ASSERT_EQ(state, kTableSetLoaded);
  // `s` looks straight into the set's guest memory, so its checks all come before the release.
  const SoundTableSet& s = *GuestRecord<SoundTableSet>(set);
  EXPECT_EQ(s.reader, 0u) << "the reader ends with the read";
  EXPECT_EQ(s.image_length, file.size());
  EXPECT_EQ(GuestBytes(s.image, file.size()), file);
  EXPECT_EQ(Rows(s.definition_table), spec.definitions.size());
  EXPECT_EQ(Rows(s.template_table), spec.templates.size());
  EXPECT_EQ(Rows(s.wave_table), spec.waves.size());
  EXPECT_EQ(s.object_count, spec.curve_sets.size());
  ReleaseSoundTableSet(set, result);
  EXPECT_EQ(static_cast<int32_t>(ReadWord(result)), 0);
  // `before` was taken ahead of the set's creation, so equality covers the set itself along with
  // whatever the load took from this heap.
  EXPECT_EQ(HeapUsed(), before);
  EXPECT_EQ(OpenRecords(), 0);
}

}  // namespace
}  // namespace korvend::soundengine::test
