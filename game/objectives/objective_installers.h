#pragma once
// The installers of the objective kinds, indexed by kind: each takes a slot
// index and gives the slot its family's handlers. A kind whose entry is 0,
// or at or past the table's end, takes none.

#include <cstdint>

namespace korvend::objectives {

inline constexpr uint32_t kObjectiveInstallerCount = 9;  // 0, then kinds 1 to 8

// The installer's code address for `kind`, 0 for none.
uint32_t ObjectiveInstallerFor(uint32_t kind);

}  // namespace korvend::objectives
