/*
 * Turns a loaded group file into records that can be followed by address, working in place on
 * guest memory. ConvertCollisionMesh handles one mesh: it relocates the word that locates a table,
 * then reverses the table's contents, and later steps read values that earlier steps have already
 * put in order. Reversing bytes a second time restores the stored order, so a mesh must pass
 * through here once.
 */
#include "game/collision/collision_group_convert.h"

#include "game/collision/collision_records.h"
#include "generated/default/guest_pointer.h"

#include <cstddef>

namespace korvend::collision {
namespace {

be_u32& WordAt(uint32_t address) { return *GuestRecord<be_u32>(address); }

void ReverseWord(uint32_t address) {
  be_u32& word = WordAt(address);
  word = ByteSwap(word.get());
}

void ReverseHalf(uint32_t address) {
  be_u16& half = *GuestRecord<be_u16>(address);
  half = ByteSwap(half.get());
}

// A field stored big-endian becomes file + offset.
void RelocateBig(uint32_t field, uint32_t file) { WordAt(field) = WordAt(field) + file; }
// A field stored little-endian becomes file + offset, big-endian.
void RelocateLittle(uint32_t field, uint32_t file) { WordAt(field) = ByteSwap(WordAt(field).get()) + file; }

// Reverses the entries of a face list up to its terminator.
void SwapFaceList(uint32_t list) {
  // The terminator 0xFFFF reads the same in either byte order, so the test works on entries not
  // yet reversed and the terminator itself needs no conversion.
  for (uint32_t at = list; *GuestRecord<be_u16>(at) != kCellListEnd; at += 2) ReverseHalf(at);
}

uint32_t CellCount(const CollisionGridHeader& grid) {
  uint32_t n = 1;
  // The counts must already be reversed when they are read here. They are floats cut to integers:
  // 4.0, 2.0 and 3.0 give 24 cells.
  for (const be_f32& count : grid.counts) n *= static_cast<uint32_t>(static_cast<int32_t>(count.get()));
  return n;
}

}  // namespace

void SwapCollisionFace(uint32_t face) {
  for (uint32_t field = 0; field < 8; ++field) ReverseHalf(face + 2 * field);
}

void SwapGridHeader(uint32_t header) {
  for (uint32_t word = 0; word < 7; ++word) ReverseWord(header + 4 * word);
}

void ConvertCollisionMesh(uint32_t mesh, uint32_t file) {
  CollisionMesh& m = *GuestRecord<CollisionMesh>(mesh);
  RelocateBig(mesh + offsetof(CollisionMesh, vertices), file);
  RelocateBig(mesh + offsetof(CollisionMesh, normals), file);
  RelocateBig(mesh + offsetof(CollisionMesh, distances), file);
  // One sweep reverses both vertices and normals, which relies on the normals lying between the
  // vertices and the distances in the file.
  for (uint32_t at = m.vertices; at < m.distances; at += 4) ReverseWord(at);
  RelocateBig(mesh + offsetof(CollisionMesh, info), file);
  RelocateBig(mesh + offsetof(CollisionMesh, faces), file);
  RelocateBig(mesh + offsetof(CollisionMesh, cells), file);
  for (uint32_t word = 0; word < 4; ++word) ReverseWord(m.info + 4 * word);
  CollisionMeshInfo& info = *GuestRecord<CollisionMeshInfo>(m.info);
  int16_t largest_distance = 0;
  for (int32_t f = 0; f < info.face_count; ++f) {
    const uint32_t face = m.faces + static_cast<uint32_t>(f) * sizeof(CollisionFace);
    SwapCollisionFace(face);
    const int16_t distance = GuestRecord<CollisionFace>(face)->distance;
    if (distance > largest_distance) largest_distance = distance;
  }
  // The table's length comes from the largest index found in the faces: if that is 6, seven floats
  // are reversed. Entry 0 is reversed even when the mesh has no face.
  for (int32_t d = 0; d <= largest_distance; ++d) ReverseWord(m.distances + 4 * static_cast<uint32_t>(d));
  if (info.extra != 0u) info.extra = info.extra + file;
  if (m.grid == 0u) {
    RelocateLittle(m.cells, file);
    SwapFaceList(WordAt(m.cells));
  } else {
    RelocateBig(mesh + offsetof(CollisionMesh, grid), file);
    SwapGridHeader(m.grid);
    const uint32_t n = CellCount(*GuestRecord<CollisionGridHeader>(m.grid));
    for (uint32_t c = 0; c < n; ++c) {
      RelocateLittle(m.cells + 4 * c, file);
      SwapFaceList(WordAt(m.cells + 4 * c));
    }
  }
  if (m.fixups == 0u) return;
  RelocateBig(mesh + offsetof(CollisionMesh, fixups), file);
  // A zero word ends the list. An entry is first relocated, then the word it points to is
  // reversed.
  for (uint32_t entry = m.fixups; WordAt(entry) != 0u; entry += 4) {
    RelocateBig(entry, file);
    ReverseWord(WordAt(entry));
  }
}

}  // namespace korvend::collision
