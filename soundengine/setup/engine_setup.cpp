/*
 * Brings the sound engine up and down around one work buffer that is cut into a slice per module.
 * The size query and the layout share ComputeWorkTerms, so the slices match the size a caller was
 * told to provide. InitializeEngine validates the config, finds or allocates the buffer, starts
 * the workers and modules, and then adds the stream pool; once it has marked the engine
 * initialised, a failure is undone through FinalizeEngine. The core services have a use count of
 * their own, and pumping the workers is guarded separately.
 */
#include "soundengine/setup/engine_setup.h"

#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/core/record_pools.h"
#include "soundengine/core/worker_set.h"
#include "soundengine/files/registry.h"
#include "soundengine/files/source_record.h"
#include "soundengine/setup/memory_hooks.h"
#include "soundengine/setup/setup_texts.h"
#include "soundengine/setup/start_counts.h"
#include "soundengine/setup/stream_pool_setup.h"
#include "soundengine/stream/stream_file_device.h"

namespace korvend::soundengine {

GuestGlobal<be_u32> gEngineInitialized{"gEngineInitialized"};
// Nonzero only while the engine holds a buffer it allocated itself. A buffer passed in by the
// caller is not recorded here, so FinalizeEngine leaves it alone.
GuestGlobal<be_u32> gEngineAllocatedBuffer{"gEngineAllocatedBuffer"};
GuestGlobal<be_i32> gEngineServiceUses{"gEngineServiceUses", PinnedAt{0x84B40638}};
// 1 while some thread is inside the matching wake call in PumpEngineWorkers.
GuestGlobal<be_u32> gSharedWorkerPumpGuard{"gSharedWorkerPumpGuard"};
GuestGlobal<be_u32> gExtraWorkerPumpGuard{"gExtraWorkerPumpGuard"};

namespace {

constexpr int32_t kUnsetThreadingMode = 0x7FFFFFFF;

// Address 0 selects the default config, so the functions below accept 0 wherever they take a
// config.
const EngineSetupConfig& Config(uint32_t config) {
  return config != 0u ? *GuestRecord<EngineSetupConfig>(config) : *kDefaultEngineSetupConfig;
}

int32_t RegistryNodeCount(const EngineSetupConfig& c) { return c.registry_count_b + c.registry_count_a; }

// The second count adds up the records the other modules ask for, plus one. With 10 small records,
// registry counts of 2 and 4 and 8 plain records it is 10 + 2 + 8 + 4 + 1 = 25.
SourcePoolParams SourceParams(const EngineSetupConfig& c, int32_t small_records) {
  return {c.source_record_count,
          small_records + c.registry_count_b + c.plain_record_count + c.registry_count_a + 1, c.name_length};
}

// Runs a size function that writes its result through a guest word.
template <typename Calc>
int32_t SizeThroughWord(int32_t& term, Calc calc) {
  GuestStackScratch word(sizeof(be_i32));
  const int32_t result = calc(word.address());
  // The term is taken over only on success; on failure it keeps its value and the status goes back
  // to the caller.
  if (result == 0) term = *word.as<be_i32>();
  return result;
}

int32_t ComputeWorkTerms(uint32_t config, EngineWorkTerms& terms) {
  const EngineSetupConfig& c = Config(config);
  terms = EngineWorkTerms{};
  // Has to come first: both the source pools and the paired pools are sized from this count.
  terms.small_records = GetSmallRecordCount(c.paired_record_count);
  terms.registry = CalcRegistryWorkSize(RegistryNodeCount(c), c.name_length);
  int32_t result = SizeThroughWord(terms.sources, [&](uint32_t word) {
    return CalcSourcePoolsSize(SourceParams(c, terms.small_records), word);
  });
  if (result != 0) return result;
  terms.paired = CalcPairedRecordPoolsSize(c.paired_record_count, terms.small_records);
  terms.file_handles = CalcFileHandlePoolSize(c.file_handle_count);
  result = SizeThroughWord(terms.plain, [&](uint32_t word) { return CalcPlainRecordPoolSize(c.plain_record_count, word); });
  if (result != 0) return result;
  result = SizeThroughWord(terms.named, [&](uint32_t word) {
    // Plain records and transfer jobs share the named pool, so 8 of one and 4 of the other make
    // 12. LayOutModules must pass the same sum, or the slice would not fit.
    return CalcNamedRecordPoolSize(c.plain_record_count + c.transfer_job_count, c.name_length, word);
  });
  if (result != 0) return result;
  return SizeThroughWord(terms.transfer,
                         [&](uint32_t word) { return CalcTransferServiceSize(GetTransferJobParams(config), word); });
}

// small_records is a count and not a size, so it stays out of the sum. The extra alignment term
// pays for rounding the buffer's start up in LayOutModules.
int32_t TotalOf(const EngineWorkTerms& t) {
  return t.sources + t.registry + t.paired + t.file_handles + t.plain + t.named + t.transfer +
         static_cast<int32_t>(kEngineWorkAlignment);
}

// Goes through the public size query, so the config is validated again on the way.
int32_t WorkSizeOf(uint32_t config, int32_t& size) {
  GuestStackScratch word(sizeof(be_u32));
  const int32_t result = GetEngineWorkSize(config, GuestPtr<be_u32>(word.address()));
  if (result == 0) size = static_cast<int32_t>(uint32_t{*word.as<be_u32>()});
  return result;
}

int32_t LayOutModules(uint32_t config, uint32_t buffer, int32_t size) {
  const EngineSetupConfig& c = Config(config);
  // Computed anew from the config, which therefore must not change between the size query and this
  // call.
  EngineWorkTerms t;
  const int32_t result = ComputeWorkTerms(config, t);
  if (result != 0) return result;
  // The mask works only for an alignment that is a power of two. Just the start is aligned here;
  // later slices begin wherever the previous term ends.
  uint32_t slice = (buffer + kEngineWorkAlignment - 1) & ~(kEngineWorkAlignment - 1);
  InitFileHandlePool(c.file_handle_count, slice, t.file_handles);
  slice += t.file_handles;
  int32_t status = InitSourcePools(SourceParams(c, t.small_records), slice, t.sources);
  if (status != 0) return status;
  slice += t.sources;
  status = InitPairedRecordPools(c.paired_record_count, t.small_records, slice, t.paired);
  if (status != 0) return status;
  slice += t.paired;
  // Returns no status, unlike most of its neighbours, so there is nothing to test before moving
  // on.
  InitRegistry(RegistryNodeCount(c), c.name_length, slice, t.registry);
  SetRegistryShares(c.registry_count_a);
  slice += t.registry;
  status = InitPlainRecordPool(c.plain_record_count, slice, t.plain);
  if (status != 0) return status;
  slice += t.plain;
  status = InitNamedRecordPool(c.plain_record_count + c.transfer_job_count, c.name_length, slice, t.named);
  if (status != 0) return status;
  slice += t.named;
  status = InitTransferService(GetTransferJobParams(config), slice, t.transfer);
  if (status != 0) return status;
  slice += t.transfer;
  // Compares what was really used, including the bytes skipped for alignment. Those are fewer than
  // the alignment term in the total, so a size that passed the test in InitializeEngineModules
  // also passes here.
  if (slice - buffer > static_cast<uint32_t>(size)) return ReportErrorCode(kTextEngineLayoutTooSmall, kEngineErrorMemory);
  return 0;
}

int32_t FailInitialize(int32_t status) {
  // Works only once gEngineInitialized is 1, since FinalizeEngine otherwise just reports an error.
  // It runs the full teardown however far the start got, so the shutdown functions are also called
  // for modules that were never set up.
  FinalizeEngine();
  return status;
}

}  // namespace

int32_t ValidateEngineConfig(uint32_t config) {
  const EngineSetupConfig& c = Config(config);
  // Reads the config as consecutive words from threading_mode on. Word 0, the mode itself, may be
  // negative; the eight words after it may not.
  const be_i32* words = &c.threading_mode;
  for (int k = 1; k < 9; ++k) {
    if (words[k] < 0) return ReportErrorCode(kTextEngineConfigArgument, kEngineErrorArgument);
  }
  // Only a warning: a name length of 0 is accepted and the result is still 0.
  if (c.name_length == 0) ReportEngineError(kReportWarning, kTextEngineNoNameStorage.address());
  return 0;
}

int32_t GetEngineWorkSize(uint32_t config, GuestPtr<be_u32> size) {
  if (!size) return ReportErrorCode(kTextEngineSizeArgument, kEngineErrorArgument);
  int32_t result = ValidateEngineConfig(config);
  if (result != 0) return result;
  // From here on a failure leaves the caller's size word unwritten.
  EngineWorkTerms terms;
  result = ComputeWorkTerms(config, terms);
  if (result != 0) return result;
  *size = static_cast<uint32_t>(TotalOf(terms));
  return 0;
}

int32_t InitializeEngine(uint32_t config, uint32_t buffer, uint32_t size) {
  const int32_t valid = ValidateEngineConfig(config);
  if (valid != 0) return valid;
  // Buffer 0 together with size 0 asks the engine to allocate its own memory; a size without a
  // buffer is refused.
  if (buffer == 0u && size != 0u) return ReportErrorCode(kTextEngineSizeWithoutBuffer, kEngineErrorArgument);
  // The checks up to here return directly. Going through FailInitialize at this point would tear
  // down the engine that is already running.
  if (*gEngineInitialized != 0u) {
    ReportEngineError(kReportError, kTextEngineAlreadyInitialised.address());
    return kEngineErrorState;
  }
  *gEngineInitialized = 1u;
  int32_t work_size = 0;
  const int32_t sized = WorkSizeOf(config, work_size);
  if (sized != 0) return FailInitialize(sized);
  int32_t layout_size = static_cast<int32_t>(size);
  if (buffer != 0u) {
    if (size < static_cast<uint32_t>(work_size)) {
      ReportEngineErrorWithTwoValues(kReportError, kTextEngineBufferTooSmall.address(), size,
                                     static_cast<uint32_t>(work_size));
      return FailInitialize(kEngineErrorMemory);
    }
  } else {
    buffer = AllocEngineWorkMemory(gEngineMemoryHooks.address(), static_cast<uint32_t>(work_size));
    // The error is reported first, then FailInitialize finalises and passes the code on.
    if (buffer == 0u) return FailInitialize(ReportErrorCode(kTextEngineNoWorkMemory, kEngineErrorMemory));
    *gEngineAllocatedBuffer = buffer;
    // The caller's size is 0 on this path, so the layout gets the size that was actually
    // allocated.
    layout_size = work_size;
  }
  const int32_t result = InitializeEngineModules(config, buffer, layout_size);
  if (result != 0) return FailInitialize(result);
  // The stream buffer pool, outside the work buffer.
  const int32_t pooled = CreateEngineStreamPool();
  if (pooled != 0) return FailInitialize(pooled);
  // Streamed sounds' feeders read through the host's stream file device.
  InstallStreamFileDevice();
  const EngineSetupConfig& c = Config(config);
  VELA_LOG("sound", spdlog::level::info, "Sound engine set up: {} bytes of work memory, {} workers, {}", work_size,
           kSharedWorkerCount + 1, c.threading_mode == 0 ? "threaded" : "pumped");
  return 0;
}

int32_t InitializeEngineModules(uint32_t config, uint32_t buffer, int32_t size) {
  // Threading mode 0 turns into a worker mode of 1, and every other value into 0.
  const uint32_t mode = Config(config).threading_mode == 0 ? 1u : 0u;
  // The extra worker is not attempted when the worker set fails. Either failure becomes
  // kEngineErrorState, whatever code the call gave.
  if (CreateWorkerSet(mode) != 0 || CreateExtraWorker(mode) != 0) return kEngineErrorState;
  int32_t work_size = 0;
  const int32_t sized = WorkSizeOf(config, work_size);
  if (sized != 0) return sized;
  // Tested before any module is set up, so a buffer that is too small is not written to by the
  // layout.
  if (size < work_size) return ReportErrorCode(kTextEngineLayoutTooSmall, kEngineErrorMemory);
  return LayOutModules(config, buffer, size);
}

int32_t FinalizeEngine() {
  if (*gEngineInitialized == 0u) {
    ReportEngineError(kReportError, kTextEngineNotInitialised.address());
    return kEngineErrorState;
  }
  // The stream pool was created last and goes first. The modules follow in the exact reverse of
  // LayOutModules, and the workers are destroyed after them.
  DestroyEngineStreamPool();
  ShutdownTransferService();
  ShutdownNamedRecordPool();
  ShutdownPlainRecordPool();
  ShutdownRegistry();
  ShutdownPairedRecordPools();
  ShutdownSourcePools();
  ShutdownFileHandlePool();
  DestroyExtraWorker();
  DestroyWorkerSet();
  // The module records lie in this buffer, so it can be released only after all the shutdowns
  // above.
  if (*gEngineAllocatedBuffer != 0u) {
    FreeEngineWorkMemory(gEngineMemoryHooks.address(), *gEngineAllocatedBuffer);
    *gEngineAllocatedBuffer = 0u;
  }
  *gEngineInitialized = 0u;
  VELA_LOG("sound", spdlog::level::info, "Sound engine finalised");
  return 0;
}

TransferJobParams GetTransferJobParams(uint32_t config) {
  const EngineSetupConfig& c = Config(config);
  const int32_t mode = c.threading_mode;
  // The report does not end the call: like any mode outside 0 to kTransferModeCount - 1, the unset
  // value then falls back to 0.
  if (mode == kUnsetThreadingMode) ReportErrorCode(kTextEngineBadThreadingMode, kEngineErrorArgument);
  return {c.transfer_job_count, mode >= 0 && mode < kTransferModeCount ? mode : 0};
}

void AcquireEngineServices(GuestPtr<be_i32> status) {
  if (status) *status = 0;
  const int32_t before = *gEngineServiceUses;
  *gEngineServiceUses = before + 1;
  // Only the call that raises the count from 0 acquires the cores; later ones just add a use and
  // report 0.
  if (before != 0) return;
  GuestStackScratch word(sizeof(be_i32));
  const GuestPtr<be_i32> result(word.address());
  // Acquired in the order C, B, A, and released in the opposite order. The first core that sets a
  // nonzero result stops the loop, and the caller sees kEngineErrorState in place of that core's
  // own code.
  for (void (*acquire)(GuestPtr<be_i32>) : {&AcquireEngineCoreC, &AcquireEngineCoreB, &AcquireEngineCoreA}) {
    *result = 0;
    acquire(result);
    if (*result != 0) {
      if (status) *status = kEngineErrorState;
      return;
    }
  }
}

void ReleaseEngineServices(GuestPtr<be_i32> status) {
  if (status) *status = 0;
  *gEngineServiceUses = *gEngineServiceUses - 1;
  if (*gEngineServiceUses != 0) return;
  // The cores write their results to the shared status word, so the caller's status stays 0
  // whatever they report.
  const GuestPtr<be_i32> result(gEngineStatusWord.address());
  ReleaseEngineCoreA(result);
  ReleaseEngineCoreB(result);
  ReleaseEngineCoreC(result);
}

int32_t PumpEngineWorkers() {
  // The exchange returns the old value: 1 means another thread is already waking the set, and this
  // call skips it instead of waiting. Each guard covers its own workers, so a busy set does not
  // hold back the extra worker.
  if (AtomicExchangeWord(gSharedWorkerPumpGuard.address(), 1u) != 1u) {
    WakeWorkerSet();
    AtomicExchangeWord(gSharedWorkerPumpGuard.address(), 0u);
  }
  if (AtomicExchangeWord(gExtraWorkerPumpGuard.address(), 1u) != 1u) {
    WakeExtraWorker();
    AtomicExchangeWord(gExtraWorkerPumpGuard.address(), 0u);
  }
  return 0;
}

uint32_t EngineServiceUses() { return static_cast<uint32_t>(int32_t{*gEngineServiceUses}); }
bool IsEngineInitialized() { return *gEngineInitialized != 0u; }

std::span<const GuestFunctionDef> EngineSetupGuestFunctions() {
  // Static, because the returned span only points at the array and must stay valid after the
  // return.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x824BA728, AcquireEngineServices),
      GUEST_FUNCTION_AT(0x824BA7B8, ReleaseEngineServices),
      GUEST_FUNCTION_AT(0x824BAA28, GetEngineWorkSize),
      GUEST_FUNCTION_AT(0x824BAEF0, InitializeEngine),
      GUEST_FUNCTION_AT(0x824BAE48, FinalizeEngine),
      GUEST_FUNCTION_AT(0x824BB058, PumpEngineWorkers),
      GUEST_FUNCTION(ValidateEngineConfig),
  };
  return functions;
}

std::span<GuestGlobalBase* const> EngineSetupGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gEngineInitialized, &gEngineAllocatedBuffer, &gEngineServiceUses,
                                             &gSharedWorkerPumpGuard, &gExtraWorkerPumpGuard};
  return globals;
}

}  // namespace korvend::soundengine
