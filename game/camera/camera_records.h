/*
 * Lays out the state that the camera's placement, follow, shake and settings code share. The
 * settings block is embedded in the work area, so each step finds its tuning beside the values it
 * changes. Eye and target values carry over from frame to frame, as the follow code eases from the
 * previous ones. Field order and sizes are fixed by the offsets listed after each struct.
 */
#pragma once
// The main camera's records: the 60-byte settings (the same layout in the
// current block, the two presets and the task's work area) and the task's
// 192-byte work area.

#include "game/tasks/task_record.h"
#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::camera {

inline constexpr uint32_t kMainCameraTag = tasks::MakeTaskTag("GMCM");

// Fifteen floats with no padding, 15 x 4 = 60 bytes. BlendCameraPresets walks them as a plain
// array starting at distance, so each field must remain a be_f32 and distance must stay first.
struct CameraSettings {
  be_f32 distance;             // eye distance from the player
  be_f32 elevation;            // splits the distance into height and depth
  be_f32 clamped_pair_second;  // to ViewPairB
  be_f32 clamped_pair_first;   // to ViewPairA
  be_f32 base_view_angle;
  // The lead factors set how far the target leads the player, as a share of the eye's offset from
  // the player on that axis.
  be_f32 lead_factor_x;
  be_f32 lead_factor_y;
  // Lead and follow rates are the share of the remaining gap closed per frame at a rate factor of
  // 1.
  be_f32 lead_rate_x;
  be_f32 lead_rate_y;
  be_f32 follow_rate_x;
  be_f32 follow_rate_y;
  // Largest height difference allowed between the eye and its goal while following.
  be_f32 max_height_lag;
  be_f32 lateral_lag_factor;
  be_f32 roll_rate;
  // Multiplies roll_offset to give the angle by which the lead vector is turned.
  be_f32 roll_offset_scale;
};
KORVEND_RECORD_SIZE(CameraSettings, 60);
KORVEND_FIELD_AT(CameraSettings, distance, 0);
KORVEND_FIELD_AT(CameraSettings, elevation, 4);
KORVEND_FIELD_AT(CameraSettings, clamped_pair_second, 8);
KORVEND_FIELD_AT(CameraSettings, clamped_pair_first, 12);
KORVEND_FIELD_AT(CameraSettings, base_view_angle, 16);
KORVEND_FIELD_AT(CameraSettings, lead_factor_x, 20);
KORVEND_FIELD_AT(CameraSettings, lead_factor_y, 24);
KORVEND_FIELD_AT(CameraSettings, lead_rate_x, 28);
KORVEND_FIELD_AT(CameraSettings, lead_rate_y, 32);
KORVEND_FIELD_AT(CameraSettings, follow_rate_x, 36);
KORVEND_FIELD_AT(CameraSettings, follow_rate_y, 40);
KORVEND_FIELD_AT(CameraSettings, max_height_lag, 44);
KORVEND_FIELD_AT(CameraSettings, lateral_lag_factor, 48);
KORVEND_FIELD_AT(CameraSettings, roll_rate, 52);
KORVEND_FIELD_AT(CameraSettings, roll_offset_scale, 56);

// CameraFlags bits.
inline constexpr uint32_t kCameraPlaced = 0x80000000u;
// Makes the eye's x and height and the lead take their goals at once instead of easing.
inline constexpr uint32_t kCameraRollFollow = 0x40000000u;

struct MainCameraWork {
  be_u32 flags;
  be_f32 eye_position[3];
  // Player position plus target_offset, rewritten by each placement and follow.
  be_f32 target_position[3];
  be_f32 target_offset[3];
  // Eye minus player position; stage events reuse it unchanged to carry the eye along.
  be_f32 eye_offset[3];
  // MainCameraPlace snaps both current offsets to the desired ones; MainCameraFollow leaves them
  // alone.
  be_f32 current_eye_offset[3];
  be_f32 current_target_offset[3];
  be_f32 lead_x;
  be_f32 lead_y;
  be_f32 roll_offset;
  be_f32 smoothed_roll;
  be_f32 transition_countdown;
  be_f32 view_pair_a;  // handed to SetViewClampedPair with view_pair_b
  be_f32 view_pair_b;
  // Starts at 104 and takes 60 bytes, so the shake values begin at 164.
  CameraSettings settings;
  be_f32 shake_pitch;
  be_f32 shake_yaw;
  be_f32 shake_third;
  // Output of the pulse, between pulse_start and pulse_target according to pulse_phase.
  be_f32 angle_offset;
  be_f32 pulse_target;
  be_f32 pulse_start;
  be_f32 pulse_phase;
};
KORVEND_RECORD_SIZE(MainCameraWork, 192);
KORVEND_FIELD_AT(MainCameraWork, flags, 0);
KORVEND_FIELD_AT(MainCameraWork, eye_position, 4);
KORVEND_FIELD_AT(MainCameraWork, target_position, 16);
KORVEND_FIELD_AT(MainCameraWork, target_offset, 28);
KORVEND_FIELD_AT(MainCameraWork, eye_offset, 40);
KORVEND_FIELD_AT(MainCameraWork, current_eye_offset, 52);
KORVEND_FIELD_AT(MainCameraWork, current_target_offset, 64);
KORVEND_FIELD_AT(MainCameraWork, lead_x, 76);
KORVEND_FIELD_AT(MainCameraWork, lead_y, 80);
KORVEND_FIELD_AT(MainCameraWork, roll_offset, 84);
KORVEND_FIELD_AT(MainCameraWork, smoothed_roll, 88);
KORVEND_FIELD_AT(MainCameraWork, transition_countdown, 92);
KORVEND_FIELD_AT(MainCameraWork, view_pair_a, 96);
KORVEND_FIELD_AT(MainCameraWork, view_pair_b, 100);
KORVEND_FIELD_AT(MainCameraWork, settings, 104);
KORVEND_FIELD_AT(MainCameraWork, shake_pitch, 164);
KORVEND_FIELD_AT(MainCameraWork, shake_yaw, 168);
KORVEND_FIELD_AT(MainCameraWork, shake_third, 172);
KORVEND_FIELD_AT(MainCameraWork, angle_offset, 176);
KORVEND_FIELD_AT(MainCameraWork, pulse_target, 180);
KORVEND_FIELD_AT(MainCameraWork, pulse_start, 184);
KORVEND_FIELD_AT(MainCameraWork, pulse_phase, 188);

}  // namespace korvend::camera
