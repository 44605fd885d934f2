#pragma once
// The names the host shows for the title's achievements (ids 1 to 12, award
// bits 0 to 11 of a user's award word). The title carries no names of its
// own, so these are the host's, each named after the deed that earns it.

#include <cstdint>
#include <string>

namespace korvend::xam {

// The name of achievement `achievement_id`; "Achievement <id>" for an id the
// title never awards.
std::string AchievementName(uint32_t achievement_id);

}  // namespace korvend::xam
