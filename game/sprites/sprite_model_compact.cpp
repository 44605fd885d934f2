/*
 * Cuts the vertex and index data out of a converted model, closes the gaps and restores addresses
 * at the block's final place. Addresses first go back to offsets, then the load request's block is
 * moved, then the offsets are relocated, so the move leaves no stale address behind. Elements are
 * handled in ascending address order: each loses its bulk data in place, then slides down by the
 * bytes removed before it. The names and the name table follow last, as one piece.
 */
#include "game/sprites/sprite_model_compact.h"

#include "game/data/load_request.h"
#include "game/memory/memory_hooks.h"
#include "game/sprites/image_constants_sprite_packages.h"
#include "game/sprites/sprite_model_records.h"
#include "game/ui/game_memory.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "platform/crt/sort_functions.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::sprites {
namespace {

SpriteModelHeader& Header(uint32_t data) { return *GuestRecord<SpriteModelHeader>(data); }
SpriteElement& Element(uint32_t element) { return *GuestRecord<SpriteElement>(element); }
SpritePart& Part(uint32_t part) { return *GuestRecord<SpritePart>(part); }
SpriteGroup& Group(uint32_t group) { return *GuestRecord<SpriteGroup>(group); }

void MoveBytes(uint32_t dest, uint32_t source, uint32_t size) {
  if (size != 0 && dest != source) std::memmove(GuestRecord<uint8_t>(dest), GuestRecord<uint8_t>(source), size);
}

// Adds `delta` to a word unless it is 0 (an absent record stays absent).
void Shift(be_u32& word, uint32_t delta) {
  // Unsigned wrapping lets this subtract as well: with a delta of 0 - 0x1000, the address 0x1400
  // becomes 0x400.
  if (word != 0u) word = word + delta;
}

// An element's block: its head to the end of its auxiliary records, or of
// its materials when it has none.
uint32_t ElementExtent(uint32_t element) {
  // Works only while the record still holds addresses, so it has to run before
  // CompactElementRecord turns them into offsets.
  const SpriteElement& record = Element(element);
  if (record.aux_count != 0u) return record.aux + record.aux_count * sizeof(SpriteAuxRecord) - element;
  return record.materials + record.material_count * sizeof(SpriteMaterial) - element;
}

// The part's bulk data begins at its lowest stream, or at `boundary` when it has none.
uint32_t BulkStart(const SpritePart& part, uint32_t boundary) {
  uint32_t start = boundary;
  for (const be_u32& stream : part.streams) {
    // Bytes between the part's groups and its lowest stream are not counted as bulk and stay in
    // the block.
    if (stream != 0u && stream < start) start = stream;
  }
  return start;
}

// Every address of one element back to an offset from the element, nothing moved.
void ElementToFileForm(uint32_t element) {
  SpriteElement& record = Element(element);
  uint32_t back = 0u - element;
  // Inner records are changed first. The part and group addresses lead the walk, so each is turned
  // into an offset only after the records it leads to are done.
  for (uint32_t p = 0; p < record.part_count; ++p) {
    SpritePart& part = Part(record.parts + p * sizeof(SpritePart));
    for (uint32_t n = 0; n < part.group_count; ++n) {
      SpriteGroup& group = Group(part.groups + n * sizeof(SpriteGroup));
      Shift(group.extra, back);
      Shift(group.indices, back);
    }
    for (be_u32& stream : part.streams) Shift(stream, back);
    Shift(part.groups, back);
  }
  Shift(record.parts, back);
  Shift(record.materials, back);
  Shift(record.aux, back);
}

// Without the sort's work array: nothing removed, every address back to file form.
void ModelToFileForm(uint32_t data) {
  SpriteModelHeader& header = Header(data);
  be_u32* elements = GuestRecord<be_u32>(header.element_table);
  be_u32* names = GuestRecord<be_u32>(header.name_table);
  for (uint32_t i = 0; i < header.element_count; ++i) {
    // Needs the entry as an address, so the entry itself becomes an offset afterwards.
    ElementToFileForm(elements[i]);
    elements[i] = elements[i] - data;
    names[i] = names[i] - data;
  }
  header.element_table = header.element_table - data;
  header.name_table = header.name_table - data;
}

// The addresses of the element-table entries, in the order their elements
// lie in the block; 0 when the work array cannot be had.
uint32_t SortedElementEntries(const SpriteModelHeader& header) {
  uint32_t count = header.element_count;
  uint32_t work = ui::AllocGameMemory(static_cast<int32_t>(count * 4), kSpriteElementTableOwnerTag.address());
  if (work == 0) return 0;
  be_u32* entries = GuestRecord<be_u32>(work);
  // The work array holds addresses of table entries, not of elements, so the table can be updated
  // in place while its own order, which the names share, stays as it is. The caller frees the
  // array.
  for (uint32_t i = 0; i < count; ++i) entries[i] = header.element_table + i * 4;
  crt::qsort(work, count, 4, GuestAddressOf<&CompareElementRecordAddresses>());
  return work;
}

}  // namespace

