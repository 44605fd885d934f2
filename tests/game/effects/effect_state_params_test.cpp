// The parameter setters by layout type: which payload words each argument
// reaches, and the layouts and objects that take nothing.

#include "game/effects/effect_manager_records.h"
#include "game/effects/effect_state_params.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

namespace korvend::effects::test {
namespace {

// Calls the parameter setters on standalone effect objects and finds out which payload words they
// wrote. An object's payload starts filled with one mark value, the arguments hold words counting
// up from 0x100, and Changed lists the words that no longer hold the mark. A test checks the
// expected words, erases them from that list and then requires it to be empty, so a stray write
// fails as surely as a missing one. No effect manager or pool is needed, as the objects are plain
// blocks freed in TearDown.
constexpr uint32_t kMark = 0xEEEEEEEE;  // what every payload word starts as

class EffectStateParamsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void TearDown() override {
    for (uint32_t block : blocks_) xapi::XPhysicalFree(block);
  }
  uint32_t Block(uint32_t size) {
    const uint32_t block = xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
    blocks_.push_back(block);
    return block;
  }
  // Words 0x100 + i.
  uint32_t Words(uint32_t count) {
    // Counting values let a run check order as well as place. They start at 0x100 in each block,
    // so different arguments are told apart by where they land.
    const uint32_t block = Block(4 * count);
    for (uint32_t i = 0; i < count; ++i) GuestRecord<be_u32>(block)[i] = 0x100 + i;
    return block;
  }
  uint32_t Object(uint32_t type) {
    const uint32_t object = Block(sizeof(EffectObject));
    EffectObject& o = *GuestRecord<EffectObject>(object);
    o.type = type;
    // Words outside the payload and type are not set up, and the checks do not look at them.
    for (be_u32& word : o.payload) word = kMark;
    return object;
  }
  // The payload words that changed, by index.
  static std::map<int, uint32_t> Changed(uint32_t object) {
    std::map<int, uint32_t> changed;
    const EffectObject& o = *GuestRecord<EffectObject>(object);
    for (int i = 0; i < static_cast<int>(kEffectPayloadWords); ++i) {
      // A word overwritten with the mark itself would go unnoticed, so arguments must not contain
      // that value.
      if (o.payload[i] != kMark) changed[i] = o.payload[i];
    }
    return changed;
  }
  // Words first..first + count - 1 hold 0x100 + base .. in order.
  static void ExpectRun(std::map<int, uint32_t>& changed, int first, int count, uint32_t base = 0) {
    for (int i = 0; i < count; ++i) {
      // Indexing the map adds a missing word as 0, so a word that was not written fails the
      // comparison instead of breaking the test.
      EXPECT_EQ(changed[first + i], 0x100 + base + static_cast<uint32_t>(i)) << "word " << first + i;
      // Removing what was checked is what gives the callers' final empty() its meaning.
      changed.erase(first + i);
    }
  }

