/*
 * Writes a sound bank, loads it in place into a table set and builds sound nodes from its template
 * rows, to check what each row turns into. The fixture's constructor puts the engine heap and the
 * bank image in one physical block and loads the tree bank. A test then loads a row, may change
 * it, and builds a node through a descriptor naming the heap, the set and the row. Refusals show
 * as a zero node, reports in gSeenReports and unchanged heap use. That use is compared with a
 * baseline taken after the bank load, so a node must be disposed of before the next is measured.
 */
#include "soundengine/tree/container_init.h"
#include "soundengine/tree/node_init.h"

#include "platform/xapi/physical_memory.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/params/curve_set_table.h"
#include "soundengine/sounds/table_rows.h"
#include "soundengine/sounds/table_set.h"
#include "soundengine/sounds/template_rows.h"
#include "soundengine/tables/table_constants.h"
#include "soundengine/tables/table_holder.h"
#include "soundengine/tree/node_init_texts.h"
#include "soundengine/tree/sound_nodes.h"
#include "tests/soundengine/engine_fixture.h"
#include "tools/demo_sound_banks.h"
#include "tools/sound_bank_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace korvend::soundengine::test {
namespace {

using tools::SoundTemplateSpec;
using tools::SoundWaveSpec;

constexpr uint32_t kHeapBytes = 0x40000;
// LoadBank refuses an image larger than this, because the image is the tail of the physical block
// and a longer copy would run past it.
constexpr uint32_t kImageBytes = 0x10000;
constexpr uint32_t kPhysicalFlags = 0x20000404;

// The body of a leaf names its wave. The links text holds one link per line, and the object's name
// follows a colon.
SoundTemplateSpec Leaf(const std::string& name, const std::string& wave, const std::string& links = "") {
  SoundTemplateSpec t;
  t.name = name;
  t.body = wave;
  t.variables = links;
  return t;
}

// Each child key must end in a newline to count. The scale arrives as a float in own word 9 of the
// container, so 3 reads back as 3.0.
SoundTemplateSpec List(const std::string& name, const std::string& children, int16_t scale = 0) {
  SoundTemplateSpec t;
  t.name = name;
  t.kind = 1;
  t.body = children;
  t.value_a = scale;
  return t;
}

// Every wave carries four data bytes, which is the length the leaf test expects in own word 4.
// With by_id set to 1 the leaf is streamed and keeps a name instead of data.
SoundWaveSpec Wave(const std::string& name, uint8_t kind, uint8_t channels, uint32_t rate, uint32_t length,
                   uint8_t by_id = 0) {
  return SoundWaveSpec{name, {1, 2, 3, 4}, kind, channels, by_id, rate, length};
}

// Newlines go between the lines and not after the last: eight lines hold seven newlines. Unlike a
// child key, the last link line counts without one.
std::string Lines(const std::string& line, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += line + (i + 1 < n ? "\n" : "");
  return text;
}

// The longest child key a container line can carry. The "longkey" list adds a 129th character,
// which has to be dropped for this leaf to be found.
const std::string kLongName(128, 'k');

// Leaves over waves of every coding kind and rate and channel edge, leaves
// with link lines, containers of children with chosen length-to-rate pairs,
// a self-listing container and a chain of containers 16 levels deep.
tools::SoundBankSpec TreeBank() {
  tools::SoundBankSpec bank;
  // The last four waves serve the length-to-rate comparison: q1a and q1b both give 1, z500 divides
  // by zero, and zz is 0 / 0. Kind 4 is used for the last two because it accepts a zero rate,
  // which kind 5 refuses.
  bank.waves = {Wave("k0", 0, 1, 22050, 10),  Wave("k1", 1, 1, 22050, 10),  Wave("k2", 2, 2, 48000, 10),
                Wave("k3", 3, 1, 22050, 10),  Wave("k4", 4, 1, 0, 10),      Wave("k5", 5, 2, 44100, 10),
                Wave("k6", 6, 1, 22050, 10),  Wave("rate0", 5, 1, 0, 10),   Wave("ch8", 5, 8, 32000, 10),
                Wave("ch9", 5, 9, 32000, 10), Wave("ch0", 5, 0, 32000, 10), Wave("file", 2, 2, 48000, 77, 1),
                Wave("q1a", 5, 1, 1000, 1000), Wave("q1b", 5, 1, 2000, 2000), Wave("z500", 4, 1, 0, 500),
                Wave("zz", 4, 1, 0, 0)};
  for (const SoundWaveSpec& w : std::vector<SoundWaveSpec>(bank.waves)) bank.templates.push_back(Leaf(w.name, w.name));
  bank.templates.push_back(Leaf("missing", "nowave"));
  bank.templates.push_back(Leaf("links8", "k5", Lines("p:fade", 8)));
  // No object is called "ghost", yet the refusal test expects just the report about too many
  // lines, so the lines are counted before a name is looked up.
  bank.templates.push_back(Leaf("links9", "k5", Lines("p:ghost", 9)));
  // "fade" does exist in the bank, so what fails here is the missing colon and not the name.
  bank.templates.push_back(Leaf("nocolon", "k5", "fade"));
  bank.templates.push_back(Leaf("between", "k5", "p:pan:more"));
  bank.templates.push_back(Leaf("longline", "k5", "p:" + std::string(200, 'f')));
  bank.templates.push_back(List("ab", "q1a\nq1b\n", 3));
  // The second key has no newline after it, so this container gets one child.
  bank.templates.push_back(List("a_only", "q1a\nq1b"));
  bank.templates.push_back(List("infinite", "q1a\nz500\nq1b\n"));
  bank.templates.push_back(List("nan", "zz\n"));
  bank.templates.push_back(List("none", ""));
  // The empty line in the middle is taken as a key and refused, not skipped.
  bank.templates.push_back(List("blankline", "q1a\n\nq1b\n"));
  bank.templates.push_back(List("longkey", kLongName + "x\n"));
  bank.templates.push_back(Leaf(kLongName, "k5"));
  bank.templates.push_back(List("badchild", "q1a\nmissing\n"));
  // The container names itself as a child, so nothing but the depth limit ends the build.
  bank.templates.push_back(List("self", "q1a\nself\n"));
  // chainN lists chainN+1 down to chain15, whose child is a leaf.
  for (int i = 0; i < 16; ++i) {
    // chain0 to chain15 are 16 containers with one child each, and the leaf lies below the last.
    bank.templates.push_back(List("chain" + std::to_string(i), i < 15 ? "chain" + std::to_string(i + 1) + "\n" : "k5\n"));
  }
  // The two objects that link lines can name in this bank.
  bank.curve_sets = {{"distance", "fade", 0, {{0, 1.0f, 0.0f, 1.0f, 0.0f, {{0, 0}, {65535, 65535}}}}},
                     {"angle", "pan", 0, {{4, 1.0f, 0.0f, 1.0f, 0.0f, {{0, 0}, {65535, 65535}}}}}};
  return bank;
}

class NodeInitTest : public EngineTest {
 protected:
  // LoadBank needs heap_, image_ and set_, so they are assigned first. The bank is loaded before
  // SetUp runs.
  NodeInitTest()
      : set_room_(sizeof(SoundTableSet)), result_(4), row_(sizeof(TemplateRecord)),
        descriptor_(sizeof(NodeDescriptor)), text_(256) {
    // The static makes one allocation serve every test in the process. The heap is created anew in
    // it for each fixture, so blocks of an earlier test do not carry over.
    static const uint32_t memory = xapi::XPhysicalAlloc(kHeapBytes + kImageBytes, 0, 0, kPhysicalFlags);
    heap_ = CreateEngineHeapInBuffer(memory, kHeapBytes);
    image_ = memory + kHeapBytes;
    set_ = set_room_.address();
    LoadBank(TreeBank());
  }
  // The scratch members outlive this body, so the set's record and the result word are still there
  // for the unload.
  ~NodeInitTest() override { UnloadInPlace(set_, result_.address()); }

