/*
 * Assembles the title image from the lists the areas supply and loads it into guest memory.
 * Building and loading are separate one-time steps: GetTitleImage makes the function table, places
 * the globals and fills the image record, while LoadTitleImage builds first if need be, then
 * reserves guest memory and fills it. Both keep their result in a function-local static, so later
 * calls return the same object and concurrent first calls wait for one another. A failed build
 * ends in FatalError, not in a return value.
 */
#include "generated/default/title_image.h"

#include "game/actors/guest_lists.h"
#include "game/app_modes/guest_lists.h"
#include "game/audio/guest_lists.h"
#include "game/camera/guest_lists.h"
#include "game/collision/guest_lists.h"
#include "game/controllers/guest_lists.h"
#include "game/core/guest_lists.h"
#include "game/data/guest_lists.h"
#include "game/draw/guest_lists.h"
#include "game/effects/guest_lists.h"
#include "game/figures/guest_lists.h"
#include "game/flow/guest_lists.h"
#include "game/globals/guest_lists.h"
#include "game/math/guest_lists.h"
#include "game/memory/guest_lists.h"
#include "game/models/guest_lists.h"
#include "game/name_entry/guest_lists.h"
#include "game/nodes/guest_lists.h"
#include "game/object_pool/guest_lists.h"
#include "game/objectives/guest_lists.h"
#include "game/player/guest_lists.h"
#include "game/render/guest_lists.h"
#include "game/roster/guest_lists.h"
#include "game/scene/guest_lists.h"
#include "game/score/guest_lists.h"
#include "game/score/shadow_guest_lists.h"
#include "game/screen_effects/guest_lists.h"
#include "game/services/guest_lists.h"
#include "game/settings/guest_lists.h"
#include "game/sprites/guest_lists.h"
#include "game/stage/guest_lists.h"
#include "game/stage_events/guest_lists.h"
#include "game/stage_events/stage_event_show_lists.h"
#include "game/tasks/guest_lists.h"
#include "game/text/guest_lists.h"
#include "game/ui/guest_lists.h"
#include "game/views/guest_lists.h"
#include "generated/default/title_entry.h"
#include "platform/audio_engine/xaudio2.h"
#include "soundengine/guest_lists.h"
#include "streamplayer/guest_lists.h"
#include "platform/runtime/fatal.h"

#include <array>
#include <memory>
#include <vector>

