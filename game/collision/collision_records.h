#pragma once
// The collision block's records: the transform slots that place collision
// meshes in the world, the loaded collision groups and the converted meshes
// they hold, the face planes the segment queries read and the record of the
// last contact. All of it lives in guest memory, big-endian.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::collision {

inline constexpr int32_t kTransformSlotCapacity = 64;
inline constexpr uint32_t kSlotNumberShift = 10;
inline constexpr uint32_t kCodeElementMask = 0x3F;
inline constexpr uint32_t kCodeGroupShift = 6;
inline constexpr uint32_t kCodeGroupMask = 0xF;
inline constexpr int32_t kCollisionGroupCount = 10;
inline constexpr int32_t kMeshesPerGroup = 13;
inline constexpr int32_t kResidentCollisionGroup = 7;
inline constexpr int32_t kFacePlanesPerMesh = 4000;
inline constexpr int32_t kSlotCellListLength = 128;  // 127 cells and the terminator
inline constexpr uint16_t kCellListEnd = 0xFFFF;
inline constexpr int32_t kMaxGridCells = 32768;
inline constexpr uint16_t kFaceFlagSolid = 0x0001;  // the clip and the reset flag words test it

// One placed collision mesh: its placement and inverse, and the words that
// decide whether the queries test it.
struct TransformSlot {
  be_f32 matrix[16];   // mesh-local to world, the matrix stack's layout
  be_f32 inverse[16];  // world to mesh-local
  be_u32 mesh;         // the CollisionMesh it places
  be_u32 key;          // code | slot number << 10
  be_u32 info_word;    // the mesh's info word when the slot was added
  be_u32 enable;       // 1: the queries test it
  be_u32 has_matrix;   // 0 until a matrix is set: the queries use mesh coordinates
  be_i32 slot_number;  // 0..63, unique among the used slots
  be_u32 transient;    // non-zero: removed with the other transient slots
  be_u32 mask;         // enable-set bits
  be_u32 group;        // the key's group number
};
KORVEND_RECORD_SIZE(TransformSlot, 164);
KORVEND_FIELD_AT(TransformSlot, inverse, 64);
KORVEND_FIELD_AT(TransformSlot, mesh, 128);
KORVEND_FIELD_AT(TransformSlot, key, 132);
KORVEND_FIELD_AT(TransformSlot, info_word, 136);
KORVEND_FIELD_AT(TransformSlot, enable, 140);
KORVEND_FIELD_AT(TransformSlot, has_matrix, 144);
KORVEND_FIELD_AT(TransformSlot, slot_number, 148);
KORVEND_FIELD_AT(TransformSlot, transient, 152);
KORVEND_FIELD_AT(TransformSlot, mask, 156);
KORVEND_FIELD_AT(TransformSlot, group, 160);

// Used slots fill positions 0..count-1 in order of addition; the rest is zero.
struct TransformSlotTable {
  TransformSlot slots[kTransformSlotCapacity];
};
KORVEND_RECORD_SIZE(TransformSlotTable, 64 * 164);

// The result of the last query that found a contact.
struct SlotHitRecord {
  be_u32 hit;         // 1: the last query found a contact
  be_i32 face_index;  // sign-extended from 16 bits
  be_i32 face_flags;  // sign-extended from 16 bits
  be_u32 slot;        // the TransformSlot whose mesh holds the face
  be_f32 point[3];    // contact point, mesh-local
  be_f32 normal[3];   // face normal, mesh-local
  be_f32 distance;    // the face's plane distance
  be_u32 vertices;    // the face's four vertex-index halfwords
};
KORVEND_RECORD_SIZE(SlotHitRecord, 48);
KORVEND_FIELD_AT(SlotHitRecord, slot, 12);
KORVEND_FIELD_AT(SlotHitRecord, point, 16);
KORVEND_FIELD_AT(SlotHitRecord, normal, 28);
KORVEND_FIELD_AT(SlotHitRecord, distance, 40);
KORVEND_FIELD_AT(SlotHitRecord, vertices, 44);

// One loaded collision group.
struct CollisionGroup {
  be_u32 data;        // the converted file; 0 while nothing is loaded
  be_i32 references;  // loads not yet matched by releases
  be_i32 mesh_count;  // 0 until the load has completed
  be_u32 face_planes[kMeshesPerGroup];  // FacePlane buffer of each mesh
};
KORVEND_RECORD_SIZE(CollisionGroup, 64);
KORVEND_FIELD_AT(CollisionGroup, face_planes, 12);

struct CollisionGroupTable {
  CollisionGroup groups[kCollisionGroupCount];
};
KORVEND_RECORD_SIZE(CollisionGroupTable, 640);

// A converted mesh: eight addresses into its group's file.
struct CollisionMesh {
  be_u32 vertices;   // x, y, z per vertex
  be_u32 normals;    // x, y, z per normal
  be_u32 distances;  // one float per plane distance
  be_u32 faces;      // CollisionFace records
  be_u32 grid;       // CollisionGridHeader, or 0: the whole mesh is cell 0
  be_u32 cells;      // one face-list address per cell
  be_u32 info;       // CollisionMeshInfo
  be_u32 fixups;     // used only while converting
};
KORVEND_RECORD_SIZE(CollisionMesh, 32);
KORVEND_FIELD_AT(CollisionMesh, grid, 16);
KORVEND_FIELD_AT(CollisionMesh, fixups, 28);

struct CollisionMeshInfo {
  be_u32 info_word;  // copied into every slot that places the mesh
  be_i32 face_count;
  be_f32 unread;
  be_u32 extra;  // relocated, not read
};
KORVEND_RECORD_SIZE(CollisionMeshInfo, 16);

// A triangle when v[3] equals v[0], else a quad; edges run counter-clockwise
// seen from the side the normal points to.
struct CollisionFace {
  be_i16 flags;
  be_i16 unread;
  be_i16 normal;    // index into the normal table
  be_i16 distance;  // index into the distance table
  be_i16 v[4];
};
KORVEND_RECORD_SIZE(CollisionFace, 16);
KORVEND_FIELD_AT(CollisionFace, normal, 4);
KORVEND_FIELD_AT(CollisionFace, v, 8);

// Cell (ix, iy, iz) has the index ix + nx * (iz + nz * iy).
struct CollisionGridHeader {
  be_f32 origin[3];
  be_f32 cells_per_unit;
  be_f32 counts[3];  // nx, ny, nz, truncated where used
};
KORVEND_RECORD_SIZE(CollisionGridHeader, 28);

struct FacePlane {
  be_f32 normal[3];
  be_f32 distance;
  be_u32 vertices;  // the face's V0..V3 halfwords
};
KORVEND_RECORD_SIZE(FacePlane, 20);
KORVEND_FIELD_AT(FacePlane, vertices, 16);

inline constexpr uint32_t kFacePlaneBufferBytes = kFacePlanesPerMesh * sizeof(FacePlane);
static_assert(kFacePlaneBufferBytes == 80000);

}  // namespace korvend::collision
