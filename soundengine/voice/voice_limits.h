#pragma once
// A voice keeps state for 8 channels: the units work channels 0-7 and leave
// any further channel of a block silent, reporting that once.

#include <cstdint>

namespace korvend::soundengine {

// Reports (once per process) a block with more channels than a voice has.
void WarnAboutExtraChannels(uint32_t channels);

}  // namespace korvend::soundengine
