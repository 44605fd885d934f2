#pragma once
// Conversion of a loaded model file in place: its little-endian words to
// native order, its offsets to guest addresses.

#include <cstdint>

namespace korvend::sprites {

// Checks the `size`-byte block at `data` (the file named by the terminated
// string at `file_name`, for the log) and converts it when it is sound;
// 1 when converted. A refused file is logged and its header words are
// reversed, a version of 14 then made 0, so every user finds no model;
// nothing else of the block is touched.
uint32_t FixupSpriteLayout(uint32_t data, uint32_t size, uint32_t file_name);

// The conversion itself, trusting every offset and count of a version-14
// file; any other version is left after its reversed header.
void ConvertSpriteModelData(uint32_t data);
// One element, its offsets still relative to it.
void ConvertElementRecord(uint32_t element);
// One part: its head, groups and their index data, its vertex streams.
void PrepareSpriteGroup(uint32_t part, uint32_t element);
void PrepareSpriteGroupHeader(uint32_t part);
void PrepareSpriteGroupEntry(uint32_t group);
// Type 1: `count` 16-bit values, type 2: 32-bit values, else nothing.
void PrepareSpriteEntryIndices(uint32_t indices, uint32_t type, uint32_t count);
// count x components(kind) words, when the stream and the count are set.
void PrepareSpriteGroupWord(uint32_t stream, uint32_t kind, uint32_t count);
// The 18 words of a material's colour block.
void ConvertLayoutMatrix(uint32_t block);

}  // namespace korvend::sprites