uint32_t CompactSpriteLayoutData(uint32_t request) {
  uint32_t data = data::GetLoadRequestData(request);
  uint32_t size = data::GetLoadRequestSize(request);
  uint32_t removed = CompactSpriteModelData(data, size);
  // When the move fails, `data` keeps its old value and the block is relocated where it lies.
  if (data::MoveLoadRequestData(request, size - removed, data::kLoadDefaultHeap)) {
    data = data::GetLoadRequestData(request);
  }
  RelocateSpriteModelData(data);
  return data;
}

uint32_t CompactSpriteModelData(uint32_t data, uint32_t size) {
  SpriteModelHeader& header = Header(data);
  if (header.version != kSpriteModelVersion) return 0;
  uint32_t count = header.element_count;
  // The move of the names starts at the first element's name, which an empty model does not have.
  if (count == 0) {
    ModelToFileForm(data);
    return 0;
  }
  uint32_t work = SortedElementEntries(header);
  if (work == 0) {
    VELA_LOG("sprites", spdlog::level::warn, "no room to sort {} model elements: the model keeps its bulk data", count);
    ModelToFileForm(data);
    return 0;
  }
  uint32_t removed = 0;
  const be_u32* entries = GuestRecord<be_u32>(work);
  for (uint32_t i = 0; i < count; ++i) {
    be_u32& entry = *GuestRecord<be_u32>(entries[i]);
    uint32_t element = entry;
    uint32_t extent = ElementExtent(element);
    // From here on the element holds offsets from its own start, so moving it needs no further
    // change inside it.
    uint32_t cut = CompactElementRecord(element, extent);
    // Going upwards, a move cannot overwrite an element still to come. With elements at 0x1000 and
    // 0x2000 and cuts of 0x300 and 0x500, the first stays, the second goes to 0x1D00 and the names
    // drop by 0x800.
    MoveBytes(element - removed, element, extent - cut);
    // The element's own cut lies behind its head, so only the earlier cuts lower its address;
    // `removed` grows afterwards.
    entry = element - removed;
    removed += cut;
  }
  core::FreeGameMemory(work);
  // Must be read while both the header and the name table still hold addresses.
  uint32_t names_begin = *GuestRecord<be_u32>(header.name_table);
  MoveBytes(names_begin - removed, names_begin, data + size - names_begin);
  // The element table lies before the first element and has not moved. The name table has, so it
  // also loses the removed bytes.
  header.element_table = header.element_table - data;
  header.name_table = header.name_table - removed - data;
  be_u32* elements = GuestRecord<be_u32>(data + header.element_table);
  be_u32* names = GuestRecord<be_u32>(data + header.name_table);
  for (uint32_t i = 0; i < count; ++i) {
    elements[i] = elements[i] - data;
    names[i] = names[i] - removed - data;
  }
  return removed;
}

