#pragma once
// The sprite draw queue: the parameters the next request takes over, 512
// circular lists (256 primary, 256 alternate; list = pass x 32 + bucket),
// the per-frame counters and enable bytes and 4,352 draw records handed out
// in order each frame. The lists draw their nodes from one fixed pool that
// ends where the queue begins.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::sprites {

constexpr uint32_t kSpriteQueueStateAddress = 0x847915E0;
constexpr uint32_t kSpriteNodePoolAddress = 0x84782360;
constexpr int32_t kSpriteListCount = 256;  // per array
constexpr int32_t kSpritePassCount = 8;
constexpr int32_t kSpriteBucketCount = 32;
constexpr int32_t kSpriteRecordCount = 4352;
constexpr int32_t kSpriteNodeCount = 5120;
constexpr int32_t kSpriteNodeBitmapWords = kSpriteNodeCount / 32;
constexpr int32_t kSpriteRecordMatrixCount = 8;
constexpr int32_t kSpriteStatCount = 7;
constexpr int32_t kSpriteEnableCount = 14;
constexpr int32_t kSpriteKindEnableFirst = 8;  // enable byte of kind k: 8 + k
constexpr uint32_t kDefaultSpriteBucket = 16;

// The parameters the next queued record copies; hooks are one-shot.
struct SpriteDrawParams {
  be_u32 pass_mask;      // bit p: link the next record into pass p's list
  be_u32 pre_draw_hook;  // guest function, 0 = none
  be_u32 pre_draw_arg;
  be_u32 post_draw_hook;  // guest function, 0 = none
  be_u32 post_draw_arg;
  be_i32 model_param;  // -1 = none
  uint8_t bucket;      // 0..31 within the pass
  uint8_t near_depth;  // the next visibility test reports the near side; it clears the byte
  uint8_t flag_26;
  uint8_t use_alt_lists;
  uint8_t model_step_flag;
  uint8_t offscreen_active;
  uint8_t pad_30[2];
};
KORVEND_RECORD_SIZE(SpriteDrawParams, 32);
KORVEND_FIELD_AT(SpriteDrawParams, pass_mask, 0);
KORVEND_FIELD_AT(SpriteDrawParams, pre_draw_hook, 4);
KORVEND_FIELD_AT(SpriteDrawParams, pre_draw_arg, 8);
KORVEND_FIELD_AT(SpriteDrawParams, post_draw_hook, 12);
KORVEND_FIELD_AT(SpriteDrawParams, post_draw_arg, 16);
KORVEND_FIELD_AT(SpriteDrawParams, model_param, 20);
KORVEND_FIELD_AT(SpriteDrawParams, bucket, 24);
KORVEND_FIELD_AT(SpriteDrawParams, near_depth, 25);
KORVEND_FIELD_AT(SpriteDrawParams, flag_26, 26);
KORVEND_FIELD_AT(SpriteDrawParams, use_alt_lists, 27);
KORVEND_FIELD_AT(SpriteDrawParams, model_step_flag, 28);
KORVEND_FIELD_AT(SpriteDrawParams, offscreen_active, 29);

struct SpriteListNode {
  be_u32 next;
  be_u32 prev;
  be_u32 value;  // SpriteRecord address
};
KORVEND_RECORD_SIZE(SpriteListNode, 12);
KORVEND_FIELD_AT(SpriteListNode, next, 0);
KORVEND_FIELD_AT(SpriteListNode, prev, 4);
KORVEND_FIELD_AT(SpriteListNode, value, 8);

// A list embeds its node allocator: the class word comes first.
struct SpriteList {
  be_u32 class_table;
  SpriteListNode sentinel;  // circular: an empty list points at itself both ways
  be_u32 head;              // the sentinel's address
  be_i32 count;
};
KORVEND_RECORD_SIZE(SpriteList, 24);
KORVEND_FIELD_AT(SpriteList, class_table, 0);
KORVEND_FIELD_AT(SpriteList, sentinel, 4);
KORVEND_FIELD_AT(SpriteList, head, 16);
KORVEND_FIELD_AT(SpriteList, count, 20);

