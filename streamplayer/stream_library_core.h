#pragma once
// The stream library's core, as far as its start-up, shutdown and worker
// threads need it: the re-entrant library lock, the output lock, the
// component locks and the library's eight lock objects; the library's use
// count and object list; devices and the base directory; the file service
// with its lock and two threads; error and message reporting; the service
// handler tables with their passes, wake functions and test-and-set; the
// engine, mastering voice and memory hooks.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::streamplayer {

inline constexpr uint32_t kServiceKinds = 8;
inline constexpr uint32_t kServiceSlots = 6;
inline constexpr uint32_t kLockObjects = 8;
inline constexpr uint32_t kDeviceSlots = 16;
inline constexpr uint32_t kDeviceNameSize = 16;
inline constexpr uint32_t kStreamTextSize = 256;
inline constexpr uint32_t kBasePathSize = 260;
inline constexpr uint32_t kStreamObjectSize = 304;
inline constexpr int32_t kServiceModeCaller = 1;
inline constexpr int32_t kServiceModeWorkers = 2;
inline constexpr int32_t kServiceModeStopped = -1;
// The empty function of the sound engine's objects: the null error callback.
inline constexpr uint32_t kDoNothingAddress = 0x824A6170;

// Locks.
void AcquireStreamLibraryLock();
void ReleaseStreamLibraryLock();
void LockStreamLibrary();
void UnlockStreamLibrary();
// Holds the library lock for a scope.
class LibraryLock {
 public:
  LibraryLock() { LockStreamLibrary(); }
  ~LibraryLock() { UnlockStreamLibrary(); }
  LibraryLock(const LibraryLock&) = delete;
  LibraryLock& operator=(const LibraryLock&) = delete;
};
// 0, or 255 when the lock cannot be made.
uint32_t AcquireStreamOutputLock();
void ReleaseStreamOutputLock();
void AcquireStreamComponentLocks();
void ReleaseStreamComponentLocks();
void AcquireStreamLibrary();
void ReleaseStreamLibrary();
uint32_t StreamLibraryUses();
uint32_t StreamLibraryLockUses();

// The library object list.
void StartStreamLibraryCore();
void StopStreamLibraryCore();
void DestroyStreamObjectCore(uint32_t object);

// Devices and the base directory.
void InitStreamDeviceTables();
void ClearStreamDeviceTables();
void RegisterStreamDevice(uint32_t name, uint32_t handler, uint32_t context);
void SetDefaultStreamDevice(uint32_t name);
void SetStreamBaseDirectory(uint32_t directory);
// For tests: the default device's name, the registered handler of a name
// (0 for none) and the base directory.
const char* DefaultStreamDeviceName();
uint32_t StreamDeviceHandler(const char* name);
const char* StreamBaseDirectory();

// The file service: its lock and two threads (which wait for reads).
void StartStreamFileService();
void StopStreamFileService();
void SetStreamWorkerPriority(int32_t priority);
void SetStreamWorkerProcessor(uint32_t hardware_thread);
uint32_t StreamFileThread(uint32_t index);

// Errors and messages.
void ReportStreamError(uint32_t text);
void ReportStreamMessage(uint32_t text);
void SetStreamMessageHook(uint32_t function, uint32_t context);
void SetStreamErrorText(uint32_t text);
void SetStreamErrorTextFormatted(uint32_t format, uint32_t argument);
void SetStreamFormattedMessageHook(uint32_t function, uint32_t context);
void ClearStreamErrorText();
void RaiseStreamError(uint32_t text);
// The last error, empty for none.
const char* StreamLastError();
// The error callback's words: callback, context, and the default message.
void SetStreamErrorCallbackWords(uint32_t callback, uint32_t context, uint32_t message);

// Service handlers.
int32_t RegisterStreamServiceHandler(int32_t kind, uint32_t function, uint32_t context, uint32_t name);
void RegisterStreamServiceHandlerAt(int32_t kind, int32_t slot, uint32_t function, uint32_t context, uint32_t name);
void UnregisterStreamServiceHandler(int32_t kind, int32_t slot);
// For tests: the function registered in a slot, 0 for none.
uint32_t StreamServiceHandler(int32_t kind, int32_t slot);
uint32_t RunStreamServiceKind(int32_t kind);
uint32_t RunStreamServiceKind2();
uint32_t RunStreamServiceKind4();
uint32_t RunStreamServiceKind5();
uint32_t RunStreamServiceKind6();
uint32_t RunStreamServiceKind7();
uint32_t RunStreamServiceByMode();
void SetStreamServiceMode(int32_t mode);
int32_t StreamServiceMode();
uint32_t StreamServiceRuns(int32_t kind);
uint32_t RegisterStreamWakeFunction(int32_t kind, uint32_t function, uint32_t context);
uint32_t StreamWakeFunction(int32_t kind);
void ClearStreamHookPairA(uint32_t function, uint32_t context);
void ClearStreamHookPairB(uint32_t function, uint32_t context);
uint32_t SetStreamTestAndSet(uint32_t function);
uint32_t TestAndSetStreamFlag(uint32_t flag);

// The engine, mastering voice and memory hooks.
uint32_t SetStreamEngine(uint32_t engine);
uint32_t SetStreamMasteringVoice(uint32_t voice);
uint32_t StreamEngine();
uint32_t StreamMasteringVoice();
uint32_t StoreStreamAllocHook(uint32_t function, uint32_t context);
uint32_t StoreStreamFreeHook(uint32_t function, uint32_t context);
uint32_t StreamAllocHook();
uint32_t StreamFreeHook();
void RecordStreamCoreIdText();
// strncpy_s: at most `count` characters of `source`; a source of `size`
// characters or more leaves the destination empty.
uint32_t CopyBoundedString(uint32_t destination, uint32_t size, uint32_t source, uint32_t count);

// The handler and context of the registered device `name` (upper case).
bool FindStreamDevice(const char* name, uint32_t* handler, uint32_t* context);
// The file threads running their loop, and their wake-up.
uint32_t StreamFileThreadsAlive();
void WakeStreamFileService();

std::span<GuestGlobalBase* const> StreamCoreGuestGlobals();

}  // namespace korvend::streamplayer
