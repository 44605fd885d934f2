#pragma once
// The stream library's entry layer: start-up and shutdown, the audio
// engine's attachment, the service with its three worker threads, and the
// small atomic operations they share.
//
// Worker A runs service kind 2 once per 1/60-second tick, then resumes
// worker C; worker B runs kind 4 once per tick; worker C runs kind 6
// whenever it is resumed and suspends itself when idle. Flags switch by
// atomic exchange, counts by atomic add.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::streamplayer {

struct StreamThreadConfig {
  be_i32 priority_a;
  be_i32 priority_b;
  be_i32 priority_c;
  be_i32 processor_a;
  be_i32 processor_b;
  be_i32 processor_c;
};
KORVEND_RECORD_SIZE(StreamThreadConfig, 24);

struct StreamWorker {
  be_u32 id;
  be_u32 handle;
};

struct StreamEntryState {
  be_u32 library_uses;
  be_u32 initialized;
  be_u32 engine_attached;
  be_u32 service_started;
  be_u32 worker_uses;
  StreamThreadConfig config;
  be_u32 wake_request;
  be_u32 passes_a;
  be_u32 passes_c;
  be_u32 unused_38;
  be_u32 pass_hook;
  be_u32 pass_hook_context;
  be_u32 stop_a;
  be_u32 stopped_a;
  be_u32 stop_b;
  be_u32 stopped_b;
  be_u32 stop_c;
  be_u32 stopped_c;
  std::array<StreamWorker, 3> workers;
  be_u32 clock_last;
  be_u32 clock_wraps;
};
KORVEND_RECORD_SIZE(StreamEntryState, 124);
KORVEND_FIELD_AT(StreamEntryState, config, 20);
KORVEND_FIELD_AT(StreamEntryState, wake_request, 44);
KORVEND_FIELD_AT(StreamEntryState, pass_hook, 60);
KORVEND_FIELD_AT(StreamEntryState, stop_a, 68);
KORVEND_FIELD_AT(StreamEntryState, stopped_c, 88);
KORVEND_FIELD_AT(StreamEntryState, workers, 92);
KORVEND_FIELD_AT(StreamEntryState, clock_last, 116);
KORVEND_FIELD_AT(StreamEntryState, clock_wraps, 120);

extern GuestGlobal<StreamEntryState> gStreamEntryState;
extern ImageConstant<be_i32> gStreamStartMode;
extern GuestGlobal<be_u32> gStreamLayerCount;

inline constexpr StreamThreadConfig kDefaultStreamThreadConfig = {be_i32{2}, be_i32{1}, be_i32{-15},
                                                                  be_i32{5}, be_i32{5}, be_i32{3}};
inline constexpr uint32_t kWorkerStackAB = 0x3000;
inline constexpr uint32_t kWorkerStackC = 0x10000;
inline constexpr int32_t kStoppingPriority = 2;
inline constexpr uint32_t kStopWaitMs = 1000;
inline constexpr uint32_t kStopWaits = 30;
inline constexpr uint32_t kWaitTimedOut = 258;
inline constexpr uint32_t kWakeTries = 3000000;
inline constexpr uint32_t kMaxTickSleepMs = 17;

void InitStreamLibrary(uint32_t settings);
// 0, 255 (no output lock) or -1 (already attached).
int32_t AttachStreamAudioEngine(uint32_t engine, uint32_t mastering_voice);
// 1 on success, 0 on failure.
uint32_t StartStreamService(uint32_t mode, uint32_t config);
void SetStreamAllocHook(uint32_t function, uint32_t context);
void SetStreamFreeHook(uint32_t function, uint32_t context);
void SetStreamErrorCallback(uint32_t callback, uint32_t context);
void DestroyStreamObject(uint32_t object);
uint32_t StopStreamService();
// 0 or 255.
uint32_t DetachStreamAudioEngine();
void ShutdownStreamLibrary();
uint32_t PumpStreamService();
uint32_t AreStreamWorkersStarted();
// The player layer's count (0 until the players exist): 1 while it is up.
uint32_t AreStreamPlayersStarted();

void AddStreamLibraryUse();
void DropStreamLibraryUse();
uint32_t StreamTestAndSet(uint32_t word);
void EntryAcquireLibraryLock();
void EntryReleaseLibraryLock();
void ForwardStreamMessage(uint32_t context, uint32_t text);
void StartStreamWorkers(uint32_t config);
void ReleaseStreamWorkers();
int32_t CreateStreamWorkers();
int32_t ApplyStreamWorkerPriorities();
int32_t StopStreamWorkers();
uint32_t StreamWorkerMainA(uint32_t parameter);
uint32_t StreamWorkerMainB(uint32_t parameter);
uint32_t StreamWorkerMainC(uint32_t parameter);
uint32_t WakeStreamWorkerC();
void WaitNextStreamTick();
uint64_t GetStreamClockMs();
// The sleep WaitNextStreamTick takes at clock `t`.
uint32_t StreamTickSleep(uint64_t t);
void EmptyStreamEntryA();
void EmptyStreamEntryB();

std::span<GuestGlobalBase* const> StreamEntryGuestGlobals();

}  // namespace korvend::streamplayer
