/*
 * Turns a checked little-endian model file into big-endian records with addresses, in place.
 * FixupSpriteLayout runs the check on the untouched bytes first, because the checker reads file
 * order, and converts only when it passes. The conversion goes from the header down to elements,
 * materials, parts, groups, indices and streams, swapping each record before its counts and
 * offsets are used. A second run over the same block would undo the swaps, so it must happen once
 * per load.
 */
#include "game/sprites/sprite_model_convert.h"

#include "game/draw/file_words.h"
#include "game/sprites/sprite_model_check.h"
#include "game/sprites/sprite_model_records.h"
#include "game/sprites/sprite_vertex_format.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

namespace korvend::sprites {
namespace {

using draw::SwapFileWords;

constexpr uint32_t kHeaderWords = sizeof(SpriteModelHeader) / 4;
constexpr uint32_t kColourBlockWords = 18;

// Adds `base` to an offset word; 0 stays 0.
void OffsetToAddress(be_u32& word, uint32_t base) {
  if (word != 0u) word = word + base;
}

void ConvertElementHeader(uint32_t element) { SwapFileWords(element, sizeof(SpriteElement) / 4); }

void ConvertMaterialStage(uint32_t stage) {
  SwapFileWords(stage, 3);
  // What lies between the first three words and unread_20 is left in file order.
  SwapFileWords(stage + offsetof(SpriteTextureStage, unread_20), 17);
}

void ConvertMaterial(uint32_t material) {
  SwapFileWords(material, 2);
  // A material is converted field by field, because the members between these pieces keep their
  // file bytes.
  SwapFileWords(material + offsetof(SpriteMaterial, options), 1);
  for (uint32_t k = 0; k < kSpriteTextureStages; ++k) {
    ConvertMaterialStage(material + offsetof(SpriteMaterial, stages) + k * sizeof(SpriteTextureStage));
  }
  SwapFileWords(material + offsetof(SpriteMaterial, flags), 1);
  ConvertLayoutMatrix(material + offsetof(SpriteMaterial, diffuse));
  SwapFileWords(material + offsetof(SpriteMaterial, values), 4);
}

void ConvertElementAuxRecord(uint32_t record) { SwapFileWords(record, 17); }

}  // namespace

uint32_t FixupSpriteLayout(uint32_t data, uint32_t size, uint32_t file_name) {
  SpriteModelVerdict verdict = CheckSpriteModelFile(GuestRecord<uint8_t>(data), size);
  if (verdict.ok()) {
    ConvertSpriteModelData(data);
    return 1;
  }
  const char* name = file_name != 0 ? GuestRecord<char>(file_name) : "(unnamed)";
  if (verdict.element >= 0) {
    VELA_LOG("sprites", spdlog::level::err, "model file {} refused, element {}: {}", name, verdict.element,
             verdict.check);
  } else {
    VELA_LOG("sprites", spdlog::level::err, "model file {} refused: {}", name, verdict.check);
  }
  // A block shorter than the header is left untouched, since swapping would run past its end.
  if (size >= sizeof(SpriteModelHeader)) {
    SwapFileWords(data, kHeaderWords);
    SpriteModelHeader& header = *GuestRecord<SpriteModelHeader>(data);
    // The rest of the block is unconverted. Version 0 makes GetSpriteLayout, the compaction and
    // the relocation all pass it by.
    if (header.version == kSpriteModelVersion) header.version = 0;
  }
  return 0;
}

void ConvertSpriteModelData(uint32_t data) {
  SwapFileWords(data, kHeaderWords);
  SpriteModelHeader& header = *GuestRecord<SpriteModelHeader>(data);
  if (header.version != kSpriteModelVersion) return;
  header.element_table = header.element_table + data;
  header.name_table = header.name_table + data;
  be_u32* elements = GuestRecord<be_u32>(header.element_table);
  be_u32* names = GuestRecord<be_u32>(header.name_table);
  for (uint32_t i = 0; i < header.element_count; ++i) {
    // Read as big-endian, the file bytes 40 00 00 00 give 0x40000000; the swap makes that 0x40,
    // and with the block at 0x1000 the entry becomes 0x1040.
    elements[i] = ByteSwap(static_cast<uint32_t>(elements[i])) + data;
    names[i] = ByteSwap(static_cast<uint32_t>(names[i])) + data;
    ConvertElementRecord(elements[i]);
  }
}

void ConvertElementRecord(uint32_t element) {
  // Comes first, as the counts and offsets used below are only readable once swapped.
  ConvertElementHeader(element);
  SpriteElement& record = *GuestRecord<SpriteElement>(element);
  OffsetToAddress(record.parts, element);
  OffsetToAddress(record.materials, element);
  OffsetToAddress(record.aux, element);
  for (uint32_t m = 0; m < record.material_count; ++m) ConvertMaterial(record.materials + m * sizeof(SpriteMaterial));
  for (uint32_t a = 0; a < record.aux_count; ++a) ConvertElementAuxRecord(record.aux + a * sizeof(SpriteAuxRecord));
  for (uint32_t p = 0; p < record.part_count; ++p) PrepareSpriteGroup(record.parts + p * sizeof(SpritePart), element);
}

void PrepareSpriteGroup(uint32_t part, uint32_t element) {
  PrepareSpriteGroupHeader(part);
  SpritePart& record = *GuestRecord<SpritePart>(part);
  OffsetToAddress(record.groups, element);
  for (uint32_t n = 0; n < record.group_count; ++n) {
    uint32_t address = record.groups + n * sizeof(SpriteGroup);
    PrepareSpriteGroupEntry(address);
    SpriteGroup& group = *GuestRecord<SpriteGroup>(address);
    OffsetToAddress(group.extra, element);
    OffsetToAddress(group.indices, element);
    // By now the group's type, count and index address are all in their final form. A group
    // without indices has a count of 0, so nothing is read through its 0 address.
    PrepareSpriteEntryIndices(group.indices, group.index_type, group.index_count);
  }
  for (uint32_t k = 0; k < kSpriteStreamSlots; ++k) {
    OffsetToAddress(record.streams[k], element);
    PrepareSpriteGroupWord(record.streams[k], k, record.vertex_count);
  }
}

// Only the words before raw_152 are swapped; the rest of the part stays as it was loaded.
void PrepareSpriteGroupHeader(uint32_t part) { SwapFileWords(part, offsetof(SpritePart, raw_152) / 4); }

void PrepareSpriteGroupEntry(uint32_t group) {
  // The bytes from stage_sets up to unread_32 are skipped and keep their file order.
  SwapFileWords(group, offsetof(SpriteGroup, stage_sets) / 4);
  SwapFileWords(group + offsetof(SpriteGroup, unread_32), (sizeof(SpriteGroup) - offsetof(SpriteGroup, unread_32)) / 4);
}

void PrepareSpriteEntryIndices(uint32_t indices, uint32_t type, uint32_t count) {
  if (type == kSpriteIndex16) {
    // Swapping whole words would also exchange neighbours: the file bytes 01 00 02 00 would become
    // 00 02 00 01, giving indices 2, 1. Swapping each half gives 00 01 00 02, which is 1, 2.
    be_u16* values = GuestRecord<be_u16>(indices);
    for (uint32_t i = 0; i < count; ++i) values[i] = ByteSwap(static_cast<uint16_t>(values[i]));
  } else if (type == kSpriteIndex32) {
    SwapFileWords(indices, count);
  }
}

void PrepareSpriteGroupWord(uint32_t stream, uint32_t kind, uint32_t count) {
  // An absent stream must not be touched, as its address is still 0.
  if (stream == 0 || count == 0) return;
  // Each component is one word, so 100 vertices of 3 components swap 300 words.
  SwapFileWords(stream, count * SpriteKindComponents(kind));
}

void ConvertLayoutMatrix(uint32_t block) { SwapFileWords(block, kColourBlockWords); }

}  // namespace korvend::sprites
