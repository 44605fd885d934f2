/*
 * Keeps the shared state of the stream library at fixed guest addresses: its locks, devices, file
 * threads, error reporting, service handlers and hooks. Most parts are counted, so the first user
 * builds them and the last one tears them down. Service handlers sit in slots grouped by kind; the
 * worker threads or the pump run one kind at a time and combine the handlers' answers. Problems
 * found here go to one reporting function, which logs them and calls the installed callback. The
 * file threads sleep on an event and run queued jobs when woken.
 */
#include "streamplayer/stream_library_core.h"

#include "generated/default/function_table.h"
#include "generated/default/guest_atomic.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"
#include "platform/xapi/close_handle.h"
#include "platform/xapi/critical_section.h"
#include "platform/xapi/event.h"
#include "streamplayer/stream_entry.h"
#include "streamplayer/stream_file_service.h"
#include "streamplayer/stream_texts.h"
#include "streamplayer/stream_thread_seam.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace korvend::streamplayer {
namespace {

using xapi::CriticalSection;

// A lock's handle is the guest address of its buffer, and 0 means that the lock does not exist.
struct LockBuffer {
  CriticalSection section;
  uint8_t pad[4];
};
KORVEND_RECORD_SIZE(LockBuffer, 32);

// A function of 0 means no hook is installed. The context is handed to the function as its first
// argument.
struct HookPair {
  be_u32 function;
  be_u32 context;
};

struct CoreState {  // 0x84B41698
  LockBuffer list_lock;
  be_u32 uses;
  be_u32 head;
  be_u32 list_lock_handle;
  be_u32 default_message;
  be_u32 error_context;
  be_i32 error_disabled;  // -1: no report reaches the callback
};
KORVEND_RECORD_SIZE(CoreState, 56);

// Two separate counts live here: uses is for the file threads and their lock, component_lock_uses
// for the component locks.
struct FileServiceState {  // 0x84B4A9EC
  be_u32 uses;
  be_u32 lock_handle;
  uint8_t pad_08[4];
  std::array<be_u32, 2> threads;
  uint8_t pad_14[8];
  be_u32 processor;
  be_u32 component_lock_uses;  // 0x84B4AA0C
  // Holds a name of at most 8 characters and its terminator.
  std::array<char, 9> default_device;
  uint8_t pad_19[7];
};
KORVEND_RECORD_SIZE(FileServiceState, 52);
KORVEND_FIELD_AT(FileServiceState, processor, 28);
KORVEND_FIELD_AT(FileServiceState, default_device, 36);

// A handler of 0 marks the entry as free, whatever its name field holds.
struct DeviceEntry {
  std::array<char, kDeviceNameSize> name;
  be_u32 handler;
  be_u32 context;
  uint8_t pad[16];
};
KORVEND_RECORD_SIZE(DeviceEntry, 40);

// The offsets fix the table's size: entries begin at 0x3B0, less 0x130 of padding that leaves
// 0x280 = 640 bytes, or 16 devices of 40 bytes.
struct DeviceTables {  // 0x84B4AA20
  std::array<DeviceEntry, kDeviceSlots> devices;
  uint8_t pad_280[0x130];
  std::array<uint8_t, 512> entries;  // 0x84B4ADD0
  HookPair message_hook;             // 0x84B4AFD0
  be_u32 uses;                       // 0x84B4AFD8
  uint8_t pad_3bc[8];
  LockBuffer library_lock;  // 0x84B4AFE4
  be_u32 library_lock_handle;
  be_u32 library_lock_owner;
  uint8_t pad_3ec[4];
  be_u32 library_lock_uses;  // 0x84B4B010
};
KORVEND_RECORD_SIZE(DeviceTables, 0x5F4);
KORVEND_FIELD_AT(DeviceTables, entries, 0x3B0);
KORVEND_FIELD_AT(DeviceTables, uses, 0x5B8);
KORVEND_FIELD_AT(DeviceTables, library_lock, 0x5C4);
KORVEND_FIELD_AT(DeviceTables, library_lock_uses, 0x5F0);

// The engine and mastering voice are plain stored values; the lock here serves the two hook pairs.
struct OutputState {  // 0x84B4B118
  LockBuffer lock;
  be_u32 uses;
  be_u32 engine;
  uint8_t pad_28[4];
  be_u32 mastering_voice;
  be_u32 lock_handle;
  uint8_t pad_34[8];
  HookPair alloc_hook;
  HookPair free_hook;
};
KORVEND_RECORD_SIZE(OutputState, 76);
KORVEND_FIELD_AT(OutputState, mastering_voice, 0x2C);
KORVEND_FIELD_AT(OutputState, alloc_hook, 0x3C);

// A function of 0 marks the slot as free, so it is the word that decides whether a pass calls the
// slot.
struct ServiceSlot {
  be_u32 function;
  be_u32 context;
  be_u32 name;
};

// The slots fill 0x20 up to 0x260, which is 576 bytes or 48 slots of 12 bytes: 8 kinds with 6
// slots each. The checked offsets below break if either count changes.
struct ServiceTables {  // 0x84B4B6F0
  be_u32 test_and_set;
  HookPair hook_a;
  HookPair hook_b;
  uint8_t pad_14[12];
  std::array<std::array<ServiceSlot, kServiceSlots>, kServiceKinds> slots;  // 0x84B4B710
  uint8_t pad_260[8];
  HookPair message_hook;                          // 0x84B4B958
  std::array<be_u32, kLockObjects> lock_handles;  // 0x84B4B960
  std::array<HookPair, kServiceKinds> wake;       // 0x84B4B980
  std::array<LockBuffer, kLockObjects> lock_buffers;  // 0x84B4B9C0
  be_u32 library_uses;                            // 0x84B4BAC0
};
KORVEND_RECORD_SIZE(ServiceTables, 0x3D4);
KORVEND_FIELD_AT(ServiceTables, slots, 0x20);
KORVEND_FIELD_AT(ServiceTables, message_hook, 0x268);
KORVEND_FIELD_AT(ServiceTables, wake, 0x290);
KORVEND_FIELD_AT(ServiceTables, library_uses, 0x3D0);

struct ErrorHooks {  // 0x84B4BB28
  HookPair error_hook;
  uint8_t pad_08[4];
  be_u32 buffer_target_uses;  // 0x84B4BB34
  be_u32 core_id;             // 0x84B4BB38
};
KORVEND_RECORD_SIZE(ErrorHooks, 20);

GuestGlobal<CoreState> gCore{"StreamCoreState", PinnedAt{0x84B41698}};
GuestGlobal<FileServiceState> gFileService{"StreamFileServiceState", PinnedAt{0x84B4A9EC}};
GuestGlobal<DeviceTables> gDevices{"StreamDeviceTables", PinnedAt{0x84B4AA20}};
GuestGlobal<OutputState> gOutput{"StreamOutputState", PinnedAt{0x84B4B118}};
GuestGlobal<ServiceTables> gServices{"StreamServiceTables", PinnedAt{0x84B4B6F0}};
GuestGlobal<ErrorHooks> gErrorHooks{"StreamErrorHooks", PinnedAt{0x84B4BB28}};
GuestGlobal<HookPair> gFormattedHook{"StreamFormattedMessageHook", PinnedAt{0x84B4BB70}};
// The last error and the last message have separate buffers, so reporting a message does not
// overwrite the error text.
GuestGlobal<std::array<char, kStreamTextSize>> gErrorText{"StreamErrorText", PinnedAt{0x84B61BA0}};
GuestGlobal<std::array<char, kStreamTextSize>> gMessageText{"StreamMessageText", PinnedAt{0x84B653C0}};
ImageConstant<be_u32> gErrorCallback{"StreamErrorCallback", PinnedAt{0x82589E50}, be_u32{kDoNothingAddress}};
ImageConstant<be_i32> gWorkerPriority{"StreamFileServicePriority", PinnedAt{0x82589E54}, be_i32{0}};
ImageConstant<be_i32> gServiceMode{"StreamServiceMode", PinnedAt{0x82589EC8}, be_i32{kServiceModeStopped}};
GuestGlobal<LockBuffer> gComponentLock{"StreamComponentLock"};
GuestGlobal<LockBuffer> gFileServiceLock{"StreamFileServiceLock"};
GuestGlobal<std::array<char, kBasePathSize>> gBasePath{"StreamBasePath"};
GuestGlobal<std::array<be_u32, 2>> gFileThreadStop{"StreamFileThreadStop"};
// The handle of the event the file threads sleep on, 0 while the file service is down.
GuestGlobal<be_u32> gFileServiceWake{"StreamFileServiceWake"};
// Counts the threads that have entered their loop, not those merely created; QueueFileJob relies
// on it to decide who runs a job.
GuestGlobal<be_u32> gFileThreadsAlive{"StreamFileThreadsAlive"};
GuestGlobal<be_u32> gLastError{"StreamLastError"};
GuestGlobal<std::array<be_u32, kServiceKinds>> gServiceRuns{"StreamServiceRuns"};
// One word for each kind, 1 while a handler of that kind is being called.
GuestGlobal<std::array<be_u32, kServiceKinds>> gServiceBusy{"StreamServiceBusy"};

uint32_t AddressOf(const void* host) { return vela::GuestMemory::GuestAddress(host); }
GuestPtr<CriticalSection> SectionAt(uint32_t handle) { return GuestPtr<CriticalSection>(handle); }

// Starts from a cleared buffer, so it may only be called when nobody holds or waits for the lock.
// The callers ensure this by calling it for the first use.
uint32_t MakeLock(LockBuffer& buffer) {
  buffer = LockBuffer{};
  xapi::RtlInitializeCriticalSection(GuestPtrTo(&buffer.section));
  return AddressOf(&buffer);
}

// Wipes the buffer through its handle and then zeroes the handle. A handle that is already 0 is
// fine.
void DestroyLock(be_u32& handle) {
  if (handle != 0u) *GuestRecord<LockBuffer>(handle) = LockBuffer{};
  handle = 0;
}

// With no lock to enter it reports and returns, and the caller carries on. The matching Leave then
// reports as well.
void Enter(uint32_t handle) {
  if (handle == 0u) {
    ReportStreamError(kTextLockFailed.address());
    return;
  }
  xapi::RtlEnterCriticalSection(SectionAt(handle));
}

void Leave(uint32_t handle) {
  if (handle == 0u) {
    ReportStreamError(kTextLockFailed.address());
    return;
  }
  xapi::RtlLeaveCriticalSection(SectionAt(handle));
}

// Returns the value after the change, so 1 means first use and 0 means last release. Releasing
// functions test for 0 beforehand, since a further -1 would wrap to 0xFFFFFFFF.
uint32_t AddAtomically(be_u32& word, int32_t delta) {
  uint32_t seen = AtomicLoad(word);
  while (!AtomicCompareExchange(word, seen, seen + static_cast<uint32_t>(delta))) {
  }
  return seen + static_cast<uint32_t>(delta);
}

// Copies a guest text into a host field of `size`, cut to size - 1.
void CopyText(char* destination, size_t size, uint32_t text) {
  const char* source = StreamTextAt(text);
  // The length is limited to size - 1 so that the terminator always fits; a field of 9 keeps 8
  // characters. The size must not be 0.
  const size_t length = strnlen(source, size - 1);
  std::memcpy(destination, source, length);
  destination[length] = '\0';
}

void CallHook(const HookPair& hook) {
  if (hook.function != 0u) CallGuest(hook.function, uint32_t{hook.context});
}

// The signed comparison turns away negative kinds before callers cast them to an unsigned index.
bool ValidKind(int32_t kind) { return kind >= 0 && kind < static_cast<int32_t>(kServiceKinds); }
bool ValidSlot(int32_t slot) { return slot >= 0 && slot < static_cast<int32_t>(kServiceSlots); }

DeviceEntry* FindDevice(const char* name) {
  for (DeviceEntry& device : gDevices->devices) {
    // The comparison is case-sensitive and stored names are in upper case, so callers pass
    // upper-case names.
    if (device.handler != 0u && strncmp(device.name.data(), name, kDeviceNameSize) == 0) return &device;
  }
  return nullptr;
}

// The devices' problems go to the message hook the entry layer installs.
void PassToMessageHook(uint32_t text) {
  // Works on a copy, so the function that was tested is the one called, even if the hook is
  // replaced meanwhile.
  const HookPair hook = gDevices->message_hook;
  if (hook.function != 0u) {
    CallGuest(hook.function, uint32_t{hook.context}, text);
  } else {
    ReportStreamError(text);
  }
}

void UpperCase(char* text, size_t size) {
  for (size_t i = 0; i < size && text[i] != '\0'; ++i) {
    // The cast matters: std::toupper is undefined for a negative char other than EOF.
    text[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
  }
}

}  // namespace

// The entry layer, the component locks and a running service each hold a use, so the lock lasts
// until the last of them lets go.
void AcquireStreamLibraryLock() {
  DeviceTables& tables = *gDevices;
  if (AddAtomically(tables.library_lock_uses, 1) != 1u) return;
  tables.library_lock_owner = 0;
  tables.library_lock_handle = MakeLock(tables.library_lock);
}

void ReleaseStreamLibraryLock() {
  DeviceTables& tables = *gDevices;
  if (AtomicLoad(tables.library_lock_uses) == 0u) return;
  // The lock is destroyed by the last release only. Nobody may be inside it by then, because its
  // buffer is wiped.
  if (AddAtomically(tables.library_lock_uses, -1) != 0u) return;
  DestroyLock(tables.library_lock_handle);
  tables.library_lock_owner = 0;
}

void LockStreamLibrary() { Enter(gDevices->library_lock_handle); }
void UnlockStreamLibrary() { Leave(gDevices->library_lock_handle); }
uint32_t StreamLibraryLockUses() { return AtomicLoad(gDevices->library_lock_uses); }

uint32_t AcquireStreamOutputLock() {
  OutputState& output = *gOutput;
  // Both the first and later uses answer 0; AttachStreamAudioEngine passes that on as success.
  if (AddAtomically(output.uses, 1) == 1u) output.lock_handle = MakeLock(output.lock);
  return 0;
}

void ReleaseStreamOutputLock() {
  OutputState& output = *gOutput;
  if (AtomicLoad(output.uses) == 0u) return;
  if (AddAtomically(output.uses, -1) == 0u) DestroyLock(output.lock_handle);
}

// Takes a use of the library lock as well, which ReleaseStreamComponentLocks gives back after
// clearing its own buffer.
void AcquireStreamComponentLocks() {
  if (AddAtomically(gFileService->component_lock_uses, 1) != 1u) return;
  AcquireStreamLibraryLock();
  MakeLock(*gComponentLock);
}

void ReleaseStreamComponentLocks() {
  FileServiceState& service = *gFileService;
  if (AtomicLoad(service.component_lock_uses) == 0u) return;
  if (AddAtomically(service.component_lock_uses, -1) != 0u) return;
  *gComponentLock = LockBuffer{};
  ReleaseStreamLibraryLock();
}

void AcquireStreamLibrary() {
  ServiceTables& services = *gServices;
  // The tables and locks are set up before the count goes up, so the count shows them as ready.
  // Handlers registered before the first use are wiped here.
  if (AtomicLoad(services.library_uses) == 0u) {
    for (auto& kind : services.slots) kind.fill(ServiceSlot{});
    services.wake.fill(HookPair{});
    for (uint32_t i = 0; i < kLockObjects; ++i) services.lock_handles[i] = MakeLock(services.lock_buffers[i]);
  }
  AddAtomically(services.library_uses, 1);
}

void ReleaseStreamLibrary() {
  ServiceTables& services = *gServices;
  if (AtomicLoad(services.library_uses) == 0u) return;
  // Callers stop their workers before the last release, because the handler slots and locks the
  // workers use vanish here.
  if (AddAtomically(services.library_uses, -1) != 0u) return;
  for (be_u32& handle : services.lock_handles) DestroyLock(handle);
  for (auto& kind : services.slots) kind.fill(ServiceSlot{});
  services.wake.fill(HookPair{});
  services.message_hook = HookPair{};
}

uint32_t StreamLibraryUses() { return AtomicLoad(gServices->library_uses); }

// Counts on its own, apart from the entry layer's count, which calls this only when it goes from 0
// to 1.
void StartStreamLibraryCore() {
  CoreState& core = *gCore;
  if (AddAtomically(core.uses, 1) != 1u) return;
  core.head = 0;
  core.list_lock_handle = MakeLock(core.list_lock);
}

// The last release destroys whatever objects remain. Each destruction unlinks the head, so the
// loop moves on to the next object until the list is empty.
void StopStreamLibraryCore() {
  CoreState& core = *gCore;
  if (AtomicLoad(core.uses) == 0u) return;
  if (AddAtomically(core.uses, -1) != 0u) return;
  while (core.head != 0u) DestroyStreamObjectCore(core.head);
  // The lock goes last: DestroyStreamObjectCore refuses to work without it, and the loop above
  // would then never advance.
  DestroyLock(core.list_lock_handle);
}

void DestroyStreamObjectCore(uint32_t object) {
  CoreState& core = *gCore;
  // Tells the two causes apart in the report: a null object, or a list that has not been started.
  if (object == 0u || core.list_lock_handle == 0u) {
    ReportStreamError(object == 0u ? kTextNullObject.address() : kTextLockFailed.address());
    return;
  }
  Enter(core.list_lock_handle);
  // Objects link through their first word.
  be_u32* link = &core.head;
  while (*link != 0u && *link != object) link = GuestRecord<be_u32>(*link);
  // The link is either the list head or the previous object's first word, so first and later
  // objects are unlinked the same way. This must happen before the object is zeroed, as its first
  // word leads to the rest of the list.
  if (*link == object) *link = *GuestRecord<be_u32>(object);
  std::memset(GuestRecord<uint8_t>(object), 0, kStreamObjectSize);
  Leave(core.list_lock_handle);
  // The free hook runs after the lock is left, so a slow one does not hold up other threads
  // working on the list. Without a hook the memory is zeroed but handed to nobody.
  const HookPair hook = gOutput->free_hook;
  if (hook.function != 0u) CallGuest(hook.function, uint32_t{hook.context}, object);
}

void InitStreamDeviceTables() {
  DeviceTables& tables = *gDevices;
  // Only the first use empties the tables; a later one keeps the devices already registered.
  if (AddAtomically(tables.uses, 1) != 1u) return;
  tables.devices.fill(DeviceEntry{});
  tables.entries.fill(0);
  gFileService->default_device.fill('\0');
}

void ClearStreamDeviceTables() {
  DeviceTables& tables = *gDevices;
  // The hook is dropped on every call, even when other uses keep the tables alive.
  tables.message_hook = HookPair{};
  if (AtomicLoad(tables.uses) == 0u || AddAtomically(tables.uses, -1) != 0u) return;
  tables.devices.fill(DeviceEntry{});
  tables.entries.fill(0);
  gFileService->default_device.fill('\0');
}

void RegisterStreamDevice(uint32_t name, uint32_t handler, uint32_t context) {
  char upper[kDeviceNameSize];
  // Names are cut to kDeviceNameSize - 1 characters and stored in upper case, which makes
  // registration independent of case.
  CopyText(upper, sizeof(upper), name);
  UpperCase(upper, sizeof(upper));
  DeviceEntry* device = FindDevice(upper);
  if (device == nullptr) {
    auto free_entry = std::find_if(gDevices->devices.begin(), gDevices->devices.end(),
                                   [](const DeviceEntry& d) { return d.handler == 0u; });
    // A zero handler cannot claim a new entry and gets the same report as a full table. For a name
    // that is already registered it gets through, and its entry becomes free again.
    if (free_entry == gDevices->devices.end() || handler == 0u) {
      PassToMessageHook(kTextDeviceTableFull.address());
      return;
    }
    device = &*free_entry;
  }
  std::memcpy(device->name.data(), upper, sizeof(upper));
  // A known name reuses its entry, so registering it again replaces the handler and context.
  device->handler = handler;
  device->context = context;
}

void SetDefaultStreamDevice(uint32_t name) {
  if (name == 0u) return;
  char* text = reinterpret_cast<char*>(vela::GuestMemory::HostAddress(name));
  // Changes the caller's own text in place, so the name must lie in writable guest memory.
  UpperCase(text, kDeviceNameSize);
  // An unknown name is reported and the previous default stays.
  if (FindDevice(text) == nullptr) {
    PassToMessageHook(kTextNoSuchDevice.address());
    return;
  }
  auto& field = gFileService->default_device;
  CopyText(field.data(), field.size(), name);
}

void SetStreamBaseDirectory(uint32_t directory) {
  // Needs the file service's lock, so the file service has to be started first.
  Enter(gFileService->lock_handle);
  auto& path = *gBasePath;
  path.fill('\0');
  // An address of 0 leaves the path empty, and file names then resolve directly below the game
  // folder.
  if (directory != 0u) {
    CopyText(path.data(), path.size(), directory);
    // GamePath joins with backslashes, so the directory is brought to the same form once, here.
    std::replace(path.begin(), path.end(), '/', '\\');
  }
  Leave(gFileService->lock_handle);
}

const char* DefaultStreamDeviceName() { return gFileService->default_device.data(); }

uint32_t StreamDeviceHandler(const char* name) {
  const DeviceEntry* device = FindDevice(name);
  return device != nullptr ? uint32_t{device->handler} : 0u;
}

const char* StreamBaseDirectory() { return gBasePath->data(); }

// The two outputs are written only when the device is found; on false they keep what the caller
// put there.
bool FindStreamDevice(const char* name, uint32_t* handler, uint32_t* context) {
  const DeviceEntry* device = FindDevice(name);
  if (device == nullptr) return false;
  *handler = device->handler;
  *context = device->context;
  return true;
}

// Carries out the file jobs the server passes queue until asked to stop; the
// event is reset before each look so that a job queued after it wakes the
// thread again.
uint32_t StreamFileThread(uint32_t index) {
  constexpr uint32_t kWaitForever = 0xFFFFFFFF;
  // From here on QueueFileJob leaves its jobs to the threads instead of running them itself.
  AddAtomically(*gFileThreadsAlive, 1);
  while (AtomicLoad((*gFileThreadStop)[index % 2]) == 0u) {
    const uint32_t wake = AtomicLoad(*gFileServiceWake);
    xapi::ResetEvent(wake);
    // Looks again after any work, and goes on towards the wait only when a whole scan found
    // nothing to claim.
    if (RunQueuedFileJobs() != 0u) continue;
    // The reset above may have erased the signal sent by StopStreamFileService. That function
    // stores the stop words before it sets the event, so the flag already tells this thread to
    // leave.
    if (AtomicLoad((*gFileThreadStop)[index % 2]) != 0u) break;
    StreamThreads().wait_for_single_object(wake, kWaitForever);
  }
  AddAtomically(*gFileThreadsAlive, -1);
  return 0;
}

uint32_t StreamFileThreadsAlive() { return AtomicLoad(*gFileThreadsAlive); }

void WakeStreamFileService() {
  const uint32_t wake = AtomicLoad(*gFileServiceWake);
  // Without an event there is no running service to wake, and the call does nothing.
  if (wake != 0u) xapi::SetEvent(wake);
}

void StartStreamFileService() {
  FileServiceState& service = *gFileService;
  if (AddAtomically(service.uses, 1) != 1u) return;
  // The lock and the event are made before the threads, which use the event as soon as they run.
  service.lock_handle = MakeLock(*gFileServiceLock);
  // The threads wait on the event until they have reads to make (or stop).
  AtomicStore(*gFileServiceWake, xapi::CreateEventA(0, 1, 0, 0));
  for (uint32_t i = 0; i < 2; ++i) {
    // Cleared before its thread is created, or a restarted thread would find the old stop request
    // and leave at once.
    AtomicStore((*gFileThreadStop)[i], 0);
    service.threads[i] =
        StreamThreads().create_thread(0, GuestAddressOf<&StreamFileThread>(), i, 0, GuestPtr<be_u32>());
    // A thread that could not be created leaves a 0 and is skipped later. The other one can serve
    // all jobs alone, and with neither the queuing caller runs them.
    if (service.threads[i] == 0u) ReportStreamError(kTextFileServiceThread.address());
  }
}

void StopStreamFileService() {
  constexpr uint32_t kWaitForever = 0xFFFFFFFF;
  FileServiceState& service = *gFileService;
  if (AtomicLoad(service.uses) == 0u || AddAtomically(service.uses, -1) != 0u) return;
  // The stop words come before the event, so a thread woken by it already sees them.
  for (be_u32& stop : *gFileThreadStop) AtomicStore(stop, 1);
  xapi::SetEvent(AtomicLoad(*gFileServiceWake));
  for (uint32_t i = 0; i < 2; ++i) {
    if (service.threads[i] == 0u) continue;
    // There is no time limit: a thread in the middle of a job finishes it first.
    StreamThreads().wait_for_single_object(service.threads[i], kWaitForever);
    StreamThreads().close_handle(service.threads[i]);
    service.threads[i] = 0;
  }
  // Closed only after both threads have ended, since each of them may be waiting on it until then.
  xapi::CloseHandle(AtomicLoad(*gFileServiceWake));
  AtomicStore(*gFileServiceWake, 0);
  DestroyLock(service.lock_handle);
}

// Acts on the two file threads, not on the entry layer's three workers.
void SetStreamWorkerPriority(int32_t priority) {
  *gWorkerPriority = priority;
  for (const be_u32& thread : gFileService->threads) {
    if (thread != 0u) StreamThreads().set_thread_priority(thread, priority);
  }
}

void SetStreamWorkerProcessor(uint32_t hardware_thread) {
  constexpr uint32_t kMoveWaitMs = 10;
  gFileService->processor = hardware_thread;
  for (const be_u32& thread : gFileService->threads) {
    if (thread == 0u) continue;
    StreamThreads().set_thread_processor(thread, hardware_thread);
    // Pauses 10 ms after each move, so with both threads running the call takes at least about 20
    // ms.
    StreamThreads().sleep(kMoveWaitMs);
  }
}

void ReportStreamError(uint32_t text) {
  const CoreState& core = *gCore;
  // Logged before the callback is considered, so the log has the text even when the callback is
  // disabled or absent.
  VELA_LOG("audio", spdlog::level::warn, "{}", StreamTextAt(text));
  if (core.error_disabled == -1) return;
  const uint32_t callback = *gErrorCallback;
  if (callback != 0u) CallGuest(callback, uint32_t{core.error_context}, text);
}

void ReportStreamMessage(uint32_t text) {
  auto& buffer = *gMessageText;
  CopyText(buffer.data(), buffer.size(), text);
  // The hook and the error callback get the address of the shared buffer, not the caller's text.
  // Its content lasts until the next message.
  const uint32_t address = AddressOf(buffer.data());
  const HookPair hook = gServices->message_hook;
  if (hook.function != 0u) CallGuest(hook.function, uint32_t{hook.context}, address);
  ReportStreamError(address);
}

void SetStreamMessageHook(uint32_t function, uint32_t context) {
  // A null function clears the context too, so no stale context is left behind.
  gDevices->message_hook = function != 0u ? HookPair{be_u32{function}, be_u32{context}} : HookPair{};
}

void SetStreamErrorText(uint32_t text) {
  auto& buffer = *gErrorText;
  // A null text empties the buffer and calls no hook; StreamLastError then gives an empty string.
  if (text == 0u) {
    buffer[0] = '\0';
    *gLastError = AddressOf(buffer.data());
    return;
  }
  CopyText(buffer.data(), buffer.size(), text);
  // The hook runs before the last-error address is updated, but the buffer it receives already
  // holds the new text.
  const HookPair hook = gErrorHooks->error_hook;
  if (hook.function != 0u) CallGuest(hook.function, uint32_t{hook.context}, AddressOf(buffer.data()));
  *gLastError = AddressOf(buffer.data());
}

void SetStreamErrorTextFormatted(uint32_t format, uint32_t argument) {
  // The format's one %s takes the argument; no other conversion is made.
  std::array<char, kStreamTextSize> formatted{};
  const char* pattern = StreamTextAt(format);
  const char* at = strstr(pattern, "%s");
  if (at == nullptr) {
    CopyText(formatted.data(), formatted.size(), format);
  } else {
    // Joins the part before the mark, the argument and the part behind it. "cannot open %s now"
    // with "x.bin" prints the first 12 characters, then the name, then " now". A result that is
    // too long is cut to fit.
    std::snprintf(formatted.data(), formatted.size(), "%.*s%s%s", static_cast<int>(at - pattern), pattern,
                  StreamTextAt(argument), at + 2);
  }
  // SetStreamErrorText takes a guest address, so the text built in host memory is first copied to
  // the guest stack.
  GuestStackScratch copy(kStreamTextSize);
  std::memcpy(copy.as<char>(), formatted.data(), formatted.size());
  SetStreamErrorText(copy.address());
  // This second hook runs after the ordinary error hook, and both see the finished text in the
  // shared buffer.
  const HookPair hook = *gFormattedHook;
  if (hook.function != 0u) CallGuest(hook.function, uint32_t{hook.context}, AddressOf(gErrorText->data()));
}

void SetStreamFormattedMessageHook(uint32_t function, uint32_t context) {
  *gFormattedHook = function != 0u ? HookPair{be_u32{function}, be_u32{context}} : HookPair{};
}

void ClearStreamErrorText() {
  gErrorText->fill('\0');
  gErrorHooks->error_hook = HookPair{};
}

void RaiseStreamError(uint32_t text) { SetStreamErrorText(text); }

const char* StreamLastError() { return *gLastError != 0u ? StreamTextAt(*gLastError) : ""; }

// The callback is stored last, when its context is already in place.
void SetStreamErrorCallbackWords(uint32_t callback, uint32_t context, uint32_t message) {
  gCore->default_message = message;
  gCore->error_context = context;
  *gErrorCallback = callback;
}

int32_t RegisterStreamServiceHandler(int32_t kind, uint32_t function, uint32_t context, uint32_t name) {
  if (!ValidKind(kind)) {
    ReportStreamError(kTextRegisterBadKind.address());
    return -1;
  }
  const auto& slots = gServices->slots[static_cast<uint32_t>(kind)];
  // The lowest free slot wins and its index is returned, which the caller needs for
  // UnregisterStreamServiceHandler.
  for (int32_t slot = 0; slot < static_cast<int32_t>(kServiceSlots); ++slot) {
    if (slots[static_cast<uint32_t>(slot)].function == 0u) {
      RegisterStreamServiceHandlerAt(kind, slot, function, context, name);
      return slot;
    }
  }
  ReportStreamError(kTextRegisterFull.address());
  return -1;
}

void RegisterStreamServiceHandlerAt(int32_t kind, int32_t slot, uint32_t function, uint32_t context, uint32_t name) {
  if (!ValidSlot(slot)) {
    ReportStreamError(kTextRegisterAtBadSlot.address());
    return;
  }
  if (!ValidKind(kind)) {
    ReportStreamError(kTextRegisterAtBadKind.address());
    return;
  }
  ServiceSlot& entry = gServices->slots[static_cast<uint32_t>(kind)][static_cast<uint32_t>(slot)];
  // The workers read a slot while this runs: the function goes in last, so
  // a worker that sees it also sees its context, and an old function is
  // cleared first, so that no worker pairs it with the new context.
  if (AtomicLoad(entry.function) != 0u) {
    // Overwriting is allowed but announced, as it usually replaces a handler someone else
    // registered.
    ReportStreamMessage(kTextRegisterAtOverwrite.address());
    AtomicStore(entry.function, 0);
  }
  AtomicStore(entry.context, context);
  // A missing name gets a default text, so a used slot has a name to show.
  AtomicStore(entry.name, name != 0u ? name : kTextDefaultHandlerName.address());
  AtomicStore(entry.function, function);
}

void UnregisterStreamServiceHandler(int32_t kind, int32_t slot) {
  if (!ValidSlot(slot)) {
    ReportStreamError(kTextUnregisterBadSlot.address());
    return;
  }
  if (!ValidKind(kind)) {
    ReportStreamError(kTextUnregisterBadKind.address());
    return;
  }
  ServiceSlot& entry = gServices->slots[static_cast<uint32_t>(kind)][static_cast<uint32_t>(slot)];
  // The function is cleared first, so a pass that reads the slot from now on skips it and does not
  // call it with an emptied context.
  AtomicStore(entry.function, 0);
  AtomicStore(entry.context, 0);
  AtomicStore(entry.name, 0);
}

uint32_t StreamServiceHandler(int32_t kind, int32_t slot) {
  if (!ValidKind(kind) || !ValidSlot(slot)) return 0;
  return gServices->slots[static_cast<uint32_t>(kind)][static_cast<uint32_t>(slot)].function;
}

// Calls the handlers of a kind in slot order and joins their answers with OR, so a single nonzero
// answer is enough. Worker C takes a nonzero result as work still pending.
uint32_t RunStreamServiceKind(int32_t kind) {
  if (!ValidKind(kind)) return 0;
  const auto k = static_cast<uint32_t>(kind);
  uint32_t result = 0;
  for (uint32_t slot = 0; slot < kServiceSlots; ++slot) {
    // A function that changed while its context was read was being
    // replaced or removed: this pass leaves the slot out.
    ServiceSlot& entry = gServices->slots[k][slot];
    const uint32_t function = AtomicLoad(entry.function);
    if (function == 0u) continue;
    const uint32_t context = AtomicLoad(entry.context);
    if (AtomicLoad(entry.function) != function) continue;
    AtomicStore((*gServiceBusy)[k], 1);
    result |= CallGuest<uint32_t>(function, context);
    AtomicStore((*gServiceBusy)[k], 0);
  }
  // Counts the pass even when no slot held a handler.
  AddAtomically((*gServiceRuns)[k], 1);
  return result;
}

uint32_t RunStreamServiceKind2() { return RunStreamServiceKind(2); }
uint32_t RunStreamServiceKind4() { return RunStreamServiceKind(4); }
uint32_t RunStreamServiceKind5() { return RunStreamServiceKind(5); }
uint32_t RunStreamServiceKind6() { return RunStreamServiceKind(6); }
uint32_t RunStreamServiceKind7() { return RunStreamServiceKind(7); }

uint32_t RunStreamServiceByMode() {
  // The caller runs all eight kinds in one go, with kind 4 moved to the end.
  constexpr std::array<int32_t, 8> kCallerOrder = {0, 1, 2, 3, 5, 6, 7, 4};
  int32_t mode = *gServiceMode;
  if (mode == kServiceModeStopped) {
    // In stopped mode with workers still up, the caller runs kind 5 alone, since the workers
    // handle 2, 4 and 6. Without workers the caller has to do everything.
    if (AreStreamWorkersStarted() != 0u) {
      RunStreamServiceKind(5);
      return 0;
    }
    mode = kServiceModeCaller;
  }
  if (mode == kServiceModeCaller) {
    for (int32_t kind : kCallerOrder) RunStreamServiceKind(kind);
  } else if (mode == kServiceModeWorkers) {
    RunStreamServiceKind(5);
  } else if (mode == 3) {
    RunStreamServiceKind(6);
    RunStreamServiceKind(7);
  }
  return 0;
}

void SetStreamServiceMode(int32_t mode) { *gServiceMode = mode; }
int32_t StreamServiceMode() { return *gServiceMode; }
uint32_t StreamServiceRuns(int32_t kind) {
  return ValidKind(kind) ? AtomicLoad((*gServiceRuns)[static_cast<uint32_t>(kind)]) : 0u;
}

// Brackets the change with two hooks: the first runs before it, the second after it and supplies
// the result. Both run even for an invalid kind, which stores nothing. StartStreamWorkers clears
// the pairs beforehand, so its own registration calls neither.
uint32_t RegisterStreamWakeFunction(int32_t kind, uint32_t function, uint32_t context) {
  CallHook(gServices->hook_a);
  if (ValidKind(kind)) gServices->wake[static_cast<uint32_t>(kind)] = HookPair{be_u32{function}, be_u32{context}};
  const HookPair closing = gServices->hook_b;
  return closing.function != 0u ? CallGuest<uint32_t>(closing.function, uint32_t{closing.context}) : 0u;
}

uint32_t StreamWakeFunction(int32_t kind) {
  return ValidKind(kind) ? uint32_t{gServices->wake[static_cast<uint32_t>(kind)].function} : 0u;
}

// Stores any pair it is given; it clears the hook only because StartStreamWorkers passes zeros.
void ClearStreamHookPairA(uint32_t function, uint32_t context) {
  gServices->hook_a = HookPair{be_u32{function}, be_u32{context}};
}

void ClearStreamHookPairB(uint32_t function, uint32_t context) {
  gServices->hook_b = HookPair{be_u32{function}, be_u32{context}};
}

uint32_t SetStreamTestAndSet(uint32_t function) {
  // The first primitive stays for good: ReleaseStreamLibrary does not reset it, so a later service
  // start gets 0 here and keeps the old one.
  if (gServices->test_and_set != 0u) return 0;
  gServices->test_and_set = function;
  return 1;
}

// Answers 1 when the flag was 0 and is now taken. Until a primitive is installed, a direct
// compare-exchange gives the same answers.
uint32_t TestAndSetStreamFlag(uint32_t flag) {
  const uint32_t primitive = gServices->test_and_set;
  if (primitive != 0u) return CallGuest<uint32_t>(primitive, flag);
  uint32_t expected = 0;
  return AtomicCompareExchange(*GuestRecord<be_u32>(flag), expected, 1u) ? 1u : 0u;
}

uint32_t SetStreamEngine(uint32_t engine) {
  gOutput->engine = engine;
  return 0;
}

uint32_t SetStreamMasteringVoice(uint32_t voice) {
  gOutput->mastering_voice = voice;
  return 0;
}

uint32_t StreamEngine() { return gOutput->engine; }
uint32_t StreamMasteringVoice() { return gOutput->mastering_voice; }

uint32_t StoreStreamAllocHook(uint32_t function, uint32_t context) {
  // Held so that two threads setting the hook cannot mix one's function with the other's context.
  // The lock exists only while the audio engine is attached; otherwise Enter and Leave each
  // report.
  Enter(gOutput->lock_handle);
  gOutput->alloc_hook = HookPair{be_u32{function}, be_u32{context}};
  Leave(gOutput->lock_handle);
  return 0;
}

uint32_t StoreStreamFreeHook(uint32_t function, uint32_t context) {
  Enter(gOutput->lock_handle);
  gOutput->free_hook = HookPair{be_u32{function}, be_u32{context}};
  Leave(gOutput->lock_handle);
  return 0;
}

uint32_t StreamAllocHook() { return gOutput->alloc_hook.function; }
uint32_t StreamFreeHook() { return gOutput->free_hook.function; }

void RecordStreamCoreIdText() { gErrorHooks->core_id = kTextCoreId.address(); }

uint32_t CopyBoundedString(uint32_t destination, uint32_t size, uint32_t source, uint32_t count) {
  if (destination == 0u || size == 0u) return destination;
  char* out = reinterpret_cast<char*>(vela::GuestMemory::HostAddress(destination));
  const char* in = StreamTextAt(source);
  // A text cut by count is copied, but one that does not fit the destination is not. For size 4
  // and "abcdef", a count of 3 gives "abc", while a count of 10 finds 4 characters, leaves no room
  // for the terminator and gives an empty string.
  const size_t length = strnlen(in, std::min<size_t>(count, size));
  if (length >= size) {
    out[0] = '\0';
    return destination;
  }
  std::memcpy(out, in, length);
  out[length] = '\0';
  return destination;
}

// Returns the word itself, so that callers can count on it directly.
be_u32& BufferTargetPoolUses() { return gErrorHooks->buffer_target_uses; }

std::span<GuestGlobalBase* const> StreamCoreGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gCore,        &gFileService,     &gDevices,    &gOutput,        &gServices,       &gErrorHooks,
      &gFormattedHook, &gErrorText,     &gMessageText, &gErrorCallback, &gWorkerPriority, &gServiceMode,
      &gComponentLock, &gFileServiceLock, &gBasePath, &gFileThreadStop, &gFileServiceWake, &gFileThreadsAlive, &gLastError,      &gServiceRuns,
      &gServiceBusy};
  return globals;
}

}  // namespace korvend::streamplayer
