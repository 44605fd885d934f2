#pragma once
// Loading the sprite-animation file into a holder: the acquisition that
// submits its request, the completion callback that checks and converts
// the file, and the conversion itself.

#include <cstdint>

namespace korvend::models {

// When the holder has no data and no load running: submits its request
// for the file the image's name word gives (heap 4), with
// SpriteAnimTableLoaded as completion callback and the holder as context,
// and sets the loading byte (a load that cannot start leaves it clear,
// logged). Otherwise (loaded, or a load still running) counts a reference.
// Answers 1.
uint32_t AcquireSpriteAnimTable(uint32_t holder);

// The completion callback: a file the check refuses (or no data) loads with
// 0 entries, logged; otherwise FixupSpriteAnimTable. Either way the loading
// byte is cleared. Answers 0, so the request completes.
uint32_t SpriteAnimTableLoaded(uint32_t data, uint32_t holder);

// Stores data with 0 entries; when data is not 0 converts the entry list,
// the entries, their channel tables and keys (offsets turned into
// addresses), counts the entries and clears the loading byte. The file must
// have passed CheckSpriteAnimTable.
void FixupSpriteAnimTable(uint32_t holder, uint32_t data);

// Reverses the bytes of each of the entry's fifteen words.
void FixupSpriteAnimEntry(uint32_t entry);

}  // namespace korvend::models
