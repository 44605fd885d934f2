// Binding sound instances to definitions over a real context with two table
// sets of one small bank: by name, key and row, a definition handed over,
// rebinding, refusals, and the definitions' lifetime against their bank
// (also under a playing instance of the demo cue bank).

#include "soundengine/objects/definition_binding.h"

#include "soundengine/groups/group_voice.h"
#include "soundengine/groups/voice_group.h"
#include "soundengine/objects/bank_sound_handle_texts.h"
#include "soundengine/objects/bank_sound_handles.h"
#include "soundengine/objects/definition_binding_texts.h"
#include "soundengine/objects/sound_context.h"
#include "soundengine/objects/sound_instance.h"
#include "soundengine/sounds/table_set.h"
#include "tests/soundengine/bound_sounds_fixture.h"
#include "tests/soundengine/sound_context_fixture.h"
#include "tools/demo_sound_banks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace korvend::soundengine::test {
namespace {

// Loads one bank image into two table sets, adds both to a context and binds two instances to
// definitions from them. A bind finds a row, puts a handle in the instance's definition field,
// lists that handle globally and counts a use on its source set. The tests read these traces back
// from guest memory and compare them with the reports seen and with the heap use in baseline_.
// SetUp depends on its order: the sets are loaded before they join the context, and the instances
// exist before baseline_ is measured. TearDown unloads whatever sets a test left loaded.
class DefinitionBindingTest : public SoundContextTest {
 protected:
  void SetUp() override {
    SoundContextTest::SetUp();
    *GuestRecord<EngineList>(gBankSoundHandles.address()) = EngineList{};
    // Both sets are loaded from the same bytes at one guest address, so their rows are alike and a
    // definition's source table is what tells the sets apart.
    const std::vector<uint8_t> image = tools::WriteSoundBank(BoundSoundsBank());
    const uint32_t at = Scratch(static_cast<uint32_t>(image.size()));
    std::memcpy(GuestRecord<uint8_t>(at), image.data(), image.size());
    for (uint32_t& set : sets_) {
      set = Scratch(sizeof(SoundTableSet));
      *GuestRecord<SoundTableSet>(set) = SoundTableSet{};
      GuestRecord<SoundTableSet>(set)->table_class = kSoundTableSetInterface.address();
      GuestRecord<SoundTableSet>(set)->allocator = heap_;
      LoadInPlace(set, at, static_cast<uint32_t>(image.size()), result_);
      ASSERT_EQ(Result(), 0);
    }
    text_ = Scratch(64);
    out_ = Scratch(8);
    context_ = NewContext();
    ASSERT_NE(context_, 0u);
    // Added in turn: the second set is searched first.
    AddTableSet(context_, sets_[0], result_);
    AddTableSet(context_, sets_[1], result_);
    first_ = NewInstance();
    second_ = NewInstance();
    // Measured once first_ and second_ exist, so a refused bind or a finished unbind must bring
    // heap use back to exactly this figure.
    baseline_ = HeapUsed();
    gSeenReports.clear();
  }
  void TearDown() override {
    // A test may already have unloaded a set itself; the state check keeps it from being unloaded
    // a second time.
    for (uint32_t set : sets_) {
      if (GuestRecord<SoundTableSet>(set)->state == kTableSetLoaded) UnloadInPlace(set, result_);
    }
    SoundContextTest::TearDown();
  }

