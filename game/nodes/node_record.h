#pragma once
// The node record's life: default construction, the member-wise copy and
// destruction. Copies share handle values, so only records whose handles
// are empty are ever copied; destruction releases the five scene objects.

#include "game/nodes/node_records.h"

namespace korvend::nodes {

// Vectors (the motion block's too), the part angles through `pairOffset`,
// the hit and anchor points and the trail sizes to the base value; the four
// matrices zero; the sprite animation reset; the five scene objects empty.
// Every other field is left as it was.
void InitTask7Node(Task7Node& node);
// Every field copied as it is: no handle is duplicated.
void CopyTask7Node(Task7Node& to, const Task7Node& from);
// Releases scene objects E, D, C, B and A in that order; empty ones are
// skipped. The model instance, trail, voices and entry id stay untouched.
void DestroyTask7Node(Task7Node& node);

}  // namespace korvend::nodes