  // Places the bank's image and loads the set from it in place.
  void LoadBank(const tools::SoundBankSpec& bank) {
    SoundTableSet& s = *GuestRecord<SoundTableSet>(set_);
    // The old bank has to be unloaded before the record is reset below, since the reset wipes what
    // the unload works from. On the first call there is nothing to unload.
    if (loaded_) UnloadInPlace(set_, result_.address());
    loaded_ = true;
    s = SoundTableSet{};
    // Set after the reset, which clears both fields, and before the load that receives the set.
    s.table_class = kSoundTableSetInterface.address();
    s.allocator = heap_;
    const std::vector<uint8_t> image = tools::WriteSoundBank(bank);
    ASSERT_LE(image.size(), kImageBytes);
    std::memcpy(GuestRecord<uint8_t>(image_), image.data(), image.size());
    LoadInPlace(set_, image_, static_cast<uint32_t>(image.size()), result_.address());
    EXPECT_EQ(*GuestRecord<be_i32>(result_.address()), 0);
    // Taken after the load, so that the memory the set itself uses counts as the starting point
    // and only nodes can move the figure.
    baseline_ = HeapUsed();
  }

  void SetUp() override {
    EngineTest::SetUp();
    // The constructor has already loaded a bank by now. Clearing here keeps its reports out of the
    // checks for an empty list.
    gSeenReports.clear();
  }

