#pragma once
// The one in-place conversion of a loaded scene package: every multi-byte
// field byte-reversed at its own width, every non-zero offset turned into
// base + offset. None of it checks anything and none of it may run twice on
// the same bytes, so a package from outside passes CheckScenePackage
// (game/scene/scene_package_check.h) first.

#include <cstdint>

namespace korvend::data {

// Converts the SceneModel at `model` (0: nothing) and every record it
// reaches; `base` is the package start the offsets count from.
void RelocateLoadedBlock(uint32_t model, uint32_t base);

// Converts the model list at `block` (offsets ended by a 0 word) into model
// addresses, relocating each model in list order; the number of models.
uint32_t RelocateScenePackage(uint32_t block);

// The parts of RelocateLoadedBlock; each takes its record's address and,
// where offsets are converted, the base. The set and record converters skip
// an address of 0.
void SwapModelHeader(uint32_t model);
void RelocateCurveSet13(uint32_t set, uint32_t base);
void RelocateModelNode(uint32_t node, uint32_t base);
void SwapModelNode(uint32_t node);
void RelocateChannelRecord(uint32_t record, uint32_t base);
void RelocateCurveSet8(uint32_t set, uint32_t base);
void RelocateCurveSet4(uint32_t set, uint32_t base);
void RelocateCurve(uint32_t curve);
void RelocateNameGroup(uint32_t group, uint32_t base);
void SwapNameGroup(uint32_t group);

}  // namespace korvend::data
