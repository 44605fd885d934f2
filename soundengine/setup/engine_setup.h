#pragma once
// The engine's life: sizing its work buffer from a configuration record,
// laying every module out in that buffer, the services count over the
// engine core, pumping the workers each frame and finalising in reverse.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"
#include "soundengine/files/transfer_service.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// Nine signed words; words 1 to 8 must not be negative.
struct EngineSetupConfig {
  be_i32 threading_mode;  // 0: a thread per worker; else pumped workers
  be_i32 registry_count_a;
  be_i32 source_record_count;
  be_i32 paired_record_count;
  be_i32 plain_record_count;
  be_i32 transfer_job_count;
  be_i32 registry_count_b;
  be_i32 file_handle_count;
  be_i32 name_length;
};
KORVEND_RECORD_SIZE(EngineSetupConfig, 36);

// The work buffer's start is raised to a multiple of this.
inline constexpr uint32_t kEngineWorkAlignment = 8;
inline constexpr int32_t kTransferModeCount = 3;

// Each module's share of the work buffer, in bytes.
struct EngineWorkTerms {
  int32_t small_records;  // E: a count, not bytes
  int32_t registry;       // R
  int32_t sources;        // S
  int32_t paired;         // P
  int32_t file_handles;   // F
  int32_t plain;          // Q
  int32_t named;          // N
  int32_t transfer;       // T
};

int32_t ValidateEngineConfig(uint32_t config);
// config 0 stands for the default record.
int32_t GetEngineWorkSize(uint32_t config, GuestPtr<be_u32> size);
// Neither buffer nor size: the memory hooks give the buffer. A size without
// a buffer is refused with -2; a buffer below the work size answers -3.
int32_t InitializeEngine(uint32_t config, uint32_t buffer, uint32_t size);
int32_t InitializeEngineModules(uint32_t config, uint32_t buffer, int32_t size);
int32_t FinalizeEngine();
TransferJobParams GetTransferJobParams(uint32_t config);
void AcquireEngineServices(GuestPtr<be_i32> status);
void ReleaseEngineServices(GuestPtr<be_i32> status);
// Wakes the shared workers and then the extra worker, each pass skipped
// while another caller holds its guard.
int32_t PumpEngineWorkers();

extern GuestGlobal<be_u32> gEngineInitialized;
extern GuestGlobal<be_u32> gEngineAllocatedBuffer;
extern GuestGlobal<be_i32> gEngineServiceUses;  // 0x84B40638
extern GuestGlobal<be_u32> gSharedWorkerPumpGuard;
extern GuestGlobal<be_u32> gExtraWorkerPumpGuard;

// For tests.
uint32_t EngineServiceUses();
bool IsEngineInitialized();

std::span<const GuestFunctionDef> EngineSetupGuestFunctions();
std::span<GuestGlobalBase* const> EngineSetupGuestGlobals();

}  // namespace korvend::soundengine
