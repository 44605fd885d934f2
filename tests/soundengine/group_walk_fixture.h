#pragma once
// Walks over a voice group's lists: a test sound context, manager and curve
// target in guest memory over an engine core whose update threads are held,
// a group record whose lists the test fills, a voice context whose brackets
// are recorded, and voices whose sounds report a chosen status. Those
// sounds are streamed sounds without a voice or reader on the update
// worker's child list, so the worker's pass (run by the engine's sleep while
// a test waits) completes their stops.

#include "soundengine/core/engine_core.h"
#include "soundengine/core/engine_thread.h"
#include "soundengine/core/update_worker.h"
#include "soundengine/graph/engine_list.h"
#include "soundengine/groups/engine_clock.h"
#include "soundengine/groups/group_voice.h"
#include "soundengine/groups/group_walk.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/groups/voice_group.h"
#include "soundengine/objects/instance_state.h"
#include "soundengine/sample/sample_readers.h"
#include "soundengine/sample/sample_sound.h"
#include "tests/soundengine/dsp_fixture.h"

#include <utility>
#include <vector>

namespace korvend::soundengine::test {

// The manager's current context ids, which the context rule matches.
inline constexpr uint32_t kWalkContextIds[2] = {0x100, 0x200};
inline constexpr uint32_t kWalkBankAnswerAt = 28;
inline constexpr uint32_t kWalkReaderValueAt = 4;

// What the fakes saw.
struct WalkCalls {
  std::vector<int> brackets;  // slots 1-4 of the recording voice context
  int held = 0;               // brackets held now
  std::vector<int> heldAtSleep;
  std::vector<std::pair<uint32_t, uint32_t>> voiceSlots;  // voice, slot 1 or 2
  std::vector<uint32_t> deletedSounds;
  uint32_t worker = 0;  // the pass each sleep runs
};
inline WalkCalls gWalk;

inline void NoteBracket(int slot, int change) {
  gWalk.brackets.push_back(slot);
  gWalk.held += change;
}
inline void WalkEnterOuter(uint32_t) { NoteBracket(1, 1); }
inline void WalkLeaveOuter(uint32_t) { NoteBracket(2, -1); }
inline void WalkEnterInner(uint32_t) { NoteBracket(3, 1); }
inline void WalkLeaveInner(uint32_t) { NoteBracket(4, -1); }
inline uint32_t WalkBankSlotEleven(uint32_t bank) { return *GuestRecord<be_u32>(bank + kWalkBankAnswerAt); }
inline uint32_t WalkBankUnregister(uint32_t, uint32_t, uint32_t, uint32_t) { return 0; }
inline uint32_t WalkDeleteSound(uint32_t sound, uint32_t) {
  gWalk.deletedSounds.push_back(sound);
  return sound;
}
inline void WalkPushParams(uint32_t voice, uint32_t) { gWalk.voiceSlots.emplace_back(voice, 1u); }
inline void WalkStoreDelayed(uint32_t voice, uint32_t) { gWalk.voiceSlots.emplace_back(voice, 2u); }
inline float WalkReaderTime(uint32_t reader) { return *GuestRecord<be_f32>(reader + kWalkReaderValueAt); }
inline void WalkReaderDestroy(uint32_t) {}
inline void WalkSleep(uint32_t) {
  gWalk.heldAtSleep.push_back(gWalk.held);
  if (gWalk.worker != 0u) RunEngineUpdatePass(gWalk.worker);
}

inline constexpr GuestFunctionDef kGroupWalkFunctions[] = {
    GUEST_FUNCTION(WalkEnterOuter),     GUEST_FUNCTION(WalkLeaveOuter),     GUEST_FUNCTION(WalkEnterInner),
    GUEST_FUNCTION(WalkLeaveInner),     GUEST_FUNCTION(WalkBankSlotEleven), GUEST_FUNCTION(WalkBankUnregister),
    GUEST_FUNCTION(WalkDeleteSound),    GUEST_FUNCTION(WalkPushParams),     GUEST_FUNCTION(WalkStoreDelayed),
    GUEST_FUNCTION(WalkReaderTime),     GUEST_FUNCTION(WalkReaderDestroy),
};

inline uint32_t Code(GroupVoiceState state) { return static_cast<uint32_t>(state); }

class GroupWalkTest : public DspTest {
 protected:
  static constexpr uint32_t kSources = 8;
  static constexpr uint32_t kGroups = 2;
  static constexpr uint32_t kBankSlots = 15;
  static constexpr uint32_t kBankBytes = 1920;
  static constexpr uint32_t kSampleBytes = 4096;
  static constexpr uint32_t kPcmFormat = 2;
  static constexpr uint32_t kReaderlessFormat = 3;
  static constexpr float kStartDelay = 4.0f;

