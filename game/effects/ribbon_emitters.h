#pragma once
// The ribbon emitters: a record's live particles, newest first, one
// camera-facing strip. Each particle adds a pair of vertices beside its
// point, each pair joins the next by a four-vertex segment, and the
// texture runs along the strip: its s edges swap from pair to pair, its t
// moves from one edge toward the other as the ribbon position grows. The
// segment form queues a draw per segment, the indexed form one draw of
// four indices a pair.

#include <cstdint>

namespace korvend::effects {

// The draw routines of a record index; always 1.
int32_t DrawRibbonSegments(int32_t record_index);
int32_t DrawRibbonIndexed(int32_t record_index);

// Set 0 of one pair's two vertices at the stream whose address sits at
// `texcoord_slot`: s from the image's edges (swapped when `mirror` is
// non-zero), t at ribbon position w, no nearer than the image's second t
// edge. Reseeds the random sequence while the game is paused. An image id
// without a bank entry writes nothing and answers false.
bool WriteRibbonTexCoords(uint32_t texcoord_slot, uint8_t mirror, uint32_t image_id, float w);

}  // namespace korvend::effects