namespace korvend {
namespace {

// The entry point belongs to no area, so its list of one is kept here and goes in front of the
// areas' lists.
constexpr GuestFunctionDef kEntryFunctions[] = {
    GUEST_FUNCTION_AT(kTitleEntryPoint, TitleEntry),
};

// Each area adds its lists here.
std::array<std::span<const GuestFunctionDef>, 44> FunctionLists() {
  // The array size must be raised along with this list. One entry too many does not compile, while
  // one too few compiles and leaves an empty span at the end.
  return {std::span<const GuestFunctionDef>(kEntryFunctions), core::CoreGuestFunctions(), core::MemoryGuestFunctions(),
          core::ControllerGuestFunctions(), actors::ActorsGuestFunctions(), app_modes::AppModesGuestFunctions(), audio::AudioGuestFunctions(), camera::CameraGuestFunctions(), collision::CollisionGuestFunctions(), data::DataGuestFunctions(), draw::DrawGuestFunctions(), effects::EffectsGuestFunctions(), figures::FiguresGuestFunctions(),
          flow::FlowGuestFunctions(), globals::GlobalsGuestFunctions(), math::MathGuestFunctions(), models::ModelsGuestFunctions(), name_entry::NameEntryGuestFunctions(), nodes::NodesGuestFunctions(), object_pool::ObjectPoolGuestFunctions(), objectives::ObjectivesGuestFunctions(), player::PlayerGuestFunctions(), render::RenderGuestFunctions(), roster::RosterGuestFunctions(), scene::SceneGuestFunctions(), score::ScoreGuestFunctions(), score::ShadowGuestFunctions(), screen_effects::ScreenEffectsGuestFunctions(), services::ServicesGuestFunctions(), settings::SettingsGuestFunctions(),
          sprites::SpriteGuestFunctions(), stage::StageGuestFunctions(), stage_events::StageEventsGuestFunctions(), stage_events::StageEventShowGuestFunctions(), tasks::TaskGuestFunctions(), text::TextGuestFunctions(), ui::UiGuestFunctions(), ui::OptionsGuestFunctions(), ui::SelectionGuestFunctions(), ui::PauseGuestFunctions(), views::ViewsGuestFunctions(), audio_engine::AudioEngineGuestFunctions(),
          soundengine::SoundEngineGuestFunctions(), streamplayer::StreamPlayerGuestFunctions()};
}

// Covers the same areas as FunctionLists; the entry list has no globals, hence 43 entries against
// 44.
std::array<std::span<GuestGlobalBase* const>, 43> GlobalLists() {
  return {actors::ActorsGuestGlobals(), app_modes::AppModesGuestGlobals(), audio::AudioGuestGlobals(), camera::CameraGuestGlobals(), collision::CollisionGuestGlobals(), core::CoreGuestGlobals(),   core::MemoryGuestGlobals(), core::ControllerGuestGlobals(),
          data::DataGuestGlobals(),   draw::DrawGuestGlobals(),   effects::EffectsGuestGlobals(), figures::FiguresGuestGlobals(), flow::FlowGuestGlobals(), globals::GlobalsGuestGlobals(),
          math::MathGuestGlobals(), models::ModelsGuestGlobals(), name_entry::NameEntryGuestGlobals(), nodes::NodesGuestGlobals(), object_pool::ObjectPoolGuestGlobals(), objectives::ObjectivesGuestGlobals(),
          player::PlayerGuestGlobals(), render::RenderGuestGlobals(), roster::RosterGuestGlobals(), scene::SceneGuestGlobals(), score::ScoreGuestGlobals(), score::ShadowGuestGlobals(), screen_effects::ScreenEffectsGuestGlobals(), services::ServicesGuestGlobals(), settings::SettingsGuestGlobals(),
          sprites::SpriteGuestGlobals(), stage::StageGuestGlobals(), stage_events::StageEventsGuestGlobals(), stage_events::StageEventShowGuestGlobals(), tasks::TaskGuestGlobals(), text::TextGuestGlobals(), ui::UiGuestGlobals(), ui::OptionsGuestGlobals(), ui::SelectionGuestGlobals(), ui::PauseGuestGlobals(), views::ViewsGuestGlobals(), audio_engine::AudioEngineGuestGlobals(),
          soundengine::SoundEngineGuestGlobals(), streamplayer::StreamPlayerGuestGlobals()};
}

vela::PPCImageInfo MakeImageInfo(const GuestFunctionTable& functions) {
  vela::PPCImageInfo info{};
  info.code_base = kCodeBase;
  info.code_size = kCodeSize;
  info.image_base = kImageBase;
  info.image_size = kImageSize;
  // The record holds a bare pointer to the table's entries, so it must be made from the table in
  // its final place and must not outlive it.
  info.function_table = functions.entries().data();
  info.run_velacrt_heap = false;
  info.post_setup_callback = nullptr;
  info.runtime_flag = 1;
  return info;
}

}  // namespace

// The image sits on the heap and is never replaced, so references to it and to its info stay good
// until static objects are destroyed at exit.
const TitleImage& GetTitleImage() {
  static const std::unique_ptr<TitleImage> image = [] {
    auto built = GuestFunctionTable::Build(FunctionLists());
    if (!built.error.empty()) vela::FatalError("title image: {}", built.error);
    // Globals and info start empty: Place fills the registry inside the final object, and the info
    // needs the function table already moved there.
    auto result = std::make_unique<TitleImage>(TitleImage{std::move(built.table), {}, {}});
    if (std::string error = result->globals.Place(GlobalLists()); !error.empty()) {
      vela::FatalError("title image: {}", error);
    }
    result->info = MakeImageInfo(result->functions);
    return result;
  }();
  return *image;
}

std::vector<std::span<const GuestFunctionDef>> TitleFunctionLists() {
  auto title = FunctionLists();
  return {title.begin(), title.end()};
}

// Builds a whole new table from the title's lists and the extra one, so a clash between the two is
// found just like one within the title. The title's own table is left alone, and nothing is
// installed here.
GuestFunctionTable TitleFunctionsWith(std::span<const GuestFunctionDef> extra) {
  std::vector<std::span<const GuestFunctionDef>> lists = TitleFunctionLists();
  lists.push_back(extra);
  auto built = GuestFunctionTable::Build(lists);
  if (!built.error.empty()) vela::FatalError("function table with extra functions: {}", built.error);
  // A member of a local is not moved by a plain return, so without the move the table would be
  // copied.
  return std::move(built.table);
}

// Builds the image on first use but does not load it.
const vela::PPCImageInfo& TitleImageInfo() { return GetTitleImage().info; }

const TitleImage& LoadTitleImage() {
  // The lambda names a reference as its return type because deduction would give a TitleImage by
  // value and so ask for a copy.
  static const TitleImage& image = []() -> const TitleImage& {
    const TitleImage& built = GetTitleImage();
    // Must come before the two steps below, which write to guest memory.
    vela::GuestMemory::Reserve();
    // Class tables hold function addresses, so the functions go in first.
    InstallGuestFunctionTable(built.functions);
    built.globals.Load();
    return built;
  }();
  return image;
}

}  // namespace korvend
