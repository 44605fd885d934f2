#pragma once
// Stage 1's own node script in the demo node data.

#include "tools/node_data_writer.h"

namespace korvend::tools {

inline constexpr uint32_t kStageOneFollowedTargetKey = 0x10000;  // kind 1: one followed target
inline constexpr uint32_t kStageOneTargetGroupKey = 0x40000;     // kind 4: a group of three targets

// A record at a short distance with two triggers starting the kind-1 and
// kind-4 objectives, the followed target (node kind 8) and the group's
// three targets (node kind 35), all frame-relative in front of the view;
// then an empty closing record.
NodeScriptSpec StageOneNodeScript();

}  // namespace korvend::tools