// [0] records queued, [1] parts, [2] materials, [3] vertices, then the
// group drawers' counters; diagnostics only.
struct SpriteDrawStats {
  be_u32 counters[kSpriteStatCount];
};
KORVEND_RECORD_SIZE(SpriteDrawStats, 28);

// What a kind-0 or kind-1 record draws: an element with its buffers.
struct SpriteElementInstance {
  be_u32 element;         // SpriteElement record
  be_u32 texture_names;   // of the element's package slot
  be_u32 index_buffers;   // buffer id per part, 0 = none
  be_u32 vertex_buffers;  // buffer id per part, 0 = none
  be_u32 blend_vertex_buffers;  // the second element's in a blend, else 0
  be_i32 param;                 // -1 = none
};
KORVEND_RECORD_SIZE(SpriteElementInstance, 24);
KORVEND_FIELD_AT(SpriteElementInstance, element, 0);
KORVEND_FIELD_AT(SpriteElementInstance, texture_names, 4);
KORVEND_FIELD_AT(SpriteElementInstance, index_buffers, 8);
KORVEND_FIELD_AT(SpriteElementInstance, vertex_buffers, 12);
KORVEND_FIELD_AT(SpriteElementInstance, blend_vertex_buffers, 16);
KORVEND_FIELD_AT(SpriteElementInstance, param, 20);

// Kind 0: the element replayed from its compiled display lists.
struct SpriteDisplayListPayload {
  be_u32 display_lists;  // ElementDisplayLists record, the merge key
  SpriteElementInstance instance;
};
KORVEND_FIELD_AT(SpriteDisplayListPayload, instance, 4);

// Kind 4: a sprite vertex batch descriptor, merged into one indexed draw.
struct SpriteVertexBatchPayload {
  be_u32 key;  // descriptor word 0; flag 0x08000000 draws offscreen
  be_u32 word_1;
  be_u32 word_2;
  be_u32 index_block;   // 16-bit indices after merging, 0 = none
  be_u32 first_vertex;
  be_u32 word_5;
  be_i32 vertex_count;  // 4 = quad; after merging the index count
};
KORVEND_RECORD_SIZE(SpriteVertexBatchPayload, 28);
KORVEND_FIELD_AT(SpriteVertexBatchPayload, index_block, 12);
KORVEND_FIELD_AT(SpriteVertexBatchPayload, first_vertex, 16);
KORVEND_FIELD_AT(SpriteVertexBatchPayload, vertex_count, 24);

// Kind 5: a function the drawer calls with its argument.
struct SpriteCallbackPayload {
  be_u32 function;
  be_u32 argument;
};

union SpriteRecordPayload {
  SpriteDisplayListPayload display_list;  // kind 0
  SpriteElementInstance instance;         // kind 1
  SpriteVertexBatchPayload batch;         // kind 4
  SpriteCallbackPayload callback;         // kind 5
  be_u32 words[18];                       // kinds 2 and 3: descriptor words
};
KORVEND_RECORD_SIZE(SpriteRecordPayload, 72);

enum SpriteRecordKind : int32_t {
  kSpriteKindDisplayLists = 0,
  kSpriteKindElement = 1,
  kSpriteKindGroup = 2,
  kSpriteKindFixedFunction = 3,
  kSpriteKindVertexBatch = 4,
  kSpriteKindCallback = 5,
};

