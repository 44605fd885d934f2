// The particle jobs: the even/odd split by update type, the per-update seed
// counter and view roll, the global initialisers' rows, and jobs in flight on
// the workers while the main thread emits.

#include "game/core/job_workers.h"
#include "game/effects/effect_instance_hooks.h"
#include "game/effects/particle_jobs.h"
#include "game/globals/initialiser_table.h"
#include "game/player/player_records.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"
#include "platform/crt/random.h"
#include "tests/game/effects/instance_record_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace korvend::effects::test {
namespace {

using namespace definition;

// Every format clamps a negative alpha to zero.
constexpr float kUntouched = -0.5f;

class ParticleJobsTest : public InstanceRecordFixture {
 protected:
  void SetUp() override {
    InstanceRecordFixture::SetUp();
    SetFloat(kParticleLife, 10.0f);
    SetWord(kFrameCount, 1);
    SetFloat(kColourKey0, 0.5f);
    player::gPlayerModuleState->flags = 0u;
  }
  // Particle i taken (or not) with update type t of definition 0.
  static void Prepare(int32_t i, uint32_t type, bool taken = true) {
    Particle& p = gParticlePool->particles[i];
    p.flags = kParticleLive | type << kParticleTypeShift;
    p.life = 10.0f;
    p.alpha = kUntouched;
    if (taken) gParticlePool->bits[i / 32] = gParticlePool->bits[i / 32] | 1u << (i % 32);
  }
  static bool Updated(int32_t i) { return gParticlePool->particles[i].alpha != kUntouched; }
};

TEST_F(ParticleJobsTest, EachHalfUpdatesItsParityByTheTypeTag) {
  for (int32_t i = 0; i < 16; ++i) Prepare(i, static_cast<uint32_t>(i / 2) % 8);
  Prepare(16, 1, false);
  UpdateParticleRange(0, 17);
  // Types 1 to 5 are updated, 0, 6 and 7 and the untaken particle are not.
  for (int32_t i = 0; i < 17; ++i) EXPECT_EQ(Updated(i), i % 2 == 0 && i >= 2 && i <= 10) << i;
  UpdateParticleRange(1, 17);
  for (int32_t i = 0; i < 17; ++i) EXPECT_EQ(Updated(i), i >= 2 && i <= 11) << i;
}

// Words with no particle taken are passed over whole; each half still
// reaches its own parity in the words after them, up to the end index.
TEST_F(ParticleJobsTest, EmptyWordsArePassedOverWithoutLosingTheParity) {
  const int32_t taken[] = {2, 96, 97, 128, 129, 131};
  for (int32_t i : taken) Prepare(i, 1);
  UpdateParticleRange(0, 131);
  for (int32_t i : taken) EXPECT_EQ(Updated(i), i % 2 == 0) << i;
  UpdateParticleRange(1, 131);
  for (int32_t i : taken) EXPECT_EQ(Updated(i), i != 131) << i << " (131 is past the end)";
}

// A random rate factor drawn by the update of particle 0 scales its size.
// Whichever thread runs the even job, and whatever that thread drew before,
// the job draws the same factor, and the thread's own generator is left as
// it was.
TEST_F(ParticleJobsTest, AJobDrawsTheSameNumbersOnAnyThread) {
  SetWord(kFlags, kRandomRate);
  SetFloat(kRateFactorLow, 0.5f);
  SetFloat(kRateFactorHigh, 2.0f);
  SetFloat(kPhaseEnds, 5.0f);
  SetFloat(kSizeRates, 1.0f);
  const auto run_even_job = [](uint32_t thread_seed) {
    Prepare(0, 1);
    gParticlePool->particles[0].life = 9.0f;
    gParticlePool->particles[0].size = 0.0f;
    CallGuest(kParticleJobsInitialiser);
    (*gParticleUpdateJobs)[0].first_index = 0u;
    crt::srand(thread_seed);
    RunParticleJob(gParticleUpdateJobs.address());
    EXPECT_EQ(crt::t_rand_state, thread_seed) << "the running thread's generator is its own";
    return gParticlePool->particles[0].size.get();
  };
  const float here = run_even_job(7u);
  EXPECT_GT(here, 0.0f);
  float there = 0.0f;
  std::thread([&] {
    GuestThreadContext context;
    there = run_even_job(4242u);
  }).join();
  EXPECT_EQ(here, there);
}

TEST_F(ParticleJobsTest, TheSeedCounterStandsStillWhilePausedAndTheRollWithoutAView) {
  *gEffectSeedCounter = 5u;
  *gEffectViewRoll = 1.25f;
  KickParticleJobs();  // no workers: run in place
  EXPECT_EQ(*gEffectSeedCounter, 6u);
  EXPECT_EQ(*gEffectViewRoll, 1.25f);
  player::gPlayerModuleState->flags = 1u;
  KickParticleJobs();
  EXPECT_EQ(*gEffectSeedCounter, 6u);
}

TEST_F(ParticleJobsTest, TheInitialiserRowsBuildThePoolAndTheJobs) {
  const auto& table = *globals::kInitialiserTable;
  EXPECT_NE(std::find(table.begin(), table.end(), be_u32{kParticlePoolInitialiser}), table.end());
  EXPECT_NE(std::find(table.begin(), table.end(), be_u32{kParticleJobsInitialiser}), table.end());
  gParticlePool->particles[7].size = 3.0f;
  gParticlePool->bits[0] = 0xFFu;
  CallGuest(kParticlePoolInitialiser);
  EXPECT_EQ(gParticlePool->particles[7].size, 0.0f);
  EXPECT_EQ(gParticlePool->bits[0], 0u);
  CallGuest(kParticleJobsInitialiser);
  EXPECT_EQ((*gParticleUpdateJobs)[0].class_table, kParticleJobClass.address());
  EXPECT_EQ((*gParticleUpdateJobs)[1].class_table, kParticleJobClass.address());
  CallGuest(kParticleJobsExitStub);
  EXPECT_EQ((*gParticleUpdateJobs)[0].class_table, kParticleJobBaseClass.address());
  EXPECT_EQ((*gParticleUpdateJobs)[1].class_table, kParticleJobBaseClass.address());
  CallGuest(kParticleJobsInitialiser);
}

TEST_F(ParticleJobsTest, EmissionsWaitForJobsInFlight) {
  core::ConstructJobSystem();
  const uint32_t config = Scratch(12);
  GuestRecord<be_u32>(config)[0] = 2;
  GuestRecord<be_u32>(config)[1] = config + 8;
  GuestRecord<be_u32>(config)[2] = 2;
  GuestRecord<be_u32>(config)[3] = 4;
  core::StartJobSystem(GuestPtr<core::JobWorkerConfig>(config));
  CallGuest(kParticleJobsInitialiser);
  for (int32_t i = 0; i < 2000; ++i) Prepare(i, 1);
  for (int32_t frame = 0; frame < 5; ++frame) {
    KickParticleJobs();
    Emit(0);  // waits for the jobs before touching the pool
    EXPECT_EQ(core::gJobSystem->pending, 0u);
  }
  core::WaitForJobs();
  core::StopJobSystem();
  for (int32_t i = 0; i < 2000; ++i) EXPECT_TRUE(Updated(i)) << i;
}

}  // namespace
}  // namespace korvend::effects::test
