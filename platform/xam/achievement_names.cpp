#include "platform/xam/achievement_names.h"

#include <fmt/format.h>

#include <array>

namespace korvend::xam {
namespace {

// Indexed by achievement id - 1.
constexpr std::array<const char*, 12> kAchievementNames = {
    "Barrel Roll",          // the craft rolls
    "Full Burn",            // a special mode runs to its end
    "Chain of Fifty",       // the 50th hit of a chain
    "Fifth Stage Cleared",  // stage 5 cleared
    "Last Stage Cleared",   // stage 13 or 14 cleared
    "First Pilot's Ending", "Second Pilot's Ending", "Third Pilot's Ending",  // the ending by player type
    "Objective Cleared",    // a stage objective cleared
    "Result Posted",        // a result written to the online board
    "Top Grade",            // a stage's best grade
    "Hidden Route",         // the stage events' second route finished
};

}  // namespace

std::string AchievementName(uint32_t achievement_id) {
  if (achievement_id >= 1 && achievement_id <= kAchievementNames.size()) return kAchievementNames[achievement_id - 1];
  return fmt::format("Achievement {}", achievement_id);
}

}  // namespace korvend::xam
