#pragma once
// The effect texture pack that the screen effects load once at start-up:
// the loaded file, its texture list (names 0x90000000 | index) and the index
// the history trail binds.

#include <cstdint>

#include "game/data/load_request.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

namespace korvend::screen_effects {

inline constexpr uint32_t kPackTextureIndex = 13;  // the tileable pattern
inline constexpr uint32_t kPackTextureNameBase = 0x90000000;
inline constexpr uint32_t kPackNameSize = 512;

struct ScreenEffectPack {
  be_u32 pack_data;  // 0 until loaded
  be_i32 texture_count;
  be_u32 texture_list;  // 0 without textures
  be_i32 selected_texture;
};
KORVEND_RECORD_SIZE(ScreenEffectPack, 16);

extern GuestGlobal<ScreenEffectPack> gScreenEffectPack;
extern GuestGlobal<data::LoadRequest> gScreenEffectPackRequest;  // 0x84767018

// The start-up load's pair: the game also calls them
// BeginScreenEffectDataLoad and FinishScreenEffectDataLoad.
void StartScreenEffectPackLoad();
// 0 while the load is busy, then 1. A pack that fails its check against
// its loaded size, or whose name array cannot be allocated, leaves no
// textures (logged).
uint32_t PollScreenEffectPackLoad();
// The pack's textures released and its request cancelled.
void ReleaseScreenEffectPack();
// The texture record at `index` of the pack's list, 0 when the list is
// shorter or missing.
uint32_t ScreenEffectPackTexture(uint32_t index);

// The initialiser row of the pack's request and its exit stub.
void InitScreenEffectPackRequest();
void ReleaseScreenEffectPackRequest();

}  // namespace korvend::screen_effects
