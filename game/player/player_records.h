#pragma once
// The player module's state: ten header words, the current-record pointer
// and the two player records, one block for the whole run.
//
// Record selection: -1 is the current record (record 0 while the current
// pointer is 0), 0 and every other negative value record 0, above 0 record 1.
// A selection never fails.

#include "game/scene/scene_object_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::player {

// A display part: a scene object, its step word (0 = not created yet), its
// alpha and the display level it is drawn from.
struct PartSlot {
  scene::SceneObjectHandle handle;
  be_i32 step;
  be_f32 alpha;
  be_i32 level;
};
KORVEND_RECORD_SIZE(PartSlot, 16);
KORVEND_FIELD_AT(PartSlot, step, 4);
KORVEND_FIELD_AT(PartSlot, alpha, 8);
KORVEND_FIELD_AT(PartSlot, level, 12);

// The aim reticle: its scene object, its sub-state 0..6 and its place in
// screen pixels (x, y) with a depth of zero.
struct ReticleSlot {
  scene::SceneObjectHandle handle;
  be_i32 sub_state;
  be_f32 position[3];
};
KORVEND_RECORD_SIZE(ReticleSlot, 20);
KORVEND_FIELD_AT(ReticleSlot, sub_state, 4);
KORVEND_FIELD_AT(ReticleSlot, position, 8);

// The sprite-animation handle of the motion clip: the clip entry, its time
// and its rate.
struct SpriteAnimHandle {
  be_u32 entry;
  be_f32 time;
  be_f32 rate;
};
KORVEND_RECORD_SIZE(SpriteAnimHandle, 12);

// One entry of the record's history ring.
struct PlayerHistoryEntry {
  be_u32 words[4];
  be_f32 point[3];  // +16
  be_u32 word_28;
  be_f32 values[9];  // +32
};
KORVEND_RECORD_SIZE(PlayerHistoryEntry, 68);
KORVEND_FIELD_AT(PlayerHistoryEntry, point, 16);
KORVEND_FIELD_AT(PlayerHistoryEntry, word_28, 28);
KORVEND_FIELD_AT(PlayerHistoryEntry, values, 32);

inline constexpr int kPlayerHistoryLength = 64;

// The per-stage motion parameters, word k at +4k; the stage set-up fills
// them and the stage blend moves them.
struct StageParamBlock {
  be_f32 words[47];
};
KORVEND_RECORD_SIZE(StageParamBlock, 188);

// Words of StageParamBlock by role.
enum StageParam : int {
  kCruiseSpeed = 0,  // +1192: minimum speed
  kSideSpeed = 1,    // +1196: normal speed
  kMaxSpeed = 2,     // +1200
  kSlewRate = 3,
  kCeiling = 4,       // +1208
  kStartHeight = 5,   // +1212
  kRiseCeiling = 6,   // +1216: the floor
  kHeightMargin = 7,  // +1220
  kBendGain = 8,      // +1224: the horizontal steering gain
  kPitchGain = 9,     // +1228: the vertical steering gain
  kClimbRatio = 10,   // +1232
  kVerticalLimit = 11,    // +1236: the largest vertical motion per frame
  kPitchReduction = 12,   // +1240: at full excess beyond ceiling or floor
  kPitchAngleFactor = 13, // +1244: also the pitch divisor of course steering
  kYawAngleFactor = 14,   // +1248
  kRollAngleFactor = 15,  // +1252
  kAimDistanceWord = 16,      // +1256: the reticle's aim distance, before its offset
  kAimHeightWord = 17,     // +1260: its aim height, before its factor
  kAimRangeWord = 18,   // +1264: the extra vertical range of its clamp
  kBodyRadius = 30,   // +1312: the contact radius
  kBodyHalfHeight = 31,
  kContactSecond = 32,  // +1320
  kSpecialSpeedFactor = 34,  // +1328
  kSpecialForwardFactor = 35,  // +1332
  kGaugeDrainWord = 36,        // +1336: the gauge drained per drain period in special mode
  kGaugeFillWord = 37,         // +1340: the gauge's base fill per second
  kSpecialClockRateWord = 38,  // +1344: the game clock's rate in special mode
  kBoostSpinRate = 39,         // +1348: the boost sprite's turn per update in special mode
  kGrowAStart = 40,  // +1352
  kGrowAStep = 41,
  kGrowALimit = 42,
  kGrowBStart = 43,  // +1364
  kGrowBStep = 44,
  kGrowBLimit = 45,
};