  int32_t HeapUsed() const { return GuestRecord<EngineHeap>(heap_)->used; }
  // All callers share one buffer of 256 bytes, so a text lasts until the next call and may have at
  // most 255 characters. LoadRow, and Object too, overwrite it.
  uint32_t Text(const std::string& text) {
    std::memcpy(GuestRecord<char>(text_.address()), text.c_str(), text.size() + 1);
    return text_.address();
  }
  TemplateRecord& Row() { return *row_.as<TemplateRecord>(); }
  // The same record as Row, seen as 32-bit words for the tests that address it by word number.
  be_u32* RowWords() { return row_.as<be_u32>(); }
  // Loads the template's row; the caller may change it before Build.
  void LoadRow(const std::string& name) {
    std::memset(row_.as<uint8_t>(), 0, sizeof(TemplateRecord));
    ASSERT_EQ(LoadTableRowByKey(set_, Text(name), row_.address()), 1u) << name;
  }
  // Uses the row as it stands, including changes made since LoadRow. The zero parent makes the
  // node a root, and a refused build returns 0.
  uint32_t Build() {
    NodeDescriptor& d = *descriptor_.as<NodeDescriptor>();
    d.allocator = heap_;
    d.tableHolder = set_;
    d.row = row_.address();
    d.parent = 0u;
    return CreateSoundNode(descriptor_.address());
  }
  uint32_t Build(const std::string& name) {
    LoadRow(name);
    return Build();
  }
  // The node goes back through its own virtual dispose, children included. The comparison holds
  // only when no other node is alive on the heap.
  void Dispose(uint32_t node) {
    CallVirtual<void>(node, kNodeSlotDispose);
    EXPECT_EQ(HeapUsed(), baseline_);
  }
  static SoundNode& Node(uint32_t node) { return *GuestRecord<SoundNode>(node); }
  static SoundContainer& Container(uint32_t node) { return *GuestRecord<SoundContainer>(node); }
  static uint32_t Own(uint32_t node, uint32_t word) { return Node(node).own.words[word]; }
  // Own words are raw bits, so a float is reinterpreted and not converted.
  static float OwnFloat(uint32_t node, uint32_t word) { return std::bit_cast<float>(Own(node, word)); }
  static std::string KeyOf(uint32_t node) { return GuestRecord<const char>(Node(node).rowKey); }
  static std::vector<uint32_t> Children(uint32_t container) {
    std::vector<uint32_t> children;
    for (uint32_t link = Container(container).children.head; link != 0u;
         link = GuestRecord<EngineListNode>(link)->next) {
      // The list runs through a link inside each child, so the link's address has to be turned
      // back into the node's.
      children.push_back(NodeOfSiblingLink(link));
    }
    return children;
  }
  // The curve sets the link object holds, entry by entry (0 for empty).
  static std::vector<uint32_t> LinkedSets(uint32_t node) {
    const CurveSetTable& t = *GuestRecord<CurveSetTable>(Node(node).link);
    std::vector<uint32_t> sets;
    // Empty entries are kept as 0, so the result has the table's capacity as its length and a
    // whole-vector comparison also checks the unused entries.
    for (uint32_t i = 0; i < t.capacity; ++i) {
      const uint32_t reference = GuestRecord<be_u32>(t.entries)[i];
      sets.push_back(reference != 0u ? uint32_t{GuestRecord<CurveSetReference>(reference)->set} : 0u);
    }
    return sets;
  }
  uint32_t Object(const std::string& name) { return FindObjectByName(set_, Text(name)); }
  static size_t Reports(const GuestGlobalBase& text) {
    const std::vector<std::string> texts = ReportTexts();
    // The base class is named because this fixture's own Text, which writes a string to the
    // buffer, hides the one that reads a report's text.
    return static_cast<size_t>(std::count(texts.begin(), texts.end(), EngineTest::Text(text)));
  }

