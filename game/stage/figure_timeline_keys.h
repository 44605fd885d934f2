#pragma once
// The figure show's key frames: per timeline, the frames it acts on, what it
// does there (with the node number 1..25 of kShowNodeNames) and the sound it
// plays after the action (0: none).

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::stage {

enum class TimelineAction : uint8_t {
  kEnter,             // created on the node, marker animations, looping
  kEnterPlaced,       // the same, placed at kFourthFigurePosition first
  kPlace,             // created on the node only
  kPlaceLoop,         // created on the node, looping
  kSelect,            // node selected
  kSelectLoop,        // node selected, then looping
  kLoopOffSelect,     // looping off, then node selected
  kSelectMarkerLoop,  // node selected, marker animations, looping
  kSwitch,            // the alternative animations
  kLeave,             // looping off, the exit animation
  kPause,
  kResume,
};

struct TimelineKey {
  int32_t frame;
  TimelineAction action;
  int32_t node;
  uint32_t sound;
};

inline constexpr int32_t kFigureTimelineCount = 4;

std::span<const TimelineKey> FigureTimeline(int32_t timeline);

// The fourth figure's position, filled from kFourthFigurePosition on the
// timeline's first use.
struct FourthFigurePlacement {
  std::array<be_f32, 3> position;
  uint8_t filled;
  uint8_t pad_13[3];
};
extern GuestGlobal<FourthFigurePlacement> gFourthFigurePlacement;

}  // namespace korvend::stage
