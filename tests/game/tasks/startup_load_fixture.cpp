/*
 * Stands in for the game's boot and for its file loader, so that the startup load task can be
 * stepped pass by pass without reading real data. SetUp constructs the modules the task uses and
 * leaves their load requests and ready flags as not yet loaded. A test then calls Start, and ends
 * groups of loads through the Finish calls, which write the state words and install small built
 * data directly. The Define calls only store values that InstallStartupBank reads later, so they
 * must come before FinishOwnLoads. TearDown destroys the tasks first, then the modules and the
 * physical memory handed to them.
 */
#include "startup_load_fixture.h"

#include "game/audio/sound_player_record.h"
#include "game/audio/sound_player_task.h"
#include "tests/support/music_slots.h"
#include "game/controllers/controller_polling.h"
#include "game/core/localized_text.h"
#include "game/core/system_state.h"
#include "game/data/load_request.h"
#include "game/draw/asset_slots.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_module.h"
#include "game/draw/texture_table.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/models/model_package_data.h"
#include "game/models/sprite_batch_data.h"
#include "game/nodes/node_data.h"
#include "game/figures/rig_data/rig_files.h"
#include "game/figures/rig_data/sprite_rig_module.h"
#include "game/collision/collision_block.h"
#include "game/scene/scene_bank.h"
#include "game/screen_effects/screen_effect_pack.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_package_table.h"
#include "game/sprites/sprite_queue.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/image_constants_startup.h"
#include "game/tasks/input_map.h"
#include "game/tasks/task_manager.h"
#include "generated/default/guest_string.h"
#include "game/text/draw_init.h"
#include "game/text/draw_state.h"
#include "game/text/text_map.h"
#include "generated/default/function_table.h"
#include "platform/kernel/game_files.h"
#include "platform/kernel/game_path.h"
#include "platform/xapi/physical_memory.h"
#include "tools/text_table_writer.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>


