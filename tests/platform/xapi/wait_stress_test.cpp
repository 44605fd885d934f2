// Many threads waiting and signalling on the same few objects at once. Every
// signal is counted where it is made and where it is consumed; the books must
// balance once the threads are done, and nothing may be left owned.

#include "platform/xapi/critical_section.h"
#include "platform/xapi/event.h"
#include "platform/xapi/mutant.h"
#include "platform/xapi/semaphore.h"
#include "platform/xapi/wait.h"
#include "tests/platform/xapi/xapi_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

namespace korvend::xapi {
namespace {

using WaitStressTest = XapiTest;

constexpr int kThreads = 8;
constexpr int kWaitsPerThread = 100'000;
constexpr int32_t kSemaphoreMaximum = 1 << 30;

// A mutant's protected region: a thread inside it is the only one, and the
// plain counter is only whole if the mutant excludes.
struct Guarded {
  uint32_t handle = 0;
  std::atomic<int> inside{0};
  int64_t entries = 0;  // plain on purpose
};

// An auto-reset event whose signals can be counted: a thread sets it only
// after winning `armed`, and the thread that consumes the signal disarms it,
// so no SetEvent ever falls on an event that is already set.
struct CountedEvent {
  uint32_t handle = 0;
  std::atomic<bool> armed{false};
  std::atomic<int64_t> sent{0};
  std::atomic<int64_t> consumed{0};
};

struct Books {
  std::array<Guarded, 2> mutants;
  std::array<CountedEvent, 2> events;
  uint32_t semaphore = 0;
  std::atomic<int64_t> units_released{0};
  std::atomic<int64_t> units_taken{0};
  std::atomic<int64_t> exclusion_faults{0};
  std::atomic<int64_t> failed_calls{0};
  std::atomic<int> finished{0};
};

uint32_t NextRandom(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

// With `mutant` taken by the calling thread.
void UseAndRelease(Books& books, Guarded& mutant) {
  if (mutant.inside.fetch_add(1) != 0) ++books.exclusion_faults;
  mutant.entries = mutant.entries + 1;
  mutant.inside.fetch_sub(1);
  if (ReleaseMutex(mutant.handle) != 1) ++books.failed_calls;
}

void Consumed(CountedEvent& event) {
  ++event.consumed;
  event.armed = false;
}

void Signal(Books& books, CountedEvent& event) {
  bool unarmed = false;
  if (!event.armed.compare_exchange_strong(unarmed, true)) return;
  ++event.sent;
  if (SetEvent(event.handle) != 1) ++books.failed_calls;
}

// Guest memory for one thread's handle arrays.
GuestPtr<be_u32> Handles(int thread, int list, std::initializer_list<uint32_t> handles) {
  GuestPtr<be_u32> array(kScratchAddress + 0x400 + (thread * 2 + list) * 0x10);
  uint32_t i = 0;
  for (uint32_t handle : handles) array[i++] = handle;
  return array;
}

void Churn(Books& books, int thread, std::latch& start) {
  start.arrive_and_wait();
  uint32_t random = 0x9E3779B9u * (thread + 1);
  GuestPtr<be_u32> all = Handles(thread, 0, {books.mutants[0].handle, books.semaphore, books.events[0].handle});
  GuestPtr<be_u32> any = Handles(thread, 1, {books.events[1].handle, books.semaphore, books.mutants[1].handle});
  for (int i = 0; i < kWaitsPerThread; ++i) {
    uint32_t choice = NextRandom(random);
    // Mostly zero time-outs, sometimes a short blocking wait.
    uint32_t timeout = (choice >> 4) % 16 == 0 ? 1 : 0;
    switch (choice % 8) {
      case 0:
      case 1: {
        Guarded& mutant = books.mutants[(choice >> 8) % 2];
        if (WaitForSingleObject(mutant.handle, timeout) == kWaitObject0) UseAndRelease(books, mutant);
        break;
      }
      case 2:
        if (ReleaseSemaphore(books.semaphore, 1, GuestPtr<be_i32>()) == 1) {
          ++books.units_released;
        } else {
          ++books.failed_calls;
        }
        break;
      case 3:
        if (WaitForSingleObject(books.semaphore, timeout) == kWaitObject0) ++books.units_taken;
        break;
      case 4:
        Signal(books, books.events[(choice >> 8) % 2]);
        break;
      case 5: {
        CountedEvent& event = books.events[(choice >> 8) % 2];
        if (WaitForSingleObject(event.handle, timeout) == kWaitObject0) Consumed(event);
        break;
      }
      case 6:
        if (WaitForMultipleObjects(3, all, 1, timeout) == kWaitObject0) {
          ++books.units_taken;
          Consumed(books.events[0]);
          UseAndRelease(books, books.mutants[0]);
        }
        break;
      case 7:
        switch (WaitForMultipleObjects(3, any, 0, timeout)) {
          case kWaitObject0:
            Consumed(books.events[1]);
            break;
          case kWaitObject0 + 1:
            ++books.units_taken;
            break;
          case kWaitObject0 + 2:
            UseAndRelease(books, books.mutants[1]);
            break;
          case kWaitTimeout:
            break;
          default:
            ++books.failed_calls;
        }
        break;
    }
  }
  ++books.finished;
}

TEST_F(WaitStressTest, MixedWaitsOnSharedObjectsBalanceTheirBooks) {
  auto books = std::make_shared<Books>();
  for (Guarded& mutant : books->mutants) mutant.handle = CreateMutexA(0, 0, 0);
  for (CountedEvent& event : books->events) event.handle = CreateEventA(0, 0, 0, 0);
  books->semaphore = CreateSemaphoreA(0, 0, kSemaphoreMaximum, 0);

  // Shared ownership: a thread stuck past the bound keeps what it uses alive.
  bool finished = FinishesOnAnotherThread([books] {
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) threads.emplace_back([books, t, &start] { Churn(*books, t, start); });
    for (std::thread& thread : threads) thread.join();
  });
  ASSERT_TRUE(finished) << books->finished << " of " << kThreads << " threads finished; the others are stuck";

  EXPECT_EQ(books->exclusion_faults, 0);
  EXPECT_EQ(books->failed_calls, 0);
  // Left over signals are still there to take, exactly as many as were not consumed.
  while (WaitForSingleObject(books->semaphore, 0) == kWaitObject0) ++books->units_taken;
  EXPECT_EQ(books->units_taken, books->units_released);
  for (CountedEvent& event : books->events) {
    if (WaitForSingleObject(event.handle, 0) == kWaitObject0) ++event.consumed;
    EXPECT_EQ(event.consumed, event.sent);
    EXPECT_GT(event.sent, 0);
  }
  // Nobody ended owning a mutant: it is free, not abandoned.
  for (Guarded& mutant : books->mutants) {
    EXPECT_EQ(WaitForSingleObject(mutant.handle, 0), kWaitObject0);
    EXPECT_EQ(ReleaseMutex(mutant.handle), 1u);
    EXPECT_GT(mutant.entries, 0);
    CloseHandle(mutant.handle);
  }
  for (CountedEvent& event : books->events) CloseHandle(event.handle);
  CloseHandle(books->semaphore);
}

// Waits for all of two objects against threads that take either alone: each
// success holds both at once, and a wait that gives up holds neither.
TEST_F(WaitStressTest, WaitForAllTakesBothOrNeitherUnderContention) {
  constexpr int kRounds = 20'000;
  OwnedHandle mutant(CreateMutexA(0, 0, 0));
  OwnedHandle semaphore(CreateSemaphoreA(0, 0, kSemaphoreMaximum, 0));
  std::atomic<int64_t> released{0};
  std::atomic<int64_t> taken{0};
  std::atomic<int> holders{0};
  std::atomic<int> faults{0};

  auto all_waiter = [&](int thread) {
    GuestPtr<be_u32> both = Handles(thread, 0, {semaphore.get(), mutant.get()});
    for (int i = 0; i < kRounds; ++i) {
      if (WaitForMultipleObjects(2, both, 1, i % 64 == 0 ? 1 : 0) != kWaitObject0) continue;
      ++taken;
      if (holders.fetch_add(1) != 0) ++faults;
      holders.fetch_sub(1);
      ReleaseMutex(mutant.get());
    }
  };
  auto single_taker = [&] {
    for (int i = 0; i < kRounds; ++i) {
      ReleaseSemaphore(semaphore.get(), 1, GuestPtr<be_i32>());
      ++released;
      if (WaitForSingleObject(mutant.get(), 0) == kWaitObject0) {
        if (holders.fetch_add(1) != 0) ++faults;
        holders.fetch_sub(1);
        ReleaseMutex(mutant.get());
      }
      if (WaitForSingleObject(semaphore.get(), 0) == kWaitObject0) ++taken;
    }
  };
  EXPECT_TRUE(FinishesOnAnotherThread([&] {
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) threads.emplace_back(all_waiter, t);
    for (int t = 0; t < 2; ++t) threads.emplace_back(single_taker);
    for (std::thread& thread : threads) thread.join();
  }));

  EXPECT_EQ(faults, 0);
  while (WaitForSingleObject(semaphore.get(), 0) == kWaitObject0) ++taken;
  EXPECT_EQ(taken, released);
  EXPECT_EQ(WaitForSingleObject(mutant.get(), 0), kWaitObject0) << "a wait for all kept the mutant";
  EXPECT_EQ(ReleaseMutex(mutant.get()), 1u);
}

TEST_F(WaitStressTest, CriticalSectionExcludesContendingThreads) {
  constexpr int kRounds = 20'000;
  GuestPtr<CriticalSection> section(kScratchAddress + 0x900);
  RtlInitializeCriticalSection(section);
  int64_t count = 0;  // plain on purpose: only the section keeps it whole
  EXPECT_TRUE(FinishesOnAnotherThread([&] {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&] {
        for (int i = 0; i < kRounds; ++i) {
          RtlEnterCriticalSection(section);
          count = count + 1;
          RtlLeaveCriticalSection(section);
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
  }));
  EXPECT_EQ(count, int64_t{kThreads} * kRounds);
  EXPECT_EQ(section->owning_thread.get(), 0u);
  EXPECT_EQ(section->lock_count.get(), -1);
}

}  // namespace
}  // namespace korvend::xapi
