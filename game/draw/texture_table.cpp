/*
 * Shares renderer textures by id through a linearly probed hash table in guest memory.
 * AcquirePackTexture finds or sets up a record and returns its guest address, which the owner
 * later hands to ReleasePackTexture. Both keep the table's totals in step with the records, and
 * the last release leaves a key that later probes pass over.
 */
#include "game/draw/texture_table.h"

#include "game/render/gl/gl_texture_objects.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::draw {

GuestGlobal<TextureTable> gTextureTable{"TextureTable", PinnedAt{kTextureTableAddress}};

namespace {

constexpr uint32_t kGeneratedIdBase = 0x01000000;
constexpr uint32_t kGeneratedIdMask = 0x00FFFFFF;

// The product wraps at 32 bits before the remainder is taken. Id 1 gives 510 * 10111 = 5156610, so
// record 610.
uint32_t HomeRecord(uint32_t id) { return ((id + 509u) * id * 10111u) % kPackTextureCount; }

uint32_t RecordAddress(uint32_t index) {
  return gTextureTable.address() + index * static_cast<uint32_t>(sizeof(PackTexture));
}

// The index of id's record, else of the first released or never-used record
// of its probe sequence; -1 when all 2,000 hold other ids.
int32_t ProbeFor(uint32_t id) {
  TextureTable& table = *gTextureTable;
  int32_t reusable = -1;
  uint32_t index = HomeRecord(id);
  for (uint32_t probe = 0; probe < kPackTextureCount; ++probe) {
    uint32_t key = table.records[index].id;
    if (key == id) return static_cast<int32_t>(index);
    // Remembered but not taken yet: the id may sit further along, and stopping here would give it
    // a second record.
    if (key == kReleasedTextureKey && reusable < 0) reusable = static_cast<int32_t>(index);
    if (key == 0) return reusable >= 0 ? reusable : static_cast<int32_t>(index);
    index = (index + 1) % kPackTextureCount;
  }
  return reusable;
}

}  // namespace

void InitTextureTable() { std::memset(GuestRecord<uint8_t>(gTextureTable.address()), 0, sizeof(TextureTable)); }

uint32_t AcquirePackTexture(uint32_t id) {
  // Id 0 would match a never-used record in ProbeFor and be mistaken for one already held.
  if (id == 0 || id == kReleasedTextureKey) {
    VELA_LOG("render", spdlog::level::err, "texture table: id 0x{:08X} is reserved and gets no record", id);
    return 0;
  }
  int32_t index = ProbeFor(id);
  if (index < 0) {
    VELA_LOG("render", spdlog::level::err, "texture table full: no record for id 0x{:08X}", id);
    return 0;
  }
  TextureTable& table = *gTextureTable;
  PackTexture& record = table.records[index];
  if (record.id == id) {
    record.references = record.references + 1;
  } else {
    // A reused record still holds its former texture's size, target and bytes. All but the leading
    // reference count is cleared here, so bytes is 0 until an upload is accounted for.
    std::memset(GuestRecord<uint8_t>(RecordAddress(static_cast<uint32_t>(index)) + 4), 0, sizeof(PackTexture) - 4);
    record.id = id;
    record.references = 1;
    table.live_records = static_cast<uint16_t>(table.live_records + 1);
  }
  table.references_held = static_cast<uint16_t>(table.references_held + 1);
  return RecordAddress(static_cast<uint32_t>(index));
}

void ReleasePackTexture(uint32_t address) {
  if (address == 0) return;
  PackTexture& record = *GuestRecord<PackTexture>(address);
  // Read as signed, so a count of 0x80000000 or more is also left alone.
  if (static_cast<int32_t>(uint32_t{record.references}) <= 0) return;
  TextureTable& table = *gTextureTable;
  record.references = record.references - 1;
  if (record.references == 0) {
    // Takes the guest address of the name, so it must run before the name is zeroed below.
    render::glDeleteTextures(1, address + offsetof(PackTexture, name));
    record.id = kReleasedTextureKey;
    record.name = 0;
    table.live_records = static_cast<uint16_t>(table.live_records - 1);
    table.live_bytes = table.live_bytes - record.bytes;
  }
  table.references_held = static_cast<uint16_t>(table.references_held - 1);
}

uint32_t NextGeneratedTextureId() {
  TextureTable& table = *gTextureTable;
  // The id uses the counter before it advances, so a cleared table starts at 0x01000000.
  uint32_t id = kGeneratedIdBase + table.id_counter;
  table.id_counter = (table.id_counter + 1) & kGeneratedIdMask;
  return id;
}

}  // namespace korvend::draw