// The per-player score block: the score board's record of the player
// (ScoreRecord, game/score), kept here so it outlives the stage's score board.
inline constexpr int kScoreRecordStatCount = 9;  // S1..S9
inline constexpr int kScoreRecordTitleBytes = 8;
struct PlayerScoreBlock {
  be_i32 time_grade;     // +0: the activity time's grade
  be_i32 player_index;   // +4
  be_u32 total_score;    // +8: the game's points, capped
  be_u32 run_tally;      // +12
  be_u32 total_tally;    // +16
  be_u32 chain_count;    // +20: the current chain, at most 999
  be_u32 best_chain;     // +24: the game's longest chain of 2 or more
  be_f32 chain_timer;    // +28: time left before the chain ends
  be_u32 run_score;      // +32
  uint8_t run_frozen;    // +36: 1 while the run score no longer grows
  uint8_t pad_37[3];
  be_i32 run_peak_level;  // +40
  be_u32 pair_a[2];       // +44 run, +48 total
  be_u32 pair_b[2];       // +52 run, +56 total
  be_u32 stats[kScoreRecordStatCount];  // +60..+92: S1..S9
  be_i32 extra_value;     // +96
  be_u32 stat10;          // +100: S10
  be_i32 result_mode;     // +104: 0 one player, 1 or 2 a two-player result
  be_i32 place;           // +108: place in the saved table, -1 none
  be_i32 leader;          // +112: the player whose name leads the entry
  be_u32 result_score;    // +116
  be_u32 result_tally;    // +120
  uint8_t titles[kScoreRecordTitleBytes];  // +124: title numbers, 0xFF none
  uint8_t title_count;    // +132
  uint8_t pad_133[3];
};
KORVEND_RECORD_SIZE(PlayerScoreBlock, 136);
KORVEND_FIELD_AT(PlayerScoreBlock, player_index, 4);
KORVEND_FIELD_AT(PlayerScoreBlock, total_score, 8);
KORVEND_FIELD_AT(PlayerScoreBlock, run_tally, 12);
KORVEND_FIELD_AT(PlayerScoreBlock, chain_timer, 28);
KORVEND_FIELD_AT(PlayerScoreBlock, run_frozen, 36);
KORVEND_FIELD_AT(PlayerScoreBlock, run_peak_level, 40);
KORVEND_FIELD_AT(PlayerScoreBlock, pair_a, 44);
KORVEND_FIELD_AT(PlayerScoreBlock, pair_b, 52);
KORVEND_FIELD_AT(PlayerScoreBlock, stats, 60);
KORVEND_FIELD_AT(PlayerScoreBlock, extra_value, 96);
KORVEND_FIELD_AT(PlayerScoreBlock, stat10, 100);
KORVEND_FIELD_AT(PlayerScoreBlock, result_mode, 104);
KORVEND_FIELD_AT(PlayerScoreBlock, place, 108);
KORVEND_FIELD_AT(PlayerScoreBlock, result_score, 116);
KORVEND_FIELD_AT(PlayerScoreBlock, result_tally, 120);
KORVEND_FIELD_AT(PlayerScoreBlock, titles, 124);
KORVEND_FIELD_AT(PlayerScoreBlock, title_count, 132);

inline constexpr uint32_t kPlayerShortTextLength = 7;
inline constexpr int kPlayerPartSlots = 16;  // 13 display parts, then the three of a roster record