struct SpriteRecord {
  be_u32 draw_bits;  // sub-pass bits 1, 2, 4, 8, 16
  be_i32 kind;       // SpriteRecordKind
  be_f32 matrices[kSpriteRecordMatrixCount][16];  // transposed model-views; the first is the record's own
  be_i32 instance_count;
  be_f32 depth;  // view-space depth, the sort key
  be_u32 pre_draw_hook;
  be_u32 pre_draw_arg;
  be_u32 post_draw_hook;
  be_u32 post_draw_arg;
  be_u32 context;  // ContextStackGet at request time
  uint8_t bank_mode;
  uint8_t bucket;
  uint8_t pad_550[2];
  be_f32 blend_weight;
  be_u32 pass_mask;
  be_i32 instance_word;  // sprites the record stands for
  SpriteRecordPayload payload;
};
KORVEND_RECORD_SIZE(SpriteRecord, 636);
KORVEND_FIELD_AT(SpriteRecord, draw_bits, 0);
KORVEND_FIELD_AT(SpriteRecord, kind, 4);
KORVEND_FIELD_AT(SpriteRecord, matrices, 8);
KORVEND_FIELD_AT(SpriteRecord, instance_count, 520);
KORVEND_FIELD_AT(SpriteRecord, depth, 524);
KORVEND_FIELD_AT(SpriteRecord, pre_draw_hook, 528);
KORVEND_FIELD_AT(SpriteRecord, pre_draw_arg, 532);
KORVEND_FIELD_AT(SpriteRecord, post_draw_hook, 536);
KORVEND_FIELD_AT(SpriteRecord, post_draw_arg, 540);
KORVEND_FIELD_AT(SpriteRecord, context, 544);
KORVEND_FIELD_AT(SpriteRecord, bank_mode, 548);
KORVEND_FIELD_AT(SpriteRecord, bucket, 549);
KORVEND_FIELD_AT(SpriteRecord, blend_weight, 552);
KORVEND_FIELD_AT(SpriteRecord, pass_mask, 556);
KORVEND_FIELD_AT(SpriteRecord, instance_word, 560);
KORVEND_FIELD_AT(SpriteRecord, payload, 564);
KORVEND_FIELD_AT(SpriteRecord, payload.display_list.instance, 568);
KORVEND_FIELD_AT(SpriteRecord, payload.instance.blend_vertex_buffers, 580);
KORVEND_FIELD_AT(SpriteRecord, payload.instance.param, 584);
KORVEND_FIELD_AT(SpriteRecord, payload.batch.index_block, 576);
KORVEND_FIELD_AT(SpriteRecord, payload.batch.first_vertex, 580);
KORVEND_FIELD_AT(SpriteRecord, payload.batch.vertex_count, 588);

struct SpriteQueueState {
  SpriteDrawParams params;
  SpriteList primary_lists[kSpriteListCount];    // drawn per pass
  SpriteList alternate_lists[kSpriteListCount];  // merged into the primary ones after the task draw pass
  SpriteDrawStats current_stats;
  SpriteDrawStats previous_stats;
  uint8_t enable[kSpriteEnableCount];  // 0..7 passes, 8 + k request kind k
  uint8_t pad_12390[2];
  be_i32 records_used;
  SpriteRecord records[kSpriteRecordCount];
};
KORVEND_RECORD_SIZE(SpriteQueueState, 2780268);
KORVEND_FIELD_AT(SpriteQueueState, params, 0);
KORVEND_FIELD_AT(SpriteQueueState, primary_lists, 32);
KORVEND_FIELD_AT(SpriteQueueState, alternate_lists, 6176);
KORVEND_FIELD_AT(SpriteQueueState, current_stats, 12320);
KORVEND_FIELD_AT(SpriteQueueState, previous_stats, 12348);
KORVEND_FIELD_AT(SpriteQueueState, enable, 12376);
KORVEND_FIELD_AT(SpriteQueueState, records_used, 12392);
KORVEND_FIELD_AT(SpriteQueueState, records, 12396);

// Node i is in use while bit (i & 31) of bitmap word i >> 5 is set.
struct SpriteNodePool {
  SpriteListNode nodes[kSpriteNodeCount];
  be_u32 bitmap[kSpriteNodeBitmapWords];
};
KORVEND_RECORD_SIZE(SpriteNodePool, 62080);
KORVEND_FIELD_AT(SpriteNodePool, nodes, 0);
KORVEND_FIELD_AT(SpriteNodePool, bitmap, 61440);
static_assert(kSpriteNodePoolAddress + sizeof(SpriteNodePool) == kSpriteQueueStateAddress,
              "the node pool ends where the queue begins");

}  // namespace korvend::sprites
