#include "game/core/job_workers.h"

#include "game/memory/memory_api.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/guest_atomic.h"
#include "generated/default/title_image.h"
#include "platform/xapi/thread_control.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace korvend::core {
namespace {

using korvend::test::LogLine;
using korvend::test::LogRecorder;

// Room for a full list of every list plus one job more per list.
constexpr uint32_t kJobsPerList = kJobListCapacity + 1;
constexpr uint32_t kJobCount = kJobListCount * kJobsPerList;

// Every job is a guest object of one class whose slot 1 records the run on
// host counters: how often the job ran and, from one shared clock, when it
// started and when it returned.
struct TestJob {
  be_u32 class_table;
  be_u32 id;
};

std::array<std::atomic<uint32_t>, kJobCount> g_runs;
std::array<std::atomic<uint32_t>, kJobCount> g_started;
std::array<std::atomic<uint32_t>, kJobCount> g_returned;
std::atomic<uint32_t> g_clock{0};
std::atomic<uint32_t> g_job_yields{0};  // how long each job takes

void RecordJobRun(GuestPtr<TestJob> job) {
  uint32_t id = job->id;
  g_started[id] = ++g_clock;
  for (uint32_t i = 0; i < g_job_yields; ++i) std::this_thread::yield();
  ++g_runs[id];
  g_returned[id] = ++g_clock;
}

constexpr GuestFunctionDef kTestFunctions[] = {GUEST_FUNCTION(RecordJobRun)};

// The title's functions at their addresses, and the test job's.
void InstallTestFunctions() {
  LoadTitleImage();
  static const GuestFunctionTable table = TitleFunctionsWith(kTestFunctions);
  InstallGuestFunctionTable(table);
}

// Long enough for any healthy batch or stop on a loaded machine.
constexpr auto kBound = std::chrono::seconds(20);

// Runs the producer's side on a guest thread of its own, so that a hang in
// the job system ends the program with a message rather than blocking ctest.
void RunBounded(const char* what, const std::function<void()>& producer) {
  std::packaged_task<void()> task([&producer] {
    GuestThreadContext thread;
    producer();
  });
  std::future<void> done = task.get_future();
  std::thread runner(std::move(task));
  if (done.wait_for(kBound) != std::future_status::ready) {
    std::fprintf(stderr, "job workers hung: %s did not finish within %lld s\n", what,
                 static_cast<long long>(kBound.count()));
    std::fflush(stderr);
    std::_Exit(1);
  }
  runner.join();
}

uint32_t JobId(uint32_t list, uint32_t index) { return list * kJobsPerList + index; }

class JobWorkersTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    InstallTestFunctions();
    GuestThreadContext thread;
    ConstructJobSystem();
    uint32_t class_table = OperatorNew(8);
    *GuestRecord<be_u32>(class_table) = 0;
    *GuestRecord<be_u32>(class_table + 4) = GuestAddressOf<&RecordJobRun>();
    jobs_ = OperatorNew(kJobCount * sizeof(TestJob));
    for (uint32_t id = 0; id < kJobCount; ++id) {
      TestJob& job = *GuestRecord<TestJob>(Job(id));
      job.class_table = class_table;
      job.id = id;
    }
    config_ = OperatorNew(sizeof(JobWorkerConfig) + 2 * 4);
    processors_ = config_ + sizeof(JobWorkerConfig);
  }

  void SetUp() override {
    ResetRecords();
    g_job_yields = 0;
  }

  static uint32_t Job(uint32_t id) { return jobs_ + id * sizeof(TestJob); }

  static void ResetRecords() {
    for (uint32_t id = 0; id < kJobCount; ++id) g_runs[id] = g_started[id] = g_returned[id] = 0;
  }

  // The boot configuration: two workers on hardware threads 2 and 4.
  static GuestPtr<JobWorkerConfig> Config(int32_t count = 2, bool with_processors = true) {
    *GuestRecord<be_u32>(processors_) = 2;
    *GuestRecord<be_u32>(processors_ + 4) = 4;
    JobWorkerConfig& config = *GuestRecord<JobWorkerConfig>(config_);
    config.worker_count = count;
    config.processors = with_processors ? processors_ : 0;
    return GuestPtr<JobWorkerConfig>(config_);
  }

  // Jobs per list of one batch.
  using Batch = std::array<uint32_t, kJobListCount>;

  static void AddBatch(const Batch& batch) {
    for (uint32_t list = 0; list < kJobListCount; ++list) {
      for (uint32_t i = 0; i < batch[list]; ++i) AddJob(list, Job(JobId(list, i)));
    }
  }

  // Every job of the batch ran once and no other; every job of a list
  // returned before any job of a later list started.
  static void ExpectBatchRan(const Batch& batch) {
    uint32_t last_return = 0;
    for (uint32_t list = 0; list < kJobListCount; ++list) {
      uint32_t first_start = UINT32_MAX;
      uint32_t list_last_return = 0;
      for (uint32_t i = 0; i < kJobsPerList; ++i) {
        uint32_t id = JobId(list, i);
        uint32_t expected = i < batch[list] ? 1 : 0;
        EXPECT_EQ(g_runs[id].load(), expected) << "job " << i << " of list " << list;
        if (expected == 0) continue;
        first_start = std::min(first_start, g_started[id].load());
        list_last_return = std::max(list_last_return, g_returned[id].load());
      }
      if (batch[list] == 0) continue;
      EXPECT_GT(first_start, last_return) << "list " << list << " started before the lists before it had finished";
      last_return = list_last_return;
    }
  }

  GuestThreadContext thread_;
  static inline uint32_t jobs_ = 0;
  static inline uint32_t config_ = 0;
  static inline uint32_t processors_ = 0;
};