// Play state bits (+8).
inline constexpr uint32_t kPlayInPlay = 0x1;
inline constexpr uint32_t kPlayOut = 0x2;
inline constexpr uint32_t kPlaySecondEnd = 0x4;
inline constexpr uint32_t kPlayOver = 0x8;
inline constexpr uint32_t kPlayJustEntered = 0x20;
inline constexpr uint32_t kPlayStopped = 0x40;

// Flag bits (+80).
inline constexpr uint32_t kPlayerTopFlag = 0x80000000;
inline constexpr uint32_t kPlayerVisible = 0x40000000;
inline constexpr uint32_t kPlayerHideRequest = 0x20000000;
inline constexpr uint32_t kPlayerFadeIn = 0x10000000;
inline constexpr uint32_t kPlayerLeverHeld = 0x08000000;  // the lever-hold countdown ran out
inline constexpr uint32_t kPlayerStatus = 0x04000000;     // special mode
inline constexpr uint32_t kPlayerStatusBefore = 0x02000000;
inline constexpr uint32_t kPlayerAuraWanted = 0x01000000;
inline constexpr uint32_t kPlayerLocal = 0x00800000;
inline constexpr uint32_t kPlayerContinueRequest = 0x00400000;
inline constexpr uint32_t kPlayerPairFlag = 0x00200000;
inline constexpr uint32_t kPlayerHitSourceB = 0x00100000;
inline constexpr uint32_t kPlayerContact = 0x00080000;
inline constexpr uint32_t kPlayerMarkFlag = 0x00008000;
inline constexpr uint32_t kPlayerStageFlag = 0x00004000;
inline constexpr uint32_t kPlayerHitSourceA = 0x00000800;
inline constexpr uint32_t kPlayerShowRequest = 0x00000400;
inline constexpr uint32_t kPlayerLeaving = 0x00000200;

