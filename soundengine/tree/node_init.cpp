/*
 * Turns a definition row into a node's own values, link object and parent, and for a leaf adds the
 * stream that its wave row describes. The base part fills own words from 10 upwards and the leaf
 * part words 0 to 9, so neither overwrites the other. The leaf part runs second and only after the
 * base part has succeeded. Each failing step makes its own report, and the release slot then frees
 * what was built.
 */
#include "soundengine/tree/node_init.h"

#include "generated/default/guest_thread.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/params/curve_set_table.h"
#include "soundengine/sounds/table_rows.h"
#include "soundengine/tables/table_holder.h"
#include "soundengine/tables/text_lines.h"
#include "soundengine/tree/node_init_texts.h"
#include "soundengine/tree/sound_nodes.h"
#include "soundengine/voice/voice_constants.h"

#include <algorithm>
#include <bit>

namespace korvend::soundengine {
namespace {

// The link object: a curve-set table of the allocator's second kind.
constexpr uint32_t kLinkObjectKind = 2;

// A run of row words copied unchanged into the own record.
struct OwnRun {
  // All three are counted in 32-bit words, not bytes: {14, 8, 6} copies row words 8 to 13 into own
  // words 14 to 19.
  uint16_t own;
  uint16_t row;
  uint16_t count;
};

// The own words filled before the id key's row index, and after it.
constexpr OwnRun kRunsBeforeIndex[] = {{14, 8, 6}, {20, 14, 8}, {28, 22, 8}, {36, 30, 5}};
// The row side is read without a gap from word 36 to word 84, while the own side has holes: own
// words 60 to 187, for example, are not written here.
constexpr OwnRun kRunsAfterIndex[] = {{44, 36, 8},  {52, 44, 8},  {188, 52, 2}, {190, 54, 8},
                                      {198, 62, 8}, {206, 70, 1}, {207, 71, 8}, {217, 79, 6}};
constexpr uint32_t kOwnFirstValue = 10;
constexpr uint32_t kRowFirstValue = 6;
constexpr uint32_t kOwnSecondValue = 12;
constexpr uint32_t kRowSecondValue = 7;
constexpr uint32_t kOwnRowIndex = 41;
constexpr uint32_t kRowIdKey = 31;
constexpr uint32_t kOwnFlagByteWord = 225;
constexpr uint32_t kRowFlagByteWord = 85;
constexpr uint32_t kRowLinkText = 4;

// The leaf's stream description.
constexpr uint32_t kRowStreamId = 3;
constexpr uint32_t kRowLevel = 5;
constexpr uint32_t kOwnById = 0;
constexpr uint32_t kOwnCodingMode = 1;
constexpr uint32_t kOwnDataBase = 2;  // and 3: one 64-bit value
constexpr uint32_t kOwnDataSize = 4;
constexpr uint32_t kOwnDataOffset = 5;
constexpr uint32_t kOwnChannels = 6;
constexpr uint32_t kOwnRate = 7;
constexpr uint32_t kOwnLevel = 8;
constexpr uint32_t kOwnLevelScale = 9;
// Coding kind of a wave row -> the stream coding mode of the leaf.
constexpr uint32_t kCodingModeOfKind[kLeafCodingKindCount] = {0, 0, 1, 3, 4, 2};

be_u32* RowWords(const NodeDescriptor& d) { return GuestRecord<be_u32>(d.row); }

void CopyRuns(be_u32* own, const be_u32* row, std::span<const OwnRun> runs) {
  for (const OwnRun& run : runs) std::copy_n(row + run.row, run.count, own + run.own);
}

void SetFloatWord(be_u32& word, float value) { word = std::bit_cast<uint32_t>(value); }

void FillOwnValues(be_u32* own, const be_u32* row, uint32_t holder) {
  own[kOwnFirstValue] = row[kRowFirstValue];
  // The row has no word for this scale. A scale of 1 is neutral: composing with it leaves the
  // record's scale as it was.
  SetFloatWord(own[kOwnFirstValue + 1], kFloatOne);
  own[kOwnSecondValue] = row[kRowSecondValue];
  SetFloatWord(own[kOwnSecondValue + 1], kFloatOne);
  CopyRuns(own, row, kRunsBeforeIndex);
  // Only the low 16 bits are kept, so 0x12345 would be stored as 0x2345. The key itself, row word
  // 31, also lands unchanged in own word 37 through the run {36, 30, 5}.
  own[kOwnRowIndex] = GetIdValue(holder, row[kRowIdKey]) & 0xFFFFu;
  CopyRuns(own, row, kRunsAfterIndex);
  *reinterpret_cast<uint8_t*>(&own[kOwnFlagByteWord]) = *reinterpret_cast<const uint8_t*>(&row[kRowFlagByteWord]);
}

// Each line names an engine object of the table set, after its prefix and
// colon; the link object takes it at the line's index.
bool AttachLinkLines(uint32_t link, uint32_t text, uint32_t holder) {
  // A count of 0 skips the loop and succeeds, leaving the link object without entries. Eight lines
  // pass and use indices 0 to 7, which matches the capacity the object is created with; nine are
  // refused before any is attached.
  const uint32_t lines = CountTextLines(text);
  if (lines > kNodeLinkLinesMax) {
    ReportEngineErrorWithTwoValues(kReportError, kTextNodeTooManyLinkLines.address(), kNodeLinkLinesMax, lines);
    return false;
  }
  GuestStackScratch line(kNodeLinkLineCapacity);
  GuestStackScratch prefix(kNodeLinkLineCapacity);
  GuestStackScratch name(kNodeLinkLineCapacity);
  for (uint32_t i = 0; i < lines; ++i) {
    CopyTextLine(text, i, line.address(), kNodeLinkLineCapacity);
    // The prefix is split off only to get at the name; the lookup below does not use it.
    TakeTokenBeforeColon(line.address(), prefix.address(), kNodeLinkLineCapacity, name.address(),
                         kNodeLinkLineCapacity);
    const uint32_t object = FindObjectByName(holder, name.address());
    if (object == 0u) {
      ReportEngineErrorWithValue(kReportError, kTextNodeLinkNameNotFound.address(), line.address());
      return false;
    }
    if (CallVirtual<uint32_t>(link, kCurveSetTableSlotSetEntry, object, i, holder) == 0u) {
      ReportEngineErrorWithValue(kReportError, kTextNodeLinkRefused.address(), line.address());
      return false;
    }
  }
  return true;
}

// Goes through the virtual slot so that the node's own class decides what to free, and supplies
// the 0 that the Init returns. It makes no report itself.
uint32_t FailInit(uint32_t node) {
  CallVirtual<void>(node, kNodeSlotRelease);
  return 0;
}

// The wave row's stream into own words 0-7 and the leaf's length; false
// after a report.
bool DescribeStream(uint32_t node, const NodeDescriptor& d) {
  SoundLeaf& leaf = *GuestRecord<SoundLeaf>(node);
  be_u32* own = GuestRecord<SoundNode>(node)->own.words;
  const uint32_t stream_id = RowWords(d)[kRowStreamId];
  GuestStackScratch room(sizeof(WaveRow));
  WaveRow& entry = *room.as<WaveRow>();
  entry = WaveRow{};
  if (FindWaveRow(d.tableHolder, stream_id, room.address()) == 0u) {
    ReportEngineErrorWithValue(kReportError, kTextLeafStreamNotFound.address(), stream_id);
    return false;
  }
  const uint32_t kind = entry.wave_kind;
  // Only kind 4 may have a rate of 0, and its rate word then becomes 0.0. An unknown kind with a
  // non-zero rate gets past this test and is caught further down.
  if (kind != kLeafRatelessCodingKind && entry.value_col5 == 0u) {
    ReportEngineErrorWithValue(kReportError, kTextLeafZeroRate.address(), uint32_t{entry.value_col5});
    return false;
  }
  if (entry.byte_col3 == 0u || entry.byte_col3 > kLeafChannelsMax) {
    ReportEngineErrorWithValue(kReportError, kTextLeafBadChannelCount.address(), entry.byte_col3);
    return false;
  }
  // Only the value 1 selects play by id; 0, 2 or 255 all select the data range.
  const bool by_id = entry.byte_col4 == 1u;
  own[kOwnById] = by_id ? 1u : 0u;
  if (by_id) {
    // Own word 5 has two meanings, told apart by own word 0: the stream id here, the first
    // location word in the other branch. The base and size words are not written in this branch.
    own[kOwnDataOffset] = stream_id;
  } else {
    own[kOwnDataBase] = 0u;
    own[kOwnDataBase + 1] = 0u;
    own[kOwnDataSize] = entry.location[1];
    own[kOwnDataOffset] = entry.location[0];
  }
  *reinterpret_cast<uint8_t*>(&own[kOwnChannels]) = entry.byte_col3;
  SetFloatWord(own[kOwnRate], static_cast<float>(uint32_t{entry.value_col5}));
  // This has to stand before the table read, which has entries for kinds 0 to 5 only. Kind 5, for
  // example, gives mode 2.
  if (kind >= kLeafCodingKindCount) {
    ReportEngineError(kReportError, kTextLeafBadCodingKind.address());
    return false;
  }
  own[kOwnCodingMode] = kCodingModeOfKind[kind];
  leaf.length = entry.value_col6;
  return true;
}

}  // namespace

uint32_t InitSoundNode(uint32_t node, uint32_t descriptor) {
  const NodeDescriptor& d = *GuestRecord<NodeDescriptor>(descriptor);
  SoundNode& n = *GuestRecord<SoundNode>(node);
  const be_u32* row = RowWords(d);
  FillOwnValues(GuestRecord<SoundNode>(node)->own.words, row, d.tableHolder);
  // Stored in the node before any line is attached, so that the release slot can find the object
  // when a line fails.
  n.link = CreateCurveSetTable(n.allocator, kLinkObjectKind, kNodeLinkLinesMax);
  if (n.link == 0u) {
    ReportEngineError(kReportError, kTextNodeNoLinkObject.address());
    return FailInit(node);
  }
  if (!AttachLinkLines(n.link, row[kRowLinkText], d.tableHolder)) return FailInit(node);
  // Set last, so a failed base part leaves the parent word as it was.
  n.parent = d.parent;
  return 1;
}

uint32_t InitSoundLeaf(uint32_t node, uint32_t descriptor) {
  // A failed base part has already run the release slot, and this runs it again, so a leaf's
  // release must cope with a second call on the same node.
  if (InitSoundNode(node, descriptor) == 0u) return FailInit(node);
  const NodeDescriptor& d = *GuestRecord<NodeDescriptor>(descriptor);
  be_u32* own = GuestRecord<SoundNode>(node)->own.words;
  GuestRecord<SoundNode>(node)->ownFlag = 0u;
  own[kOwnLevel] = RowWords(d)[kRowLevel];
  SetFloatWord(own[kOwnLevelScale], kFloatOne);
  return DescribeStream(node, d) ? 1u : FailInit(node);
}

std::span<const GuestFunctionDef> NodeInitGuestFunctions() {
  static const GuestFunctionDef functions[] = {GUEST_FUNCTION(InitSoundNode), GUEST_FUNCTION(InitSoundLeaf)};
  return functions;
}

}  // namespace korvend::soundengine
