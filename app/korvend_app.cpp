#include "app/korvend_app.h"

#include "game/stage/startup_programs_ahead.h"
#include "generated/default/title_image.h"

namespace korvend {

KorvendApp::KorvendApp(vela::ui::WindowedAppContext* app_context)
    : vela::VelaApp(app_context, "korvend", TitleImageInfo(), "") {}

KorvendApp::~KorvendApp() = default;

// The start-up's shader texts are in guest memory from here on.
void KorvendApp::OnImageLoaded() { stage::CompileStartupProgramsAhead(); }

std::unique_ptr<vela::ui::WindowedApp> CreateKorvendApp(vela::ui::WindowedAppContext* app_context) {
  return std::make_unique<KorvendApp>(app_context);
}

AppFactory GetAppFactory() { return CreateKorvendApp; }

}  // namespace korvend
