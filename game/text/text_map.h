#pragma once
// The character map: loading the file that maps 16-bit character codes to
// the fonts' Shift-JIS glyph codes into TextMapRecord, once per run, and the
// record's construction before main. Main thread only, like the loader.

#include "game/text/draw_state.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::text {

// One entry of the file: glyph code, then the character code it serves (the
// key), both big-endian; a zero key ends the file.
inline constexpr uint32_t kTextMapEntrySize = 4;

// The initialiser table's entry: the request readied, the map zeroed and
// ReleaseTextMapRecord registered to run at exit.
void InitTextMapRecord();
void ReleaseTextMapRecord();

// Submits the map's load unless the map has been parsed already.
void RequestTextMapFile();
// 0 once the map is ready (parsed now or earlier), 1 while the load is busy.
uint32_t PollTextMapFile(GuestPtr<TextMapRecord> record);
uint32_t PollTextMapFileForward();
// Fills the map from the request's data, then writes the fixed entries and
// gives the data back.
void ParseTextMapFile(GuestPtr<TextMapRecord> record);

}  // namespace korvend::text
