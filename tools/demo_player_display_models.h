#pragma once
// The player's screen display in scene data bank 2: the player-relative
// nodes' screen marker (both forms) and direction arrow (entry 0), the
// reticle and the nodes' status marker (entry 7),
// the front-end marker's labels on the stock display's marker (15), the
// other player's marker and companion (0x1B), the two emblems with their
// twelve type-and-variant nodes (0x1D, 0x1E), the gauge frame, alert, fill
// and pop-up 7 (0x23), the second resident figure (0x25), the energy bar
// with its timed animation (0x26), the low-energy warning with its three
// level animations (0x27), the badge (0x29), the dial with pop-ups 2 and 3
// (0x2A) and the first resident figure (0x2C). Every picture is an image of
// bank 2 from kDemoPlayerDisplayImages on, in DemoPlayerDisplayPictures'
// order; the edge band is bank 2's entry 0x28A.

#include "tools/scene_package_writer.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korvend::tools {

inline constexpr uint32_t kDemoRelativeMarkerEntry = 0x00;
inline constexpr uint32_t kDemoReticleEntry = 0x07;
inline constexpr uint32_t kDemoScreenMarkerEntry = 0x1B;
inline constexpr uint32_t kDemoEmblemEntries[] = {0x1D, 0x1E};
inline constexpr uint32_t kDemoGaugeEntry = 0x23;
inline constexpr uint32_t kDemoResident9Entry = 0x25;
inline constexpr uint32_t kDemoMeterBarEntry = 0x26;
inline constexpr uint32_t kDemoWarningEntry = 0x27;
inline constexpr uint32_t kDemoBadgeEntry = 0x29;
inline constexpr uint32_t kDemoDialEntry = 0x2A;
inline constexpr uint32_t kDemoResident0Entry = 0x2C;
inline constexpr uint32_t kDemoPlayerDisplayImages = 0x4C0;
inline constexpr uint32_t kDemoEdgeBandImage = 0x28A;
// The energy bar's animation length: its time is the energy's share of it.
inline constexpr float kDemoMeterBarLength = 100.0f;

// One picture: what it shows (empty: a plain strip), its size and colour.
struct DisplayPicture {
  std::string name;
  std::string text;
  uint32_t width = 0;
  uint32_t height = 0;
  std::array<uint8_t, 4> colour{};
};

std::vector<DisplayPicture> DemoPlayerDisplayPictures();

// Puts the display's models at their entries, growing `bank2` to hold them.
void AddPlayerDisplayModels(ScenePackageSpec& bank2);

}  // namespace korvend::tools
