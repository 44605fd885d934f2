#pragma once
// The guest-heap check on the engine heap (see game/memory/heap_guard.h).
// An engine heap laid out in memory of a checked game heap (the engine's
// work memory and everything carved from it) is checked from its creation;
// one laid out anywhere else keeps the plain behaviour. Everything here runs
// under the free-block indexes' lock.
//
// The engine's callers size their buffers block by block
// (CalcEngineBlockSize), so a checked block keeps its plain layout and the
// check uses the room the layout already has: the header in front, whose
// words must read as the allocation left them and whose links must agree
// with the neighbours, the front gap and the back-link word; behind the
// payload the tail gap and the next block's link back to this one. The
// payload is filled on allocation. A freed block is poisoned and stays in
// use for the heap until the quarantine pushes it out; an allocation that
// finds no room releases the quarantine and tries once more.

#include <cstdint>
#include <optional>

namespace korvend::soundengine {

// A heap just laid out in [buffer, buffer + size): the checks of heaps that
// lay inside the buffer end, and the new heap is checked when the buffer is
// checked game heap memory.
void RestartEngineHeapChecks(uint32_t buffer, uint32_t size);
bool IsEngineHeapChecked(uint32_t heap);
// DestroyAllInList: the quarantine is verified and the heap is no longer
// checked.
void EndEngineHeapCheck(uint32_t heap);

uint32_t CheckedEngineHeapAllocate(uint32_t heap, int32_t strategy, int32_t size, uint32_t name, uint32_t alignment);
// The caller's size for a checked block; none for an unchecked heap or a
// payload the check did not hand out, which the heap then treats itself.
std::optional<int32_t> CheckedEngineHeapFree(uint32_t heap, uint32_t payload);

}  // namespace korvend::soundengine
