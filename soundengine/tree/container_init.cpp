/*
 * Sets up a container from its template row and builds the children that the row names.
 * InitSoundContainer runs the base node's setup and checks the depth, then BuildChildren loads one
 * row per key, creates the child, links it and folds its lengths into the container's. The play
 * mode and its settings are taken from the row last. A failure at any of these steps releases the
 * container through its own slot and returns 0.
 */
#include "soundengine/tree/container_init.h"

#include "generated/default/guest_thread.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/graph/engine_list.h"
#include "soundengine/sounds/table_rows.h"
#include "soundengine/sounds/template_rows.h"
#include "soundengine/tables/table_holder.h"
#include "soundengine/tree/node_init.h"
#include "soundengine/tree/node_init_texts.h"
#include "soundengine/tree/play_modes.h"
#include "soundengine/tree/sound_nodes.h"
#include "soundengine/voice/voice_constants.h"

#include <bit>
#include <cstring>

namespace korvend::soundengine {
namespace {

// These index the row as 32-bit words in the TemplateRecord layout: 2 is child_mode, 3 is
// body_text and 5 is value_col5. Reordering that struct means changing them too.
constexpr uint32_t kRowMode = 2;
constexpr uint32_t kRowChildKeys = 3;
constexpr uint32_t kRowScale = 5;
// Word 85's bytes: the play probability, the history limit, the shuffle
// repeat flag.
constexpr uint32_t kRowModeBytes = 85;
constexpr uint32_t kHistoryLimitByte = 1;
constexpr uint32_t kShuffleRepeatByte = 2;
// The own pair the container's scale value goes to (the volume pair).
constexpr uint32_t kOwnPairOffset = 8;
constexpr uint32_t kOwnPairScale = 9;
constexpr char kLineFeed = '\n';

struct ChildPairs {
  float bestQuotient;
  uint32_t maxLength;
};

const be_u32* RowWords(const NodeDescriptor& d) { return GuestRecord<be_u32>(d.row); }

// The release slot has already run when InitSoundContainer returns 0, so its caller must not treat
// the container as initialized.
uint32_t FailInit(uint32_t container) {
  CallVirtual<void>(container, kNodeSlotRelease);
  return 0;
}

// Line feeds of the text, counted in 16 bits; 0 for a null text.
uint16_t CountChildKeys(uint32_t text) {
  if (text == 0u) return 0;
  uint16_t feeds = 0;
  // A key counts only once a line feed closes it: "a\nb\n" gives 2, "a\nb" gives 1.
  for (const char* s = GuestRecord<const char>(text); *s != '\0'; ++s) feeds += *s == kLineFeed ? 1 : 0;
  return feeds;
}

// The container's level below its top node (the top node is level 0).
uint32_t TreeLevel(uint32_t container) {
  uint32_t level = 0;
  // The level limit also ends the walk if the parent chain should ever loop.
  for (uint32_t p = GuestRecord<SoundNode>(container)->parent; p != 0u && level < kTreeDepthMax;
       p = GuestRecord<SoundNode>(p)->parent) {
    ++level;
  }
  return level;
}

uint32_t CreateChild(uint32_t descriptor) {
  const uint32_t kind = GuestRecord<NodeRowHead>(GuestRecord<NodeDescriptor>(descriptor)->row)->kind;
  if (kind == kNodeKindLeaf) return CreateSoundLeaf(descriptor);
  if (kind == kNodeKindContainer) return CreateSoundContainer(descriptor);
  ReportEngineError(kReportError, kTextContainerChildBadKind.address());
  return 0;
}

// The child's length and its length-to-rate quotient against the running
// largest and best.
void TakeChildLengths(SoundContainer& c, uint32_t child, ChildPairs& running) {
  const uint32_t length = CallVirtual<uint32_t>(child, kNodeSlotLength);
  if (length >= running.maxLength) running.maxLength = length;
  GuestStackScratch pair(2 * sizeof(be_u32));
  be_u32* words = pair.as<be_u32>();
  // A child may write nothing to the pair. The zeros then make the quotient 0 / 0, a NaN, which
  // fails the comparison below and leaves the best pair alone.
  words[0] = 0u;
  words[1] = 0u;
  CallVirtual<void>(child, kNodeSlotLengthAndRate, pair.address(), pair.address() + 4u);
  const uint32_t pair_length = words[0];
  const uint32_t pair_rate = words[1];
  const float quotient = static_cast<float>(pair_length) / static_cast<float>(pair_rate);
  // A length of 300 at rate 100 (3) beats 500 at rate 250 (2). On a tie the earlier child stays.
  if (quotient > running.bestQuotient) {
    c.bestLength = pair_length;
    c.bestRate = pair_rate;
    running.bestQuotient = quotient;
  }
}

// Builds one child per key of the row's child text; false after a report.
bool BuildChildren(uint32_t container, const NodeDescriptor& d, uint16_t count, ChildPairs& running) {
  SoundContainer& c = *GuestRecord<SoundContainer>(container);
  GuestStackScratch key(kTextLineCapacity + 1u);
  GuestStackScratch row(sizeof(TemplateRecord));
  GuestStackScratch child_descriptor(sizeof(NodeDescriptor));
  NodeDescriptor& cd = *child_descriptor.as<NodeDescriptor>();
  cd.allocator = c.node.allocator;
  cd.tableHolder = d.tableHolder;
  // All children share this one row buffer, which is overwritten for the next key and gone on
  // return, so a child must not keep its address.
  cd.row = row.address();
  cd.parent = container;
  for (uint32_t i = 0; i < count; ++i) {
    // Without the clear, fields that the load does not write would carry over from the previous
    // child's row.
    std::memset(GuestRecord<uint8_t>(row.address()), 0, sizeof(TemplateRecord));
    GetTextLine(RowWords(d)[kRowChildKeys], i, key.address());
    if (LoadTableRowByKey(d.tableHolder, key.address(), row.address()) == 0u) {
      ReportEngineErrorWithValue(kReportError, kTextContainerChildKeyNotFound.address(), key.address());
      return false;
    }
    const uint32_t child = CreateChild(child_descriptor.address());
    if (child == 0u) {
      ReportEngineError(kReportError, kTextContainerChildNotCreated.address());
      return false;
    }
    // Appending keeps the list in key order, which lastIndex relies on when it counts from the
    // head.
    PushListBack(container + offsetof(SoundContainer, children), child + offsetof(SoundNode, siblingLink));
    TakeChildLengths(c, child, running);
  }
  return true;
}

}  // namespace

uint32_t InitSoundContainer(uint32_t container, uint32_t descriptor) {
  // The base setup has to run first: TreeLevel reads the node's parent and BuildChildren its
  // allocator, and neither is set in this function.
  if (InitSoundNode(container, descriptor) == 0u) return FailInit(container);
  const NodeDescriptor& d = *GuestRecord<NodeDescriptor>(descriptor);
  SoundContainer& c = *GuestRecord<SoundContainer>(container);
  be_u32* own = c.node.own.words;
  // The own words hold floats as raw bits, hence the bit cast here and the plain word copy for the
  // scale below.
  own[kOwnPairOffset] = std::bit_cast<uint32_t>(kFloatZero);
  c.node.ownFlag = 1u;
  own[kOwnPairScale] = RowWords(d)[kRowScale];
  const uint16_t count = CountChildKeys(RowWords(d)[kRowChildKeys]);
  // With a limit of 8, for example, a container at level 6 may have children (7 < 8), but one at
  // level 7 may not (8 >= 8). A container without child keys passes at any level.
  if (count != 0u && TreeLevel(container) + 1u >= kTreeDepthMax) {
    ReportEngineErrorWithValue(kReportError, kTextContainerTooDeep.address(), kTreeDepthMax);
    return FailInit(container);
  }
  ChildPairs running{kFloatZero, 0u};
  if (!BuildChildren(container, d, count, running)) return FailInit(container);
  c.childCount = count;
  c.maxLength = running.maxLength;
  const uint32_t mode = RowWords(d)[kRowMode];
  // The children already exist at this point, so a bad mode fails the whole container and not just
  // its own settings.
  if (mode >= kContainerModeCount) {
    ReportEngineError(kReportError, kTextContainerBadMode.address());
    return FailInit(container);
  }
  c.mode = mode;
  // Word 85 starts at byte 340, the trailer_bytes of TemplateRecord. The bytes are taken in memory
  // order, so a big-endian word 0x32050100 gives a history limit of 5 and a shuffle repeat of 1.
  const uint8_t* mode_bytes = reinterpret_cast<const uint8_t*>(&RowWords(d)[kRowModeBytes]);
  const bool keeps_history = mode != kContainerPlayAll && mode != kContainerPlayAllLayered;
  // The two all modes store 0 whatever the row says, while the shuffle repeat byte is stored in
  // every mode.
  c.historyLimit = keeps_history ? mode_bytes[kHistoryLimitByte] : 0u;
  c.shuffleRepeat = mode_bytes[kShuffleRepeatByte];
  return 1;
}

std::span<const GuestFunctionDef> ContainerInitGuestFunctions() {
  static const GuestFunctionDef functions[] = {GUEST_FUNCTION(InitSoundContainer)};
  return functions;
}

}  // namespace korvend::soundengine
