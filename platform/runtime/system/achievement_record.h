#pragma once
// The achievements the local profile has earned, kept with the user's data
// across runs: a text file of decimal achievement ids, one a line, in the
// order they were earned.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace vela::system {

// The ids in the file; none when it does not exist. A line that is not an
// id is logged with its number and text and skipped.
std::vector<uint32_t> ReadAchievementRecord(const std::filesystem::path& file);
// Adds one id at the end, making the folder when needed. False (logged)
// when the file cannot be written.
bool AppendAchievementRecord(const std::filesystem::path& file, uint32_t achievement_id);

}  // namespace vela::system
