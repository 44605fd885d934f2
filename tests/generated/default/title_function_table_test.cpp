// The title's function table against the areas' lists: every registered
// function of every area is in it, once, at its pinned address where it has
// one. The areas' code lives in a shared object that this program links, so
// the pinned samples take each function's thunk on this program's side: the
// table must hold that very host function.

#include "game/app_modes/app_mode_record.h"
#include "game/app_modes/guest_lists.h"
#include "game/audio/guest_lists.h"
#include "game/audio/sound_calls.h"
#include "game/controllers/controller_polling.h"
#include "game/controllers/guest_lists.h"
#include "game/core/game_app.h"
#include "game/core/guest_lists.h"
#include "game/data/file_pool.h"
#include "game/data/guest_lists.h"
#include "game/draw/asset_slots.h"
#include "game/draw/guest_lists.h"
#include "game/effects/guest_lists.h"
#include "game/effects/sprite_batch_resources.h"
#include "game/flow/game_frame_handlers.h"
#include "game/flow/guest_lists.h"
#include "game/math/guest_lists.h"
#include "game/math/scaled_int.h"
#include "game/memory/guest_lists.h"
#include "game/memory/memory_hooks.h"
#include "game/models/guest_lists.h"
#include "game/models/model_registry.h"
#include "game/name_entry/guest_lists.h"
#include "game/name_entry/name_entry_task.h"
#include "game/score/slot_bank_operations.h"
#include "game/render/guest_lists.h"
#include "game/render/root_task.h"
#include "game/roster/guest_lists.h"
#include "game/roster/roster.h"
#include "game/scene/guest_lists.h"
#include "game/scene/scene_bank.h"
#include "game/score/guest_lists.h"
#include "game/score/record_accessors.h"
#include "game/screen_effects/guest_lists.h"
#include "game/screen_effects/texture_stage_pass.h"
#include "game/services/guest_lists.h"
#include "game/services/user_presence.h"
#include "game/settings/play_stats.h"
#include "game/settings/guest_lists.h"
#include "game/sprites/guest_lists.h"
#include "game/sprites/sprite_package_table.h"
#include "game/tasks/guest_lists.h"
#include "game/tasks/task_manager.h"
#include "game/text/guest_lists.h"
#include "game/text/text_map.h"
#include "game/ui/front_end_services.h"
#include "game/ui/guest_lists.h"
#include "generated/default/image_layout.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

