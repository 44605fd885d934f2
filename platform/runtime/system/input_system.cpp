/*
 * Gathers input from SDL game controllers, the attached window's keyboard and scripted states, and
 * merges it into one reading per controller index. An SDL event watch writes controller and key
 * changes into records guarded by one lock, and readers merge those records on demand.
 * ReadController also forgets the presses it has now delivered and steps the packet number when
 * the merged state differs from the last one reported. Keys count for index 0, and just while a
 * window is attached and focused, so AttachWindow has to come first.
 */
#include "platform/runtime/system/input_system.h"

#include "platform/runtime/logging.h"
#include "platform/runtime/system/keyboard_pad.h"

#include <algorithm>
#include <cstdlib>

namespace vela::input {
namespace {

// The 0 for an unlisted button is harmless to callers: setting or clearing no bits leaves the
// state as it was.
uint16_t ButtonForPadButton(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return buttons::kA;
    case SDL_CONTROLLER_BUTTON_B: return buttons::kB;
    case SDL_CONTROLLER_BUTTON_X: return buttons::kX;
    case SDL_CONTROLLER_BUTTON_Y: return buttons::kY;
    case SDL_CONTROLLER_BUTTON_BACK: return buttons::kBack;
    case SDL_CONTROLLER_BUTTON_START: return buttons::kStart;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return buttons::kLeftThumb;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return buttons::kRightThumb;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return buttons::kLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return buttons::kRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return buttons::kDpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return buttons::kDpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return buttons::kDpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return buttons::kDpadRight;
    default: return 0;  // the guide button belongs to the console's own interface
  }
}

// SDL's stick Y grows downwards, the console's upwards.
int16_t UpIsPositive(int16_t sdl_y) { return static_cast<int16_t>(std::min(-static_cast<int32_t>(sdl_y), 32767)); }

// Maps 0..32767 to 0..255, so 16384 gives 128 and 32767 gives 255. Negative values are cut to 0
// first, as their shifted bits would wrap to a large byte.
uint8_t TriggerByte(int16_t sdl_value) { return static_cast<uint8_t>(std::max<int16_t>(sdl_value, 0) >> 7); }

void SetAxis(GamepadState& state, uint8_t axis, int16_t value) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: state.thumb_lx = value; break;
    case SDL_CONTROLLER_AXIS_LEFTY: state.thumb_ly = UpIsPositive(value); break;
    case SDL_CONTROLLER_AXIS_RIGHTX: state.thumb_rx = value; break;
    case SDL_CONTROLLER_AXIS_RIGHTY: state.thumb_ry = UpIsPositive(value); break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: state.left_trigger = TriggerByte(value); break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: state.right_trigger = TriggerByte(value); break;
    default: break;
  }
}

// Events tell of changes alone, so a button already held when the controller is opened has to be
// read here.
GamepadState ReadPad(SDL_GameController* controller) {
  GamepadState state;
  for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
    if (SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(button))) {
      state.buttons |= ButtonForPadButton(static_cast<uint8_t>(button));
    }
  }
  for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis) {
    SetAxis(state, static_cast<uint8_t>(axis), SDL_GameControllerGetAxis(controller, static_cast<SDL_GameControllerAxis>(axis)));
  }
  return state;
}

// 0 for events other than key and window events.
uint32_t WindowIdOfKeyOrFocusEvent(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT) return event.window.windowID;
  if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) return event.key.windowID;
  return 0;
}

// Widened before taking the absolute value, since 32768 does not fit 16 bits: -32768 beats 32767.
// On a tie the first value stays.
int16_t FurtherFromCentre(int16_t a, int16_t b) { return std::abs(int32_t{b}) > std::abs(int32_t{a}) ? b : a; }

// Each axis is chosen by itself, so a merged stick can take X from one source and Y from another.
void MergeInto(GamepadState& into, const GamepadState& from) {
  into.buttons |= from.buttons;
  into.left_trigger = std::max(into.left_trigger, from.left_trigger);
  into.right_trigger = std::max(into.right_trigger, from.right_trigger);
  into.thumb_lx = FurtherFromCentre(into.thumb_lx, from.thumb_lx);
  into.thumb_ly = FurtherFromCentre(into.thumb_ly, from.thumb_ly);
  into.thumb_rx = FurtherFromCentre(into.thumb_rx, from.thumb_rx);
  into.thumb_ry = FurtherFromCentre(into.thumb_ry, from.thumb_ry);
}

}  // namespace

