#pragma once
// The in-place conversion of a loaded collision group file: every stored
// offset becomes an address and every little-endian field big-endian. The
// file's mesh table and tables' contents are little-endian, the words that
// locate a mesh's tables big-endian. Only a file CheckCollisionGroup has
// accepted is converted, once.

#include <cstdint>

namespace korvend::collision {

// Converts one mesh record (its table entry already an address) of the file.
void ConvertCollisionMesh(uint32_t mesh, uint32_t file);
// Reverses the eight 16-bit fields of a face record.
void SwapCollisionFace(uint32_t face);
// Reverses the seven 32-bit words of a grid header.
void SwapGridHeader(uint32_t header);

}  // namespace korvend::collision
