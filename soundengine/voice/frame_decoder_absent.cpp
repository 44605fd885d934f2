/*
 * Answers a decoder request with an error report and 0, allocating nothing, while the size query
 * still returns a heap cost plus a fixed byte count, so the memory budget does not depend on the
 * failure.
 */
#include "soundengine/voice/frame_decoder_absent.h"

#include "soundengine/core/engine_heap.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/voice/stream_voice.h"
#include "soundengine/voice/stream_voice_constants.h"

namespace korvend::soundengine {

namespace {
constexpr uint32_t kFrameStreamDecoderBytes = 12424;
}

uint32_t CreateFrameStreamDecoder(uint32_t /*allocator*/) {
  ReportEngineErrorWithValue(kReportError, kTextFrameStreamDecoderAbsent.address(), kStreamModeFrame);
  return 0;
}

uint32_t GetFrameStreamDecoderSize() {
  return static_cast<uint32_t>(CalcEngineHeapSize(4)) + kFrameStreamDecoderBytes;
}

}  // namespace korvend::soundengine
