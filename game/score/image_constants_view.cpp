#include "game/score/image_constants_view.h"

namespace korvend::score {
namespace {

constexpr DisplayModeSize Size(int32_t w, int32_t h) { return {be_i32{w}, be_i32{h}}; }

}  // namespace

// Standard and wide television and monitor sizes; 1 (the reference) and 12
// (the start-up's) are the 1280 x 720 the game is laid out for.
ImageConstant<std::array<DisplayModeSize, kDisplayModeCount>> DisplayModeTable{
    "DisplayModeTable",
    {Size(640, 480), Size(1280, 720), Size(848, 480), Size(1024, 768), Size(1280, 768), Size(1280, 1024),
     Size(1360, 768), Size(1440, 900), Size(1680, 1050), Size(1920, 540), Size(1920, 1080), Size(720, 480),
     Size(1280, 720)}};
ImageConstant<be_f32> kInitialWidthScale{"InitialViewWidthScale", be_f32{1.0f / 1280.0f}};
ImageConstant<be_f32> kInitialHeightScale{"InitialViewHeightScale", be_f32{1.0f / 720.0f}};

}  // namespace korvend::score
