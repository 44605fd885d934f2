#pragma once
// The base of a windowed application: what the host entry creates and drives.

#include <map>
#include <string>
#include <vector>

namespace vela::ui {

class WindowedAppContext;

class WindowedApp {
 public:
  WindowedApp(WindowedAppContext* app_context, std::string name, std::string auxiliary_text)
      : app_context_(app_context), name_(std::move(name)), auxiliary_text_(std::move(auxiliary_text)) {}
  virtual ~WindowedApp() = default;
  WindowedApp(const WindowedApp&) = delete;
  WindowedApp& operator=(const WindowedApp&) = delete;

  // True lets the host entry run the message loop.
  virtual bool OnInitialize() = 0;
  virtual void OnDestroy() {}

  WindowedAppContext* app_context() const { return app_context_; }
  const std::string& name() const { return name_; }
  const std::vector<std::string>& positional_option_names() const { return positional_option_names_; }
  const std::map<std::string, std::string>& positional_options() const { return positional_options_; }
  void set_positional_options(std::map<std::string, std::string> options) { positional_options_ = std::move(options); }

 protected:
  WindowedAppContext* app_context_;
  std::string name_;
  std::string auxiliary_text_;
  std::vector<std::string> positional_option_names_;
  std::map<std::string, std::string> positional_options_;
};

}  // namespace vela::ui
