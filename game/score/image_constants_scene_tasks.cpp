/*
 * Defines the values the expanding spheres, the selection scene and task 9's markers read, each
 * wrapped in an ImageConstant with its own label. Single numbers and small tables are written in
 * place, while the two large animation name tables are filled by loops that join type, pair and
 * start or end suffix. Names are built at run time from std::string, so a name that is too long is
 * shortened without any message. The tables are flat, and their order is what gives an entry its
 * meaning.
 */
#include "game/score/image_constants_scene_tasks.h"

#include <string>

namespace korvend::score {
namespace {

// A name of at most seven characters (longer ones are cut).
ScoreName Name(const std::string& text) {
  // The zeroed field supplies the terminator and the padding. The loop stops one short of the
  // field's size, so two texts that share their first seven characters would give the same name.
  ScoreName name{};
  for (size_t i = 0; i < text.size() && i + 1 < name.size(); ++i) name[i] = text[i];
  return name;
}

// "m<type><pair>_s" and "_e": t0/t1 turn by side, i0/i1 idle by side, c confirm.
std::array<ScoreName, 3 * kMselMainPairs * 2> MainFigureNames() {
  std::array<ScoreName, 3 * kMselMainPairs * 2> names{};
  const char* const pairs[kMselMainPairs] = {"t0", "t1", "i0", "i1", "c"};
  for (size_t type = 0; type < 3; ++type) {
    for (size_t pair = 0; pair < kMselMainPairs; ++pair) {
      const std::string stem = "m" + std::to_string(type) + pairs[pair];
      // Start and end names sit side by side, type by type. Type 1 with pair 2 gives (1 * 5 + 2) *
      // 2 = 14, so slot 14 holds "m1i0_s" and slot 15 "m1i0_e".
      names[(type * kMselMainPairs + pair) * 2] = Name(stem + "_s");
      names[(type * kMselMainPairs + pair) * 2 + 1] = Name(stem + "_e");
    }
  }
  return names;
}

// "s<type><pair>_s" and "_e": t0/t1 turn by side, i idle, c confirm.
std::array<ScoreName, 3 * kMselSidePairs * 2> SideFigureNames() {
  std::array<ScoreName, 3 * kMselSidePairs * 2> names{};
  // The side figure has one idle for both sides, so its rows are four pairs long and the main
  // figure's index formula does not fit here.
  const char* const pairs[kMselSidePairs] = {"t0", "t1", "i", "c"};
  for (size_t type = 0; type < 3; ++type) {
    for (size_t pair = 0; pair < kMselSidePairs; ++pair) {
      const std::string stem = "s" + std::to_string(type) + pairs[pair];
      // Type 2 with pair 3 gives (2 * 4 + 3) * 2 = 22, so "s2c_s" and "s2c_e" fill the last two of
      // the 24 slots.
      names[(type * kMselSidePairs + pair) * 2] = Name(stem + "_s");
      names[(type * kMselSidePairs + pair) * 2 + 1] = Name(stem + "_e");
    }
  }
  return names;
}

}  // namespace

ImageConstant<be_f32> kSkwvMaxRadius{"kSkwvMaxRadius", be_f32{60.0f}};
// Radius limit and growth share the spawn's scale, so growing by the full 60 takes 60 / 2 = 30
// units of clock rate at any scale.
ImageConstant<be_f32> kSkwvGrowth{"kSkwvGrowth", be_f32{2.0f}};
// At the unscaled limit of 60 the effect's scale is 60 * 0.05 = 3.
ImageConstant<be_f32> kSkwvEffectScale{"kSkwvEffectScale", be_f32{0.05f}};
ImageConstant<be_f32> kSkwvStageScale{"kSkwvStageScale", be_f32{0.5f}};
// A quarter turn in radians.
ImageConstant<be_f32> kSkwvTiltAngle{"kSkwvTiltAngle", be_f32{1.5707964f}};
ImageConstant<be_f32> kMselChoiceTime{"kMselChoiceTime", be_f32{20.0f}};
// Serves both the countdown and the idle model's lerp, so changing it for one changes the other.
ImageConstant<be_f32> kMselUnit{"kMselUnit", be_f32{1.0f}};

// Selection 1, the start, stores player type 0; the model types are the
// three craft. Each type enters from the right, rests before the camera,
// leaves to the left and rises towards it on confirm.
ImageConstant<std::array<MselTypeEntry, 3>> MselTypeTable{
    "MselTypeTable",
    {MselTypeEntry{be_u32{1}, be_u32{2}, {be_f32{30}, be_f32{0}, be_f32{-80}}, {be_f32{0}, be_f32{-2}, be_f32{-40}},
                   {be_f32{-30}, be_f32{0}, be_f32{-80}}, {be_f32{0}, be_f32{8}, be_f32{-20}},
                   {be_f32{0}, be_f32{30}, be_f32{0}}},
     MselTypeEntry{be_u32{0}, be_u32{1}, {be_f32{30}, be_f32{0}, be_f32{-80}}, {be_f32{0}, be_f32{-2}, be_f32{-40}},
                   {be_f32{-30}, be_f32{0}, be_f32{-80}}, {be_f32{0}, be_f32{8}, be_f32{-20}},
                   {be_f32{0}, be_f32{30}, be_f32{0}}},
     MselTypeEntry{be_u32{2}, be_u32{3}, {be_f32{30}, be_f32{0}, be_f32{-80}}, {be_f32{0}, be_f32{-2}, be_f32{-40}},
                   {be_f32{-30}, be_f32{0}, be_f32{-80}}, {be_f32{0}, be_f32{8}, be_f32{-20}},
                   {be_f32{0}, be_f32{30}, be_f32{0}}}}};
// These words equal their index, unlike the player types of the table above, which run 1, 0, 2.
ImageConstant<std::array<be_u32, 4>> MselVariantWords{"MselVariantWords",
                                                      {be_u32{0}, be_u32{1}, be_u32{2}, be_u32{3}}};
// Bobbing in x and y, rocking about X and Z; periods in updates.
ImageConstant<std::array<MselIdleChannel, 4>> MselIdleChannels{
    "MselIdleChannels",
    {MselIdleChannel{be_f32{0.5f}, be_f32{240}}, MselIdleChannel{be_f32{0.8f}, be_f32{180}},
     MselIdleChannel{be_f32{0.05f}, be_f32{300}}, MselIdleChannel{be_f32{0.08f}, be_f32{200}}}};
ImageConstant<be_f32> kMselBase{"kMselBase", be_f32{0.0f}};
// From the zero level to kMselUnit takes 1 / 0.125 = 8 updates. An eighth is exact in binary, so
// repeated adding lands on 1 without rounding error.
ImageConstant<be_f32> kMselStep{"kMselStep", be_f32{0.125f}};
// In radians. Spread over the first channel's period of 240 updates, it is about 0.026 per update.
ImageConstant<be_f32> kMselFullTurn{"kMselFullTurn", be_f32{6.2831855f}};
ImageConstant<be_f32> kMselRate{"kMselRate", be_f32{1.0f}};
// One degree in radians, so the type table's base angle of 30 becomes about 0.524.
ImageConstant<be_f32> kMselAngleUnit{"kMselAngleUnit", be_f32{0.017453292f}};

ImageConstant<std::array<ScoreName, 3 * kMselMainPairs * 2>> MselMainFigureAnimations{"MselMainFigureAnimations",
                                                                                     MainFigureNames()};
ImageConstant<std::array<ScoreName, 3 * kMselSidePairs * 2>> MselSideFigureAnimations{"MselSideFigureAnimations",
                                                                                     SideFigureNames()};
// Seven characters each, the longest that still leaves room for the terminator.
ImageConstant<std::array<ScoreName, 4>> MselVariantParts{
    "MselVariantParts", {Name("ms_var0"), Name("ms_var1"), Name("ms_var2"), Name("ms_var3")}};
ImageConstant<std::array<ScoreName, 4>> MselItemNodes{
    "MselItemNodes", {Name("ms_main"), Name("ms_bk1"), Name("ms_side"), Name("ms_bk2")}};
// Pair p starts at index 2 * (p - 1), so the loop, pair 3, is at 4 and 5.
ImageConstant<std::array<ScoreName, 6>> SceneSharedPairs{
    "SceneSharedPairs", {Name("sh1_s"), Name("sh1_e"), Name("sh2_s"), Name("sh2_e"), Name("sh3_s"), Name("sh3_e")}};
// Every type is lit by the scene's main light.
ImageConstant<std::array<be_u32, 3>> MselContextCodes{"MselContextCodes", {be_u32{0}, be_u32{0}, be_u32{0}}};
// An eighth of a turn, 45 degrees, in radians.
ImageConstant<be_f32> kMselViewAngle{"kMselViewAngle", be_f32{0.7853982f}};
ImageConstant<be_f32> kMselBackdropScale{"kMselBackdropScale", be_f32{1.0f}};
ImageConstant<be_f32> kMselCaptionScale{"kMselCaptionScale", be_f32{1.0f}};
// Maps a part alpha of 0..1 to 0..255; 0.5 gives 127.5.
ImageConstant<be_f32> kMselCaptionAlpha{"kMselCaptionAlpha", be_f32{255.0f}};
ImageConstant<ScoreName> kMselCaptionPart{"kMselCaptionPart", Name("p_cap")};
ImageConstant<ScoreName> kMselCaptionFormat{"kMselCaptionFormat", Name("%s")};

ImageConstant<std::array<ScoreName, 4>> HolderLevelNodes{
    "HolderLevelNodes", {Name("lvl0"), Name("lvl1"), Name("lvl2"), Name("lvl3")}};
ImageConstant<std::array<ScoreName, 2>> HolderLevelZeroPair{"HolderLevelZeroPair", {Name("lv0_s"), Name("lv0_e")}};
// One zero has two uses, the screen z and the start value of the floats, so a change moves both.
ImageConstant<be_f32> kHolderBase{"kHolderBase", be_f32{0.0f}};

}  // namespace korvend::score
