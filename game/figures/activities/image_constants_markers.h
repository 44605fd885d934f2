#pragma once
// The keyed activities' image tables: the handler table by key, the marker
// boards' descriptors, centre animations, animation pairs, node names,
// layers, timers and volumes, and the menu's selection table.

#include "game/text/image_constants_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/image_text.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::figures {

inline constexpr int32_t kActivityKeyCount = 6;
// Keys: 0 stage result, 1 and 2 panel boards, 3 timed marker board, 4
// marker board (replay and menu drivers), 5 score rank.
class ActivityHandlerTableImage final : public GuestGlobal<std::array<be_u32, kActivityKeyCount>> {
 public:
  using GuestGlobal::GuestGlobal;
  void WriteInitialValue(uint8_t* host) const override;
};
extern ActivityHandlerTableImage kActivityHandlerTable;

using MarkerName = ImageText<12>;
using MarkerLabel = ImageText<8>;

// One marker of the board: the node picked by the predecessor's record
// state (none, done, active), its own and predecessor codes (0xFF: none),
// and whether it is drawn above its successor once reached and set up only
// once the list is complete.
struct ActivityMarkerDescriptor {
  be_u32 node_names[3];
  int8_t own_code;
  uint8_t predecessor_code;
  uint8_t unused[2];
  be_u32 draw_above;
  be_u32 needs_complete;
};
KORVEND_RECORD_SIZE(ActivityMarkerDescriptor, 24);
KORVEND_FIELD_AT(ActivityMarkerDescriptor, own_code, 12);
KORVEND_FIELD_AT(ActivityMarkerDescriptor, draw_above, 16);
inline constexpr uint8_t kNoPredecessor = 0xFF;

// Each marker's node names, three a marker.
extern ImageConstant<std::array<MarkerName, 96>> kActivityMarkerNodeNames;
extern text::LinkedImageConstant<std::array<ActivityMarkerDescriptor, 32>> kActivityMarkerDescriptors;

// Label-name addresses of an animation pair (start, end).
using AnimPair = std::array<be_u32, 2>;
// The centre's reaction pair and final pair by the last lit marker.
struct ActivityCentreAnims {
  AnimPair reaction;
  AnimPair final_pair;
};
KORVEND_RECORD_SIZE(ActivityCentreAnims, 16);
extern ImageConstant<std::array<MarkerLabel, 12>> kActivityAnimLabels;
extern text::LinkedImageConstant<std::array<ActivityCentreAnims, 32>> ActivityCentreAnimTable;

extern text::LinkedImageConstant<AnimPair> kMarkerAnimIdle;
extern text::LinkedImageConstant<AnimPair> kMarkerAnimLighting;
extern text::LinkedImageConstant<AnimPair> kMarkerAnimLit;
extern text::LinkedImageConstant<AnimPair> kMarkerAnimReplayAlt;
extern text::LinkedImageConstant<AnimPair> kMarkerAnimReplay30;
extern text::LinkedImageConstant<AnimPair> kLayoutAnimDefault;
extern text::LinkedImageConstant<AnimPair> kLayoutAnimKey2;

// The centre: the node it selects, its two fixed shown nodes, the node of
// each player type (3) and variant (5).
inline constexpr int32_t kCentreTypeCount = 3;
inline constexpr int32_t kCentreVariantCount = 5;
extern ImageConstant<MarkerName> kCentreNodeName;
extern ImageConstant<std::array<MarkerName, 2>> kCentreShownNodes;
extern ImageConstant<std::array<MarkerName, kCentreTypeCount * kCentreVariantCount>> kCentreVariantNodeNames;
extern ImageConstant<MarkerName> kMenuMarker30Node;
extern ImageConstant<MarkerName> kReplayMarker30Node;

// The draw layers of the centre and the markers.
extern ImageConstant<be_f32> kPanelBankD;
extern ImageConstant<be_f32> kMarkerDescLastFloat;
extern ImageConstant<be_f32> kReplayMarkerDescLastFloat;
// Seconds a board holds its markers before they light.
extern ImageConstant<be_f32> kActivityHoldTime;
extern ImageConstant<be_f32> kCentreVolumeMasked;
extern ImageConstant<be_f32> kCentreVolumeNormal;

// Marker numbers by menu entry × 2 + variant.
inline constexpr int32_t kMenuSelectionCount = 30;
extern ImageConstant<std::array<be_i32, kMenuSelectionCount>> kMenuSelectionTable;

// The cues of a marker's lighting and the centre's loop.
inline constexpr uint32_t kMarkerLightSoundDone = 0x10091;
inline constexpr uint32_t kMarkerLightSoundActive = 0x1008F;
inline constexpr uint32_t kCentreLoopSound = 0x100E9;
inline constexpr uint32_t kMarkerModelId = 0x00020020;
inline constexpr int32_t kMaxReplaySteps = 15;

}  // namespace korvend::figures
