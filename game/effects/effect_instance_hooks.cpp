/*
 * Prepares the data that effect instances and particles share, then on each update starts the two
 * jobs that work on the particles. InitEffectInstanceSystem runs from the manager's init and fills
 * the per-definition draw records before any frame data is loaded. KickParticleJobs runs at the
 * end of the manager's update, after the object walks, and refreshes the seed counter and view
 * roll before the jobs are handed out. The manager calls WaitForJobs before it next walks its
 * objects, so the jobs overlap neither walk.
 */
#include "game/effects/effect_instance_hooks.h"

#include "game/core/job_workers.h"
#include "game/effects/effect_definitions.h"
#include "game/effects/effect_entries.h"
#include "game/effects/emitter_frame.h"
#include "game/effects/emitter_images.h"
#include "game/effects/instance_records.h"
#include "game/effects/particle_jobs.h"
#include "game/effects/particle_pool.h"
#include "game/effects/sprite_batch_reserve.h"
#include "game/player/player_module_flags.h"
#include "game/views/view_position.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::effects {

GuestGlobal<std::array<BatchDrawRecord, 90>> gBatchDrawRecords{"BatchDrawRecords"};
GuestGlobal<std::array<be_u32, 90>> gDefinitionDrawRecords{"DefinitionDrawRecords"};

namespace {

constexpr uint32_t kParticleJobList = 0;

// The texture rows of a definition's animation frames.
void LoadFrameRows(const EffectDefinition& d) {
  using namespace definition;
  const int32_t frames = DefinitionInt(d, kFrameCount);
  const uint32_t images_a = DefinitionWord(d, kFrameImagesA);
  const uint32_t images_b = DefinitionWord(d, kFrameImagesB);
  const uint32_t rows = DefinitionWord(d, kFrameTexCoords);
  const uint32_t materials = DefinitionWord(d, kFrameMaterials);
  // The 16 bytes hold two image words at offsets 0 to 7 and two row addresses at offsets 8 to 15.
  // The block is refilled for each frame.
  GuestStackScratch scratch(16);
  be_i32* words = scratch.as<be_i32>();
  be_u32* cursors = reinterpret_cast<be_u32*>(words + 2);
  for (int32_t j = 0; j < frames; ++j) {
    const uint32_t offset = 4u * static_cast<uint32_t>(j);
    // Without an image list the word is -1, so the entry and row calls still get a defined value.
    words[0] = images_a != 0u ? *GuestRecord<be_i32>(images_a + offset) : be_i32{-1};
    words[1] = images_b != 0u ? *GuestRecord<be_i32>(images_b + offset) : be_i32{-1};
    const uint32_t row = rows + static_cast<uint32_t>(j) * 64u;
    // Each frame owns 64 bytes of rows, split into two sets of 32. Frame 2 gets rows + 128 and
    // rows + 160.
    cursors[0] = row;
    cursors[1] = row + 32u;
    if (materials != 0u) RegisterEffectEntry(materials + offset, DefinitionWord(d, kEntryId), scratch.address());
    if (rows != 0u) LoadEffectResourceList(scratch.address() + 8, scratch.address());
  }
}

}  // namespace

void InitEffectInstanceSystem() {
  // A missing record block is logged and skipped; the particles, draw records and frame rows are
  // still set up.
  if (*gInstanceRecords == 0u) {
    VELA_LOG("effects", spdlog::level::err, "InitEffectInstanceSystem: no instance-record block");
  } else {
    InitInstanceRecords();
  }
  for (be_u32& word : gParticlePool->bits) word = 0u;
  GuestStackScratch entry(4);
  for (int32_t i = 0; i < kEffectDefinitionCount; ++i) {
    const uint32_t address = (*kEffectDefinitionTable)[i];
    const EffectDefinition& d = *GuestRecord<EffectDefinition>(address);
    // Draw records lie 28 bytes apart, so definition 3 uses the base address plus 84.
    const uint32_t record = gBatchDrawRecords.address() + static_cast<uint32_t>(i) * sizeof(BatchDrawRecord);
    *entry.as<be_u32>() = 0u;
    // The scratch word was zeroed just above, so the entry of the previous definition cannot carry
    // over into this one's draw record.
    RegisterEffectEntry(entry.address(), DefinitionWord(d, definition::kEntryId), address + definition::kImageId);
    SetBatchCommandMaterial(record, *entry.as<be_u32>());
    (*gDefinitionDrawRecords)[i] = record;
  }
  for (int32_t i = 0; i < kEffectDefinitionCount; ++i) {
    const uint32_t address = (*kEffectDefinitionTable)[i];
    LoadFrameRows(*GuestRecord<EffectDefinition>(address));
  }
  ResetEmitterWarnings();
  ResetEmitterImageWarnings();
  *gEffectSeedCounter = 0u;
}

void KickParticleJobs() {
  if (player::PlayerModuleFirstFlag() == 0u) *gEffectSeedCounter = *gEffectSeedCounter + 1u;
  {
    GuestStackScratch angles(16);
    // When no angles come back, the view roll keeps its value from the previous update.
    if (views::GetViewAngles(GuestPtr<be_f32>(angles.address())).address() != 0u) {
      *gEffectViewRoll = angles.as<be_f32>()[2];
    }
  }
  if (const uint32_t dropped = TakeDroppedEmissions(); dropped != 0u) {
    VELA_LOG("effects", spdlog::level::warn, "{} particle emissions dropped: all {} particles are attached", dropped,
             kParticleCount);
  }
  // Without workers (before the job system starts) nothing would take the
  // jobs and the next wait would never end: the thread runs them itself.
  const bool workers = core::gJobSystem->worker_count > 0;
  for (uint32_t k = 0; k < 2; ++k) {
    const uint32_t job = gParticleUpdateJobs.address() + k * sizeof(ParticleUpdateJob);
    (*gParticleUpdateJobs)[k].first_index = k;
    if (workers) {
      core::AddJob(kParticleJobList, job);
    } else {
      RunParticleJob(job);
    }
  }
  // Waking the workers after the loop means both jobs are queued, with first_index set to 0 and 1,
  // before a worker is resumed for them.
  if (workers) core::ResumeJobWorkers();
}

}  // namespace korvend::effects
