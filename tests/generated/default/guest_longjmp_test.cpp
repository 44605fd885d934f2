#include "generated/default/guest_longjmp.h"

#include <gtest/gtest.h>

#include <csetjmp>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace korvend {
namespace {

// Guest jmp_buf addresses; every test uses keys of its own.
constexpr uint32_t kRoundTripKey = 0x82010000;
constexpr uint32_t kSharedKey = 0x82010100;
constexpr uint32_t kFreshKey = 0x82010200;
constexpr uint32_t kOtherKey = 0x82010300;
constexpr uint32_t kUnknownKey = 0x8201DEAD;
constexpr uint32_t kOtherThreadKey = 0x8201BEEF;

// Outside any frame that a longjmp returns to, so its contents after the jump
// do not depend on what the compiler kept in registers.
GuestCpuState g_state;

GuestCpuState Registers(uint64_t seed) {
  GuestCpuState s{};
  for (int i = 0; i < 32; ++i) {
    s.r[i] = seed * 0x1000 + i;
    s.f[i] = static_cast<double>(seed) + i * 0.25;
  }
  for (int i = 0; i < 128; ++i) {
    for (int lane = 0; lane < 4; ++lane) s.v[i].u32[lane] = static_cast<uint32_t>(seed + i * 4 + lane);
  }
  s.cr = static_cast<uint32_t>(seed) | 0x80000000;
  s.xer = static_cast<uint32_t>(seed + 1);
  s.lr = 0x82100000 + seed;
  s.ctr = seed + 2;
  s.fpscr = static_cast<uint32_t>(seed + 3);
  s.msr = seed + 4;
  s.reserve_address = static_cast<uint32_t>(seed + 5);
  s.reserve_value = seed + 6;
  return s;
}

void ExpectSameRegisters(const GuestCpuState& actual, const GuestCpuState& expected) {
  EXPECT_EQ(0, std::memcmp(actual.r, expected.r, sizeof(actual.r))) << "r";
  EXPECT_EQ(0, std::memcmp(actual.f, expected.f, sizeof(actual.f))) << "f";
  EXPECT_EQ(0, std::memcmp(actual.v, expected.v, sizeof(actual.v))) << "v";
  EXPECT_EQ(actual.cr, expected.cr);
  EXPECT_EQ(actual.xer, expected.xer);
  EXPECT_EQ(actual.lr, expected.lr);
  EXPECT_EQ(actual.ctr, expected.ctr);
  EXPECT_EQ(actual.fpscr, expected.fpscr);
  EXPECT_EQ(actual.msr, expected.msr);
  EXPECT_EQ(actual.reserve_address, expected.reserve_address);
  EXPECT_EQ(actual.reserve_value, expected.reserve_value);
}

// The guest code between a setjmp and its longjmp: it changes every register
// and jumps from a deeper frame.
[[gnu::noinline]] void ClobberAndJump(uint32_t key, int value) {
  g_state = Registers(0xDEAD);
  GuestLongjmp(key, value);
}

// A translated function with a setjmp site; returns what the site put in r3.
[[gnu::noinline]] uint64_t SetjmpThenJump(uint32_t key, int value) {
  GuestSetjmpSite site(g_state, key);
  if (setjmp(site.buffer()) == 0) {
    g_state.r[3] = 0;
    ClobberAndJump(key, value);
  }
  g_state.r[3] = static_cast<uint32_t>(site.Resume());
  return g_state.r[3];
}

TEST(GuestLongjmpTest, ReturnsToTheSiteWithTheValueAndTheSiteRegisters) {
  struct Case {
    int value;
    int arrives;
  };
  for (Case c : {Case{42, 42}, Case{-1, -1}, Case{0, 1}}) {
    SCOPED_TRACE(testing::Message() << "longjmp value " << c.value);
    g_state = Registers(7);
    GuestCpuState expected = g_state;
    expected.r[3] = static_cast<uint32_t>(c.arrives);

    EXPECT_EQ(SetjmpThenJump(kRoundTripKey, c.value), static_cast<uint32_t>(c.arrives));
    ExpectSameRegisters(g_state, expected);
  }
}

TEST(GuestLongjmpTest, AKeyHasOneZeroedBufferPerThread) {
  std::jmp_buf& buffer = GuestJmpBuffer(kFreshKey);
  const unsigned char zeros[sizeof(std::jmp_buf)] = {};
  EXPECT_EQ(0, std::memcmp(&buffer, zeros, sizeof(zeros)));
  EXPECT_EQ(&GuestJmpBuffer(kFreshKey), &buffer);
  EXPECT_NE(&GuestJmpBuffer(kOtherKey), &buffer);

  bool shared_with_other_thread = true;
  std::thread([&] { shared_with_other_thread = &GuestJmpBuffer(kFreshKey) == &buffer; }).join();
  EXPECT_FALSE(shared_with_other_thread);
}

int g_landed_at;

// Two setjmp sites in one frame with one key: the jump lands at the later one,
// with the registers saved there.
[[gnu::noinline]] void TwoSitesOneKey(std::jmp_buf** first_buffer, std::jmp_buf** second_buffer) {
  g_state = Registers(1);
  GuestSetjmpSite first(g_state, kSharedKey);
  *first_buffer = &first.buffer();
  if (setjmp(first.buffer()) != 0) {
    first.Resume();
    g_landed_at = 1;
    return;
  }
  g_state = Registers(2);
  GuestSetjmpSite second(g_state, kSharedKey);
  *second_buffer = &second.buffer();
  if (setjmp(second.buffer()) != 0) {
    g_state.r[3] = static_cast<uint32_t>(second.Resume());
    g_landed_at = 2;
    return;
  }
  ClobberAndJump(kSharedKey, 5);
}

TEST(GuestLongjmpTest, TwoSitesWithOneKeyShareTheBufferAndTheLaterWins) {
  std::jmp_buf* first_buffer = nullptr;
  std::jmp_buf* second_buffer = nullptr;
  g_landed_at = 0;
  TwoSitesOneKey(&first_buffer, &second_buffer);

  EXPECT_EQ(first_buffer, second_buffer);
  EXPECT_EQ(g_landed_at, 2);
  GuestCpuState expected = Registers(2);
  expected.r[3] = 5;
  ExpectSameRegisters(g_state, expected);
}

TEST(GuestLongjmpDeathTest, UnknownKeyAborts) {
  EXPECT_EXIT(GuestLongjmp(kUnknownKey, 1), testing::KilledBySignal(SIGABRT),
              "guest longjmp to buffer 0x8201DEAD, which no setjmp on this thread registered");
}

TEST(GuestLongjmpDeathTest, KeyOfAnotherThreadAborts) {
  EXPECT_EXIT(
      {
        // The key works on the thread that set it up, and only there.
        std::thread([] {
          if (SetjmpThenJump(kOtherThreadKey, 3) != 3) std::_Exit(3);
        }).join();
        GuestLongjmp(kOtherThreadKey, 1);
      },
      testing::KilledBySignal(SIGABRT), "guest longjmp to buffer 0x8201BEEF");
}

}  // namespace
}  // namespace korvend
