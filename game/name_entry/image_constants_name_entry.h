#pragma once
// Title-image data of the name-entry screen's logic: the wheel, the reserved
// and stand-in names, the timings and speeds, and the names of the scene
// objects' nodes and animation markers.

#include "game/core/image_text.h"
#include "game/draw/image_constants_draw.h"
#include "game/math/image_constants_math.h"
#include "game/sprites/image_constants_sprite_meshes.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace korvend::name_entry {

using NameText = core::ImageText<4>;  // three characters and the NUL
using NodeText = core::ImageText<8>;

// A table of N guest text addresses into one block of N texts, written when
// the image loads (the block is placed).
template <size_t N>
class ImageTextTable final : public GuestGlobal<std::array<be_u32, N>> {
 public:
  ImageTextTable(const char* name, PinnedAt at, const ImageConstant<std::array<NameText, N>>& texts)
      : GuestGlobal<std::array<be_u32, N>>(name, at), texts_(texts) {}

  void WriteInitialValue(uint8_t* host) const override {
    for (size_t i = 0; i < N; ++i) {
      const be_u32 address{texts_.address() + static_cast<uint32_t>(i * sizeof(NameText))};
      std::memcpy(host + 4 * i, &address, 4);
    }
  }

 private:
  const ImageConstant<std::array<NameText, N>>& texts_;
};

// The wheel: 57 characters in order, then three zero bytes that only the
// draw's character search sees.
inline constexpr int32_t kWheelSize = 57;
inline constexpr uint8_t kDeleteMark = 8;
inline constexpr uint8_t kEndMark = 10;
extern ImageConstant<std::array<uint8_t, 60>> NameWheelTable;  // 0x8253720C

inline constexpr size_t kReservedNameCount = 24;
extern ImageConstant<std::array<NameText, kReservedNameCount>> kReservedNameTexts;
extern ImageTextTable<kReservedNameCount> ReservedNameTable;  // 0x82537248

inline constexpr size_t kNameEntryNodeCount = 4;
extern ImageConstant<std::array<NameText, kNameEntryNodeCount>> kNameEntryNodeTexts;
extern ImageTextTable<kNameEntryNodeCount> NameEntryNodeTable;  // 0x825372A8

extern ImageConstant<NameText> kDefaultName;      // 0x8201F310
extern ImageConstant<NameText> kReplacementName;  // 0x8201F314

// Seconds, turned into frames with ScaleByFrameFactorToInt.
extern ImageConstant<be_f32> EntryTimeLimit;  // 0x82001C30
// Per-frame additions to the wheel's step accumulator.
extern ImageConstant<be_f32> WheelStartSpeed;    // 0x8201A0E0
extern ImageConstant<be_f32> WheelAcceleration;  // 0x8201F388
// The top speed shares its image word (0x820030C4) with the sprite grid's line width.
inline ImageConstant<be_f32>& WheelMaxSpeed = sprites::kSpriteGridLineWidth;
extern ImageConstant<be_f32> WheelAutoSpeed;     // 0x82019FE4
// The step threshold and the one-second unit (math's kOne), and the
// accumulator's rest value (math's kZero).
inline ImageConstant<be_f32>& WheelUnit = math::kOne;
inline ImageConstant<be_f32>& WheelRest = math::kZero;
// The float every scene-object creation of the screen passes (the draw
// module's default layer).
inline ImageConstant<be_f32>& kSceneObjectCreationFloat = draw::kDefaultLayer;

// Animation markers: intro, loop and outro ranges.
extern ImageConstant<NameText> kIntroStart;  // 0x8201F318
extern ImageConstant<NameText> kIntroEnd;
extern ImageConstant<NameText> kLoopStart;
extern ImageConstant<NameText> kLoopEnd;
extern ImageConstant<NameText> kOutroStart;
extern ImageConstant<NameText> kOutroEnd;

// Node names of the scene-object slots; slot 2 picks one of two, slot 5
// takes its node from NameEntryNodeTable.
extern ImageConstant<NodeText> kBackdropNode;  // 0x8201E5F8, slot 0
extern ImageConstant<NameText> kTitleNode;     // slot 1
extern ImageConstant<NameText> kPlayerNodeA;   // slot 2, block flag clear
extern ImageConstant<NameText> kPlayerNodeB;   // slot 2, block flag set
extern ImageConstant<NameText> kFrameNode;     // slot 3
extern ImageConstant<NameText> kWaitNode;      // slot 4
extern ImageConstant<NameText> kCharNode0;     // slots 6..8
extern ImageConstant<NameText> kCharNode1;
extern ImageConstant<NameText> kCharNode2;
extern ImageConstant<NameText> kWheelNode;   // slot 9
extern ImageConstant<NameText> kCursorNode;  // slot 10
extern ImageConstant<NameText> kTimerNode;   // slot 11
extern ImageConstant<NameText> kWindowNode;  // slot 12
// Slot 5's place: x, y (z is WheelUnit).
extern ImageConstant<be_f32> kRankPlaceY;  // 0x8201F354
extern ImageConstant<be_f32> kRankPlaceX;  // 0x8201F358

}  // namespace korvend::name_entry
