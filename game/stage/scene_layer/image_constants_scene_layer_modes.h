#pragma once
// Title-image data of the scene layer's task: the scene mode table, the
// layer file name format, the clock's and level fade's constants and the
// layer object's key. Values that other code shares live with their first
// owner: zero and one (kFloatBase and kFloatUnit) and the identity matrix
// are the maths area's, the no-layer time is the scene draw's
// kMirrorFactor (0x820012DC), the layer object's node name and draw layer
// are the mode routines' kLayerObjectNode and the flow area's
// kPromptItemLayer.

#include "game/stage/scene_layer/scene_layer_work.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::stage {

inline constexpr int32_t kSceneModeCount = 60;
// The mode that plays the demo scene "show".
inline constexpr int32_t kShowSceneMode = 9;
// Modes 28..36 play the stage intro scenes "intro_a" .. "intro_i".
inline constexpr int32_t kFirstIntroSceneMode = 28;
inline constexpr int32_t kIntroSceneModeCount = 9;
// Modes 24..26, the stage clear's by player type, play "clear".
inline constexpr int32_t kFirstClearSceneMode = 24;
inline constexpr int32_t kClearSceneModeCount = 3;
// The stage ending's main modes, 40 + 6 x variant + player type (variants
// and types 0..2), play "ending"; its closing modes, 3 further on, stay
// unauthored.
inline constexpr int32_t kFirstEndingSceneMode = 40;
inline constexpr int32_t kEndingModesPerVariant = 6;
inline constexpr int32_t kEndingSceneVariants = 3;
inline constexpr int32_t kEndingScenePlayerTypes = 3;

struct SceneModeTableData {
  SceneModeEntry modes[kSceneModeCount];
  char show_name[8];
  char intro_names[kIntroSceneModeCount][8];
  char clear_name[8];
  char ending_name[8];
};

// Writes its own name strings' addresses into modes 9, 24..26, 28..36 and
// the ending's main modes when the image loads.
class SceneModeTableImage final : public GuestGlobal<SceneModeTableData> {
 public:
  explicit SceneModeTableImage(const char* name) : GuestGlobal<SceneModeTableData>(name) {}
  void WriteInitialValue(uint8_t* host) const override;
};
extern SceneModeTableImage SceneModeTable;

// The guest address of mode `mode`'s entry; modes outside 0..59 give 0.
uint32_t SceneModeEntryAddress(int32_t mode);

extern ImageConstant<std::array<char, 16>> kLayerFileNameFormat;
// Channel time = layer time x scale.
extern ImageConstant<be_f32> kLayerTimeScale;
// The letterbox level's step per update, down and up.
extern ImageConstant<be_f32> kLevelStepDown;
extern ImageConstant<be_f32> kLevelStepUp;
// The shared factor's scale while the level fades up.
extern ImageConstant<be_f32> kSharedFactorScale;
// A roll change above this makes an update a camera cut.
extern ImageConstant<be_f32> kCameraCutRoll;
// The camera state's near distance B at a scene's start.
extern ImageConstant<be_f32> kViewStartParam;
// The layer object's model: scene bank 7, model 3.
extern ImageConstant<be_u32> kLayerObjectKey;

}  // namespace korvend::stage
