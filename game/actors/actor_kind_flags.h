#pragma once
// The kind table's readers for other modules; the index is clamped to
// 0..14 (below 0 reads entry 0, 14 or more entry 14).

#include <cstdint>

namespace korvend::actors {

int32_t GetActorKindInfo(int32_t index);    // baseValue
uint32_t GetActorKindFlags(int32_t index);  // kindFlags

}  // namespace korvend::actors