namespace korvend {
namespace {

// Pairs an area's name, used only in failure traces, with a view of its function list. The span
// does not own the definitions, so they must outlive it.
struct AreaList {
  const char* area;
  std::span<const GuestFunctionDef> functions;
};

// Has to name every area by hand. An area left out here is skipped by the per-area checks, and the
// row count does not reveal it, since that comes from TitleFunctionLists alone. The controllers
// and memory lists come from the core namespace, so their namespace does not match their area
// name.
std::vector<AreaList> AreaLists() {
  return {{"app_modes", app_modes::AppModesGuestFunctions()},
          {"audio", audio::AudioGuestFunctions()},
          {"controllers", core::ControllerGuestFunctions()},
          {"core", core::CoreGuestFunctions()},
          {"data", data::DataGuestFunctions()},
          {"draw", draw::DrawGuestFunctions()},
          {"effects", effects::EffectsGuestFunctions()},
          {"flow", flow::FlowGuestFunctions()},
          {"math", math::MathGuestFunctions()},
          {"memory", core::MemoryGuestFunctions()},
          {"models", models::ModelsGuestFunctions()},
          {"name_entry", name_entry::NameEntryGuestFunctions()},
          {"render", render::RenderGuestFunctions()},
          {"roster", roster::RosterGuestFunctions()},
          {"scene", scene::SceneGuestFunctions()},
          {"score", score::ScoreGuestFunctions()},
          {"screen_effects", screen_effects::ScreenEffectsGuestFunctions()},
          {"services", services::ServicesGuestFunctions()},
          {"settings", settings::SettingsGuestFunctions()},
          {"sprites", sprites::SpriteGuestFunctions()},
          {"tasks", tasks::TaskGuestFunctions()},
          {"text", text::TextGuestFunctions()},
          {"ui", ui::UiGuestFunctions()}};
}

TEST(TitleFunctionTable, HoldsEveryAreasListOnceAndEachFunctionAtItsAddress) {
  const GuestFunctionTable& table = GetTitleImage().functions;
  const std::vector<std::span<const GuestFunctionDef>> title_lists = TitleFunctionLists();
  size_t registered = 0;
  // Sums the lists as the title combines them. Lists of 3 and 4 functions, for example, must give
  // 8 rows: seven functions and the closing zero row. A function that was dropped or entered twice
  // would change the count.
  for (std::span<const GuestFunctionDef> list : title_lists) registered += list.size();
  EXPECT_EQ(table.entries().size(), registered + 1) << "one row per registered function, then the zero row";

  for (const AreaList& area : AreaLists()) {
    SCOPED_TRACE(area.area);
    // Ends the test on an empty list, because an empty span may have a null data pointer and the
    // search below identifies lists by that pointer.
    ASSERT_FALSE(area.functions.empty());
    // Looks for the same storage, not equal content: exactly one of the title's lists must start
    // where this area's list starts. This relies on the area's function returning a view of the
    // same array on every call.
    EXPECT_EQ(std::count_if(title_lists.begin(), title_lists.end(),
                            [&](std::span<const GuestFunctionDef> list) { return list.data() == area.functions.data(); }),
              1);
    for (const GuestFunctionDef& def : area.functions) {
      SCOPED_TRACE(def.name);
      const uint32_t address = table.AddressOf(def.thunk);
      // Zero is the address in the closing row and belongs to no function, so here it means that
      // the thunk was not found. The checks below need a real address.
      ASSERT_NE(address, 0u);
      // A pinned address of zero leaves the choice of address to the table, so such a function is
      // checked only by the lookup back from its address.
      if (def.pinned_address != 0) {
        EXPECT_EQ(address, def.pinned_address);
      }
      // Looks the address up in the other direction. If two different thunks were given one
      // address, Find could return only one of them and the check would fail for the other.
      EXPECT_EQ(table.Find(address), def.thunk);
    }
  }
}

// A pinned function of each area that has one, and any function of each area
// that pins none (0: any slot of the code range).
TEST(TitleFunctionTable, FindsThisProgramsThunksOfEachArea) {
  const GuestFunctionTable& table = GetTitleImage().functions;
  // The name serves failure traces, pinned is the expected address or 0, and found is what the
  // table returned while the array was being initialised.
  struct Sample {
    const char* name;
    uint32_t pinned;
    uint32_t found;
  };
// Uses the local variable table, so it works only below that declaration. Naming the thunk here
// makes this program refer to its own instance of the template. If that were a separate copy from
// the one in the shared object, its address would differ and the lookup would not find it.
#define SAMPLE(address, fn) Sample{#fn, address, table.AddressOf(&GuestThunk<&fn>)}
  const Sample samples[] = {
      SAMPLE(0x821E1858, app_modes::GetAppMode),
      SAMPLE(0x82232E70, audio::PlaySound),
      SAMPLE(0x82134C48, data::ConstructFilePool),
      SAMPLE(0x821F8128, effects::AllocSpriteBatchBuffers),
      SAMPLE(0x821DBD90, flow::GameLoopFrame),
      SAMPLE(0x8220A960, math::ScaleFloatToInt),
      SAMPLE(0x821F7F50, models::CreateModelRegistryTask),
      SAMPLE(0x821E3A00, name_entry::CreateTask49),
      SAMPLE(0x8222EC78, score::GetSlotBankMode),
      SAMPLE(0x82173E70, render::RootTaskUpdate),
      SAMPLE(0x821E3A50, roster::RosterStateOpen),
      SAMPLE(0x82179920, scene::AcquireSceneBankSlot),
      SAMPLE(0x82224980, score::GetScoreBoardStatB),
      SAMPLE(0x821F2A20, screen_effects::RenderTargetCompositePass),
      SAMPLE(0x8214F040, services::UpdateUserPresence),
      SAMPLE(0x82130E68, settings::FinishPlayRun),
      SAMPLE(0x821EB1B0, sprites::InitSpritePackageTable),
      SAMPLE(0x821E1100, tasks::NullTaskHandler),
      SAMPLE(0x8213C8E8, ui::FrontEndManagerIsListed),
      SAMPLE(0, core::ConstructGameControllerTable),
      SAMPLE(0, core::GuestMain),
      SAMPLE(0, draw::OnAssetSlotLoaded),
      SAMPLE(0, core::LazyAllocHook),
      SAMPLE(0, text::ReleaseTextMapRecord),
  };
#undef SAMPLE
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.name);
    if (sample.pinned != 0) {
      // A thunk missing from the table fails here too, since the expected address is not zero.
      EXPECT_EQ(sample.found, sample.pinned);
    } else {
      // The lower bound also catches a failed lookup, because 0 lies below the code range. The
      // upper bound is exclusive: kCodeBase + kCodeSize is the first address past the code.
      EXPECT_GE(sample.found, kCodeBase);
      EXPECT_LT(sample.found, kCodeBase + kCodeSize);
    }
  }
}

}  // namespace
}  // namespace korvend