TEST_F(JobWorkersTest, BatchesRunEveryJobOnceInListOrder) {
  // The lists of consecutive batches differ, so that a batch added right after
  // the previous one ended meets that batch's counters if they are cleared late.
  const Batch batches[] = {
      {3, 1, 0, 0, 0, 0, 0, 0},       // list 1 waits for three jobs of list 0
      {0, 0, 0, 5, 0, 0, 0, 0},       // only list 3
      {16, 0, 16, 0, 0, 0, 0, 16},    // full lists
      {1, 1, 1, 1, 1, 1, 1, 1},
      {0, 0, 0, 0, 0, 0, 0, 2},
      {2, 7, 0, 3, 0, 9, 0, 1},
  };
  RunBounded("a series of batches", [&] {
    StartJobSystem(Config());
    EXPECT_EQ(WaitForJobs(), 0u) << "nothing is pending before the first batch";
    for (int round = 0; round < 300; ++round) {
      const Batch& batch = batches[round % std::size(batches)];
      SCOPED_TRACE(testing::Message() << "round " << round);
      g_job_yields = round % 3 == 0 ? 50 : 0;
      ResetRecords();
      AddBatch(batch);
      ResumeJobWorkers();
      WaitForJobs();
      ExpectBatchRan(batch);
      EXPECT_EQ(WaitForJobs(), 0u) << "the batch has ended";
      if (HasFailure()) break;
    }
    StopJobSystem();
  });
}

TEST_F(JobWorkersTest, SeventeenthJobOfAListIsRefusedAndTheListStaysIntact) {
  LogRecorder log;
  RunBounded("a batch with a refused job", [&] {
    StartJobSystem(Config());
    Batch batch{};
    batch[2] = kJobListCapacity;
    AddBatch(batch);
    log.Clear();

    const JobList& list = gJobSystem->lists[2];
    std::vector<uint32_t> entries;
    for (uint32_t i = 0; i < kJobListCapacity; ++i) entries.push_back(*GuestRecord<be_u32>(list.begin + 4 * i));
    uint32_t word_after_list = *GuestRecord<be_u32>(list.end);

    AddJob(2, Job(JobId(2, kJobListCapacity)));
    AddJob(kJobListCount, Job(JobId(3, 0)));  // no such list

    const LogLine trap{"cpu", spdlog::level::warn, "tw/td trap hit (type 22)"};
    EXPECT_EQ(log.LinesAt(spdlog::level::warn), (std::vector<LogLine>{trap, trap}));
    for (uint32_t i = 0; i < kJobListCapacity; ++i) {
      EXPECT_EQ(*GuestRecord<be_u32>(list.begin + 4 * i), entries[i]) << "entry " << i;
    }
    EXPECT_EQ(*GuestRecord<be_u32>(list.end), word_after_list) << "written past the list";
    EXPECT_EQ(gJobSystem->fill[2].get(), kJobListCapacity);
    EXPECT_EQ(gJobSystem->pending.get(), kJobListCapacity);

    ResumeJobWorkers();
    WaitForJobs();
    ExpectBatchRan(batch);
    StopJobSystem();
  });
}

