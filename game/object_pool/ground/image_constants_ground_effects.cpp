#include "game/object_pool/ground/image_constants_ground_effects.h"

#include "game/object_pool/ground/track_search.h"

namespace korvend::object_pool {

ImageConstant<std::array<be_i32, 1>> kStageZeroTracks{"StageZeroTracks",
                                                      std::array<be_i32, 1>{be_i32{kDemoGroundTrackEntry}}};

namespace {

StageTrackTable AuthoredTracks() {
  StageTrackTable table{};
  table[kTrackedStage].count = 1;
  table[kTrackedStage].tracks = GuestPtr<be_i32>(kStageZeroTracks.address());
  return table;
}

}  // namespace

ImageConstant<be_f32> kTrackSearchFactor{"TrackSearchFactor", be_f32{0.1f}};
ImageConstant<be_f32> kTrackSmallestStep{"TrackSmallestStep", be_f32{0.01f}};
ImageConstant<be_f32> kTrackMaxDistanceSquared{"TrackMaxDistanceSquared", be_f32{250000.0f}};
LinkedImageConstant<StageTrackTable> kStageTrackTable{"StageTrackTable", &AuthoredTracks};

}  // namespace korvend::object_pool
