/*
 * Ties named actions to keys and exposes each key as a text flag that can be changed while
 * running. RegisterBind stores the bind and then registers its flag, whose setter and getter come
 * back here through Rebind and BoundKeyName. ProcessKeyEvent looks up the pressed key and runs the
 * matching actions. One table of key names serves both directions, from text to key code and back.
 */
#include "platform/runtime/ui/key_binds.h"

#include "platform/runtime/cvar/cvar.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vela::ui {
namespace {

struct KeyName {
  std::string name;
  SDL_Keycode code;
};

std::vector<KeyName> BuildKeyNames() {
  std::vector<KeyName> names = {
      {"Backtick", SDLK_BACKQUOTE}, {"Enter", SDLK_RETURN},   {"Escape", SDLK_ESCAPE},   {"Space", SDLK_SPACE},
      {"Tab", SDLK_TAB},            {"Backspace", SDLK_BACKSPACE}, {"Insert", SDLK_INSERT}, {"Delete", SDLK_DELETE},
      {"Home", SDLK_HOME},          {"End", SDLK_END},        {"PageUp", SDLK_PAGEUP},   {"PageDown", SDLK_PAGEDOWN},
      {"Up", SDLK_UP},              {"Down", SDLK_DOWN},      {"Left", SDLK_LEFT},       {"Right", SDLK_RIGHT},
  };
  const SDL_Keycode function_keys[] = {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4,  SDLK_F5,  SDLK_F6,
                                       SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12};
  for (int i = 0; i < 12; ++i) names.push_back({"F" + std::to_string(i + 1), function_keys[i]});
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    // SDL's letter codes follow the lower-case ASCII letters, so 'C' becomes SDLK_a + 2, which is
    // SDLK_c.
    names.push_back({std::string(1, letter), static_cast<SDL_Keycode>(SDLK_a + (letter - 'A'))});
  }
  for (char digit = '0'; digit <= '9'; ++digit) {
    names.push_back({std::string(1, digit), static_cast<SDL_Keycode>(SDLK_0 + (digit - '0'))});
  }
  return names;
}

const std::vector<KeyName>& KeyNames() {
  static const std::vector<KeyName> names = BuildKeyNames();
  return names;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string NameOfKey(SDL_Keycode code) {
  for (const KeyName& key : KeyNames()) {
    if (key.code == code) return key.name;
  }
  return {};
}

struct Bind {
  SDL_Keycode key;
  std::function<void()> action;
};

// Binds are read from the UI thread and rebound through their flags from
// wherever the flag system is told, so every access takes the lock. Neither
// the flag system nor an action is called with the lock held.
struct BindRegistry {
  std::mutex lock;
  // The transparent comparator lets UnregisterBind look up a string_view without building a string
  // first.
  std::map<std::string, Bind, std::less<>> binds;
};

BindRegistry& Registry() {
  static BindRegistry registry;
  return registry;
}

bool Rebind(const std::string& name, std::string_view key_name) {
  SDL_Keycode code = KeyCodeFromName(key_name);
  // An unknown key name is refused before anything is touched, so the bind keeps its previous key.
  if (code == SDLK_UNKNOWN) return false;
  BindRegistry& registry = Registry();
  std::lock_guard guard(registry.lock);
  auto bind = registry.binds.find(name);
  if (bind == registry.binds.end()) return false;
  bind->second.key = code;
  return true;
}

std::string BoundKeyName(const std::string& name) {
  BindRegistry& registry = Registry();
  std::lock_guard guard(registry.lock);
  auto bind = registry.binds.find(name);
  return bind == registry.binds.end() ? std::string() : NameOfKey(bind->second.key);
}

cvar::FlagEntry BindFlag(const std::string& name, std::string_view default_key, std::string_view description) {
  cvar::FlagEntry entry;
  entry.name = name;
  entry.type = cvar::FlagType::kString;
  entry.group = "Binds";
  // Going through the key code gives the default the table's spelling, the same one the getter
  // returns: "f5" becomes "F5".
  entry.default_text = NameOfKey(KeyCodeFromName(default_key));
  entry.lifecycle = cvar::Lifecycle::kLive;
  entry.description = description;
  // The closures hold the name rather than a pointer to the bind, so a call after the bind is gone
  // finds nothing and returns false.
  entry.set = [name](std::string_view text) { return Rebind(name, text); };
  entry.get = [name] { return BoundKeyName(name); };
  return entry;
}

}  // namespace

SDL_Keycode KeyCodeFromName(std::string_view name) {
  for (const KeyName& key : KeyNames()) {
    if (EqualIgnoringAsciiCase(key.name, name)) return key.code;
  }
  return SDLK_UNKNOWN;
}

bool RegisterBind(std::string_view name, std::string_view default_key, std::string_view description,
                  std::function<void()> action) {
  SDL_Keycode key = KeyCodeFromName(default_key);
  if (key == SDLK_UNKNOWN) return false;
  std::string bind_name(name);
  BindRegistry& registry = Registry();
  {
    std::lock_guard guard(registry.lock);
    // A name already in use is refused and the existing bind keeps its key and action.
    if (!registry.binds.emplace(bind_name, Bind{key, std::move(action)}).second) return false;
  }
  // The bind exists before its flag, so the flag's setter (Rebind) finds it
  // as soon as the flag can be set.
  if (!cvar::RegisterFlag(BindFlag(bind_name, default_key, description))) {
    // The lock was released for the RegisterFlag call, since Rebind takes the same non-recursive
    // mutex. It is taken again here to remove the bind, so a refused flag leaves no bind without
    // one.
    std::lock_guard guard(registry.lock);
    registry.binds.erase(bind_name);
    return false;
  }
  return true;
}

void UnregisterBind(std::string_view name) {
  BindRegistry& registry = Registry();
  {
    std::lock_guard guard(registry.lock);
    auto bind = registry.binds.find(name);
    // An unknown name returns before the flag system is reached, so a flag of that name that
    // belongs to no bind stays registered.
    if (bind == registry.binds.end()) return;
    registry.binds.erase(bind);
  }
  cvar::UnregisterFlag(name);
}

bool ProcessKeyEvent(const KeyEvent& event) {
  // Releases and auto-repeats are ignored, so holding a key runs its actions once.
  if (!event.pressed || event.repeat) return false;
  std::vector<std::function<void()>> actions;
  {
    BindRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    for (const auto& [name, bind] : registry.binds) {
      // Several binds may share a key; all of them are collected, in the map's name order. The
      // actions are copied so that they can run after the lock is released, which lets an action
      // register, rebind or remove binds, even its own.
      if (bind.key == event.key_code) actions.push_back(bind.action);
    }
  }
  for (auto& action : actions) action();
  return !actions.empty();
}

}  // namespace vela::ui