TEST_F(JobWorkersTest, StartPlacesWorkersOnTheirHardwareThreadsAndStopEndsThem) {
  RunBounded("one start and stop", [&] {
    StartJobSystem(Config());
    JobSystem& system = *gJobSystem;
    ASSERT_EQ(system.worker_count.get(), 2);
    EXPECT_EQ(system.status.get() & kJobStatusRunning, kJobStatusRunning);
    // XSetThreadProcessor answers with the number the worker had.
    EXPECT_EQ(xapi::XSetThreadProcessor(system.worker_handles[0], 2), 2u);
    EXPECT_EQ(xapi::XSetThreadProcessor(system.worker_handles[1], 4), 4u);
    StopJobSystem();
    EXPECT_EQ(system.worker_count.get(), 0);
    EXPECT_EQ(system.status.get(), 0u);
    EXPECT_EQ(system.worker_handles[0].get(), 0u);
    EXPECT_EQ(system.worker_handles[1].get(), 0u);
  });
}

TEST_F(JobWorkersTest, ConfigurationsOutsideTheLimitsStartNothing) {
  struct Case {
    const char* what;
    int32_t count;
    bool with_processors;
  };
  const Case cases[] = {{"six workers", 6, true}, {"a negative count", -1, true}, {"no processor array", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartJobSystem(Config(c.count, c.with_processors));
    EXPECT_EQ(gJobSystem->worker_count.get(), 0);
    EXPECT_EQ(gJobSystem->status.get(), 0u);
    EXPECT_EQ(gJobSystem->worker_handles[0].get(), 0u);
  }
}

// A stop right after the start meets workers at every point of their first
// turn, also between their last look at the status and their suspension.
TEST_F(JobWorkersTest, StartAndStopRepeatedlyNeverHang) {
  RunBounded("repeated starts and stops", [&] {
    for (int round = 0; round < 200; ++round) {
      StartJobSystem(Config());
      if (round % 2 == 1) {
        AddBatch({1, 0, 0, 0, 0, 0, 0, 0});
        ResumeJobWorkers();
        WaitForJobs();
      }
      StopJobSystem();
      ASSERT_EQ(gJobSystem->worker_count.get(), 0) << "round " << round;
    }
  });
  EXPECT_EQ(g_runs[JobId(0, 0)].load(), 100u);
}

TEST_F(JobWorkersTest, StopWhileWorkersSleep) {
  RunBounded("a stop of sleeping workers", [&] {
    StartJobSystem(Config());
    AddBatch({2, 2, 0, 0, 0, 0, 0, 0});
    ResumeJobWorkers();
    WaitForJobs();
    // Both workers have found nothing more to do and announced their sleep.
    auto both_announced = [] {
      return AtomicLoad((*gJobWorkerSleep)[0]) != 0u && AtomicLoad((*gJobWorkerSleep)[1]) != 0u;
    };
    auto deadline = std::chrono::steady_clock::now() + kBound / 2;
    while (!both_announced() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_NE(AtomicLoad((*gJobWorkerSleep)[0]), 0u);
    EXPECT_NE(AtomicLoad((*gJobWorkerSleep)[1]), 0u);
    StopJobSystem();
    EXPECT_EQ(gJobSystem->worker_count.get(), 0);
  });
  ExpectBatchRan({2, 2, 0, 0, 0, 0, 0, 0});
}

// The stop lets every job already added run before the workers end, also jobs
// that were never handed over with a resume.
TEST_F(JobWorkersTest, StopWhileBusyRunsEveryAddedJobFirst) {
  const Batch batch = {4, 0, 3, 0, 0, 8, 0, 1};
  for (bool resumed : {true, false}) {
    SCOPED_TRACE(resumed ? "resumed before the stop" : "never resumed");
    ResetRecords();
    g_job_yields = 200;
    RunBounded("a stop of busy workers", [&] {
      StartJobSystem(Config());
      AddBatch(batch);
      if (resumed) ResumeJobWorkers();
      StopJobSystem();
      EXPECT_EQ(gJobSystem->pending.get(), 0u);
    });
    ExpectBatchRan(batch);
  }
}

}  // namespace
}  // namespace korvend::core