DefaultInputSystem::DefaultInputSystem(bool with_window_input) : sdl_events_(with_window_input) {
  if (sdl_events_) {
    // The watch goes first: initialisation reports the controllers already
    // plugged in as added.
    SDL_AddEventWatch(&DefaultInputSystem::OnSdlEvent, this);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
      // The watch may have opened some of these controllers already; OpenPad drops the second
      // reference.
      for (int device = 0; device < SDL_NumJoysticks(); ++device) {
        if (SDL_IsGameController(device)) OpenPad(device);
      }
    } else {
      VELA_LOG("core", spdlog::level::warn, "No game controllers: SDL cannot watch them: {}",
                  SDL_GetError());
    }
  }
  // Published last, when the controllers present at the start have been opened.
  detail::guest_input_system.store(this);
}

DefaultInputSystem::~DefaultInputSystem() {
  InputSystem* self = this;
  // Withdrawn just when it is still this object, so a system published later stays in place.
  detail::guest_input_system.compare_exchange_strong(self, nullptr);
  if (!sdl_events_) return;
  // Removed before the controllers are closed, so that events queued by closing them do not call
  // into an object being destroyed.
  SDL_DelEventWatch(&DefaultInputSystem::OnSdlEvent, this);
  // After SDL_Quit the controllers are gone already.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  for (SdlPad& pad : pads_) {
    if (pad.controller) SDL_GameControllerClose(pad.controller);
  }
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void DefaultInputSystem::AttachWindow(ui::Window* window) {
  SDL_Window* sdl_window = window ? window->sdl_window() : nullptr;
  uint32_t id = sdl_window ? SDL_GetWindowID(sdl_window) : 0;
  // SDL is asked because a window that already has the focus sends no focus event. Both SDL calls
  // come before the lock is taken.
  bool focused = sdl_window && SDL_GetKeyboardFocus() == sdl_window;
  std::lock_guard guard(lock_);
  window_ = window;
  window_id_ = id;
  window_focused_ = focused;
  // Keys held in the former window say nothing about the new one.
  held_keys_.clear();
  unread_presses_.clear();
}

void DefaultInputSystem::SetActiveCallback(std::function<bool()> callback) {
  std::lock_guard guard(lock_);
  active_callback_ = std::move(callback);
}

// The callback is copied and then called without the lock, so it may use this object itself. With
// no callback set, input counts as active.
bool DefaultInputSystem::IsActive() const {
  std::function<bool()> callback;
  {
    std::lock_guard guard(lock_);
    callback = active_callback_;
  }
  return !callback || callback();
}

// Changes neither the unread presses nor the packet number, so asking this between two reads loses
// no tap.
bool DefaultInputSystem::IsConnected(uint32_t index) {
  if (index >= kControllerCount) return false;
  std::lock_guard guard(lock_);
  return MergedState(index).has_value();
}

std::optional<ControllerReading> DefaultInputSystem::ReadController(uint32_t index) {
  if (index >= kControllerCount) return std::nullopt;
  // Asked before locking, because IsActive takes the same lock.
  bool active = IsActive();
  std::lock_guard guard(lock_);
  // Has to come before the unread presses are cleared, as it merges them in. A key tapped between
  // two reads is thus down in this reading and up in the next.
  std::optional<GamepadState> state = MergedState(index);
  // This read has seen the keys and buttons pressed since the last one.
  if (index == 0) unread_presses_.clear();
  pads_[index].unread_buttons = 0;
  // An inactive program sees a connected controller at rest, not a missing one. The presses were
  // cleared above all the same, so they do not turn up once it is active again.
  if (state && !active) state = GamepadState{};
  Reported& reported = reported_[index];
  if (state != reported.state) {
    reported.state = state;
    // Steps on a change alone: if A goes down at packet 5, the reading is 6, stays 6 while nothing
    // moves and becomes 7 on release. Losing the controller is a change too. Zero is skipped when
    // the number wraps.
    if (++reported.packet_number == 0) reported.packet_number = 1;
  }
  if (!state) return std::nullopt;
  return ControllerReading{reported.packet_number, *state};
}