  // Threaded: the core's update threads run, and the group's voice context
  // is the core itself.
  explicit GroupWalkTest(bool threaded = false) : threaded_(threaded) {}

  static void SetUpTestSuite() { LoadTitleWithRecorder(kGroupWalkFunctions); }
  void SetUp() override {
    DspTest::SetUp();
    HoldEngineUpdateThreads(!threaded_);
    gWalk = WalkCalls{};
    core_ = CreateEngineCore(heap_, 0, kSources, kGroups);
    ASSERT_NE(core_, 0u);
    worker_ = GuestRecord<EngineCore>(core_)->updateWorker;
    if (!threaded_) {
      gWalk.worker = worker_;
      EngineThreads().sleep = &WalkSleep;
    }
    walkContext_ = threaded_ ? core_ : RecordingContext();
    context_ = Scratch(sizeof(SoundContext));
    Context().allocator = heap_;
    Context().voiceContext = walkContext_;
    Context().clock = CreateEngineClock(heap_);
    manager_ = Scratch(sizeof(SoundInstance));
    Manager().instanceId = kWalkContextIds[0];
    Manager().bindingSerial = kWalkContextIds[1];
    target_ = Scratch(sizeof(CurveTarget));
    CurveTarget& t = Target();
    t.kind = kSoundKindMemory;
    t.sourceFormat = kPcmFormat;
    t.dataBase = Scratch(kSampleBytes);
    t.dataSize = kSampleBytes;
    t.formatByte = 1;
    t.formatFloat = 48000.0f;
    t.sourceSet = Scratch(128);
    t.ownerNode = Bank(0);
    t.manager = manager_;
    soundTable_ = Scratch(16);
    be_u32* slots = GuestRecord<be_u32>(soundTable_);
    slots[kSampleSoundSlotDestroy] = GuestAddressOf<&DestroySampleSound>();
    slots[kSampleSoundSlotDelete] = GuestAddressOf<&WalkDeleteSound>();
    slots[kSampleSoundSlotRelease] = GuestAddressOf<&ReleaseSampleSound>();
    group_ = Scratch(sizeof(VoiceGroup));
    Group().owner = context_;
  }
  void TearDown() override {
    Context().voiceContext = core_;
    EnterGroupBrackets(group_);
    while (Group().active.head != 0u) {
      const uint32_t voice = Group().active.head - kGroupVoiceNodeOffset;
      UnlinkListNode(group_ + kVoiceGroupActiveList, voice + kGroupVoiceNodeOffset);
      CallVirtual<void>(voice, kGroupVoiceSlotDisposal);
    }
    while (Group().pending.head != 0u) {
      const uint32_t voice = Group().pending.head - kGroupVoiceNodeOffset;
      UnlinkListNode(group_ + kVoiceGroupPendingList, voice + kGroupVoiceNodeOffset);
      DestroyGroupVoice(voice);
    }
    LeaveGroupBrackets(group_);
    if (!threaded_) EngineThreads() = ConsoleEngineThreadCalls();
    DestroyEngineClock(Context().clock, 1);
    CallVirtual<void>(core_, kEngineCoreSlotDestroy);
    HoldEngineUpdateThreads(false);
  }

  // A voice context of the core's layout whose brackets only record; its
  // +176 is the core's update worker.
  uint32_t RecordingContext() {
    const uint32_t table = Scratch(20);
    be_u32* slots = GuestRecord<be_u32>(table);
    slots[kEngineCoreSlotEnterFirst] = GuestAddressOf<&WalkEnterOuter>();
    slots[kEngineCoreSlotLeaveFirst] = GuestAddressOf<&WalkLeaveOuter>();
    slots[kEngineCoreSlotEnterSecond] = GuestAddressOf<&WalkEnterInner>();
    slots[kEngineCoreSlotLeaveSecond] = GuestAddressOf<&WalkLeaveInner>();
    const uint32_t context = Scratch(sizeof(EngineCore));
    GuestRecord<EngineCore>(context)->table = table;
    GuestRecord<EngineCore>(context)->updateWorker = worker_;
    return context;
  }
  // A bank object whose slot 11 answers `answer`.
  uint32_t Bank(uint32_t answer) {
    const uint32_t table = Scratch(4 * kBankSlots);
    GuestRecord<be_u32>(table)[11] = GuestAddressOf<&WalkBankSlotEleven>();
    GuestRecord<be_u32>(table)[14] = GuestAddressOf<&WalkBankUnregister>();
    const uint32_t bank = Scratch(kBankBytes);
    *GuestRecord<be_u32>(bank) = table;
    *GuestRecord<be_u32>(bank + kWalkBankAnswerAt) = answer;
    return bank;
  }

