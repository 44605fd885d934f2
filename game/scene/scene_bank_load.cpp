// The completion callbacks of a bank slot's load request: the loaded package
// is checked before any byte of it changes, converted in place, and its
// frames' image names looked up in the draw module's name directory.

#include "game/data/scene_package_records.h"
#include "game/data/scene_package_relocation.h"
#include "game/draw/directory_query.h"
#include "game/scene/scene_bank.h"
#include "game/scene/scene_package_check.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "platform/runtime/logging.h"

#include <string>

namespace korvend::scene {
namespace {

int32_t SlotOf(uint32_t bank) {
  return static_cast<int32_t>((bank - SceneBankSlotAddress(0)) / sizeof(SceneDataBank));
}

std::string FileOf(const SceneDataBank& bank) {
  uint32_t path = bank.request.path;
  return path != 0 ? std::string(ReadGuestString(path)) : std::string("(no name)");
}

// The slot as after a failed load: empty and not loading, the request's data
// given back. The holders keep their references; the next acquisition of an
// empty slot loads again.
uint32_t AbandonLoad(uint32_t bank) {
  SceneDataBank& record = *GuestRecord<SceneDataBank>(bank);
  record.models = 0;
  record.count = 0;
  record.state = 0;
  data::CancelLoadRequest(bank + offsetof(SceneDataBank, request), 0);
  return 0;
}

// A name of 0 never matches; an unknown name keeps the file's index.
void ResolveFrameNames(uint32_t model) {
  const data::SceneModel& record = *GuestRecord<data::SceneModel>(model);
  for (int32_t m = 0; m < record.mesh_count; ++m) {
    const data::ModelMesh& mesh = GuestRecord<data::ModelMesh>(record.meshes)[m];
    for (int32_t f = 0; f < mesh.frame_count; ++f) {
      data::ModelFrame& frame = GuestRecord<data::ModelFrame>(mesh.frames)[f];
      int32_t index = draw::QueryDirectoryFile(frame.name);
      if (index != -1) frame.index = index;
    }
  }
}

}  // namespace

uint32_t SceneBankLoaded(uint32_t data, uint32_t bank) {
  SceneDataBank& record = *GuestRecord<SceneDataBank>(bank);
  if (data == 0) {
    VELA_LOG("data", spdlog::level::err, "scene bank {} ({}): the load delivered no data", SlotOf(bank),
             FileOf(record));
    return AbandonLoad(bank);
  }
  uint32_t size = data::GetLoadRequestSize(bank + offsetof(SceneDataBank, request));
  PackageCheckResult check = CheckScenePackage(data, size);
  if (!check.Passed()) {
    VELA_LOG("data", spdlog::level::err, "scene bank {} ({}) refused: model {}, {} at offset {}: {}", SlotOf(bank),
             FileOf(record), check.model, PackageCheckName(check.check), check.offset, check.detail);
    return AbandonLoad(bank);
  }
  if (data::IsBlankBlock(data, size)) {
    VELA_LOG("data", spdlog::level::warn, "scene bank {} ({}) is all zero bytes; it holds no models", SlotOf(bank),
             FileOf(record));
  }
  record.models = data;
  record.count = 0;
  uint32_t count = data::RelocateScenePackage(data);
  for (uint32_t i = 0; i < count; ++i) ResolveFrameNames(GuestRecord<be_u32>(data)[i]);
  record.count = static_cast<int32_t>(count);
  record.state = 0;
  VELA_LOG("data", spdlog::level::debug, "scene bank {} ({}) loaded: {} models", SlotOf(bank), FileOf(record), count);
  return 0;
}

uint32_t SceneBankLoadFailed(uint32_t /*data*/, uint32_t bank) {
  GuestRecord<SceneDataBank>(bank)->state = 0;
  return 0;
}

}  // namespace korvend::scene
