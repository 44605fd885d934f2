#include "game/objectives/image_constants_objectives.h"

namespace korvend::objectives {

ImageConstant<be_f32> kMarkerLayer{"ObjectiveMarkerLayer", be_f32{3.0f}};
ImageConstant<ObjectiveName> kMarkerAltNode{"ObjectiveMarkerAltNode", MakeImageText<8>("obj_alt")};
ImageConstant<ObjectiveName> kMarkerNode{"ObjectiveMarkerNode", MakeImageText<8>("obj_mk")};
ImageConstant<ObjectiveNamePair> kMarkerStartPair{"ObjectiveMarkerStartPair",
                                                  {MakeImageText<8>("in_s"), MakeImageText<8>("in_e")}};
ImageConstant<ObjectiveNamePair> kMarkerQueuedPair{"ObjectiveMarkerQueuedPair",
                                                   {MakeImageText<8>("loop_s"), MakeImageText<8>("loop_e")}};
ImageConstant<ObjectiveNamePair> kMarkerTopGradePair{"ObjectiveMarkerTopGradePair",
                                                     {MakeImageText<8>("top_s"), MakeImageText<8>("top_e")}};
ImageConstant<ObjectiveNamePair> kMarkerClearedPair{"ObjectiveMarkerClearedPair",
                                                    {MakeImageText<8>("clr_s"), MakeImageText<8>("clr_e")}};
ImageConstant<ObjectiveNamePair> kMarkerFailedPair{"ObjectiveMarkerFailedPair",
                                                   {MakeImageText<8>("fail_s"), MakeImageText<8>("fail_e")}};

uint32_t PairName(const ImageConstant<ObjectiveNamePair>& pair, int which) {
  return pair.address() + static_cast<uint32_t>(which) * sizeof(ObjectiveName);
}

}  // namespace korvend::objectives