struct PlayerRecord {
  be_i32 index;   // 0 or 1
  be_i32 number;  // 1 or 2
  be_u32 play_state;   // +8: 0 out of the game; kPlay* bits
  char short_text[8];  // +12: up to 7 characters, zero at +19
  be_i32 prepared;     // +20: 1 after the stage set-up
  uint8_t pad_24[4];
  be_i32 count_a;       // +28: lives
  be_i32 lives_option;  // +32
  be_i32 result_mode;   // +36: 2 waiting for a continue, 3 continued, 4, 5
  be_i32 continue_delay;   // +40
  be_i32 continue_count;   // +44
  be_i32 continue_choice;  // +48
  be_i32 type;             // +52: 0..2
  be_i32 variant;          // +56
  be_i32 body_kind;        // +60: the model instance's type
  be_f32 clip_rate;        // +64: the motion time step
  be_i32 play_time;        // +68
  be_i32 reported_play_time;  // +72: -1 while not reporting
  be_u32 clock_stamp;         // +76
  be_u32 flags;               // +80
  be_f32 scalar_g;            // +84
  be_f32 advance;             // +88
  be_f32 course_anchor[3];    // +92; +100 is the track value
  be_f32 scalar_a;            // +104
  be_f32 position[3];         // +108; +116 is the depth
  be_f32 previous_position[3];  // +120
  be_f32 rotation[3];           // +132
  be_f32 aim_angles[3];         // +144
  be_f32 vector_d[3];           // +156
  be_f32 body_offset[3];        // +168: the velocity
  be_f32 model_matrix[16];      // +180
  be_f32 body_offset_length;    // +244
  be_f32 scalar_d2;             // +248: the length of vector_d
  be_f32 spare_vector[3];       // +252
  be_f32 impulse[3];            // +264
  be_f32 join_value;            // +276
  uint8_t pad_280[8];
  be_f32 display_position[3];  // +288
  be_f32 display_origin[3];    // +300
  be_f32 display_rotation[3];  // +312
  be_f32 velocity_copy[3];     // +324
  SpriteAnimHandle motion_clip;  // +336
  be_i32 roster_sequence;        // +348
  be_i32 sample_frames;          // +352
  be_f32 axis_a;                 // +356
  be_f32 axis_b;                 // +360
  be_f32 held_steer_y;           // +364
  be_f32 held_steer_x;           // +368
  be_f32 speed_factor_target;    // +372
  be_f32 forward_speed;          // +376
  be_f32 speed_factor;           // +380
  be_i32 boost_frames;           // +384
  be_f32 top_speed_scale;        // +388
  be_f32 spin_values[3];         // +392; +396 is steerRestX
  be_f32 pitch_display;          // +404
  be_f32 steer_idle;             // +408
  be_i32 node_frames[2];         // +412
  ReticleSlot reticle;           // +420
  be_i32 state;                  // +440: 0..7, 2 playing
  be_i32 previous_state;         // +444
  be_i32 state_timer;            // +448
  be_i32 effect_timer;           // +452
  be_i32 sub_state;              // +456
  be_i32 entry_frames;           // +460
  be_f32 wait_ramp;              // +464
  be_f32 knock_velocity[3];      // +468
  be_f32 body_offset_start[3];   // +480
  be_i32 course_index;           // +492
  be_f32 course_blend;           // +496
  be_f32 course_point[3];        // +500
  be_i32 mode_b;                 // +512
  be_i32 roll_counter;           // +516
  be_i32 roll_input_state;       // +520
  be_i32 roll_release_frames;    // +524
  be_f32 roll_target;            // +528
  be_f32 scalar_f;               // +532
  be_f32 roll_amount;            // +536
  be_f32 roll_kept_steer;        // +540
  be_f32 roll_values[2];         // +544
  be_f32 roll_angle;             // +552
  be_f32 roll_point[2];          // +556
  be_f32 roll_sign;              // +564
  be_f32 vector_f[3];            // +568
  be_f32 fade_level;             // +580
  PartSlot slots[kPlayerPartSlots];  // +584
  be_f32 fill_height;            // +840
  be_i32 display_level;          // +844
  be_f32 reticle_offset[2];      // +848
  be_f32 aim_point[3];           // +856
  be_i32 meter_target;           // +868
  be_i32 meter_max;              // +872
  be_i32 meter_shown;            // +876
  be_i32 damage_total;           // +880
  be_i32 recovery_timer;         // +884
  be_f32 recovery_scale;         // +888
  be_i32 blink_timer;            // +892
  be_i32 window_damage;          // +896
  be_i32 window_timer;           // +900
  be_i32 hit_mode;               // +904
  be_i32 feedback_timer;         // +908
  be_i32 feedback_hold;          // +912
  uint8_t pad_916[4];
  be_i32 clip_phase;             // +920
  be_f32 indicator_timer;        // +924
  be_i32 indicator_id;           // +928
  uint8_t pad_932[4];
  be_f32 lever_hold;             // +936
  be_f32 fill_level;             // +940
  be_i32 special_started;        // +944
  be_f32 effect_radius;          // +948
  be_f32 reticle_fade;           // +952
  be_u32 effect_a;               // +956
  be_u32 effect_b;               // +960
  be_u32 effect_c;               // +964
  be_u32 special_model;          // +968
  be_f32 special_values[3];      // +972
  be_f32 grow_a;                 // +984
  be_f32 grow_b;                 // +988
  be_i32 effect_base;            // +992
  be_f32 effect_size;            // +996
  be_f32 tally;                  // +1000
  be_u32 trail_effect;           // +1004
  be_u32 wreck_effect;           // +1008
  be_f32 debris_timer;           // +1012
  be_i32 stage_numbers[2];       // +1016
  uint8_t pad_1024[8];
  be_u32 model_instance;         // +1032
  be_f32 model_scale;            // +1036
  be_f32 steer_weight_x;         // +1040
  be_f32 steer_weight_y;         // +1044
  be_f32 side_overshoot;         // +1048
  be_i32 hold_countdown;         // +1052
  PlayerScoreBlock score_block;  // +1056
  StageParamBlock motion_params;  // +1192
  be_u32 aura_object;            // +1380
  be_f32 aura_timer;             // +1384
  be_f32 shake_amplitude;        // +1388
  be_i32 shake_frames;           // +1392
  be_i32 hit_kind;               // +1396
  be_u32 hit_actor;              // +1400
  be_f32 hit_source[3];          // +1404
  be_f32 hit_target[3];          // +1416
  be_f32 hit_delta[3];           // +1428
  be_f32 hit_angle;              // +1440
  be_f32 collision_push[3];      // +1444
  be_f32 contact_point[3];       // +1456
  be_f32 contact_offset[3];      // +1468: valid under kPlayer 0x40000
  be_f32 contact_normal[3];      // +1480
  be_i32 contact_attribute;      // +1492
  be_f32 separation[3];          // +1496
  be_u32 cue_latch;              // +1508
  be_u32 engine_sound;           // +1512
  be_f32 engine_level;           // +1516
  be_u32 warning_sound;          // +1520
  be_i32 warning_cue;            // +1524
  be_i32 beep_level;             // +1528
  be_u32 beep_sound;             // +1532
  be_i32 countdown;              // +1536
  be_i32 sound_cooldown;         // +1540
  be_i32 overlay_cooldown[3];    // +1544
  be_u32 special_sound;          // +1556
  be_u32 knock_sound;            // +1560
  be_i32 engine_pitch;           // +1564
  be_i32 stage_entry;            // +1568: 255 = none
  be_i32 roster_mode;            // +1572
  be_i32 roster_mode_prev;       // +1576
  be_f32 marker_point[3];        // +1580
  be_f32 marker_lift;            // +1592
  be_f32 marker_angle;           // +1596
  be_i32 restart_energy;         // +1600
  be_f32 speed_factor_source;    // +1604
  uint8_t pad_1608[8];
  be_f32 spare_point[3];         // +1616
  uint8_t pad_1628[4];
  be_f32 spare_values[9];        // +1632
  PlayerHistoryEntry history[kPlayerHistoryLength];  // +1668
  be_i32 history_index;          // +6020
  be_i32 history_pending;        // +6024
  be_f32 scalar_c;               // +6028
  be_i32 setup_words[3];         // +6032
};
KORVEND_RECORD_SIZE(PlayerRecord, 6044);
KORVEND_FIELD_AT(PlayerRecord, play_state, 8);
KORVEND_FIELD_AT(PlayerRecord, short_text, 12);
KORVEND_FIELD_AT(PlayerRecord, prepared, 20);
KORVEND_FIELD_AT(PlayerRecord, count_a, 28);
KORVEND_FIELD_AT(PlayerRecord, result_mode, 36);
KORVEND_FIELD_AT(PlayerRecord, continue_delay, 40);
KORVEND_FIELD_AT(PlayerRecord, continue_count, 44);
KORVEND_FIELD_AT(PlayerRecord, continue_choice, 48);
KORVEND_FIELD_AT(PlayerRecord, type, 52);
KORVEND_FIELD_AT(PlayerRecord, variant, 56);
KORVEND_FIELD_AT(PlayerRecord, body_kind, 60);
KORVEND_FIELD_AT(PlayerRecord, clip_rate, 64);
KORVEND_FIELD_AT(PlayerRecord, play_time, 68);
KORVEND_FIELD_AT(PlayerRecord, reported_play_time, 72);
KORVEND_FIELD_AT(PlayerRecord, clock_stamp, 76);
KORVEND_FIELD_AT(PlayerRecord, flags, 80);
KORVEND_FIELD_AT(PlayerRecord, scalar_g, 84);
KORVEND_FIELD_AT(PlayerRecord, course_anchor, 92);
KORVEND_FIELD_AT(PlayerRecord, scalar_a, 104);
KORVEND_FIELD_AT(PlayerRecord, position, 108);
KORVEND_FIELD_AT(PlayerRecord, rotation, 132);
KORVEND_FIELD_AT(PlayerRecord, aim_angles, 144);
KORVEND_FIELD_AT(PlayerRecord, vector_d, 156);
KORVEND_FIELD_AT(PlayerRecord, body_offset, 168);
KORVEND_FIELD_AT(PlayerRecord, model_matrix, 180);
KORVEND_FIELD_AT(PlayerRecord, body_offset_length, 244);
KORVEND_FIELD_AT(PlayerRecord, scalar_d2, 248);
KORVEND_FIELD_AT(PlayerRecord, spare_vector, 252);
KORVEND_FIELD_AT(PlayerRecord, join_value, 276);
KORVEND_FIELD_AT(PlayerRecord, display_position, 288);
KORVEND_FIELD_AT(PlayerRecord, display_origin, 300);
KORVEND_FIELD_AT(PlayerRecord, display_rotation, 312);
KORVEND_FIELD_AT(PlayerRecord, motion_clip, 336);
KORVEND_FIELD_AT(PlayerRecord, axis_a, 356);
KORVEND_FIELD_AT(PlayerRecord, axis_b, 360);
KORVEND_FIELD_AT(PlayerRecord, held_steer_y, 364);
KORVEND_FIELD_AT(PlayerRecord, held_steer_x, 368);
KORVEND_FIELD_AT(PlayerRecord, speed_factor_target, 372);
KORVEND_FIELD_AT(PlayerRecord, forward_speed, 376);
KORVEND_FIELD_AT(PlayerRecord, speed_factor, 380);
KORVEND_FIELD_AT(PlayerRecord, boost_frames, 384);
KORVEND_FIELD_AT(PlayerRecord, spin_values, 392);
KORVEND_FIELD_AT(PlayerRecord, reticle, 420);
KORVEND_FIELD_AT(PlayerRecord, state, 440);
KORVEND_FIELD_AT(PlayerRecord, state_timer, 448);
KORVEND_FIELD_AT(PlayerRecord, effect_timer, 452);
KORVEND_FIELD_AT(PlayerRecord, sub_state, 456);
KORVEND_FIELD_AT(PlayerRecord, wait_ramp, 464);
KORVEND_FIELD_AT(PlayerRecord, knock_velocity, 468);
KORVEND_FIELD_AT(PlayerRecord, body_offset_start, 480);
KORVEND_FIELD_AT(PlayerRecord, course_index, 492);
KORVEND_FIELD_AT(PlayerRecord, course_blend, 496);
KORVEND_FIELD_AT(PlayerRecord, mode_b, 512);
KORVEND_FIELD_AT(PlayerRecord, scalar_f, 532);
KORVEND_FIELD_AT(PlayerRecord, roll_amount, 536);
KORVEND_FIELD_AT(PlayerRecord, roll_angle, 552);
KORVEND_FIELD_AT(PlayerRecord, roll_sign, 564);
KORVEND_FIELD_AT(PlayerRecord, vector_f, 568);
KORVEND_FIELD_AT(PlayerRecord, fade_level, 580);
KORVEND_FIELD_AT(PlayerRecord, slots, 584);
KORVEND_FIELD_AT(PlayerRecord, fill_height, 840);
KORVEND_FIELD_AT(PlayerRecord, display_level, 844);
KORVEND_FIELD_AT(PlayerRecord, reticle_offset, 848);
KORVEND_FIELD_AT(PlayerRecord, aim_point, 856);
KORVEND_FIELD_AT(PlayerRecord, meter_target, 868);
KORVEND_FIELD_AT(PlayerRecord, meter_max, 872);
KORVEND_FIELD_AT(PlayerRecord, meter_shown, 876);
KORVEND_FIELD_AT(PlayerRecord, damage_total, 880);
KORVEND_FIELD_AT(PlayerRecord, recovery_timer, 884);
KORVEND_FIELD_AT(PlayerRecord, recovery_scale, 888);
KORVEND_FIELD_AT(PlayerRecord, blink_timer, 892);
KORVEND_FIELD_AT(PlayerRecord, window_damage, 896);
KORVEND_FIELD_AT(PlayerRecord, window_timer, 900);
KORVEND_FIELD_AT(PlayerRecord, hit_mode, 904);
KORVEND_FIELD_AT(PlayerRecord, feedback_timer, 908);
KORVEND_FIELD_AT(PlayerRecord, feedback_hold, 912);
KORVEND_FIELD_AT(PlayerRecord, clip_phase, 920);
KORVEND_FIELD_AT(PlayerRecord, indicator_timer, 924);
KORVEND_FIELD_AT(PlayerRecord, indicator_id, 928);
KORVEND_FIELD_AT(PlayerRecord, fill_level, 940);
KORVEND_FIELD_AT(PlayerRecord, effect_radius, 948);
KORVEND_FIELD_AT(PlayerRecord, reticle_fade, 952);
KORVEND_FIELD_AT(PlayerRecord, effect_a, 956);
KORVEND_FIELD_AT(PlayerRecord, effect_b, 960);
KORVEND_FIELD_AT(PlayerRecord, effect_c, 964);
KORVEND_FIELD_AT(PlayerRecord, grow_a, 984);
KORVEND_FIELD_AT(PlayerRecord, grow_b, 988);
KORVEND_FIELD_AT(PlayerRecord, effect_base, 992);
KORVEND_FIELD_AT(PlayerRecord, effect_size, 996);
KORVEND_FIELD_AT(PlayerRecord, tally, 1000);
KORVEND_FIELD_AT(PlayerRecord, trail_effect, 1004);
KORVEND_FIELD_AT(PlayerRecord, wreck_effect, 1008);
KORVEND_FIELD_AT(PlayerRecord, debris_timer, 1012);
KORVEND_FIELD_AT(PlayerRecord, model_instance, 1032);
KORVEND_FIELD_AT(PlayerRecord, steer_weight_x, 1040);
KORVEND_FIELD_AT(PlayerRecord, steer_weight_y, 1044);
KORVEND_FIELD_AT(PlayerRecord, side_overshoot, 1048);
KORVEND_FIELD_AT(PlayerRecord, score_block, 1056);
KORVEND_FIELD_AT(PlayerRecord, motion_params, 1192);
KORVEND_FIELD_AT(PlayerRecord, aura_object, 1380);
KORVEND_FIELD_AT(PlayerRecord, aura_timer, 1384);
KORVEND_FIELD_AT(PlayerRecord, hit_kind, 1396);
KORVEND_FIELD_AT(PlayerRecord, hit_actor, 1400);
KORVEND_FIELD_AT(PlayerRecord, hit_source, 1404);
KORVEND_FIELD_AT(PlayerRecord, hit_target, 1416);
KORVEND_FIELD_AT(PlayerRecord, hit_delta, 1428);
KORVEND_FIELD_AT(PlayerRecord, hit_angle, 1440);
KORVEND_FIELD_AT(PlayerRecord, collision_push, 1444);
KORVEND_FIELD_AT(PlayerRecord, contact_point, 1456);
KORVEND_FIELD_AT(PlayerRecord, contact_offset, 1468);
KORVEND_FIELD_AT(PlayerRecord, contact_normal, 1480);
KORVEND_FIELD_AT(PlayerRecord, contact_attribute, 1492);
KORVEND_FIELD_AT(PlayerRecord, separation, 1496);
KORVEND_FIELD_AT(PlayerRecord, sound_cooldown, 1540);
KORVEND_FIELD_AT(PlayerRecord, overlay_cooldown, 1544);
KORVEND_FIELD_AT(PlayerRecord, knock_sound, 1560);
KORVEND_FIELD_AT(PlayerRecord, stage_entry, 1568);
KORVEND_FIELD_AT(PlayerRecord, roster_mode, 1572);
KORVEND_FIELD_AT(PlayerRecord, roster_mode_prev, 1576);
KORVEND_FIELD_AT(PlayerRecord, marker_point, 1580);
KORVEND_FIELD_AT(PlayerRecord, speed_factor_source, 1604);
KORVEND_FIELD_AT(PlayerRecord, spare_point, 1616);
KORVEND_FIELD_AT(PlayerRecord, spare_values, 1632);
KORVEND_FIELD_AT(PlayerRecord, history, 1668);
KORVEND_FIELD_AT(PlayerRecord, history_index, 6020);
KORVEND_FIELD_AT(PlayerRecord, history_pending, 6024);
KORVEND_FIELD_AT(PlayerRecord, scalar_c, 6028);
KORVEND_FIELD_AT(PlayerRecord, setup_words, 6032);

