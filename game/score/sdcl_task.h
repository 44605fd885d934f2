#pragma once
// Task 'SDCL': one texture of sprite package 21 projected orthographically
// over the scene from a direction, tiled and drifting. Every update follows
// the current parameter set's eight words (selector, half-size, eye, scroll
// rate), finds the texture while none is set, holds it only while the
// selector is 0 (the package owns it: dropping it frees nothing), advances
// the scroll and rebuilds the projection matrix the receivers take on
// program matrix 3.

#include "game/tasks/task_record.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::score {

inline constexpr uint32_t kSdclTag = tasks::MakeTaskTag("SDCL");
inline constexpr int32_t kSdclTaskGroup = 6;
inline constexpr int32_t kSdclPackage = 21;
inline constexpr uint32_t kSdclElement = 0x150013;

struct SdclState {
  be_u32 selector;  // 0 takes the package's texture, anything else none
  be_f32 half_size;
  be_f32 eye[3];  // looked from towards the origin
  be_f32 scroll_rate[3];
  be_f32 scroll_offset[3];
  be_f32 projection_matrix[16];  // column-major
  be_u32 texture;                // 0 = none
};
KORVEND_RECORD_SIZE(SdclState, 112);
KORVEND_FIELD_AT(SdclState, scroll_offset, 32);
KORVEND_FIELD_AT(SdclState, projection_matrix, 44);
KORVEND_FIELD_AT(SdclState, texture, 108);

extern GuestGlobal<SdclState> gSdclState;
// The texture found in the package (0 until found) and a second candidate
// that nothing sets.
extern GuestGlobal<be_u32> gSdclCandidate;
extern GuestGlobal<be_u32> gSdclSecondCandidate;

// 1 when the task was made, 0 (logged) when the pool refused it.
uint32_t CreateSdclTask(uint32_t options);
void InitSdclTask();
void UpdateSdclTask();
// The texture that the first used stage of element 0x150013's materials
// names in the package's texture table; 0 for none.
uint32_t FindSdclTexture();

// While the task lives and its texture is defined: the matrix on program
// matrix 3 and the texture, repeating, on unit 8.
void BindSdclTexture();
void UnbindSdclTexture();
// 1 for the two texture keys whose sprite textures the projection uses.
uint32_t IsSdclTextureKey(uint32_t key);

}  // namespace korvend::score