void DefaultInputSystem::SetVibration(uint32_t index, Vibration vibration) {
  if (index >= kControllerCount) return;
  std::lock_guard guard(lock_);
  vibration_[index] = vibration;
}

Vibration DefaultInputSystem::GetVibration(uint32_t index) const {
  if (index >= kControllerCount) return {};
  std::lock_guard guard(lock_);
  return vibration_[index];
}

// The state holds for every read until it is replaced or disconnected, and is merged with a real
// controller at the same index. It has no unread record: a state set and replaced between two
// reads is not seen.
void DefaultInputSystem::SetScriptedController(uint32_t index, const GamepadState& state) {
  if (index >= kControllerCount) return;
  std::lock_guard guard(lock_);
  scripted_[index] = state;
}

// The index can still read as connected afterwards, through a real controller or, for index 0, the
// keyboard.
void DefaultInputSystem::DisconnectScriptedController(uint32_t index) {
  if (index >= kControllerCount) return;
  std::lock_guard guard(lock_);
  scripted_[index].reset();
}

void DefaultInputSystem::OnKeyEvent(ui::KeyEvent& event) {
  if (!IsPadKey(event.key_code)) return;
  std::lock_guard guard(lock_);
  if (!window_ || event.window != window_ || !window_focused_) return;
  auto held = std::find(held_keys_.begin(), held_keys_.end(), event.key_code);
  // Key repeats find the key already held and change nothing.
  if (event.pressed && held == held_keys_.end()) {
    held_keys_.push_back(event.key_code);
    // A tap that ends before the next read still reaches it.
    if (std::find(unread_presses_.begin(), unread_presses_.end(), event.key_code) == unread_presses_.end()) {
      unread_presses_.push_back(event.key_code);
    }
  }
  // The key stays in unread_presses_ here; the next read or a loss of focus removes it.
  if (!event.pressed && held != held_keys_.end()) held_keys_.erase(held);
}

void DefaultInputSystem::OnFocusGained(ui::UIEvent& event) {
  std::lock_guard guard(lock_);
  if (window_ && event.window == window_) window_focused_ = true;
}

void DefaultInputSystem::OnFocusLost(ui::UIEvent& event) {
  std::lock_guard guard(lock_);
  if (!window_ || event.window != window_) return;
  window_focused_ = false;
  // OnKeyEvent ignores releases while the window has no focus, so a key kept here would stay down
  // after the focus returns.
  held_keys_.clear();
  unread_presses_.clear();
}

int DefaultInputSystem::OnSdlEvent(void* self, SDL_Event* event) {
  static_cast<DefaultInputSystem*>(self)->HandleSdlEvent(*event);
  return 0;
}

// Runs on the thread that queues the event: the UI thread for device, key
// and window events. SDL is never called with the lock held, since a call may
// queue an event and come back here.
void DefaultInputSystem::HandleSdlEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // Here "which" is a device index; the removal, button and axis events carry the instance id
      // instead.
      OpenPad(event.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      ClosePad(event.cdevice.which);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      uint16_t bit = ButtonForPadButton(event.cbutton.button);
      bool down = event.cbutton.state == SDL_PRESSED;
      UpdatePad(event.cbutton.which, [&](SdlPad& pad) {
        pad.state.buttons = static_cast<uint16_t>(down ? pad.state.buttons | bit : pad.state.buttons & ~bit);
        // A press that is let go before the next read still reaches it.
        if (down) pad.unread_buttons = static_cast<uint16_t>(pad.unread_buttons | bit);
      });
      return;
    }
    case SDL_CONTROLLERAXISMOTION:
      UpdatePad(event.caxis.which, [&](SdlPad& pad) { SetAxis(pad.state, event.caxis.axis, event.caxis.value); });
      return;
    default:
      break;
  }

  ui::Window* window = nullptr;
  {
    std::lock_guard guard(lock_);
    uint32_t id = WindowIdOfKeyOrFocusEvent(event);
    // With no window attached window_id_ is 0, so the test for 0 also keeps out events that belong
    // to no window.
    if (id == 0 || id != window_id_) return;
    // The lock is held for this lookup alone, since the handlers below take it themselves. They
    // compare the window again, because AttachWindow may run in between.
    window = window_;
  }
  if (event.type == SDL_WINDOWEVENT) {
    ui::UIEvent ui_event{window};
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) OnFocusGained(ui_event);
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) OnFocusLost(ui_event);
    return;
  }
  ui::KeyEvent key_event{};
  key_event.window = window;
  key_event.key_code = event.key.keysym.sym;
  key_event.pressed = event.key.state == SDL_PRESSED;
  key_event.repeat = event.key.repeat != 0;
  OnKeyEvent(key_event);
}