inline constexpr int kPlayerRecordCount = 2;

struct PlayerModuleState {
  be_u32 flags;         // PlayerModuleFlags: bit 0 paused, 0x80000000 pause requests allowed
  be_u32 second_pause;  // bit 0: everything but the root task stopped
  be_u32 pad_scan_enable;  // +8
  be_u32 pad_scan_latch;   // +12: 0 or 1
  be_u32 pad_toggle_mask;  // +16
  be_u32 pad_second_mask;  // +20
  be_u32 limit_word;       // +24
  be_u32 cleared_words[2];  // +28
  be_u32 word_9;            // +36: not cleared at boot
  GuestPtr<PlayerRecord> current;  // +40: 0 = none (record 0 then)
  uint8_t pad_44[4];
  PlayerRecord records[kPlayerRecordCount];  // +48, +6092
};
KORVEND_RECORD_SIZE(PlayerModuleState, 12136);
KORVEND_FIELD_AT(PlayerModuleState, second_pause, 4);
KORVEND_FIELD_AT(PlayerModuleState, pad_scan_enable, 8);
KORVEND_FIELD_AT(PlayerModuleState, pad_scan_latch, 12);
KORVEND_FIELD_AT(PlayerModuleState, pad_toggle_mask, 16);
KORVEND_FIELD_AT(PlayerModuleState, pad_second_mask, 20);
KORVEND_FIELD_AT(PlayerModuleState, limit_word, 24);
KORVEND_FIELD_AT(PlayerModuleState, cleared_words, 28);
KORVEND_FIELD_AT(PlayerModuleState, current, 40);
KORVEND_FIELD_AT(PlayerModuleState, records, 48);

