#pragma once
// The initialiser table: the guest addresses of the functions that build the
// game's global objects before main, in the order the start-up calls them.
// A word 0 or 0xFFFFFFFF is an empty slot; the console libraries' own slots
// stay empty because the platform builds their globals itself.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::globals {

inline constexpr uint32_t kInitialiserTableAddress = 0x82510010;
inline constexpr uint32_t kInitialiserTableWords = 176;
inline constexpr uint32_t kEmptyInitialiser = 0;
inline constexpr uint32_t kSkippedInitialiser = 0xFFFFFFFF;

using InitialiserWords = std::array<be_u32, kInitialiserTableWords>;
extern ImageConstant<InitialiserWords> kInitialiserTable;  // 0x82510010

// Reads the table from guest memory at `table` and calls every word that is
// not an empty slot, in table order, on the calling guest thread. A word that
// names no registered function is fatal and names the address.
void WalkInitialiserTable(uint32_t table, uint32_t words);

// The start-up's walk over kInitialiserTable, before the title's main.
void RunGlobalInitialisers();

}  // namespace korvend::globals
