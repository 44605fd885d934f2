#pragma once
// Writes the demo's cue banks and the sound data file. A cue bank is a
// placeholder that the sound engine's bank object keeps as it is: the bytes
// 'C', 'U', 'E', 'B', then little-endian words: the bank number, the count
// of cues and each cue id the bank holds. The sound data file is a name
// directory mapping the names scene code looks up to their cue ids.

#include "tools/name_directory_writer.h"

#include <cstdint>
#include <span>
#include <vector>

namespace korvend::tools {

inline constexpr uint32_t kCueBankMagicSize = 4;
inline constexpr uint32_t kCueBankHeaderSize = kCueBankMagicSize + 8;

std::vector<uint8_t> BuildCueBank(uint32_t bank, std::span<const int32_t> cues);

// The cues the demo's code plays in bank `bank` (0 or 1), and the names of
// the sound data file.
std::vector<int32_t> DemoCueBankCues(uint32_t bank);
std::vector<DirectoryName> DemoSoundDataNames();

}  // namespace korvend::tools