namespace korvend::tasks::test {
namespace {

// Indices into the sprite package slots that FinishSharedLoads marks loaded; it leaves the other
// slots as they are.
constexpr int32_t kStartupPackages[] = {39, 42, 24, 21, 22, 20, 36, 4, 3, 5, 10, 15};

// Puts a request in the idle state directly, with no data read or copied, so callers must supply
// whatever the finished load would have left. A request of 0 means none was created and is
// skipped.
void EndRequest(uint32_t request) {
  if (request != 0) data::LoadRequestAt(request).state = data::kLoadIdle;
}

// The demo data folder's text file (its message 677 "Now loading"), which
// must pass the text table's check.
uint32_t BuildTextTable() {
  const std::vector<uint8_t> bytes = tools::BuildTextTable(core::kTextEntryCount, {{kStartupMessageId, "Now loading"}});
  const uint32_t size = static_cast<uint32_t>(bytes.size());
  // The copy lives in physical memory because the game code refers to it by guest address; the
  // vector is gone when this function returns. TearDown frees it.
  const uint32_t file = xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
  std::memcpy(GuestRecord<uint8_t>(file), bytes.data(), size);
  // An empty string means the table was accepted. The expectation does not stop the test, so the
  // address is returned even when the check fails.
  EXPECT_EQ(core::RelocateTextFile(file, size), "");
  return file;
}

}  // namespace

void StartupLoadFixture::SetUp() {
  // The loader only checks that a file exists when a load is submitted, and
  // no load is ever read here: every name finds one small file, but for the
  // streams, which the sound slots would open and read: there are none.
  folder_.Write("any.bin", std::string_view("-"));
  kernel::SetGameFileResolver([root = folder_.root()](std::string_view path) {
    return kernel::ResolveGamePath(root, path.find("stream") != std::string_view::npos ? path : "any.bin");
  });
  core::InitHeapSet();
  math::ConstructMatrixStack();  // the scene object draws through it
  GlDeviceFixture::SetUp();
  draw::InitTextureTable();
  draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
  draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
  std::memset(static_cast<void*>(scene::gSceneBankModule.get()), 0, sizeof(scene::SceneBankModule));
  scene::ConstructSceneBankModuleGlobal();
  // The zeroed header also matters at the end: TearDown destroys the name directory only if
  // directory_request has become nonzero.
  std::memset(static_cast<void*>(sprites::gSpritePackageSlots.get()), 0, sizeof(sprites::SpritePackageSlots));
  std::memset(static_cast<void*>(sprites::gSpritePackageHeader.get()), 0, sizeof(sprites::SpritePackageHeader));
  // Built before main by the initialiser table.
  sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
  text::InitTextMapRecord();
  text::DrawInit();
  data::InitLoadRequest(core::gTextLoadRequest.address());
  *core::gTextTable = 0u;
  // Built here but not yet published: gTextTable stays 0 until FinishSharedLoads stores this
  // address, so the text counts as unloaded until then.
  text_table_ = BuildTextTable();
  core::gSystemState->region_class = 0;
  core::ConstructControllerTable(GuestPtrTo(&gInputMap->controllers));
  InitInputMap();
  InitFrameTimer();
  // The stand-ins' state words, as the image load leaves them.
  *models::gModelPackageLoaded = 0;
  data::InitLoadRequest(models::gModelPackageRequest.address());
  *models::gSpriteAnimTable = models::SpriteAnimTable{};
  *nodes::gNodeDataReady = 0;
  data::InitLoadRequest(nodes::NodeLoadRequest.address());
  std::memset(static_cast<void*>(collision::gCollisionGroupTable.get()), 0, sizeof(collision::CollisionGroupTable));
  for (int32_t g = 0; g < collision::kCollisionGroupCount; ++g) data::InitLoadRequest(collision::GroupLoadRequest(g));
  // Leaves name_request, anim_file and desc_file at 0, so nothing from an earlier test is carried
  // over into FinishFigureDataLoads or TearDown.
  std::memset(static_cast<void*>(&figures::RigShared()), 0, sizeof(figures::SpriteRigShared));
  data::InitLoadRequest(figures::kRigAnimRequestAddress);
  data::InitLoadRequest(figures::kRigDescRequestAddress);
  *screen_effects::gScreenEffectPack = screen_effects::ScreenEffectPack{};
  data::InitLoadRequest(screen_effects::gScreenEffectPackRequest.address());
  // With the player zeroed, its data_file_request is 0 and EndRequest skips it unless the game
  // code has created one since.
  std::memset(static_cast<void*>(audio::gSoundPlayer.get()), 0, sizeof(audio::SoundPlayer));
  const uint32_t none = GuestAddressOf<&NullTaskHandler>();
  InitTaskManager(none, none);
}

// Tasks go first, while the modules and buffers they work on still exist. The base fixture, set up
// before most modules, is torn down last.
void StartupLoadFixture::TearDown() {
  DestroyAllTasks();
  // A test may end before the sound system was brought up, so the shutdown runs only if it was
  // initialised.
  if (audio::gSoundSlotSystem->initialised != 0) audio::ShutdownSoundPlayer();
  if (sprites::gSpritePackageHeader->directory_request != 0u) sprites::DestroySpriteNameDirectory();
  data::DestroyLoadRequest(figures::RigShared().name_request);
  // Cleared so that the shared record no longer names the destroyed request.
  figures::RigShared().name_request = 0;
  xapi::XPhysicalFree(text_table_);
  for (uint32_t file : figure_files_) xapi::XPhysicalFree(file);
  figure_files_.clear();
  GlDeviceFixture::TearDown();
}

// Creates the task and runs one pass, so a test sees the state after the first step, not the one
// at creation.
void StartupLoadFixture::Start() {
  CreateStartupLoadTask();
  Pass();
}

void StartupLoadFixture::Pass() { RunTaskPass(); }

void StartupLoadFixture::DrawPass() { RunTaskDrawPass(); }

// Looks the work area up anew on every call; a reference kept from before the task was killed must
// not be used.
StartupLoadWork& StartupLoadFixture::Work() { return *GuestRecord<StartupLoadWork>(FindTaskWorkArea(kStartupLoadTaskId)); }

scene::SceneHandlePtr StartupLoadFixture::Scene() {
  return scene::SceneHandlePtr(FindTaskWorkArea(kStartupLoadTaskId) + offsetof(StartupLoadWork, scene));
}

// Ends only the draw side, three asset banks and the asset directory, so a test can hold the
// remaining loads open.
void StartupLoadFixture::FinishDrawServiceLoads() {
  for (uint32_t bank : {2u, 3u, 7u}) draw::AssetSlotAt(bank).loading = 0;
  EndRequest(draw::gDrawAssetModule->directory_request);
}

// The bank is filled before its state word says finished, since the task may use the models once
// state is 0.
void StartupLoadFixture::FinishOwnLoads() {
  InstallStartupBank();
  scene::gSceneBankModule->slots[kStartupSceneBank].state = 0;
  draw::AssetSlotAt(kStartupImageBank).loading = 0;
}

void StartupLoadFixture::FinishSharedLoads() {
  text::gTextMapRecord->parsed = 1;
  *core::gTextTable = text_table_;
  scene::gSceneBankModule->slots[2].state = 0;
  EndRequest(sprites::gSpritePackageHeader->directory_request);
  EndRequest(models::gModelPackageRequest.address());
  // This request is embedded in the animation table, so its guest address is the table's address
  // plus the field offset.
  EndRequest(models::gSpriteAnimTable.address() + offsetof(models::SpriteAnimTable, request));
  models::gSpriteAnimTable->loading = 0;
  EndRequest(screen_effects::gScreenEffectPackRequest.address());
  EndRequest(nodes::NodeLoadRequest.address());
  *nodes::gNodeDataReady = 1;
  // Only the resident group is ended; the other groups keep the state they had.
  EndRequest(collision::GroupLoadRequest(collision::kResidentCollisionGroup));
  FinishFigureDataLoads();
  for (int32_t package : kStartupPackages) sprites::gSpritePackageSlots->slots[package].loaded = 1;
  // Both the first request and the pending mark are settled for each bank, as ending the request
  // alone leaves pending set.
  for (audio::SoundBankEntry& bank : audio::gSoundPlayer->banks) {
    EndRequest(GuestPtrTo(&bank.request[0]).address());
    bank.pending = 0;
  }
  EndRequest(audio::gSoundPlayer->data_file_request);
}

// The figure data requests end as the loader ends them, with empty files.
void StartupLoadFixture::FinishFigureDataLoads() {
  figures::SpriteRigShared& shared = figures::RigShared();
  for (uint32_t request : {figures::kRigAnimRequestAddress, figures::kRigDescRequestAddress}) {
    data::LoadRequest& r = data::LoadRequestAt(request);
    const uint32_t file = xapi::XPhysicalAlloc(sizeof(figures::RigFileHeader), 0, 0, 0x20000404);
    // Recorded for TearDown to free. Each of the two requests gets a file of its own, so a call
    // adds two entries.
    figure_files_.push_back(file);
    figures::WriteEmptyRigFile(file);
    r.state = data::kLoadIdle;
    (request == figures::kRigAnimRequestAddress ? shared.anim_file : shared.desc_file) = file;
  }
  // Must follow the loop, which sets anim_file. Only the animation file gets its reference count
  // written here.
  GuestRecord<figures::RigFileHeader>(shared.anim_file)->references = 1;
  EndRequest(shared.name_request);
}

// Takes effect when the bank is next installed; a bank already in place keeps its old times.
void StartupLoadFixture::DefineAnimation(float end, float alt_start) {
  animation_end_ = end;
  alt_start_ = alt_start;
}

// Positions for locators A and B, then B's alpha. A has no alpha parameter: InstallStartupBank
// passes 0 for it.
void StartupLoadFixture::DefineLocators(float ax, float ay, float bx, float by, float b_alpha) {
  locators_ = std::array<float, 5>{ax, ay, bx, by, b_alpha};
}

void StartupLoadFixture::InstallStartupBank() {
  const auto Name = [](const auto& text) { return std::string(ReadGuestString(text.address())); };
  tools::SceneModelSpec model;
  model.end_time = animation_end_;
  tools::NodeSpec screen = tools::MakeNode(Name(kStartupSceneNode), 3, 0);
  screen.flags = 0x0001;  // shown, so its locators are walked
  screen.end_time = animation_end_;
  // Label times run from 0 through the alternative start to the end. With DefineAnimation(100, 40)
  // they are 0, 40 and 100, so the alternative segment from the second label lasts 60.
  screen.labels = {{0.0f, Name(kStartupAnimationFirst)},
                   {alt_start_, Name(kStartupAnimationFirstAlt)},
                   {animation_end_, Name(kStartupAnimationSecond)}};
  // The locators are frameless meshes under the task's node.
  tools::NodeListSpec locators;
  // Without DefineLocators the list stays empty but is still added to the model, so the screen
  // node's list is second either way.
  if (locators_) {
    const std::array<float, 5>& l = *locators_;
    locators.nodes = {tools::MakePlacedMeshNode(Name(kStartupLocatorA), 0, l[0], l[1], 0.0f, animation_end_),
                      tools::MakePlacedMeshNode(Name(kStartupLocatorB), 0, l[2], l[3], l[4], animation_end_)};
  }
  model.lists = {locators, {{screen}}};
  model.meshes = {tools::MeshSpec{}};
  // Installs two identical models, so the outcome does not depend on which of them the task picks.
  banks_.Install(kStartupSceneBank, {{model, model}});
}

}  // namespace korvend::tasks::test
