/*
 * Holds the key frames of the four figure timelines as constant tables and hands one out by its
 * index, 0 to 3. Within a table the frames ascend and none occurs twice; the code that runs them
 * takes only the first key matching a frame, so a second key on the same frame would be lost.
 */
#include "game/stage/figure_timeline_keys.h"

namespace korvend::stage {
namespace {

using A = TimelineAction;

constexpr uint32_t kFirstEnterSound = 0x10118u;
constexpr uint32_t kFirstLeaveSound = 0x10119u;
constexpr uint32_t kSecondEnterSound = 0x10092u;
constexpr uint32_t kSecondLeaveSound = 0x1009Fu;
constexpr uint32_t kFourthEnterSound = 0x10023u;

constexpr TimelineKey kFirst[] = {
    {30, A::kEnter, 1, kFirstEnterSound},
    {3250, A::kLeave, 0, kFirstLeaveSound},
};

// Each new entry comes 30 frames after the leave before it, as 620 and 650, which gives the exit
// animation that long before the same handle is created again.
constexpr TimelineKey kSecond[] = {
    {120, A::kEnter, 2, kSecondEnterSound},  {620, A::kLeave, 0, kSecondLeaveSound},
    {650, A::kEnter, 3, kSecondEnterSound},  {900, A::kLeave, 0, kSecondLeaveSound},
    {930, A::kEnter, 4, kSecondEnterSound},  {1220, A::kSwitch, 0, 0},
    {1400, A::kLeave, 0, kSecondLeaveSound}, {1430, A::kEnter, 5, kSecondEnterSound},
    {1560, A::kSwitch, 0, 0},                {1680, A::kLeave, 0, kSecondLeaveSound},
    {1710, A::kEnter, 6, kSecondEnterSound}, {1930, A::kSwitch, 0, 0},
    {2300, A::kLeave, 0, kSecondLeaveSound}, {2330, A::kEnter, 7, kSecondEnterSound},
    {2660, A::kSwitch, 0, 0},                {3030, A::kLeave, 0, kSecondLeaveSound},
};

// Each kSelectLoop on node 10 is ended by a later kLoopOffSelect, as 239 by 280, so the two have
// to be moved or removed together.
constexpr TimelineKey kThird[] = {
    {165, A::kPlace, 8, 0},           {180, A::kSelect, 9, 0},
    {239, A::kSelectLoop, 10, 0},     {280, A::kLoopOffSelect, 11, 0},
    {339, A::kSelectLoop, 10, 0},     {400, A::kLoopOffSelect, 12, 0},
    {459, A::kSelectLoop, 10, 0},     {520, A::kLoopOffSelect, 13, 0},
    {564, A::kPause, 0, 0},           {574, A::kResume, 0, 0},
    {589, A::kSelectLoop, 10, 0},     {620, A::kLoopOffSelect, 14, 0},
    {705, A::kPlace, 8, 0},           {720, A::kSelect, 12, 0},
    {775, A::kSelect, 13, 0},         {834, A::kSelectLoop, 10, 0},
    {900, A::kLoopOffSelect, 14, 0},  {1160, A::kEnter, 15, 0},
    {1400, A::kLeave, 0, 0},          {1440, A::kEnter, 16, 0},
    {1680, A::kLeave, 0, 0},          {1800, A::kPlace, 17, 0},
    {1815, A::kSelectMarkerLoop, 18, 0}, {1950, A::kLeave, 0, 0},
    {1964, A::kPlaceLoop, 19, 0},     {2040, A::kSelectMarkerLoop, 20, 0},
    {2220, A::kLeave, 0, 0},          {2234, A::kPlaceLoop, 19, 0},
    {2300, A::kLoopOffSelect, 21, 0}, {2550, A::kEnter, 22, 0},
    {3030, A::kLeave, 0, 0},
};

// Apart from the leave at 1150, these frames are also keys of the second table; a change of timing
// there has to be repeated here.
constexpr TimelineKey kFourth[] = {
    {930, A::kEnterPlaced, 23, kFourthEnterSound}, {1150, A::kLeave, 0, 0},
    {1710, A::kEnter, 24, kFourthEnterSound},      {2300, A::kLeave, 0, 0},
    {2330, A::kEnter, 25, kFourthEnterSound},      {3030, A::kLeave, 0, 0},
};

}  // namespace

// The spans refer to constant arrays with static storage, so they stay valid. Another index gives
// an empty span, which a caller can loop over without a test.
std::span<const TimelineKey> FigureTimeline(int32_t timeline) {
  switch (timeline) {
    case 0:
      return kFirst;
    case 1:
      return kSecond;
    case 2:
      return kThird;
    case 3:
      return kFourth;
    default:
      return {};
  }
}

}  // namespace korvend::stage