  uint32_t NewInstance() { return CreateSoundInstance(context_, GuestPtr<be_i32>(result_)); }
  // Every call writes to the same 64-byte block: a text can have at most 63 characters plus its
  // terminator, and it lasts until the next call.
  uint32_t Text(const std::string& text) {
    std::memcpy(GuestRecord<char>(text_), text.c_str(), text.size() + 1);
    return text_;
  }
  static SoundInstance& Instance(uint32_t instance) { return *GuestRecord<SoundInstance>(instance); }
  static uint32_t DefinitionOf(uint32_t instance) { return Instance(instance).definition; }
  static uint32_t SerialOf(uint32_t instance) { return Instance(instance).bindingSerial; }
  static std::string DefinitionName(uint32_t instance) {
    return GuestRecord<const char>(GuestRecord<BankSoundHandle>(DefinitionOf(instance))->descriptor.infoA);
  }
  static int32_t Uses(uint32_t set) { return GuestRecord<SoundTableSet>(set)->use_count_a; }
  // The slot fills two words, at out_ and out_ + 4, which take up the whole 8 bytes reserved in
  // SetUp.
  std::pair<uint32_t, uint32_t> StartInfo(uint32_t instance) {
    CallVirtual<void>(instance, kInstanceSlotGetStartInfo, out_, out_ + 4);
    return {GuestRecord<be_u32>(out_)[0], GuestRecord<be_u32>(out_)[1]};
  }
  // Counts reports that equal the whole text; one that merely contains it does not count.
  static size_t Reports(const GuestGlobalBase& text) {
    const std::vector<std::string> texts = ReportTexts();
    return static_cast<size_t>(std::count(texts.begin(), texts.end(), EngineTest::Text(text)));
  }
  static uint32_t Handles() { return GuestRecord<EngineList>(gBankSoundHandles.address())->count; }

