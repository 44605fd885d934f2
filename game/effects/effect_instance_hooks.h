#pragma once
// What the effect manager asks of the effect instance records at its start
// and at the end of every update: the records, the particles and the
// definitions' draw entries set up, and the particle jobs started.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::effects {

// The seven-word draw record of a definition's particles.
struct BatchDrawRecord {
  std::array<be_u32, 7> words;
};
KORVEND_RECORD_SIZE(BatchDrawRecord, 28);

extern GuestGlobal<std::array<BatchDrawRecord, 90>> gBatchDrawRecords;
extern GuestGlobal<std::array<be_u32, 90>> gDefinitionDrawRecords;

// Every record and particle reset, each definition's draw entry registered
// and named in its draw record with the batch's programs for it, its frames'
// entries and texture rows loaded, the seed counter 0.
void InitEffectInstanceSystem();
// The seed counter advanced unless paused, the view roll taken from the
// current view, and both particle jobs queued and the workers woken.
void KickParticleJobs();

}  // namespace korvend::effects
