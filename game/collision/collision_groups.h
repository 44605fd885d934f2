#pragma once
// The ten collision groups: loaded on demand as whole files and shared by
// reference count; once read, a file is checked, converted in place and
// given a face-plane buffer per mesh. Group 7 is resident from start-up to
// shutdown; the others come in collision sets.

#include <cstdint>

namespace korvend::collision {

// Counts a reference; the first submits the group's load. 1.
uint32_t LoadCollisionGroup(int32_t group);
// Drops a reference; the last frees the group's buffers and data (and
// cancels a load still running). 1 when the group stays or was unloaded, 0
// when the last reference went and the group held no data.
uint32_t ReleaseCollisionGroup(int32_t group);
// The shutdown's entry point of the same release.
uint32_t ReleaseLoadSlotForward(int32_t group);
// Loads or releases every group of set n (clamped to 0..27). 1.
uint32_t LoadCollisionSet(int32_t set);
uint32_t ReleaseCollisionSet(int32_t set);
// 1 while the resident group's load is in progress.
uint32_t IsTransformDataLoading();

// Completion callback of a group's load request: checks and converts the
// file and builds its face planes; a refused file, or one whose buffers the
// heap cannot give, is released and leaves the group without data.
uint32_t OnCollisionGroupLoaded(uint32_t data, uint32_t group_entry);
// Face-plane buffer `mesh_index` of the group for the converted mesh; false
// when the heap cannot give it.
bool BuildFacePlanes(uint32_t group_entry, int32_t mesh_index, uint32_t mesh);

// The initialiser of the ten load requests and its exit stub.
void InitCollisionGroupLoads();
void ReleaseCollisionGroupLoads();

}  // namespace korvend::collision
