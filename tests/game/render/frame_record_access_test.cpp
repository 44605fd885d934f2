// The frame record's accessors, reached through the record's pointer, and the
// shared ClearWord, each also through its guest address.

#include "game/render/frame_record_access.h"

#include "game/app_modes/app_mode_record.h"
#include "game/flow/game_frame_record.h"
#include "game/render/clear_word.h"
#include "game/render/image_constants_frame_record.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <limits>

namespace korvend::render {
namespace {

// This is the address of a guest word that holds the record's address, not the address of the
// record, so a test has to read through it once more.
constexpr uint32_t kFrameRecordPointer = 0x82515370;

// Both records and the run-time scale live in the loaded image and outlast a single test. Each
// test therefore starts from value-initialised records, and a forced mode or exit request left by
// one test can't reach the next.
class FrameRecordAccessTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    *flow::gGameFrameRecord = flow::GameFrameRecord{};
    *app_modes::gAppModeRecord = app_modes::AppModeRecord{};
    // The scale is image data that the scaling test overwrites, so it is saved here and put back
    // in TearDown.
    scale_ = *kRunTimeScale;
  }
  void TearDown() override { *kRunTimeScale = scale_; }

  static flow::GameFrameRecord& record() { return *flow::gGameFrameRecord; }

  GuestThreadContext thread_;
  be_f32 scale_;
};

TEST_F(FrameRecordAccessTest, ThePointerNamesTheRecordFromTheImageLoadOn) {
  EXPECT_EQ(*GuestRecord<be_u32>(kFrameRecordPointer), flow::gGameFrameRecord.address());
  EXPECT_EQ(&flow::CurrentFrameRecord(), flow::gGameFrameRecord.get());
}

TEST_F(FrameRecordAccessTest, TheFirstForcedModeHoldsUntilAResetWithZero) {
  // The aux word is seeded with a value no setter here writes, so the steps show when it survives
  // and when it is cleared.
  record().forced_mode_aux = 77;
  struct Step {
    int32_t code;
    int32_t mode;
    int32_t aux;
  };
  // The order matters, as each step starts from the state left by the last. 3 is taken because no
  // mode is set, 5 is refused while 3 holds, 0 clears both mode and aux, and 5 is then taken with
  // aux still 0.
  const Step steps[] = {{3, 3, 77}, {5, 3, 77}, {0, 0, 0}, {5, 5, 0}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.code);
    // Through the address the game calls it at (as SetFrameErrorCode).
    EXPECT_EQ(CallGuest<int32_t>(0x82173FF0, step.code), step.mode);
    EXPECT_EQ(GetForcedModeRequest(), step.mode);
    EXPECT_EQ(CallGuest<int32_t>(0x82173FE0), step.mode);
    EXPECT_EQ(GetForcedModeRequestAux(), step.aux);
  }
}

TEST_F(FrameRecordAccessTest, TheHoldWordOrApplicationModeNineHoldsTheTest) {
  struct Case {
    int32_t hold;
    int32_t mode;
    uint32_t expected;
  };
  // The mode counts only while the hold word is 0, and then only as exactly 9. The hold of -1
  // shows that any non-zero word holds, and that the answer is 1 rather than the word.
  const Case cases[] = {{0, 9, 1}, {0, 8, 0}, {0, 0, 0}, {1, 0, 1}, {-1, 7, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hold " << c.hold << ", mode " << c.mode);
    record().hold_word = c.hold;
    app_modes::gAppModeRecord->current_mode = c.mode;
    EXPECT_EQ(TestFrameRecordOrAppMode(), c.expected);
    EXPECT_EQ(CallGuest<uint32_t>(0x82173F40), c.expected);
    EXPECT_EQ(GetFrameRecordHoldWord(), c.hold);
  }
}

TEST_F(FrameRecordAccessTest, ScaledRunTimeTruncatesTheScaledElapsedTimeToItsLowWord) {
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float scale;
    uint32_t elapsed;
    uint32_t expected;
  };
  // The float 0.001f lies slightly above 0.001, so 2,000,000 scales to just over 2000 and
  // truncation doesn't fall to 1999. The elapsed time counts as unsigned, and the product is
  // converted to 64 bits before the low word is taken.
  const Case cases[] = {
      {0.0f, 123456, 0},
      {0.001f, 2'000'000, 2000},
      {0.5f, 3, 1},                         // toward zero
      {-1.0f, 1000, 0xFFFFFC18},            // -1000 in two's complement
      {1e30f, 0xFFFFFFFF, 0xFFFFFFFF},      // the largest 64-bit integer's low word
      {kNan, 5, 0},                         // the smallest's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", elapsed " << c.elapsed);
    *kRunTimeScale = c.scale;
    record().elapsed_time = c.elapsed;
    EXPECT_EQ(GetScaledRunTime(), c.expected);
  }
}

TEST_F(FrameRecordAccessTest, SettersStoreTheirWordsAndTheLanguageTestsReadThem) {
  SetFrameRecordSaveByte(0x5A);
  EXPECT_EQ(record().save_status_byte, 0x5A);
  // The flag 2 separates the two readers: the word getter gives it back unchanged, while the guest
  // test answers 1 for zero alone.
  for (int32_t flag : {0, 1, 2}) {
    SCOPED_TRACE(flag);
    SetFrameRecordLanguageFlag(flag);
    EXPECT_EQ(record().language_flag, flag);
    EXPECT_EQ(GetFrameRecordWord(), flag);
    EXPECT_EQ(CallGuest<uint32_t>(0x82173FC8), flag == 0 ? 1u : 0u);
  }
  // Checked first, so that the 1 below can only come from the setter.
  EXPECT_EQ(record().exit_request, 0);
  SetFrameRecordFlag();
  EXPECT_EQ(record().exit_request, 1);
}

TEST_F(FrameRecordAccessTest, ClearWordEmptiesTheWordAndGivesItsAddressBack) {
  // The scratch space holds two words, and the second is a guard that shows a clear wider than
  // four bytes.
  GuestStackScratch word(8);
  auto* words = word.as<be_u32>();
  words[0] = 0xDEADBEEF;
  words[1] = 0xCAFEF00D;
  EXPECT_EQ(CallGuest<uint32_t>(0x8216A640, word.address()), word.address());
  EXPECT_EQ(words[0], 0u);
  EXPECT_EQ(words[1], 0xCAFEF00Du) << "only the one word";
}

}  // namespace
}  // namespace korvend::render
