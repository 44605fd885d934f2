#pragma once
// The stage script table of the converted node data, by stage number.

#include <cstdint>

namespace korvend::nodes {

// The StageScriptEntry of `stage` clamped into 0..37; 0 when there is no
// node data or the table ends at or before that entry (no script).
uint32_t GetStageScriptEntry(int32_t stage);

}  // namespace korvend::nodes
