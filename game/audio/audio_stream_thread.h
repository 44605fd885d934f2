#pragma once
// The audio stream thread: one six-channel, 48 kHz float source voice of the
// console audio engine, and a guest thread that keeps three 256-frame buffers
// queued on it. Each buffer is rendered by the fill callback into six planes
// and interleaved into the ring through kAudioChannelOrder; without a
// callback, or while the object is not active, the planes are silence.

#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "generated/default/record_layout.h"
#include "platform/xapi/critical_section.h"

#include <array>
#include <cstdint>

namespace korvend::audio {

inline constexpr uint32_t kStreamChannels = 6;
inline constexpr uint32_t kStreamFrames = 256;
inline constexpr uint32_t kStreamRingBuffers = 3;
inline constexpr uint32_t kStreamRate = 48000;
inline constexpr uint32_t kStreamFrameBytes = kStreamChannels * 4;
// Each ring buffer has room for four times the frames one fill makes.
inline constexpr uint32_t kStreamRingBufferFloats = 4 * kStreamFrames * kStreamChannels;
inline constexpr uint32_t kStreamThreadPriority = 2;
inline constexpr uint32_t kStreamThreadProcessor = 5;
inline constexpr uint32_t kStreamPollMs = 4;

struct AudioStreamThread {
  be_u32 class_table;
  be_u32 active;  // exactly 1: fill from the callback
  be_u32 callback;
  be_u32 context;
  be_u32 voice;
  std::array<std::array<be_f32, kStreamFrames>, kStreamChannels> planes;
  std::array<std::array<be_f32, kStreamRingBufferFloats>, kStreamRingBuffers> ring;
  be_u32 ring_index;
  xapi::CriticalSection lock;
  be_u32 lock_ready;
  be_u32 thread;
  be_u32 stop;
};
KORVEND_RECORD_SIZE(AudioStreamThread, 79936);
KORVEND_FIELD_AT(AudioStreamThread, active, 4);
KORVEND_FIELD_AT(AudioStreamThread, voice, 16);
KORVEND_FIELD_AT(AudioStreamThread, planes, 20);
KORVEND_FIELD_AT(AudioStreamThread, ring, 6164);
KORVEND_FIELD_AT(AudioStreamThread, ring_index, 79892);
KORVEND_FIELD_AT(AudioStreamThread, lock, 79896);
KORVEND_FIELD_AT(AudioStreamThread, lock_ready, 79924);
KORVEND_FIELD_AT(AudioStreamThread, thread, 79928);
KORVEND_FIELD_AT(AudioStreamThread, stop, 79932);

inline constexpr size_t kAudioStreamClassSlots = 7;
inline constexpr uint32_t kStreamSlotRelease = 0;
inline constexpr uint32_t kStreamSlotSetCallback = 1;
inline constexpr uint32_t kStreamSlotEnable = 2;
inline constexpr uint32_t kStreamSlotDelete = 6;
inline constexpr uint32_t kMaxCallbackFrames = 256;

extern GuestClassTable<kAudioStreamClassSlots> kAudioStreamThreadClass;
extern GuestClassTable<kAudioStreamClassSlots> kAudioStreamThreadBaseClass;

uint32_t ConstructAudioStreamThread(uint32_t object);
uint32_t DeleteAudioStreamThread(uint32_t object, uint32_t flags);
// The new, running object, or 0 (no engine, no memory, no voice, no thread).
uint32_t StartAudioStreamThread();
uint32_t CreateAudioStreamThread();
uint32_t RunAudioStreamThread(uint32_t object);
void FillNextAudioBuffer(uint32_t object);
// The voice's refill hook: on the pulling output's thread, one block
// rendered now and handed to the engine as a copy, outside the ring.
void FillAudioBlockForPull(uint32_t object);
void ReleaseAudioStreamThread(uint32_t object);
void SetAudioStreamCallback(uint32_t object, uint32_t callback, uint32_t context);
void EnableAudioStreamCallback(uint32_t object);
void DisableAudioStreamCallback(uint32_t object);
void SetAudioStreamFrequency(uint32_t object, uint32_t value);

}  // namespace korvend::audio
