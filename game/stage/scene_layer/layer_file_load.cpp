/*
 * Turns the mode entry's file name into a path, loads that file and blocks until it has arrived.
 * The bytes are then checked, and only a file that passed is converted in place, because the
 * conversion itself does no range checks. Success leaves the block's address in data_file, which
 * the draw pass tests before it draws any element.
 */
#include "game/stage/scene_layer/layer_file_load.h"

#include "game/data/load_request.h"
#include "game/data/text_format.h"
#include "game/render/gl/gl_gpu_lock.h"
#include "game/stage/scene_layer/image_constants_scene_layer_modes.h"
#include "game/stage/scene_layer/layer_file_walk.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"

#include <cstddef>
#include <string>

namespace korvend::stage {
namespace {

constexpr uint32_t kLayerFileNameSize = 512;
constexpr uint32_t kLayerFileResourceType = 4;

}  // namespace

int32_t LoadSceneLayerData(LayerWorkPtr work) {
  const uint32_t name = work->mode_entry != 0u ? uint32_t{GuestRecord<SceneModeEntry>(work->mode_entry)->data} : 0u;
  if (name == 0u) return -1;
  GuestStackScratch path(kLayerFileNameSize);
  // The name "intro_c" becomes "layer\intro_c.lyr".
  data::FormatToBuffer(path.address(), kLayerFileNameSize, kLayerFileNameFormat.address(),
                       data::FormatArg::String(name));
  const uint32_t request = work.address() + static_cast<uint32_t>(offsetof(SceneLayerWork, load_request));
  data::SubmitLoadRequest(request, path.address(), kLayerFileResourceType);
  // GPU locking is switched on just for the wait and has to be switched off again before any of
  // the returns below.
  render::EnableGpuLocking();
  data::WaitLoadRequest(request);
  render::DisableGpuLocking();
  const uint32_t block = data::GetLoadRequestData(request);
  work->data_file = block;
  const std::string file(ReadGuestString(path.address()));
  if (block == 0u) {
    VELA_LOG("stage", spdlog::level::err, "scene layer file \"{}\": the load delivered no data", file);
    return -1;
  }
  const uint32_t size = data::GetLoadRequestSize(request);
  const LayerFileCheck check = CheckSceneLayerFile(vela::GuestMemory::HostAddress(block), size);
  if (!check.ok) {
    VELA_LOG("stage", spdlog::level::err, "scene layer file \"{}\" refused: {}", file, check.failure);
    // Clears the address stored above, so that no later step takes the refused, unconverted bytes
    // for a scene.
    work->data_file = 0;
    return -1;
  }
  ConvertSceneLayerFile(block);
  return 0;
}

}  // namespace korvend::stage
