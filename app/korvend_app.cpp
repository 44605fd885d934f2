#include "app/korvend_app.h"

#include "generated/default/title_image.h"

namespace korvend {

KorvendApp::KorvendApp(vela::ui::WindowedAppContext* app_context)
    : vela::VelaApp(app_context, "korvend", TitleImageInfo(), "") {}

KorvendApp::~KorvendApp() = default;

std::unique_ptr<vela::ui::WindowedApp> CreateKorvendApp(vela::ui::WindowedAppContext* app_context) {
  return std::make_unique<KorvendApp>(app_context);
}

AppFactory GetAppFactory() { return CreateKorvendApp; }

}  // namespace korvend
