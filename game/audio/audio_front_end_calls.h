#pragma once
// The calls the audio front end's start-up and shutdown make into the
// engine, the stream thread, the heaps, the sound engine and the stream
// library, through one table so that tests can record their order.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::audio {

struct AudioFrontEndCalls {
  // Start-up, in the order the front end makes them.
  uint32_t (*acquire_audio_engine)();
  uint32_t (*create_stream_thread)();
  void (*start_engine_core)();
  int32_t (*get_engine_work_size)(uint32_t config, GuestPtr<be_u32> size);
  uint32_t (*alloc_from_heap)(uint32_t slot, uint32_t size, uint32_t owner_tag, uint32_t alignment);
  int32_t (*initialize_engine)(uint32_t config, uint32_t memory, uint32_t size);
  void (*acquire_engine_services)(GuestPtr<be_i32> status);
  uint32_t (*create_sound_engine)(uint32_t allocator, GuestPtr<be_i32> status, float parameter, int32_t voices);
  void (*init_stream_library)(uint32_t settings);
  int32_t (*attach_stream_audio_engine)(uint32_t engine, uint32_t mastering_voice);
  uint32_t (*start_stream_service)(uint32_t mode, uint32_t config);
  void (*set_stream_alloc_hook)(uint32_t function, uint32_t context);
  void (*set_stream_free_hook)(uint32_t function, uint32_t context);
  void (*set_stream_callback)(uint32_t thread, uint32_t callback, uint32_t context);
  void (*enable_stream_callback)(uint32_t thread);
  // Shutdown.
  uint32_t (*stop_stream_service)();
  uint32_t (*detach_stream_audio_engine)();
  void (*shutdown_stream_library)();
  void (*release_stream_thread)(uint32_t thread);
  void (*release_audio_engine_if_held)();
  void (*release_sound_engine)(uint32_t engine, GuestPtr<be_i32> status);
  void (*release_engine_services)(GuestPtr<be_i32> status);
  int32_t (*finalize_engine)();
  void (*free_to_heap)(uint32_t slot, uint32_t block);
  void (*stop_engine_core)();
};

// The real calls.
const AudioFrontEndCalls& ConsoleFrontEndCalls();
// The calls in use; tests replace them and put ConsoleFrontEndCalls() back.
AudioFrontEndCalls& FrontEndCalls();

}  // namespace korvend::audio