void DefaultInputSystem::OpenPad(int device_index) {
  SDL_GameController* controller = SDL_GameControllerOpen(device_index);
  if (!controller) {
    VELA_LOG("core", spdlog::level::warn, "Cannot open game controller {}: {}", device_index,
                SDL_GetError());
    return;
  }
  SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // Read before locking, as it calls SDL.
  GamepadState state = ReadPad(controller);
  bool taken = false;
  {
    std::lock_guard guard(lock_);
    // The search and the claim of a slot share one lock, so two reports of the same controller
    // cannot take two slots.
    if (!FindPad(instance)) {
      // The lowest free slot becomes the controller index, so a new controller takes the place of
      // one that left.
      auto free = std::find_if(pads_.begin(), pads_.end(), [](const SdlPad& pad) { return !pad.controller; });
      if (free != pads_.end()) {
        *free = SdlPad{controller, instance, state};
        taken = true;
      }
    }
  }
  // Already open (reported again) or no controller slot left: drop this reference.
  if (!taken) SDL_GameControllerClose(controller);
}

void DefaultInputSystem::ClosePad(SDL_JoystickID instance) {
  SDL_GameController* controller = nullptr;
  {
    std::lock_guard guard(lock_);
    SdlPad* pad = FindPad(instance);
    // A controller that OpenPad turned away for want of a slot has no record here.
    if (!pad) return;
    controller = pad->controller;
    *pad = SdlPad{};
  }
  // The slot is already empty, so no reader can meet the closed controller, and SDL is called
  // without the lock.
  SDL_GameControllerClose(controller);
}

// The change runs with the lock held, so it must not call SDL or a method that locks. Events from
// a controller without a slot are dropped.
void DefaultInputSystem::UpdatePad(SDL_JoystickID instance, const std::function<void(SdlPad&)>& change) {
  std::lock_guard guard(lock_);
  if (SdlPad* pad = FindPad(instance)) change(*pad);
}

// The caller holds the lock, and the pointer is good just as long as it does: afterwards ClosePad
// may empty the slot.
DefaultInputSystem::SdlPad* DefaultInputSystem::FindPad(SDL_JoystickID instance) {
  auto pad = std::find_if(pads_.begin(), pads_.end(),
                          [instance](const SdlPad& p) { return p.controller && p.instance == instance; });
  return pad == pads_.end() ? nullptr : &*pad;
}

// The caller holds the lock. No value means that no source exists for the index, which readers
// take as disconnected. With a scripted left trigger of 100 and a real one of 40, the result is
// 100.
std::optional<GamepadState> DefaultInputSystem::MergedState(uint32_t index) const {
  std::optional<GamepadState> merged;
  auto add = [&merged](const GamepadState& state) {
    if (!merged) merged = GamepadState{};
    MergeInto(*merged, state);
  };
  if (scripted_[index]) add(*scripted_[index]);
  if (const SdlPad& pad = pads_[index]; pad.controller) {
    GamepadState state = pad.state;
    // Added to a copy: in pad.state itself, a button already let go would stay down after the
    // read.
    state.buttons = static_cast<uint16_t>(state.buttons | pad.unread_buttons);
    add(state);
  }
  // An attached window is enough to make index 0 connected, even with no key down or no focus.
  if (index == 0 && window_) {
    // Joins held and unread keys, naming a key that is in both lists once.
    std::vector<SDL_Keycode> down = held_keys_;
    for (SDL_Keycode key : unread_presses_) {
      if (std::find(down.begin(), down.end(), key) == down.end()) down.push_back(key);
    }
    add(KeyboardPadState(down));
  }
  return merged;
}

std::unique_ptr<DefaultInputSystem> CreateDefaultInputSystem(bool with_window_input) {
  return std::make_unique<DefaultInputSystem>(with_window_input);
}

}  // namespace vela::input
