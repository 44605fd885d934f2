#pragma once
// The title flags of the last result evaluated in front-end mode 1: the
// front end keeps the 73 words as they were handed over; nothing reads
// them back yet.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::ui {

inline constexpr int kEarnedTitleFlags = 73;
using EarnedTitleFlags = std::array<be_u32, kEarnedTitleFlags>;

extern GuestGlobal<EarnedTitleFlags> gEarnedTitleFlags;

// Copies the 73 flag words at `flags` (nothing for 0).
void RecordEarnedTitles(uint32_t flags);

}  // namespace korvend::ui
