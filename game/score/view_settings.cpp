#include "game/score/view_settings.h"

#include "game/play/view_size.h"

#include <algorithm>

namespace korvend::score {
namespace {

constexpr float kViewWidth = 1280.0f;
constexpr float kViewHeight = 720.0f;

int32_t gViewSettingsMode = 0;

}  // namespace

void InitViewSettings(int32_t mode) {
  gViewSettingsMode = std::clamp(mode, 0, kDisplayModeCount - 1);
  play::SetViewSize(kViewWidth, kViewHeight);
}

int32_t GetViewSettingsMode() { return gViewSettingsMode; }

}  // namespace korvend::score
