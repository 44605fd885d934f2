/*
 * Reduces repeated channel-count problems to a single report through one process-wide atomic flag.
 */
#include "soundengine/voice/voice_limits.h"

#include "soundengine/core/engine_report.h"
#include "soundengine/voice/units.h"
#include "soundengine/voice/voice_constants.h"

#include <atomic>

namespace korvend::soundengine {

void WarnAboutExtraChannels(uint32_t channels) {
  static std::atomic<bool> reported{false};
  // The count is tested first so a block within the limit doesn't use up the one report.
  if (channels <= kVoiceChannels || reported.exchange(true)) return;
  ReportEngineErrorWithValue(kReportWarning, kTextTooManyChannels.address(), channels);
}

}  // namespace korvend::soundengine