  GuestStackScratch set_room_;
  GuestStackScratch result_;
  GuestStackScratch row_;
  GuestStackScratch descriptor_;
  GuestStackScratch text_;
  uint32_t heap_ = 0;
  uint32_t image_ = 0;
  uint32_t set_ = 0;
  bool loaded_ = false;
  int32_t baseline_ = 0;
};

TEST_F(NodeInitTest, OwnValuesFollowTheRowWordByWord) {
  LoadRow("k5");
  be_u32* row = RowWords();
  // Each word gets a value that names its position, so a word copied to the wrong place shows
  // where it came from. Word 31 keeps its loaded value and is still compared through the saved
  // copy.
  for (uint32_t w = 5; w < 85; ++w) {
    if (w != 31) row[w] = 1000u + w;
  }
  // Its bytes all differ, which shows that the first one alone reaches own word 225 and the other
  // three stay zero.
  row[85] = 0x5A123456u;
  // Copied before the build, so the expectations do not depend on the row staying unchanged during
  // it.
  const std::vector<uint32_t> words(row, row + 86);
  const uint32_t node = Build();
  ASSERT_NE(node, 0u);
  struct Run {
    uint32_t own, row, count;
  };
  // Each run is a stretch of row words copied in order. With {14, 8, 6}, own words 14 to 19 take
  // row words 8 to 13, that is 1008 to 1013. Row word 35 belongs to no run.
  for (const Run& run : {Run{14, 8, 6}, Run{20, 14, 8}, Run{28, 22, 8}, Run{36, 30, 5}, Run{44, 36, 8},
                         Run{52, 44, 8}, Run{188, 52, 2}, Run{190, 54, 8}, Run{198, 62, 8}, Run{206, 70, 1},
                         Run{207, 71, 8}, Run{217, 79, 6}}) {
    for (uint32_t i = 0; i < run.count; ++i) EXPECT_EQ(Own(node, run.own + i), words[run.row + i]) << run.own + i;
  }
  // Row words 5, 6 and 7 become the offsets of the pairs at own words 8, 10 and 12. The row gives
  // no scale for them, so each partner is 1.0.
  EXPECT_EQ(Own(node, 10), 1006u);
  EXPECT_EQ(OwnFloat(node, 11), 1.0f);
  EXPECT_EQ(Own(node, 12), 1007u);
  EXPECT_EQ(OwnFloat(node, 13), 1.0f);
  EXPECT_EQ(Own(node, 41), 0xFFFFu);  // no id key
  EXPECT_EQ(Own(node, 42), 0u);
  EXPECT_EQ(Own(node, 215), 0u);
  EXPECT_EQ(Own(node, 225), 0x5A000000u);  // only the first byte
  EXPECT_EQ(Own(node, 8), 1005u);
  EXPECT_EQ(OwnFloat(node, 9), 1.0f);
  EXPECT_EQ(Node(node).ownFlag, 0u);
  EXPECT_EQ(Node(node).parent, 0u);
  EXPECT_NE(Node(node).link, 0u);
  // Without link lines the link object still exists, with all its entries empty.
  EXPECT_EQ(LinkedSets(node), std::vector<uint32_t>(kNodeLinkLinesMax, 0u));
  EXPECT_TRUE(ReportTexts().empty());
  Dispose(node);
}

TEST_F(NodeInitTest, LeafStreamByCodingKindRateAndChannels) {
  struct Case {
    const char* wave;
    bool accepted;
    uint32_t mode;
    float rate;
    uint8_t channels;
    const GuestGlobalBase* report;
  };
  // The mode is not the coding kind: kinds 0 and 1 share mode 0, kind 2 gives 1 and kind 5 gives
  // 2, while 3 and 4 keep their number. Kind 6 is refused. The channel limits are tried at 0, 8
  // and 9.
  const Case cases[] = {
      {"k0", true, 0, 22050.0f, 1, nullptr},  {"k1", true, 0, 22050.0f, 1, nullptr},
      {"k2", true, 1, 48000.0f, 2, nullptr},  {"k3", true, 3, 22050.0f, 1, nullptr},
      {"k4", true, 4, 0.0f, 1, nullptr},      {"k5", true, 2, 44100.0f, 2, nullptr},
      {"ch8", true, 2, 32000.0f, 8, nullptr}, {"k6", false, 0, 0, 0, &kTextLeafBadCodingKind},
      {"rate0", false, 0, 0, 0, &kTextLeafZeroRate}, {"ch9", false, 0, 0, 0, &kTextLeafBadChannelCount},
      {"ch0", false, 0, 0, 0, &kTextLeafBadChannelCount}, {"missing", false, 0, 0, 0, &kTextLeafStreamNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wave);
    gSeenReports.clear();
    const uint32_t node = Build(c.wave);
    if (!c.accepted) {
      EXPECT_EQ(node, 0u);
      EXPECT_EQ(ReportTexts(), std::vector<std::string>{EngineTest::Text(*c.report)});
      EXPECT_EQ(HeapUsed(), baseline_);
      // Accepted cases have a null report pointer, so it is followed on the refused path alone.
      continue;
    }
    ASSERT_NE(node, 0u);
    EXPECT_EQ(Own(node, 0), 0u);
    EXPECT_EQ(Own(node, 1), c.mode);
    EXPECT_EQ(Own(node, 2), 0u);
    EXPECT_EQ(Own(node, 3), 0u);
    EXPECT_EQ(Own(node, 4), 4u);  // the data's length
    EXPECT_NE(Own(node, 5), 0u);  // and its address
    // The channel count is the word's first byte, which is the top one in big-endian order.
    EXPECT_EQ(Own(node, 6) >> 24, c.channels);
    EXPECT_EQ(OwnFloat(node, 7), c.rate);
    EXPECT_EQ(GuestRecord<SoundLeaf>(node)->length, 10u);
    EXPECT_TRUE(ReportTexts().empty());
    Dispose(node);
  }
}

TEST_F(NodeInitTest, StreamedLeafNamesItsFileByTheStreamId) {
  LoadRow("file");
  // Read before the build to show that the node keeps the row's own text address and not a copy of
  // the name.
  const uint32_t stream_id = Row().body_text;
  const uint32_t node = Build();
  ASSERT_NE(node, 0u);
  EXPECT_EQ(Own(node, 0), 1u);
  EXPECT_EQ(Own(node, 1), 1u);
  EXPECT_EQ(Own(node, 4), 0u);
  EXPECT_EQ(Own(node, 5), stream_id);
  EXPECT_EQ(std::string(GuestRecord<const char>(Own(node, 5))), "file");
  EXPECT_EQ(GuestRecord<SoundLeaf>(node)->length, 77u);
  Dispose(node);
}

TEST_F(NodeInitTest, LinkLinesAttachTheirNamedObjects) {
  const uint32_t fade = Object("fade");
  const uint32_t pan = Object("pan");
  ASSERT_NE(fade, 0u);
  const uint32_t eight = Build("links8");
  ASSERT_NE(eight, 0u);
  // The same set named eight times fills eight entries; duplicates are not merged.
  EXPECT_EQ(LinkedSets(eight), std::vector<uint32_t>(8, fade));
  Dispose(eight);
  const uint32_t between = Build("between");
  ASSERT_NE(between, 0u);
  // The name in "p:pan:more" ends at the second colon.
  EXPECT_EQ(LinkedSets(between)[0], pan);
  EXPECT_EQ(LinkedSets(between)[1], 0u);
  Dispose(between);
  LoadRow("k5");
  // Must follow LoadRow, which writes the template's name into the same buffer.
  RowWords()[4] = Text("");  // an empty text, not a null one
  const uint32_t empty = Build();
  ASSERT_NE(empty, 0u);
  EXPECT_EQ(LinkedSets(empty), std::vector<uint32_t>(kNodeLinkLinesMax, 0u));
  Dispose(empty);
  EXPECT_TRUE(ReportTexts().empty());
}

TEST_F(NodeInitTest, RefusedLinkLinesFailTheInitAndFreeEverything) {
  struct Case {
    const char* name;
    std::vector<std::string> reports;
  };
  // The reports are compared in order: the overlong line is first cut, and the name left from it
  // is then not found.
  const Case cases[] = {
      {"links9", {EngineTest::Text(kTextNodeTooManyLinkLines)}},
      {"nocolon", {EngineTest::Text(kTextNodeLinkNameNotFound)}},
      {"longline", {EngineTest::Text(kTextTextLineCut), EngineTest::Text(kTextNodeLinkNameNotFound)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gSeenReports.clear();
    EXPECT_EQ(Build(c.name), 0u);
    EXPECT_EQ(ReportTexts(), c.reports);
    EXPECT_EQ(HeapUsed(), baseline_);
  }
  gSeenReports.clear();
  // Built once more for the report's numbers: the limit, and the nine lines found.
  Build("links9");
  ASSERT_EQ(gSeenReports.size(), 1u);
  EXPECT_EQ(gSeenReports[0].value1, kNodeLinkLinesMax);
  EXPECT_EQ(gSeenReports[0].value2, 9u);
}

TEST_F(NodeInitTest, ContainerBuildsOneChildPerEndedKeyInOrder) {
  const uint32_t ab = Build("ab");
  ASSERT_NE(ab, 0u);
  const std::vector<uint32_t> children = Children(ab);
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(KeyOf(children[0]), "q1a");
  EXPECT_EQ(KeyOf(children[1]), "q1b");
  EXPECT_EQ(Node(children[0]).parent, ab);
  EXPECT_EQ(Container(ab).childCount, 2u);
  EXPECT_EQ(Node(ab).ownFlag, 1u);
  // A container's pair at own words 8 and 9 is offset 0 and the list's scale, where a leaf has a
  // row word and 1.0.
  EXPECT_EQ(OwnFloat(ab, 8), 0.0f);
  EXPECT_EQ(OwnFloat(ab, 9), 3.0f);
  Dispose(ab);
  const uint32_t a_only = Build("a_only");
  ASSERT_NE(a_only, 0u);
  ASSERT_EQ(Children(a_only).size(), 1u);
  EXPECT_EQ(KeyOf(Children(a_only)[0]), "q1a");
  Dispose(a_only);
  const uint32_t long_key = Build("longkey");
  ASSERT_NE(long_key, 0u);
  EXPECT_EQ(KeyOf(Children(long_key)[0]), kLongName);
  Dispose(long_key);
}

TEST_F(NodeInitTest, ContainerKeepsLargestLengthAndBestQuotientPair) {
  struct Case {
    const char* name;
    uint32_t max_length, best_length, best_rate;
    uint16_t children;
  };
  // The largest length and the best pair may come from different children: in "ab" both quotients
  // are 1, so q1a's pair stays while q1b supplies 2000. The pair starts as 0 / 1, which is what
  // "none" and "nan" end with.
  const Case cases[] = {
      {"ab", 2000, 1000, 1000, 2},        // equal quotients: the first pair stays
      {"infinite", 2000, 500, 0, 3},      // a zero rate wins
      {"nan", 0, 0, 1, 1},                // 0 / 0 never wins
      {"none", 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint32_t node = Build(c.name);
    ASSERT_NE(node, 0u);
    EXPECT_EQ(Container(node).maxLength, c.max_length);
    EXPECT_EQ(Container(node).bestLength, c.best_length);
    EXPECT_EQ(Container(node).bestRate, c.best_rate);
    EXPECT_EQ(Container(node).childCount, c.children);
    EXPECT_EQ(Children(node).size(), c.children);
    Dispose(node);
  }
}

TEST_F(NodeInitTest, ModeBytesByPlayMode) {
  struct Case {
    uint32_t mode;
    uint8_t history;
  };
  // The row's history byte of 7 is taken in modes 1, 2, 3 and 5, and modes 0 and 4 store 0
  // instead.
  for (const Case& c : {Case{0, 0}, Case{1, 7}, Case{2, 7}, Case{3, 7}, Case{4, 0}, Case{5, 7}}) {
    SCOPED_TRACE(c.mode);
    LoadRow("ab");
    Row().child_mode = c.mode;
    Row().trailer_bytes[1] = 7;
    Row().trailer_bytes[2] = 0;
    const uint32_t node = Build();
    ASSERT_NE(node, 0u);
    EXPECT_EQ(Container(node).mode, c.mode);
    EXPECT_EQ(Container(node).historyLimit, c.history);
    EXPECT_EQ(Container(node).shuffleRepeat, 0u);
    Dispose(node);
  }
}

TEST_F(NodeInitTest, RefusedContainersReleaseTheirChildren) {
  struct Case {
    const char* name;
    uint32_t mode;
    std::vector<std::string> reports;
  };
  // In the last two cases q1a comes before the failing child, so unchanged heap use shows that an
  // earlier sibling is released. The failed child reports before its container does.
  const Case cases[] = {
      {"ab", 6, {EngineTest::Text(kTextContainerBadMode)}},
      {"blankline", 0, {EngineTest::Text(kTextContainerChildKeyNotFound)}},
      {"badchild",
       0,
       {EngineTest::Text(kTextLeafStreamNotFound), EngineTest::Text(kTextContainerChildNotCreated)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gSeenReports.clear();
    LoadRow(c.name);
    // Written after LoadRow, which reloads the row for each case.
    Row().child_mode = c.mode;
    EXPECT_EQ(Build(), 0u);
    EXPECT_EQ(ReportTexts(), c.reports);
    EXPECT_EQ(HeapUsed(), baseline_);
  }
}

TEST_F(NodeInitTest, TreesStopSixteenLevelsDeep) {
  // chain0 holds 15 containers below it and a leaf at level 16: refused.
  EXPECT_EQ(Build("chain0"), 0u);
  EXPECT_EQ(Reports(kTextContainerTooDeep), 1u);
  // One for each container from chain14 up to chain0, as the failure at the bottom passes up
  // through all of them.
  EXPECT_EQ(Reports(kTextContainerChildNotCreated), 15u);
  EXPECT_EQ(HeapUsed(), baseline_);
  // chain1's leaf lies at level 15.
  gSeenReports.clear();
  const uint32_t top = Build("chain1");
  ASSERT_NE(top, 0u);
  uint32_t level = 0;
  // Each container of the chain has exactly one child, so the walk can take the first until it
  // meets the leaf, whose class table differs.
  for (uint32_t node = top; Node(node).table == SoundContainerClassTable(); node = Children(node)[0]) ++level;
  EXPECT_EQ(level, 15u);
  EXPECT_TRUE(ReportTexts().empty());
  Dispose(top);
  gSeenReports.clear();
  // Each level lists q1a ahead of itself, so the heap check also covers the leaves built on the
  // way down.
  EXPECT_EQ(Build("self"), 0u);
  EXPECT_EQ(Reports(kTextContainerTooDeep), 1u);
  EXPECT_EQ(HeapUsed(), baseline_);
}

TEST_F(NodeInitTest, EveryTemplateOfTheDemoBanksBuilds) {
  for (uint32_t bank : {0u, 1u}) {
    const tools::SoundBankSpec spec = tools::DemoSoundBank(bank);
    // Replaces the tree bank and takes a new baseline for the Dispose calls below.
    LoadBank(spec);
    for (const SoundTemplateSpec& t : spec.templates) {
      SCOPED_TRACE(t.name);
      const uint32_t node = Build(t.name);
      ASSERT_NE(node, 0u);
      Dispose(node);
    }
  }
  // Nothing clears the reports in the loop, so this covers both banks.
  EXPECT_TRUE(ReportTexts().empty());
}

}  // namespace
}  // namespace korvend::soundengine::test