  // A voice made as the start path makes it, under the core as its voice
  // context; the group's walks see the walk context.
  uint32_t NewVoice(uint32_t first, uint32_t second, uint32_t third, uint32_t key) {
    Context().voiceContext = core_;
    const uint32_t voice = CreateGroupVoice(context_, 0x1234, target_, first, second, third, key);
    Context().voiceContext = walkContext_;
    EXPECT_NE(voice, 0u);
    return voice;
  }
  // A started voice in `state` on the active list's front, its sound
  // reporting `status`.
  uint32_t Active(GroupVoiceState state, int32_t status, uint32_t first, uint32_t second = kWalkContextIds[1],
                  uint32_t third = 7, uint32_t key = 0) {
    const uint32_t voice = NewVoice(first, second, third, key);
    CallVirtual<void>(V(voice).sound, kSampleSoundSlotDestroy);
    V(voice).sound = FakeSound(status);
    SetState(voice, state);
    PushListFront(group_ + kVoiceGroupActiveList, voice + kGroupVoiceNodeOffset);
    return voice;
  }
  // A voice of the context's ids and `third` started by a sound object.
  uint32_t ContextVoice(uint32_t third, GroupVoiceState state = GroupVoiceState::Playing) {
    return Active(state, kSoundPastStart, kWalkContextIds[0], kWalkContextIds[1], third);
  }
  // A Delayed voice on the pending list's front.
  uint32_t Pending(uint32_t first, uint32_t second = kWalkContextIds[1], uint32_t third = 7, uint32_t key = 0) {
    Target().startDelay = kStartDelay;
    const uint32_t voice = NewVoice(first, second, third, key);
    Target().startDelay = 0.0f;
    EXPECT_EQ(V(voice).state, Code(GroupVoiceState::Delayed));
    PushListFront(group_ + kVoiceGroupPendingList, voice + kGroupVoiceNodeOffset);
    return voice;
  }
  uint32_t FakeSound(int32_t status) {
    const uint32_t sound = Scratch(sizeof(SampleSound));
    SampleSound& s = *GuestRecord<SampleSound>(sound);
    s.table = soundTable_;
    s.voiceContext = core_;
    s.status = status;
    s.kind = kStreamedSound;
    s.sourceFormat = static_cast<int32_t>(kReaderlessFormat);
    AddEngineUpdateChild(worker_, sound);
    return sound;
  }
  void SetState(uint32_t voice, GroupVoiceState state) {
    MoveItemBetweenStateCounts(manager_, V(voice).state, Code(state));
    V(voice).state = Code(state);
  }
  // The voices of a list from its first node.
  std::vector<uint32_t> Voices(uint32_t list) const {
    std::vector<uint32_t> voices;
    for (uint32_t node = GuestRecord<EngineList>(list)->head; node != 0u;
         node = GuestRecord<EngineListNode>(node)->next) {
      voices.push_back(node - kGroupVoiceNodeOffset);
    }
    return voices;
  }
  std::vector<uint32_t> ActiveVoices() const { return Voices(group_ + kVoiceGroupActiveList); }
  std::vector<uint32_t> PendingVoices() const { return Voices(group_ + kVoiceGroupPendingList); }
  // The four counters: starting, sounding, fault, delayed.
  std::vector<int32_t> Counters() const {
    const SoundInstance& m = Manager();
    return {m.countStarting, m.countSounding, m.countFault, m.countDelayed};
  }

  SoundContext& Context() const { return *GuestRecord<SoundContext>(context_); }
  SoundInstance& Manager() const { return *GuestRecord<SoundInstance>(manager_); }
  CurveTarget& Target() const { return *GuestRecord<CurveTarget>(target_); }
  VoiceGroup& Group() const { return *GuestRecord<VoiceGroup>(group_); }
  static GroupVoice& V(uint32_t voice) { return *GuestRecord<GroupVoice>(voice); }
  static SampleSound& SoundOf(uint32_t voice) { return *GuestRecord<SampleSound>(V(voice).sound); }

  bool threaded_;
  uint32_t core_ = 0;
  uint32_t worker_ = 0;
  uint32_t walkContext_ = 0;  // the recording context, or the core when threaded
  uint32_t context_ = 0;
  uint32_t manager_ = 0;
  uint32_t target_ = 0;
  uint32_t soundTable_ = 0;
  uint32_t group_ = 0;
};

}  // namespace korvend::soundengine::test
