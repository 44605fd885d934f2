// Task 8's summary word rebuilt from one objective slot.

#include "tests/game/nodes/node_fixture.h"

#include "game/memory/memory_api.h"
#include "game/nodes/objective_summary.h"
#include "game/objectives/objective_slot_records.h"

#include <cstring>

namespace korvend::nodes::test {
namespace {

using objectives::ObjectiveSlot;
using objectives::ObjectiveSlotTaskWork;

class ObjectiveSummaryTest : public NodeFixture {
 protected:
  // The summary of a free-standing slot of this type word with result 1,
  // phase 12, count 0x105 and reported value 77.
  static ObjectiveSlotTaskWork& Summarise(int32_t key) {
    const uint32_t w = core::OperatorNew(sizeof(ObjectiveSlotTaskWork));
    std::memset(GuestRecord<uint8_t>(w), 0, sizeof(ObjectiveSlotTaskWork));
    ObjectiveSlotTaskWork& work = *GuestRecord<ObjectiveSlotTaskWork>(w);
    work.status = 0xFFFFFFFFu;
    ObjectiveSlot& slot = work.slots[2];
    slot.key = key;
    slot.resultValue = 1;
    slot.phase = 12;
    slot.count = 0x105;
    slot.elapsedWhole = 77;
    ComposeObjectiveSummary(w, GuestPtrTo(&slot));
    return work;
  }
};

TEST_F(ObjectiveSummaryTest, ATypeThreeSlotGivesItsKindBitAndATypeWordWithAParameterNone) {
  const ObjectiveSlotTaskWork& typed = Summarise(0x30000);
  EXPECT_EQ(typed.status, 0x1u | 0x2u | 0x8u | 0x400u | 5u << 24);
  EXPECT_EQ(typed.statusElapsed, 77);
  EXPECT_EQ(Summarise(0x30001).status, 0x1u | 0x2u | 0x8u | 5u << 24);
}

}  // namespace
}  // namespace korvend::nodes::test
