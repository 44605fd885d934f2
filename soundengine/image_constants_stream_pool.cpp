/*
 * Defines the tags of stream buffers and stream queues and the texts for failures in sharing
 * buffers among streams, and lists them in one span. The messages cover making the pool, giving
 * rated streams their shares, and checking a buffer that is returned.
 */
#include "soundengine/stream/stream_pool_texts.h"

namespace korvend::soundengine {

#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

// Four characters long, where the queue's tag spells out a word. Check the code that reads the tag
// before changing its length.
ENGINE_TEXT(kTagStreamBuffer, "SBUF");
ENGINE_TEXT(kTagStreamQueue, "StreamQueue");
ENGINE_TEXT(kTextStreamQueueNoMemory, "Stream pool: no memory for a stream queue");
ENGINE_TEXT(kTextStreamPoolNoMemory, "Stream pool: no memory for the stream buffers");
ENGINE_TEXT(kTextRatedStreamsMissing, "Stream pool: the stream list holds fewer rated streams than counted");
// By this wording 128 rated streams are still served in full; with 130, the last two get no share.
// The number is literal and must follow the real limit.
ENGINE_TEXT(kTextTooManyRatedStreams, "Stream pool: more than 128 rated streams; only the first 128 get shares");
ENGINE_TEXT(kTextStreamShareEmpty, "Stream pool: a rated stream gets no buffer");
ENGINE_TEXT(kTextStreamNotInPool, "Stream pool: the stream queue is not in the pool");
ENGINE_TEXT(kTextBufferStillLinked, "Stream pool: the returned buffer is still in a list");
ENGINE_TEXT(kTextBufferTagMismatch, "Stream pool: the returned memory is not a pool buffer");
ENGINE_TEXT(kTextAppendNullBuffer, "Stream queue: a null buffer cannot be appended");
// An alignment of exactly 128 is not above the limit, so this text does not apply to it.
ENGINE_TEXT(kTextHookAllocatorAlignment, "Stream pool allocator: the alignment is above 128");

#undef ENGINE_TEXT

std::span<GuestGlobalBase* const> StreamPoolConstantGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &kTagStreamBuffer,         &kTagStreamQueue,          &kTextStreamQueueNoMemory,
      &kTextStreamPoolNoMemory,  &kTextRatedStreamsMissing, &kTextTooManyRatedStreams, &kTextStreamShareEmpty,
      &kTextStreamNotInPool,     &kTextBufferStillLinked,   &kTextBufferTagMismatch,  &kTextAppendNullBuffer,
      &kTextHookAllocatorAlignment,
  };
  return globals;
}

}  // namespace korvend::soundengine