extern GuestGlobal<PlayerModuleState> gPlayerModuleState;  // 0x84ABC3E8

// The guest address of a record, the argument of every per-record step.
using RecordPtr = GuestPtr<PlayerRecord>;

// Record 0 or 1 of the module state.
inline PlayerRecord* PlayerRecordAt(int i) { return &gPlayerModuleState->records[i]; }
// The guest address of record 0, the work area of the player tasks.
uint32_t PlayerRecordsAddress();

// The record a player argument names (see the rule above); never null.
PlayerRecord* SelectPlayerRecord(int32_t player);
// The current record, record 0 while none is current.
inline PlayerRecord* CurrentPlayerRecord() { return SelectPlayerRecord(-1); }
// True when the record is the one the current pointer names.
bool IsCurrentPlayerRecord(const PlayerRecord& record);

// Word +0 of the current record; 0 while no record is current.
int32_t PlayerGetId();
// 1 when id is -1, when no record is current or when id is its word +0.
uint32_t PlayerIdMatches(int32_t id);
// Copies at most 7 characters of `text` into the record's short text
// (zero-padded like strncpy) and ends it with a zero at +19.
void PlayerCopyShortText(int32_t player, GuestPtr<char> text);
// Guest address of the record's score block.
uint32_t PlayerGetBlock(int32_t player);

}  // namespace korvend::player
