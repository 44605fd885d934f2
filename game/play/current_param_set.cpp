#include "game/play/current_param_set.h"

namespace korvend::play {

namespace {

constexpr uint32_t kCurrentParamSetAddress = 0x84AE1BA0;
constexpr uint32_t kCurrentParamSetBodyAddress = kCurrentParamSetAddress + 8;

// Until sets are selected and blended, the body is one set: entry 0 the
// default main light (its direction, white diffuse, dim ambient), then the
// end record; fog off, vertex block 0, light key 0, brightness gain 1.
CurrentParamSetRecord StandInParamSet() {
  CurrentParamSetRecord set{};
  set.body_address = kCurrentParamSetBodyAddress;
  ParamLightEntry& main = set.body.lights[0];
  main.slot = 0;
  main.kind = 3;
  main.direction[0] = 0.25f;
  main.direction[1] = 0.5f;
  main.direction[2] = -1.0f;
  for (int i = 0; i < 4; ++i) {
    main.diffuse[i] = 1.0f;
    main.ambient[i] = 0.2f;
  }
  main.ambient[3] = 1.0f;
  set.body.lights[1].slot = kParamSetLightEnd;
  set.body.luminance.luminance_scale = 1.0f;
  // Fixed gain 1 with every level off: a neutral scene brightness.
  set.body.luminance.brightness.fixed_gain = 1.0f;
  return set;
}

}  // namespace

ImageConstant<CurrentParamSetRecord> gCurrentParamSet{"CurrentParamSet", PinnedAt{kCurrentParamSetAddress},
                                                      StandInParamSet()};

GuestPtr<ParamSetBody> GetCurrentParamSet(GuestPtr<be_u32> key_out) {
  CurrentParamSetRecord& set = *gCurrentParamSet;
  if (key_out) *key_out = set.key.get();
  return GuestPtr<ParamSetBody>(set.body_address.get());
}

void ResetParamSetBlend() {
  CurrentParamSetRecord& set = *gCurrentParamSet;
  set = StandInParamSet();
  set.key = kNoParamSetKey;
}

}  // namespace korvend::play
