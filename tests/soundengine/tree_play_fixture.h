#pragma once
// Sound-tree plays: a table set loaded in place from a bank of the sound
// bank writer, nodes built from its template rows, a sound instance whose
// sound context holds a voice group over an engine core with its threads
// held, and the caller's parameter record naming that instance. Children
// can be swapped for recording ones whose Play and Continue note the child
// and answer without playing.

#include "soundengine/core/engine_core.h"
#include "soundengine/core/update_worker.h"
#include "soundengine/groups/engine_clock.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/groups/voice_group.h"
#include "soundengine/sounds/table_set.h"
#include "soundengine/sounds/template_rows.h"
#include "soundengine/tables/table_holder.h"
#include "soundengine/tree/node_params.h"
#include "soundengine/tree/sound_nodes.h"
#include "tests/soundengine/mix_fixture.h"
#include "tools/sound_bank_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace korvend::soundengine::test {

inline constexpr uint32_t kTreeKey1 = 11;
inline constexpr uint32_t kTreeKey2 = 22;
inline constexpr uint32_t kTreeHistoryKey = 44;

// The children whose recording Play (slot 1) and Continue (slot 2) ran.
struct TreeCalls {
  std::vector<uint32_t> plays;
  std::vector<uint32_t> continues;
};
inline TreeCalls gTreeCalls;

inline uint32_t RecordChildPlay(uint32_t node, uint32_t) {
  gTreeCalls.plays.push_back(node);
  return 1;
}
inline uint32_t RecordChildContinue(uint32_t node, uint32_t) {
  gTreeCalls.continues.push_back(node);
  return 0;
}

// Slot 1 of the test instance: the context's audibility query.
inline uint32_t gInstanceAudible = 1;
inline uint32_t AnswerInstanceAudible(uint32_t, uint32_t) { return gInstanceAudible; }

inline constexpr GuestFunctionDef kTreePlayFunctions[] = {
    GUEST_FUNCTION(RenderTestSource), GUEST_FUNCTION(CountedAllocate),     GUEST_FUNCTION(CountedFree),
    GUEST_FUNCTION(RecordChildPlay),  GUEST_FUNCTION(RecordChildContinue), GUEST_FUNCTION(AnswerInstanceAudible)};

class TreePlayTest : public MixTest {
 protected:
  static constexpr uint32_t kSources = 16;
  static constexpr uint32_t kGroups = 2;

  static void SetUpTestSuite() { LoadTitleWithRecorder(kTreePlayFunctions); }
  void SetUp() override {
    MixTest::SetUp();
    HoldEngineUpdateThreads(true);
    gTreeCalls = TreeCalls{};
    core_ = CreateEngineCore(heap_, 0, kSources, kGroups);
    ASSERT_NE(core_, 0u);
    context_ = Scratch(sizeof(SoundContext));
    Context().allocator = heap_;
    Context().voiceContext = core_;
    Context().clock = CreateEngineClock(heap_);
    group_ = CreateVoiceGroup(context_);
    ASSERT_NE(group_, 0u);
    Context().voiceGroup = group_;
    instance_ = Scratch(sizeof(SoundInstance));
    SoundInstance& i = *GuestRecord<SoundInstance>(instance_);
    const uint32_t instanceTable = Scratch(4 * 2);
    GuestRecord<be_u32>(instanceTable)[1] = GuestAddressOf<&AnswerInstanceAudible>();
    i.table = instanceTable;
    gInstanceAudible = 1;
    i.context = context_;
    i.voiceGroup = group_;
    i.instanceId = kTreeKey1;
    i.bindingSerial = kTreeKey2;
    i.startSerial = kTreeHistoryKey;
    caller_ = Scratch(sizeof(NodeParams));
    InitNodeParams(caller_);
    Caller().manager = instance_;
  }
  void TearDown() override {
    for (uint32_t node : nodes_) CallVirtual<void>(node, kNodeSlotDispose);
    DestroyVoiceGroup(group_);
    DestroyEngineClock(Context().clock, 1);
    CallVirtual<void>(core_, kEngineCoreSlotDestroy);
    HoldEngineUpdateThreads(false);
  }

