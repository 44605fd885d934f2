#include "game/figures/image_constants_figure_data.h"

#include <cstring>
#include <initializer_list>

namespace korvend::figures {

using core::MakeImageText;

ImageConstant<core::ImageText<32>> RigAnimFileNameFormat{"RigAnimFileNameFormat",
                                                         MakeImageText<32>("rig\\anim%02d.bin")};
ImageConstant<core::ImageText<16>> RigDescFileNameFormat{"RigDescFileNameFormat", MakeImageText<16>("rig\\desc.bin")};
ImageConstant<core::ImageText<16>> RigAnimNameFileName{"RigAnimNameFileName", MakeImageText<16>("rig\\anim.dir")};

ImageConstant<be_f32> RigFloatUnset{"RigFloatUnset", be_f32{-1.0f}};
ImageConstant<be_f32> RigAnimScaleA{"RigAnimScaleA", be_f32{0.01f}};
ImageConstant<be_f32> RigAnimScaleB{"RigAnimScaleB", be_f32{0.017453292f}};
ImageConstant<std::array<be_u32, 2>> kRigSolverNodeTable{"RigSolverNodeTable", {be_u32{0}, be_u32{0}}};
ImageConstant<core::ImageText<16>> kRigPosePoolAllocTag{"RigPosePoolAllocTag", MakeImageText<16>("RigPosePool")};

namespace {

constexpr uint32_t kEndOfCommands = 0xFFFFFFFF;

// The demo animations' lists (numbers as in the animation file): "rig_idle"
// sets command 1; "rig_walk" its event flags and command 2, then a footfall
// event at frames 0 and 20; "rig_wave" commands 3 and 4 (a stop at frame
// 45), then the mark raised at 10, a value at 20, an event bit set at 25 and
// cleared at 35, the mark lowered at 40. Both event lists end with opcode 13.
struct DemoList {
  int32_t animation;
  std::initializer_list<uint32_t> words;
};
const DemoList kDemoLists[] = {
    {0, {1, 30, kEndOfCommands}},
    {1, {0, 0x3, 2, 7, 5, /* events */ 0, 0, 1, 20, 13, 0}},
    {2, {3, 90, 4, 45, 5, /* events */ 4, 10, 8, 20, 3, 9, 25, 0x10, 10, 35, 0x10, 5, 40, 13, 0}},
};

}  // namespace

void RigAnimCommandTableImage::WriteInitialValue(uint8_t* host) const {
  RigAnimCommandData d{};
  const uint32_t words = address() + static_cast<uint32_t>(offsetof(RigAnimCommandData, words));
  uint32_t next = 0, pair = 0;
  for (const DemoList& list : kDemoLists) {
    d.pairs[pair++] = {list.animation, words + 4 * next};
    for (uint32_t word : list.words) d.words[next++] = word;
  }
  d.pairs[pair] = {-1, 0};
  std::memcpy(host, &d, sizeof(d));
}

RigAnimCommandTableImage RigAnimCommandTable{"RigAnimCommandTable"};

}  // namespace korvend::figures
