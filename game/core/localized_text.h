#pragma once
// The localised text table: the language's text file, loaded once during boot
// and kept for the whole run. GetLocalizedText (system_state.h) reads it.
//
// File format (big-endian words): one offset from the start of the file per
// message id, ended by a zero word; each offset points at a zero-terminated
// string inside the file. Loading turns each offset into an address: the
// first one whatever it holds, then every following word up to the zero.

#include "game/data/load_request.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <cstdint>
#include <string>

namespace korvend::core {

constexpr uint32_t kTextEntryCount = 818;
// While the layout flag is clear, ids below this read the entries this far on.
constexpr uint32_t kLayoutVariantCount = 39;

extern GuestGlobal<be_u32> gTextTable;                     // 0x825B59D8: the loaded file, 0 until loaded
extern GuestGlobal<data::LoadRequest> gTextLoadRequest;  // 0x825B59E0

// The guest address of the suffix string of the language class.
uint32_t GetLanguageSuffix();

// Submits the load of the language's text file; nothing once a table is
// loaded.
void StartTextTableLoad();

// Called once per frame during boot until it returns false: true while the
// load is still running. A load that produced no data, or a file that
// RelocateTextFile refuses, ends the wait with no table (logged).
bool FinishTextTableLoad();

// Checks the text file of `size` bytes at guest address `file` and turns its
// offsets into addresses in place. The file is refused, untouched and with
// the reason returned, when its offset list has no end inside it, it has
// fewer than kTextEntryCount entries, or an entry points at no string that
// ends inside it. Empty on success.
std::string RelocateTextFile(uint32_t file, uint32_t size);

}  // namespace korvend::core
