/*
 * Declares the application that binds the title's image to VelaApp, and the factory through which
 * HostEntry creates it without naming the class.
 */
#pragma once

#include "app/vela_app.h"

#include <memory>

namespace korvend {

class KorvendApp final : public vela::VelaApp {
 public:
  explicit KorvendApp(vela::ui::WindowedAppContext* app_context);
  ~KorvendApp() override;

 protected:
  void OnImageLoaded() override;
};

using AppFactory = std::unique_ptr<vela::ui::WindowedApp> (*)(vela::ui::WindowedAppContext* app_context);

std::unique_ptr<vela::ui::WindowedApp> CreateKorvendApp(vela::ui::WindowedAppContext* app_context);
AppFactory GetAppFactory();

}  // namespace korvend
