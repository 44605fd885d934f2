// Stage 13's script: the choice after stage 0's first event leads here on
// its second column. A short flight with nothing to shoot for: two scoring
// nodes pass the craft on either side, and as no objective runs no node
// holds the script, so the closing record is placed once the craft has
// flown its distance, the script ends and the stage's event follows. The
// event's next row carries the stage clear, whose panel board is key 2's
// for this stage.

#include "tools/demo_stage_thirteen_nodes.h"

#include "tools/demo_node_descriptors.h"

namespace korvend::tools {
namespace {

constexpr int32_t kPassingDistance = 10;
constexpr int32_t kClosingDistance = 30;
constexpr uint8_t kScoringKind = 1;

}  // namespace

NodeScriptSpec StageThirteenNodeScript() {
  const NodeRecordSpec passing{kAbsolute, kPassingDistance,
                               {Node(kScoringKind, -40.0f, 20.0f, -240.0f, kFrameRelativeOnly),
                                Node(kScoringKind, 40.0f, 20.0f, -260.0f, kFrameRelativeOnly)}};
  const NodeRecordSpec closing{kRelative, kClosingDistance, {}};
  return {{passing, closing}};
}

}  // namespace korvend::tools