  void LoadBank(const tools::SoundBankSpec& bank) {
    const std::vector<uint8_t> image = tools::WriteSoundBank(bank);
    const uint32_t at = Scratch(static_cast<uint32_t>(image.size()));
    std::memcpy(GuestRecord<uint8_t>(at), image.data(), image.size());
    set_ = Scratch(sizeof(SoundTableSet));
    SoundTableSet& s = *GuestRecord<SoundTableSet>(set_);
    s.table_class = kSoundTableSetInterface.address();
    s.allocator = heap_;
    const uint32_t result = Scratch(4);
    LoadInPlace(set_, at, static_cast<uint32_t>(image.size()), result);
    ASSERT_EQ(*GuestRecord<be_i32>(result), 0);
  }
  uint32_t GuestText(const std::string& text) {
    const uint32_t at = Scratch(static_cast<uint32_t>(text.size() + 1));
    std::memcpy(GuestRecord<char>(at), text.c_str(), text.size() + 1);
    return at;
  }
  // The top-level node of the template, disposed of at the end of the test.
  uint32_t Build(const std::string& name) {
    const uint32_t row = Scratch(sizeof(TemplateRecord));
    if (LoadTableRowByKey(set_, GuestText(name), row) == 0u) return 0;
    const uint32_t descriptor = Scratch(sizeof(NodeDescriptor));
    NodeDescriptor& d = *GuestRecord<NodeDescriptor>(descriptor);
    d.allocator = heap_;
    d.tableHolder = set_;
    d.row = row;
    d.parent = 0u;
    const uint32_t node = CreateSoundNode(descriptor);
    if (node != 0u) nodes_.push_back(node);
    return node;
  }
  // The children in list order.
  static std::vector<uint32_t> Children(uint32_t container) {
    std::vector<uint32_t> children;
    for (uint32_t link = Container(container).children.head; link != 0u;
         link = Node(NodeOfSiblingLink(link)).siblingLink.next) {
      children.push_back(NodeOfSiblingLink(link));
    }
    return children;
  }
  // The container's children play and continue through the recorders.
  void RecordChildren(uint32_t container) {
    for (uint32_t child : Children(container)) {
      const uint32_t table = Scratch(4 * kNodeSlotCount);
      std::memcpy(GuestRecord<uint8_t>(table), GuestRecord<uint8_t>(Node(child).table), 4 * kNodeSlotCount);
      GuestRecord<be_u32>(table)[kNodeSlotPlay] = GuestAddressOf<&RecordChildPlay>();
      GuestRecord<be_u32>(table)[kNodeSlotContinue] = GuestAddressOf<&RecordChildContinue>();
      Node(child).table = table;
    }
  }
  // The indexes (in the given order) of the children that played.
  static std::vector<int> PlayedIndexes(const std::vector<uint32_t>& order) {
    std::vector<int> indexes;
    for (uint32_t node : gTreeCalls.plays) {
      for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == node) indexes.push_back(static_cast<int>(i));
      }
    }
    return indexes;
  }

  static SoundNode& Node(uint32_t node) { return *GuestRecord<SoundNode>(node); }
  static SoundContainer& Container(uint32_t node) { return *GuestRecord<SoundContainer>(node); }
  SoundContext& Context() { return *GuestRecord<SoundContext>(context_); }
  NodeParams& Caller() { return *GuestRecord<NodeParams>(caller_); }
  VoiceGroup& Group() { return *GuestRecord<VoiceGroup>(group_); }

  uint32_t core_ = 0;
  uint32_t context_ = 0;
  uint32_t group_ = 0;
  uint32_t instance_ = 0;
  uint32_t caller_ = 0;
  uint32_t set_ = 0;
  std::vector<uint32_t> nodes_;
};

}  // namespace korvend::soundengine::test
