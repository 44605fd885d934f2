#pragma once
// The figure data files' life: the start-up load of all three, the
// readiness test, the shutdown, the animation file's reference count and the
// name lookup.

#include <cstdint>

namespace korvend::figures {

// Forgets the three files and starts their loads.
void BeginSpriteRigDataLoad();
// 1 while any of the three files is missing or the name file still loads.
uint32_t IsSpriteRigDataLoading();
// Drops the animation file's reference, the description file and the name
// file's request.
void ShutdownPosedFigures();

// Adds a reference to a loaded animation file, or submits its load. 1.
uint32_t LoadRigAnimFile();
// Drops a reference; at none the file's request is cancelled. 1.
uint32_t ReleaseRigAnimFile();
// The animation number the name directory gives `name`, or -1.
int32_t LookupRigAnimation(uint32_t name);

// Completion callbacks (data, the file field's address): the check, then the
// conversion, or an empty file. 0.
uint32_t OnRigAnimFileLoaded(uint32_t data, uint32_t where);
uint32_t OnRigDescLoaded(uint32_t data, uint32_t where);

// The initialiser rows: the two requests readied, their exit stubs
// registered; the stubs release them.
void InitRigAnimRequestRow();
void InitRigDescRequestRow();
void ReleaseRigAnimRequestStub();
void ReleaseRigDescRequestStub();

inline constexpr uint32_t kRigAnimRequestRow = 0x824FBCE0;
inline constexpr uint32_t kRigDescRequestRow = 0x824FBD18;
inline constexpr uint32_t kRigAnimRequestStub = 0x82501500;
inline constexpr uint32_t kRigDescRequestStub = 0x825014F0;

}  // namespace korvend::figures