  uint32_t sets_[2] = {};
  uint32_t text_ = 0;
  uint32_t out_ = 0;
  uint32_t context_ = 0;
  uint32_t first_ = 0;
  uint32_t second_ = 0;
  int32_t baseline_ = 0;
};

TEST_F(DefinitionBindingTest, BindingANameAgainKeepsTheDefinitionAndItsSerial) {
  BindDefinitionByName(first_, Text("shot"), result_);
  EXPECT_EQ(Result(), 0);
  const uint32_t definition = DefinitionOf(first_);
  ASSERT_NE(definition, 0u);
  EXPECT_EQ(DefinitionName(first_), "shot");
  // The name exists in both tables, and sets_[1] supplies it because the set added last is
  // searched first.
  EXPECT_EQ(CallVirtual<uint32_t>(definition, kHandleSlotGetSourceTable), sets_[1]);
  EXPECT_NE(uint32_t{GuestRecord<BankSoundHandle>(definition)->registered}, 0u);
  EXPECT_EQ(Uses(sets_[1]), 1);
  const uint32_t serial = SerialOf(first_);
  // Taken with the first binding in place, so the repeated bind below must leave no extra handle
  // behind.
  const int32_t used = HeapUsed();

  BindDefinitionByName(first_, Text("shot"), result_);
  EXPECT_EQ(DefinitionOf(first_), definition);
  EXPECT_EQ(SerialOf(first_), serial);
  EXPECT_EQ(HeapUsed(), used);

  // Another definition takes a new serial; the old one is given back.
  BindDefinitionByAltKey(first_, 0x10089u, result_);
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(DefinitionName(first_), "chirp");
  EXPECT_NE(SerialOf(first_), serial);
  // Still one use: the chirp definition adds one to sets_[1] and the shot definition it replaces
  // takes one away.
  EXPECT_EQ(Uses(sets_[1]), 1);
  EXPECT_EQ(StartInfo(first_), std::make_pair(0u, 1u));
  EXPECT_TRUE(ReportTexts().empty());

  UnbindDefinition(first_, result_);
  EXPECT_EQ(DefinitionOf(first_), 0u);
  EXPECT_EQ(Uses(sets_[1]), 0);
  EXPECT_EQ(HeapUsed(), baseline_);
}

// The engine goes while an instance is still bound, as when the game shuts
// down mid-stage: the definition leaves the global handle list with its
// context, so no later bank unload or binding walks a handle of that engine.
TEST_F(DefinitionBindingTest, TheEngineReleaseUnregistersTheDefinitionsItsContextsBound) {
  BindDefinitionByName(first_, Text("shot"), result_);
  BindDefinitionByAltKey(second_, 0x10089u, result_);
  ASSERT_EQ(Handles(), 2u);
  std::erase(contexts_, context_);
  CallVirtual<void>(engine_, kEngineSlotRelease, result_);
  engine_ = NewEngine();
  EXPECT_EQ(Handles(), 0u);
  // The instances keep their definition field after the engine's release, so each handle can still
  // be reached through it. The empty list alone would not show that the handle's own registered
  // field was cleared too.
  for (uint32_t instance : {first_, second_}) {
    EXPECT_EQ(uint32_t{GuestRecord<BankSoundHandle>(DefinitionOf(instance))->registered}, 0u);
  }
}

TEST_F(DefinitionBindingTest, UnknownKeysAreReportedAndLeaveTheInstanceUnbound) {
  // The binds are stored as callables and run in the loop, so that Text() fills the shared buffer
  // just before its bind reads it. Built up front, the later "lost" would have overwritten "none".
  struct Case {
    const char* what;
    std::function<void()> bind;
    const GuestGlobalBase& text;
    int32_t result;
  };
  // A table argument of 0 gives -2, while a failed lookup gives -1. "lost" also gives -1 but has
  // its own report: its row is found, yet the bank has no template for it, so it is not reported
  // as an unknown name.
  const Case cases[] = {
      {"name", [this] { BindDefinitionByName(first_, Text("none"), result_); },
       kTextBindNameNotFound, -1},
      {"key", [this] { BindDefinitionByAltKey(first_, 0x5EEu, result_); },
       kTextBindAltKeyNotFound, -1},
      {"name in a table",
       [this] {
         BindDefinitionByNameFromTable(first_, Text("none"), sets_[0], result_);
       },
       kTextBindNameNotFound, -1},
      {"key in no table",
       [this] { BindDefinitionByAltKeyFromTable(first_, 0x10089u, 0, result_); },
       kTextBindNoTable, -2},
      {"row", [this] { BindDefinitionByRowIndex(first_, 4, result_); },
       kTextBindRowNotFound, -1},
      {"template the bank lacks",
       [this] { BindDefinitionByName(first_, Text("lost"), result_); },
       kTextBindNoDefinition, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Two of the cases expect kTextBindNameNotFound exactly once, so reports must not carry over
    // from one case to the next.
    gSeenReports.clear();
    c.bind();
    EXPECT_EQ(Result(), c.result);
    EXPECT_EQ(DefinitionOf(first_), 0u);
    EXPECT_EQ(Reports(c.text), 1u);
    EXPECT_EQ(HeapUsed(), baseline_);
    // A refused bind must not leave a use behind, even where the row was found, as for "lost".
    EXPECT_EQ(Uses(sets_[0]) + Uses(sets_[1]), 0);
  }
}

TEST_F(DefinitionBindingTest, RowsAndOneTableBindFromThatTable) {
  BindDefinitionByRowIndex(first_, 2, result_);
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(DefinitionName(first_), "chirp");
  EXPECT_EQ(CallVirtual<uint32_t>(DefinitionOf(first_), kHandleSlotGetSourceTable), sets_[1]);
  // Rebinding to the same name in the other set is a real change: the source table moves from
  // sets_[1] to sets_[0], although both rows read "chirp".
  BindDefinitionByNameFromTable(first_, Text("chirp"), sets_[0], result_);
  EXPECT_EQ(CallVirtual<uint32_t>(DefinitionOf(first_), kHandleSlotGetSourceTable), sets_[0]);
  BindDefinitionByRowIndexFromTable(second_, 0, sets_[0], result_);
  EXPECT_EQ(DefinitionName(second_), "shot");
  // Two uses on sets_[0], chirp for first_ and shot for second_; the use that row 2 had put on
  // sets_[1] was given back by the rebind.
  EXPECT_EQ(Uses(sets_[0]), 2);
  EXPECT_EQ(Uses(sets_[1]), 0);
}

TEST_F(DefinitionBindingTest, AnEmptyTableEntryEndsTheSearchSilently) {
  // With both entries filled, the same unknown name gives -1 and a report. Here the result stays
  // 0, so a caller has to look at the definition field to learn that nothing was bound.
  GuestRecord<be_u32>(ContextAt(context_).tables)[1] = 0u;
  BindDefinitionByName(first_, Text("none"), result_);
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(DefinitionOf(first_), 0u);
  EXPECT_TRUE(ReportTexts().empty());
}

TEST_F(DefinitionBindingTest, ARowIndexWithoutTablesDoesNothing) {
  const uint32_t bare = NewContext();
  const uint32_t instance = CreateSoundInstance(bare, GuestPtr<be_i32>(result_));
  gSeenReports.clear();
  // Row 0 exists in the bank, but this context was given no table sets. That counts as nothing to
  // do, with result 0, unlike row 4 in a context with tables, which gives -1 and a report.
  BindDefinitionByRowIndex(instance, 0, result_);
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(DefinitionOf(instance), 0u);
  EXPECT_TRUE(ReportTexts().empty());
  EXPECT_EQ(Passed(), 0u);
}

TEST_F(DefinitionBindingTest, AHandedOverDefinitionGainsAUseAndNeedsASourceTable) {
  BindDefinitionObject(first_, 0, result_);
  EXPECT_EQ(Result(), -1);
  EXPECT_EQ(Reports(kTextBindNullDefinition), 1u);

  BindDefinitionByName(first_, Text("blip"), result_);
  const uint32_t definition = DefinitionOf(first_);
  BindDefinitionObject(second_, definition, result_);
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(DefinitionOf(second_), definition);
  // One reference from the bind by name and one from the handover: both instances share a single
  // handle.
  EXPECT_EQ(GuestRecord<BankSoundHandle>(definition)->refCount, 2);
  const uint32_t serial = SerialOf(second_);
  // Handing over the definition already bound changes nothing; if it added a reference, the count
  // would reach 3 and the two unbinds below would not free the handle.
  BindDefinitionObject(second_, definition, result_);
  EXPECT_EQ(SerialOf(second_), serial);
  EXPECT_EQ(GuestRecord<BankSoundHandle>(definition)->refCount, 2);

  // Detached from its bank, the definition has no source table any more.
  DetachBankFromHandles(sets_[1]);
  const uint32_t third = NewInstance();
  BindDefinitionObject(third, definition, result_);
  EXPECT_EQ(Result(), -1);
  EXPECT_EQ(Reports(kTextBindDefinitionWithoutTable), 1u);
  EXPECT_EQ(DefinitionOf(third), 0u);

  // The count goes from 2 to 1 here and the handle goes with the second unbind. After that the
  // definition must not be read, so the end is checked through the global list.
  UnbindDefinition(first_, result_);
  EXPECT_EQ(GuestRecord<BankSoundHandle>(definition)->refCount, 1);
  UnbindDefinition(second_, result_);
  EXPECT_EQ(DefinitionOf(second_), 0u);
  EXPECT_EQ(Handles(), 0u);
}

// Released by its holder while two instances are bound to it: both are
// unbound, and the handle goes once, after them.
TEST_F(DefinitionBindingTest, ReleasingADefinitionInUseUnbindsItsInstancesFirst) {
  BindDefinitionByName(first_, Text("shot"), result_);
  const uint32_t definition = DefinitionOf(first_);
  BindDefinitionObject(second_, definition, result_);
  ASSERT_EQ(GuestRecord<BankSoundHandle>(definition)->refCount, 2);

  // The release is called on the handle itself while its count is 2. The misuse is reported once,
  // not once per instance.
  CallVirtual<void>(definition, kHandleSlotRelease, out_);
  EXPECT_EQ(Reports(kTextHandleStillReferenced), 1u);
  EXPECT_EQ(DefinitionOf(first_), 0u);
  EXPECT_EQ(DefinitionOf(second_), 0u);
  EXPECT_EQ(Handles(), 0u);
  EXPECT_EQ(Uses(sets_[1]), 0);
  EXPECT_EQ(HeapUsed(), baseline_);
  EXPECT_EQ(Passed(), 1u);
}

TEST_F(DefinitionBindingTest, UnloadingABankUnbindsTheInstancesBoundToIt) {
  BindDefinitionByName(first_, Text("shot"), result_);
  BindDefinitionByNameFromTable(second_, Text("chirp"), sets_[0], result_);
  UnloadInPlace(sets_[1], result_);
  EXPECT_EQ(DefinitionOf(first_), 0u);
  EXPECT_EQ(Uses(sets_[1]), 0);
  // second_ took its chirp from sets_[0], so unloading sets_[1] leaves it bound and its handle is
  // the one still listed. TearDown then skips sets_[1] by its state and unloads sets_[0].
  EXPECT_NE(DefinitionOf(second_), 0u);
  EXPECT_EQ(Handles(), 1u);
}

// The demo cue bank's blip, started and then unloaded under its instance:
// the instance is unbound, its voice let go of the disposed template and
// still stops.
TEST_F(DefinitionBindingTest, UnloadingABankUnbindsItsPlayingInstanceSafely) {
  const std::vector<uint8_t> image = tools::WriteSoundBank(tools::DemoSoundBank(1));
  const uint32_t at = Scratch(static_cast<uint32_t>(image.size()));
  std::memcpy(GuestRecord<uint8_t>(at), image.data(), image.size());
  // This set is neither in sets_ nor added to the context: the bind has to name it, and the test
  // has to unload it itself because TearDown will not.
  const uint32_t set = Scratch(sizeof(SoundTableSet));
  GuestRecord<SoundTableSet>(set)->table_class = kSoundTableSetInterface.address();
  GuestRecord<SoundTableSet>(set)->allocator = heap_;
  // Measured after the scratch blocks and before the load, so the comparison at the end covers the
  // tables, the handle and the voice together.
  const int32_t unloaded = HeapUsed();
  LoadInPlace(set, at, static_cast<uint32_t>(image.size()), result_);
  ASSERT_EQ(Result(), 0);
  BindDefinitionByNameFromTable(first_, Text("cue_10073"), set, result_);
  ASSERT_NE(DefinitionOf(first_), 0u);
  CallVirtual<void>(first_, kInstanceSlotStart, result_);
  UpdateSoundContext(context_, result_);
  const VoiceGroup& group = *GuestRecord<VoiceGroup>(ContextAt(context_).voiceGroup);
  ASSERT_EQ(group.active.count, 1u);
  ASSERT_NE(CallVirtual<uint32_t>(first_, kInstanceSlotGetState, result_), kInstanceSummaryIdle);
  // The list links the node member inside each voice, so the member's offset is subtracted from
  // the head to reach the start of the GroupVoice.
  const GroupVoice& voice = *GuestRecord<GroupVoice>(group.active.head - offsetof(GroupVoice, node));

  UnloadInPlace(set, result_);
  EXPECT_EQ(DefinitionOf(first_), 0u);
  EXPECT_EQ(Uses(set), 0);
  EXPECT_EQ(Handles(), 0u);
  // The voice outlives its bank and is still updated below, so it must hold no pointer into the
  // unloaded data.
  EXPECT_EQ(uint32_t{voice.bank}, 0u);

  // Stopping goes through the instance although it has no definition any more; the voice then
  // needs context updates to finish, and four are enough to empty both lists.
  CallVirtual<void>(first_, kInstanceSlotStop, result_);
  for (int i = 0; i < 4; ++i) UpdateSoundContext(context_, result_);
  EXPECT_EQ(CallVirtual<uint32_t>(first_, kInstanceSlotGetState, result_), kInstanceSummaryIdle);
  EXPECT_EQ(group.active.count + group.pending.count, 0u);
  EXPECT_EQ(HeapUsed(), unloaded);
}

}  // namespace
}  // namespace korvend::soundengine::test
