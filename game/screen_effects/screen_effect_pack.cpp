/*
 * Loads the effect texture pack in the background and turns it into a list of textures that can be
 * looked up by index. StartScreenEffectPackLoad submits the request, then PollScreenEffectPackLoad
 * is called until it returns 1, checking the data and creating the textures on the way. The
 * request must have been set up by InitScreenEffectPackRequest first. Both globals are shared by
 * all steps, and a zero texture_list is what tells lookups that there are no textures.
 */
#include "game/screen_effects/screen_effect_pack.h"

#include <string>

#include "game/data/load_request.h"
#include "game/data/text_format.h"
#include "game/draw/texture_pack.h"
#include "game/memory/memory_api.h"
#include "game/screen_effects/image_constants_screen_effects.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/crt/exit_handlers.h"
#include "platform/runtime/logging.h"

namespace korvend::screen_effects {
namespace {

constexpr uint32_t kPackNameHeap = 5;  // long-lived loaded data, high end
constexpr uint32_t kPackRequestStub = 0x825012E0;

void RefusePack(const std::string& why) {
  VELA_LOG("render", spdlog::level::warn, "screen-effect pack: {}; no effect textures", why);
}

// Names 0x90000000 | i for each entry, through a temporary array of heap 5.
void CreateTextures(ScreenEffectPack& pack, uint32_t data) {
  draw::FixupTexturePack(data);
  const uint32_t count = draw::PackEntryCount(data);
  pack.texture_count = static_cast<int32_t>(count);
  // One 32-bit name per entry: 20 entries take 80 bytes and get the names 0x90000000 to
  // 0x90000013.
  const uint32_t names = core::AllocFromHeap(kPackNameHeap, count * 4, kPackOwnerTag.address(), 0);
  if (names == 0) {
    RefusePack("no room for " + std::to_string(count) + " texture names");
    pack.texture_count = 0;
    return;
  }
  be_u32* words = GuestRecord<be_u32>(names);
  for (uint32_t i = 0; i < count; ++i) words[i] = kPackTextureNameBase | i;
  draw::CreatePackTextures(data, GuestPtrTo(&pack.texture_list).address(), names);
  // The names are needed only while the textures are created, so the array goes back to the heap
  // it came from.
  core::FreeToHeap(kPackNameHeap, names);
}

}  // namespace

GuestGlobal<ScreenEffectPack> gScreenEffectPack{"ScreenEffectPack"};
GuestGlobal<data::LoadRequest> gScreenEffectPackRequest{"ScreenEffectPackRequest", PinnedAt{0x84767018}};

void StartScreenEffectPackLoad() {
  GuestStackScratch name(kPackNameSize);
  data::FormatToBuffer(name.address(), kPackNameSize, kPackNameFormat.address(),
                       data::FormatArg::String(kPackName.address()));
  data::SubmitLoadRequest(gScreenEffectPackRequest.address(), name.address(), data::kLoadDefaultHeap);
  // Makes the next poll look at the request again; a nonzero value left from an earlier load would
  // make it return 1 at once.
  gScreenEffectPack->pack_data = 0;
}

// A result of 1 means that the load is over, not that textures exist; ScreenEffectPackTexture
// returns 0 if there are none.
uint32_t PollScreenEffectPackLoad() {
  ScreenEffectPack& pack = *gScreenEffectPack;
  if (pack.pack_data != 0) return 1;
  const uint32_t request = gScreenEffectPackRequest.address();
  if (data::IsLoadRequestBusy(request)) return 0;
  const uint32_t data = data::GetLoadRequestData(request);
  pack.pack_data = data;
  if (data == 0) {
    RefusePack("nothing was loaded");
    return 1;
  }
  // The check comes before the fixup and the texture creation, so a refused pack reaches neither.
  // Since pack_data is already set, the next poll returns 1 without checking or logging again.
  const std::string error = draw::CheckTexturePack(data, data::GetLoadRequestSize(request));
  if (!error.empty()) {
    RefusePack(error);
    return 1;
  }
  data::WarnIfBlankLoad(request, "render", "the screen-effect texture pack", "it holds no effect textures");
  pack.selected_texture = static_cast<int32_t>(kPackTextureIndex);
  CreateTextures(pack, data);
  return 1;
}

void ReleaseScreenEffectPack() {
  ScreenEffectPack& pack = *gScreenEffectPack;
  draw::FreePackTextures(pack.texture_list);
  // Cleared so that later lookups return 0 instead of reading a freed list.
  pack.texture_list = 0;
  data::CancelLoadRequest(gScreenEffectPackRequest.address(), 1);
  pack.texture_count = 0;
  pack.selected_texture = 0;
}

uint32_t ScreenEffectPackTexture(uint32_t index) {
  const uint32_t list = gScreenEffectPack->texture_list;
  // The null test comes first, so the length is not asked of a missing list. An index equal to the
  // length is already out of range.
  if (list == 0 || index >= draw::PackTextureListLength(list)) return 0;
  return *GuestRecord<be_u32>(list + 4 * index);
}

void InitScreenEffectPackRequest() {
  data::InitLoadRequest(gScreenEffectPackRequest.address());
  crt::atexit(kPackRequestStub);
}

void ReleaseScreenEffectPackRequest() { data::ReleaseLoadRequest(gScreenEffectPackRequest.address()); }

}  // namespace korvend::screen_effects
