// The timed-effect kinds, their patterns and the channel masks, and the hook
// words of task 53.

#include "game/core/return_zero.h"
#include "game/flow/timed_effect_work.h"
#include "generated/default/function_table.h"

#include <cstring>

namespace korvend::flow {
namespace {

// Output bits: 0x4, 0x8 and 0x10 light the three lamps of the output device.
constexpr uint32_t kLampLow = 0x4;
constexpr uint32_t kLampMid = 0x8;
constexpr uint32_t kLampHigh = 0x10;

// Every pattern lives in one block; a kind names its first word.
constexpr std::array<uint32_t, kTimedEffectPatternWords> kPatternWords{
    1,        // 0: on (kinds whose bits do not follow a pattern)
    1, 0,     // 1: on, off
    0, 1, 2,  // 3: kind 4's sweep: middle, low, high lamp
    1, 0, 0,  // 6: a short flash every third step
    1, 1, 0, 0,  // 9: on twice as long as the two-step blink
};

consteval TimedEffectPatternBlock MakePatterns() {
  TimedEffectPatternBlock words{};
  for (size_t i = 0; i < words.size(); ++i) words[i].set(kPatternWords[i]);
  return words;
}

struct KindSource {
  uint32_t channel;
  int32_t step_frames;
  int32_t step_count;
  uint32_t first_word;  // in kPatternWords
};

// Lower channels take priority. Kind 9, which the game sequence keeps alive
// every frame, sits on channel 4 so that it hides no other effect.
constexpr std::array<KindSource, kTimedEffectKindCount> kKindSources{{
    {0, 1, 1, 0},   // 0: steady high lamp
    {1, 8, 2, 1},   // 1: slow blink of the high lamp
    {2, 1, 1, 0},   // 2: steady, the caller's mask
    {2, 6, 2, 1},   // 3: blink of the caller's mask
    {3, 10, 3, 3},  // 4: lamp sweep
    {0, 1, 1, 0},   // 5: steady low and high lamps
    {1, 4, 3, 6},   // 6: short flashes of the high lamp
    {1, 4, 4, 9},   // 7: long flashes of the high lamp
    {3, 1, 1, 0},   // 8: steady low and middle lamps
    {4, 1, 1, 0},   // 9: steady middle lamp
    {3, 1, 1, 0},   // 10: steady middle and high lamps
}};

class KindTableImage final : public GuestGlobal<TimedEffectKindTableType> {
 public:
  KindTableImage() : GuestGlobal<TimedEffectKindTableType>("TimedEffectKindTable", PinnedAt{0x8201E938}) {}

  void WriteInitialValue(uint8_t* host) const override {
    TimedEffectKindTableType table{};
    for (size_t kind = 0; kind < table.size(); ++kind) {
      const KindSource& source = kKindSources[kind];
      table[kind].channel = source.channel;
      table[kind].step_frames = source.step_frames;
      table[kind].step_count = source.step_count;
      table[kind].pattern = kTimedEffectPatterns.address() + 4 * source.first_word;
    }
    std::memcpy(host, &table, sizeof(table));
  }
};

// A placed word holding the guest address of ReturnZero.
class HookWord final : public GuestGlobal<be_u32> {
 public:
  explicit HookWord(const char* name) : GuestGlobal<be_u32>(name) {}

  void WriteInitialValue(uint8_t* host) const override {
    const be_u32 address{GuestAddressOf<&core::ReturnZero>()};
    std::memcpy(host, &address, sizeof(address));
  }
};

KindTableImage gKindTable;
HookWord gBitsOffHook{"TimedEffectBitsOffHook"};
HookWord gBitsOnHook{"TimedEffectBitsOnHook"};
HookWord gSecondCountHook{"CountPanelSecondCountHook"};
HookWord gThirdCountHook{"CountPanelThirdCountHook"};

}  // namespace

ImageConstant<TimedEffectPatternBlock> kTimedEffectPatterns{"kTimedEffectPatterns", MakePatterns()};

GuestGlobal<TimedEffectKindTableType>& TimedEffectKindTable = gKindTable;

ImageConstant<TimedEffectMaskTableType> TimedEffectMaskTable{
    "TimedEffectMaskTable", PinnedAt{0x8201EA20},
    TimedEffectMaskTableType{be_u32{kLampHigh}, be_u32{kLampMid}, be_u32{kLampLow}, be_u32{kLampMid | kLampHigh},
                             be_u32{kLampLow | kLampHigh}, be_u32{kLampLow | kLampMid},
                             be_u32{kLampLow | kLampMid | kLampHigh}, be_u32{kLampLow | kLampMid | kLampHigh}}};

GuestGlobal<be_u32>& TimedEffectBitsOffHook = gBitsOffHook;
GuestGlobal<be_u32>& TimedEffectBitsOnHook = gBitsOnHook;
GuestGlobal<be_u32>& CountPanelSecondCountHook = gSecondCountHook;
GuestGlobal<be_u32>& CountPanelThirdCountHook = gThirdCountHook;

}  // namespace korvend::flow
