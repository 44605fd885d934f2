#pragma once
// The texture table: one open-addressing hash of 2,000 reference-counted
// texture records keyed by a 32-bit texture id, so that two owners whose
// packs name the same id share one renderer texture. A released record keeps
// a tombstone key, so probe sequences that ran through it stay intact.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::draw {

constexpr uint32_t kTextureTableAddress = 0x84B1E3E8;
constexpr uint32_t kPackTextureCount = 2000;

// Key of a record that was released: probes run on past it and a new id may
// take it. No texture id has this value (bank ids have bit 31 set and bits
// 24..30 clear, generated ids are 0x01000000..0x01FFFFFF).
constexpr uint32_t kReleasedTextureKey = 0xFFFFFFFF;

// The renderer's targets of a pack texture.
constexpr uint32_t kPackTexture2D = 0x9000;
constexpr uint32_t kPackTextureCube = 0x9003;

struct PackTexture {
  be_u32 references;  // 0: free record
  be_u32 id;          // 0: never used; kReleasedTextureKey: released
  be_i16 width;
  be_i16 height;
  be_u32 name;    // renderer texture name
  be_u32 target;  // kPackTexture2D or kPackTextureCube
  be_u32 bytes;   // pixel data uploaded
  be_u32 unused;
};
KORVEND_RECORD_SIZE(PackTexture, 28);
KORVEND_FIELD_AT(PackTexture, references, 0);
KORVEND_FIELD_AT(PackTexture, id, 4);
KORVEND_FIELD_AT(PackTexture, width, 8);
KORVEND_FIELD_AT(PackTexture, height, 10);
KORVEND_FIELD_AT(PackTexture, name, 12);
KORVEND_FIELD_AT(PackTexture, target, 16);
KORVEND_FIELD_AT(PackTexture, bytes, 20);
KORVEND_FIELD_AT(PackTexture, unused, 24);

struct TextureTable {
  PackTexture records[kPackTextureCount];
  uint8_t unused[32032];
  be_u16 references_held;  // +1 per acquisition, -1 per release
  be_u16 live_records;
  be_u32 live_bytes;  // pixel data of the live textures
  be_u32 peak_bytes;  // highest live_bytes after a pack creation
  be_u32 id_counter;  // generated ids, 0 .. 0xFFFFFF
};
KORVEND_RECORD_SIZE(TextureTable, 88048);
KORVEND_FIELD_AT(TextureTable, records, 0);
KORVEND_FIELD_AT(TextureTable, unused, 56000);
KORVEND_FIELD_AT(TextureTable, references_held, 88032);
KORVEND_FIELD_AT(TextureTable, live_records, 88034);
KORVEND_FIELD_AT(TextureTable, live_bytes, 88036);
KORVEND_FIELD_AT(TextureTable, peak_bytes, 88040);
KORVEND_FIELD_AT(TextureTable, id_counter, 88044);

extern GuestGlobal<TextureTable> gTextureTable;

// Clears the whole table; once, from the boot-time module start.
void InitTextureTable();

// The record of `id` with one more reference (created with one when the id is
// new), or 0 when all 2,000 records are taken by other ids.
uint32_t AcquirePackTexture(uint32_t id);
// Drops a reference; the last one deletes the renderer texture and frees the
// record. Nothing for 0 or a free record.
void ReleasePackTexture(uint32_t record);

// The next generated id: 0x01000000 + counter; the counter wraps after 0xFFFFFF.
uint32_t NextGeneratedTextureId();

}  // namespace korvend::draw