uint32_t CompactElementRecord(uint32_t element, uint32_t extent) {
  SpriteElement& record = Element(element);
  uint32_t materials = record.materials;
  uint32_t sum = 0;
  for (uint32_t j = 0; j < record.part_count; ++j) {
    SpritePart& part = Part(record.parts + j * sizeof(SpritePart));
    bool last = j + 1 == record.part_count;
    const SpritePart* next = last ? nullptr : &Part(record.parts + (j + 1) * sizeof(SpritePart));
    // The next part still holds its addresses from before any cut: the part array lies ahead of
    // all groups, is never moved, and is rewritten one part at a time.
    uint32_t boundary = last ? materials : static_cast<uint32_t>(next->groups);
    uint32_t start = BulkStart(part, boundary);
    uint32_t groups = part.groups - sum;  // moved down with the bulk cut before them
    for (uint32_t n = 0; n < part.group_count; ++n) {
      SpriteGroup& group = Group(groups + n * sizeof(SpriteGroup));
      // 0 marks these as absent, so the relocation does not turn them into addresses of data that
      // is gone.
      group.extra = 0;
      group.indices = 0;
    }
    for (be_u32& stream : part.streams) stream = 0;
    part.groups = groups - element;
    // Only the next part's groups move now, as its bulk data is cut in the next round. The last
    // part moves everything from the materials to the element's end.
    uint32_t tail = last ? extent - (materials - element) : next->group_count * sizeof(SpriteGroup);
    // Take groups at 0x100 and 0x400, bulk at 0x140..0x400 and 0x440..0x700, and materials at
    // 0x700. The second groups move to 0x140 and sum is 0x2C0; then the materials move to 0x440 -
    // 0x2C0 = 0x180 and sum is 0x580.
    MoveBytes(start - sum, boundary, tail);
    sum += boundary - start;
  }
  Shift(record.parts, 0u - element);
  record.materials = materials - sum - element;
  Shift(record.aux, 0u - sum - element);
  return sum;
}

// Each argument is the address of a work slot, so two reads lead to the table entry and a third to
// the element address. Comparing instead of subtracting keeps addresses far apart from overflowing
// the signed result.
int32_t CompareElementRecordAddresses(uint32_t a, uint32_t b) {
  uint32_t x = *GuestRecord<be_u32>(*GuestRecord<be_u32>(a));
  uint32_t y = *GuestRecord<be_u32>(*GuestRecord<be_u32>(b));
  return x < y ? -1 : (x > y ? 1 : 0);
}

void RelocateSpriteModelData(uint32_t data) {
  SpriteModelHeader& header = Header(data);
  if (header.version != kSpriteModelVersion) return;
  header.element_table = header.element_table + data;
  header.name_table = header.name_table + data;
  be_u32* elements = GuestRecord<be_u32>(header.element_table);
  be_u32* names = GuestRecord<be_u32>(header.name_table);
  for (uint32_t i = 0; i < header.element_count; ++i) {
    elements[i] = elements[i] + data;
    names[i] = names[i] + data;
    uint32_t element = elements[i];
    SpriteElement& record = Element(element);
    // These offsets count from the element, not from the block, so the entry must already be an
    // address here.
    Shift(record.parts, element);
    Shift(record.materials, element);
    Shift(record.aux, element);
    for (uint32_t p = 0; p < record.part_count; ++p) RelocateSpriteGroup(record.parts + p * sizeof(SpritePart), element);
  }
}

void RelocateSpriteGroup(uint32_t part, uint32_t element) {
  SpritePart& record = Part(part);
  record.groups = record.groups + element;
  for (uint32_t n = 0; n < record.group_count; ++n) {
    SpriteGroup& group = Group(record.groups + n * sizeof(SpriteGroup));
    // After a full compaction these words and the streams are 0 and stay so. They are set only
    // when the model kept its bulk data for want of a work array.
    Shift(group.extra, element);
    Shift(group.indices, element);
  }
  for (be_u32& stream : record.streams) Shift(stream, element);
}

}  // namespace korvend::sprites