  std::vector<uint32_t> blocks_;
};

TEST_F(EffectStateParamsTest, EachLayoutTakesItsArgumentsWhereItsTableSays) {
  const uint32_t word = Words(1);
  const uint32_t floats = Words(10);
  const uint32_t matrix = Words(16);
  {  // 7 (and the other copy-nothing layouts): nothing.
    for (uint32_t type : {3u, 7u, 9u, 13u, 17u, 18u}) {
      const uint32_t o = Object(type);
      SetEffectStateParams(o, word, floats, GuestPtr<be_f32>(matrix));
      EXPECT_TRUE(Changed(o).empty()) << type;
    }
  }
  {  // 11 with only a matrix: words 2..17, word 1 kept.
    const uint32_t o = Object(11);
    // A zero address means the argument is absent, and the words it would fill keep the mark.
    SetEffectStateParams(o, 0, 0, GuestPtr<be_f32>(matrix));
    auto changed = Changed(o);
    ExpectRun(changed, 2, 16);
    EXPECT_TRUE(changed.empty());
  }
  {  // 5: the flag byte, the scattered floats and the matrix.
    const uint32_t o = Object(5);
    SetEffectStateParams(o, word, floats, GuestPtr<be_f32>(matrix));
    auto changed = Changed(o);
    // The flag is whether the given word is non-zero: 0x100 becomes the byte 0x01 at the top of
    // word 25, and the three bytes below keep their 0xEE.
    EXPECT_EQ(changed[25], 0x01EEEEEEu);
    EXPECT_EQ(changed[4], 0x100u);
    EXPECT_EQ(changed[29], 0x101u);
    EXPECT_EQ(changed[5], 0x102u);
    for (int i : {25, 4, 29, 5}) changed.erase(i);
    ExpectRun(changed, 6, 16);
    EXPECT_TRUE(changed.empty());
    const uint32_t zero = Block(4);
    *GuestRecord<be_u32>(zero) = 0;
    SetEffectStateParams(o, zero, 0, GuestPtr<be_f32>(0));
    // An address of a word holding 0 is not the same as no address: the flag byte is written, as
    // 0x00.
    EXPECT_EQ(Changed(o)[25], 0x00EEEEEEu);
  }
  {  // 23 without a matrix: word 0 keeps its bit 31.
    const uint32_t o = Object(23);
    // The mark has bit 31 set already, so the word is zeroed first; otherwise the bit set by the
    // matrix further down could not be seen.
    GuestRecord<EffectObject>(o)->payload[0] = 0;
    SetEffectStateParams(o, word, floats, GuestPtr<be_f32>(0));
    auto changed = Changed(o);
    // This 0 is listed as changed because of the line above that zeroed it, not because the setter
    // wrote it.
    EXPECT_EQ(changed[0], 0u);
    EXPECT_EQ(changed[32], 0x01EEEEEEu);
    changed.erase(0), changed.erase(32);
    // Ten floats were offered and six are taken, into words 3 to 8.
    ExpectRun(changed, 3, 6);
    EXPECT_TRUE(changed.empty());
    SetEffectStateParams(o, 0, 0, GuestPtr<be_f32>(matrix));
    // Giving a matrix sets bit 31 of word 0 and copies the matrix from word 9 on.
    EXPECT_EQ(Changed(o)[0], 0x80000000u);
    EXPECT_EQ(Changed(o)[9], 0x100u);
  }
  {  // 21 and 16: word, floats and matrix each to their own words.
    const uint32_t o = Object(21);
    SetEffectStateParams(o, word, floats, GuestPtr<be_f32>(matrix));
    auto changed = Changed(o);
    EXPECT_EQ(changed[19], 0x100u);
    // This layout takes just the first float, whereas layout 16 below takes six.
    EXPECT_EQ(changed[17], 0x100u);
    changed.erase(19), changed.erase(17);
    ExpectRun(changed, 1, 16);
    EXPECT_TRUE(changed.empty());
    const uint32_t o16 = Object(16);
    SetEffectStateParams(o16, word, floats, GuestPtr<be_f32>(matrix));
    auto changed16 = Changed(o16);
    EXPECT_EQ(changed16[30], 0x100u);
    changed16.erase(30);
    ExpectRun(changed16, 1, 6);
    ExpectRun(changed16, 7, 16);
    EXPECT_TRUE(changed16.empty());
  }
}

TEST_F(EffectStateParamsTest, LayoutTwentyFourAndANullObjectTakeNothing) {
  const uint32_t o = Object(24);
  SetEffectStateParams(o, Words(1), Words(10), GuestPtr<be_f32>(Words(16)));
  EXPECT_TRUE(Changed(o).empty());
  // The null calls have no result to compare; the test requires that they return without touching
  // address 0.
  SetEffectStateParams(0, Words(1), Words(10), GuestPtr<be_f32>(Words(16)));
  const uint32_t params = Block(16);
  for (int i = 0; i < 4; ++i) GuestRecord<be_u32>(params)[i] = Words(16);
  UpdateObjectLinkMotion(0, params);
  UpdateObjectLinkMotion(o, 0);
}

TEST_F(EffectStateParamsTest, LinkMotionCopiesOnlyTheAddressesGiven) {
  const uint32_t d = Words(1);
  const uint32_t params = Block(16);
  be_u32* p = GuestRecord<be_u32>(params);
  // The parameter block is four guest addresses, of which a zero one is skipped. With just the
  // last given, a single payload word changes.
  p[0] = 0, p[1] = 0, p[2] = 0, p[3] = d;
  const uint32_t o22 = Object(22);
  UpdateObjectLinkMotion(o22, params);
  EXPECT_EQ(Changed(o22), (std::map<int, uint32_t>{{5, 0x100}}));

  // The fourth address is still d, so from here on all four are given.
  p[0] = Words(16), p[1] = Words(1), p[2] = Words(1);
  const uint32_t o21 = Object(21);
  UpdateObjectLinkMotion(o21, params);
  auto changed = Changed(o21);
  EXPECT_EQ(changed[19], 0x100u);
  EXPECT_EQ(changed[17], 0x100u);
  EXPECT_EQ(changed[18], 0x100u);
  changed.erase(19), changed.erase(17), changed.erase(18);
  ExpectRun(changed, 1, 16);
  EXPECT_TRUE(changed.empty());

  p[0] = Words(3), p[1] = Words(3), p[2] = Words(3);
  const uint32_t o4 = Object(4);
  UpdateObjectLinkMotion(o4, params);
  auto changed4 = Changed(o4);
  // The three-word sources land one after another at words 1, 4 and 7, each counting from 0x100
  // again; d then follows at word 10.
  for (int first : {1, 4, 7}) ExpectRun(changed4, first, 3);
  ExpectRun(changed4, 10, 1);
  EXPECT_TRUE(changed4.empty());

  const uint32_t o7 = Object(7);
  // The same full block has no effect on layout 7, so the type decides and not the addresses.
  UpdateObjectLinkMotion(o7, params);
  EXPECT_TRUE(Changed(o7).empty());
}

}  // namespace
}  // namespace korvend::effects::test
