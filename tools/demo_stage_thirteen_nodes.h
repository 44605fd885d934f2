#pragma once
// Stage 13's own node script in the demo node data.

#include "tools/node_data_writer.h"

namespace korvend::tools {

// A record at a short distance with two frame-relative scoring nodes (node
// kind 1) out of the craft's line ahead of the view, then an empty closing
// record.
NodeScriptSpec StageThirteenNodeScript();

}  // namespace korvend::tools
