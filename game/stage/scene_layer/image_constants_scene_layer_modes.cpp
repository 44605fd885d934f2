/*
 * Builds the scene mode table in the image and holds the constants used when a scene's file is
 * loaded, timed and shown. The table carries its own name strings, and an entry points at its name
 * by guest address, so the entries and the names have to stay in one block. Code that needs a mode
 * goes through SceneModeEntryAddress, which answers 0 for a mode outside the table.
 */
#include "game/stage/scene_layer/image_constants_scene_layer_modes.h"

#include <cstddef>
#include <cstring>

namespace korvend::stage {

// Mode 9 plays "show", modes 24..26 the stage clear's "clear", modes 28..36
// the intro scenes and the ending's main modes "ending" (files, option 0x1).
// Every other mode is a file mode without a file name, so a mode nobody
// authored stops at once and never names a missing file.
void SceneModeTableImage::WriteInitialValue(uint8_t* host) const {
  SceneModeTableData data{};
  for (SceneModeEntry& entry : data.modes) entry.kind = kModeKindFile;
  std::memcpy(data.show_name, "show", 5);
  SceneModeEntry& show = data.modes[kShowSceneMode];
  show.options = 0x1;
  // The address is that of the name in the guest image, not in the local copy being filled here,
  // which is gone after the return.
  show.data = address() + static_cast<uint32_t>(offsetof(SceneModeTableData, show_name));
  for (int32_t i = 0; i < kIntroSceneModeCount; ++i) {
    char* name = data.intro_names[i];
    std::memcpy(name, "intro_a", 8);
    // Replaces the last letter, so i = 2 gives "intro_c" for mode 30 and i = 8 gives "intro_i" for
    // mode 36.
    name[6] = static_cast<char>('a' + i);
    SceneModeEntry& intro = data.modes[kFirstIntroSceneMode + i];
    intro.options = 0x1;
    intro.data = address() + static_cast<uint32_t>(offsetof(SceneModeTableData, intro_names) + 8u * static_cast<uint32_t>(i));
  }
  std::memcpy(data.clear_name, "clear", 6);
  for (int32_t i = 0; i < kClearSceneModeCount; ++i) {
    SceneModeEntry& clear = data.modes[kFirstClearSceneMode + i];
    clear.options = 0x1;
    clear.data = address() + static_cast<uint32_t>(offsetof(SceneModeTableData, clear_name));
  }
  std::memcpy(data.ending_name, "ending", 7);
  for (int32_t variant = 0; variant < kEndingSceneVariants; ++variant) {
    for (int32_t type = 0; type < kEndingScenePlayerTypes; ++type) {
      // Variant 2 with player type 1 lands on 40 + 6 x 2 + 1 = mode 53.
      SceneModeEntry& ending = data.modes[kFirstEndingSceneMode + kEndingModesPerVariant * variant + type];
      ending.options = 0x1;
      ending.data = address() + static_cast<uint32_t>(offsetof(SceneModeTableData, ending_name));
    }
  }
  std::memcpy(host, &data, sizeof(data));
}

SceneModeTableImage SceneModeTable{"SceneModeTable"};

uint32_t SceneModeEntryAddress(int32_t mode) {
  if (mode < 0 || mode >= kSceneModeCount) return 0;
  return SceneModeTable.address() + static_cast<uint32_t>(sizeof(SceneModeEntry)) * static_cast<uint32_t>(mode);
}

ImageConstant<std::array<char, 16>> kLayerFileNameFormat{"kLayerFileNameFormat", {"layer\\%s.lyr"}};
ImageConstant<be_f32> kLayerTimeScale{"kLayerTimeScale", be_f32{1.0f}};
ImageConstant<be_f32> kLevelStepDown{"kLevelStepDown", be_f32{0.05f}};
ImageConstant<be_f32> kLevelStepUp{"kLevelStepUp", be_f32{0.05f}};
ImageConstant<be_f32> kSharedFactorScale{"kSharedFactorScale", be_f32{0.5f}};
ImageConstant<be_f32> kCameraCutRoll{"kCameraCutRoll", be_f32{0.5f}};
ImageConstant<be_f32> kViewStartParam{"kViewStartParam", be_f32{10.0f}};
ImageConstant<be_u32> kLayerObjectKey{"kLayerObjectKey", be_u32{0x00070003u}};

}  // namespace korvend::stage
