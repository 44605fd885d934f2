// A scene bank's load completion on a generated package of about 1 MB with
// 2,000 frames (BM_SceneBankLoaded): the package checked, converted in place
// and every frame's image name looked up in a hashed name directory of 2,000
// names. Held to at most 3 ms.

#include "game/data/load_request.h"
#include "game/data/name_directory.h"
#include "game/data/scene_package_records.h"
#include "game/draw/asset_slots.h"
#include "game/scene/scene_bank.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/title_image.h"
#include "platform/runtime/guest_memory.h"
#include "tools/name_directory_writer.h"
#include "tools/scene_package_writer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace korvend::scene {
namespace {

// Builds a scene package and a matching name directory in one fixed stretch of guest memory, then
// times SceneBankLoaded alone. The directory is installed once per process, while the package is
// copied in again and the bank's record set back before each timed call. After the loop the last
// model is resolved by its id and one frame's index is compared with the directory's number, so a
// load that left the names unresolved aborts instead of reporting a time.
constexpr uint32_t kModels = 20;
constexpr uint32_t kFramesPerModel = 100;
constexpr uint32_t kNodesPerModel = 12;
constexpr uint32_t kKeys = 16;
constexpr int32_t kSlot = 5;
// The directory's request, the directory and the package share these 3 MB. The directory has
// 0xFF000 bytes before the package begins and the package has the last 2 MB; both sizes are
// checked before anything is copied in.
constexpr uint32_t kRegion = 0x6E000000;
constexpr uint32_t kRegionSize = 0x300000;
constexpr uint32_t kDirectoryRequest = kRegion;
constexpr uint32_t kDirectory = kRegion + 0x1000;
constexpr uint32_t kPackage = kRegion + 0x100000;

// Package and directory both take their names from here, so the lookups match: model 3, frame 7 is
// img_3_7 in each.
std::string FrameName(uint32_t model, uint32_t frame) {
  return "img_" + std::to_string(model) + "_" + std::to_string(frame);
}

tools::NodeSpec CurvedNode(const std::string& name) {
  tools::NodeSpec node = tools::MakeNode(name);
  tools::AddAllChannels(node, kKeys);
  return node;
}

const std::vector<uint8_t>& PackageFile() {
  // Built on the first call and kept, because the library may enter the benchmark function several
  // times while it settles the iteration count.
  static const std::vector<uint8_t> bytes = [] {
    tools::ScenePackageSpec spec;
    for (uint32_t m = 0; m < kModels; ++m) {
      tools::SceneModelSpec model;
      tools::NodeListSpec root;
      // Twelve nodes fit within the step of 100, so names stay distinct across models: model 2 has
      // n200 to n211.
      for (uint32_t n = 0; n < kNodesPerModel; ++n) root.nodes.push_back(CurvedNode("n" + std::to_string(m * 100 + n)));
      model.lists = {root};
      tools::MeshSpec mesh;
      // The index starts at -1 and gets its real value from the directory during the load.
      for (uint32_t f = 0; f < kFramesPerModel; ++f) mesh.frames.push_back({FrameName(m, f), -1});
      model.meshes = {mesh};
      spec.models.push_back(model);
    }
    return tools::BuildScenePackage(spec).bytes;
  }();
  return bytes;
}

// The draw module's directory, loaded and converted as its request leaves it.
void InstallDirectory() {
  std::vector<tools::DirectoryName> names;
  for (uint32_t m = 0; m < kModels; ++m) {
    // With 100 frames a model, the step of 1000 keeps every number distinct: model 19, frame 7
    // gets 19007, the value checked after the loop.
    for (uint32_t f = 0; f < kFramesPerModel; ++f) names.push_back({FrameName(m, f), static_cast<int32_t>(m * 1000 + f)});
  }
  tools::DirectoryOptions options;
  options.form = tools::DirectoryForm::kHashed;
  options.slot_count = 4096;
  tools::BuiltDirectory directory = tools::BuildNameDirectory(names, options);
  if (!directory.error.empty() || directory.bytes.size() > kPackage - kDirectory) std::abort();
  std::memcpy(GuestRecord<uint8_t>(kDirectory), directory.bytes.data(), directory.bytes.size());
  data::InitLoadRequest(kDirectoryRequest);
  data::LoadRequest& request = data::LoadRequestAt(kDirectoryRequest);
  request.state = data::kLoadDataReady;
  request.data = kDirectory;
  request.size = static_cast<uint32_t>(directory.bytes.size());
  data::OnDirectoryLoaded(kDirectory, kDirectoryRequest);
  request.state = data::kLoadComplete;
  draw::gDrawAssetModule->directory_request = kDirectoryRequest;
}

void Prepare() {
  static const bool prepared = [] {
    LoadTitleImage();
    vela::GuestMemory::Commit(kRegion, kRegionSize, "scene bank bench");
    if (PackageFile().size() > kRegion + kRegionSize - kPackage) std::abort();
    InstallDirectory();
    return true;
  }();
  (void)prepared;
}

void BM_SceneBankLoaded(benchmark::State& bench) {
  Prepare();
  const std::vector<uint8_t>& file = PackageFile();
  const auto size = static_cast<uint32_t>(file.size());
  const uint32_t bank = SceneBankSlotAddress(kSlot);
  SceneDataBank& record = gSceneBankModule->slots[kSlot];
  for (auto _ : bench) {
    bench.PauseTiming();
    // The load converts the package in place, so each pass needs the unconverted bytes again; the
    // copy stays outside the timing.
    std::memcpy(GuestRecord<uint8_t>(kPackage), file.data(), size);
    data::InitLoadRequest(bank + offsetof(SceneDataBank, request));
    record.request.state = data::kLoadDataReady;
    record.request.data = kPackage;
    record.request.size = size;
    record.state = 1;
    bench.ResumeTiming();
    SceneBankLoaded(kPackage, bank);
  }
  if (record.count != static_cast<int32_t>(kModels)) std::abort();
  // The id holds the slot above bit 16 and the model below it: slot 5, model 19 is 0x50013.
  const data::SceneModel& last = *GuestRecord<data::SceneModel>(ResolveModelId((kSlot << 16) | (kModels - 1)));
  if (GuestRecord<data::ModelFrame>(GuestRecord<data::ModelMesh>(last.meshes)->frames)[7].index !=
      static_cast<int32_t>((kModels - 1) * 1000 + 7)) {
    std::abort();
  }
  // The request is detached by hand, since its data lies in the fixed region and not in a block of
  // its own.
  record.request.state = data::kLoadIdle;
  record.request.data = 0;
  bench.counters["package_bytes"] = size;
  bench.counters["frames"] = kModels * kFramesPerModel;
}
BENCHMARK(BM_SceneBankLoaded)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvend::scene
