/*
 * Shows that rand keeps its state per thread: a thread that has not called srand draws the
 * sequence of seed 1, even when another thread has seeded its own.
 */
#include "platform/crt/random.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace korvend::crt {
namespace {

std::vector<int32_t> Draw(int count) {
  std::vector<int32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(rand());
  return values;
}

const std::vector<int32_t> kFromSeed1 = {41, 18467, 6334, 26500, 19169};

TEST(RandomTest, EachThreadStartsFromSeed1) {
  std::vector<int32_t> fresh;
  // Runs on a new thread because the test's own thread may already have drawn numbers.
  std::thread([&] { fresh = Draw(5); }).join();
  EXPECT_EQ(fresh, kFromSeed1);
}

TEST(RandomTest, SeedingRestartsTheSequenceOfTheCallingThreadOnly) {
  std::vector<int32_t> seeded, seeded_again, other;
  std::thread first([&] {
    srand(12345);
    seeded = Draw(5);
    // With state shared between threads, this one would go on from seed 12345 instead of starting
    // at seed 1.
    std::thread([&] { other = Draw(5); }).join();  // runs between this thread's draws
    srand(12345);
    seeded_again = Draw(5);
  });
  first.join();

  EXPECT_EQ(seeded, seeded_again);
  EXPECT_NE(seeded, kFromSeed1);
  EXPECT_EQ(other, kFromSeed1);

  std::thread([&] {
    Draw(3);
    // The three draws have moved the state on, and seed 1 brings back the unseeded start.
    srand(1);
    other = Draw(5);
  }).join();
  EXPECT_EQ(other, kFromSeed1);
}

}  // namespace
}  // namespace korvend::crt
