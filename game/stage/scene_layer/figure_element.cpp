/*
 * Steps a figure each frame, decides whether it shows and places it by walking a chain of
 * transform nodes on the matrix stack. The chain's channels can clear the object's shown bit and
 * set its alpha, so the walk has to come before the show state, opacity and placement are handed
 * to the figure. The final matrix is kept in the element's object, and the figure is given its
 * address there. A halted layer skips all this and only asks for a shown figure to be shown again.
 */
#include "game/stage/scene_layer/figure_element.h"

#include "game/figures/sprite_rigs/sprite_rigs.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "game/stage/scene_layer/image_constants_scene_layer_elements.h"
#include "game/stage/scene_layer/layer_file_records.h"
#include "game/stage/scene_layer/reference_points.h"
#include "game/tasks/key_curve.h"
#include "platform/runtime/logging.h"

#include <cstddef>

namespace korvend::stage {
namespace {

constexpr uint32_t kHideGroupBits = 0x1F;
// Channels 0 to 8 are the nine transform floats, so the two special channels follow them.
constexpr int32_t kVisibilityChannel = 9;
constexpr int32_t kAlphaChannel = 10;

template <typename T>
GuestPtr<T> Field(uint32_t base, size_t offset) {
  return GuestPtr<T>(base + static_cast<uint32_t>(offset));
}

// The node matrix a chain node re-anchors on; 0 for none, and for a
// reference whose model node has no matrix of the layer's (reported once
// for the element).
uint32_t ReferencedMatrix(LayerWorkPtr work, FigureElementObject& object, const FigureNodeRecord& node) {
  if (node.matrix_ref == 0u) return 0;
  const int32_t slot = GuestRecord<ModelNodeRecord>(node.matrix_ref)->matrix_slot;
  // The slot comes from scene data, so it is checked against the layer's matrix count before it
  // becomes an address.
  if (slot >= 0 && slot < work->node_matrix_count && work->node_matrices != 0u) {
    // A matrix is 16 floats, 64 bytes, so slot 3 lies 192 bytes in.
    return work->node_matrices + 64u * static_cast<uint32_t>(slot);
  }
  if ((object.flags & kFigureBadReferenceLogged) == 0u) {
    VELA_LOG("stage", spdlog::level::warn,
             "scene figure: a chain node follows model node 0x{:X} with matrix slot {} of {}; it follows none",
             uint32_t{node.matrix_ref}, slot, int32_t{work->node_matrix_count});
    object.flags = object.flags | kFigureBadReferenceLogged;
  }
  return 0;
}

void EvaluateChainChannels(LayerWorkPtr work, FigureElementObject& object, FigureNodeRecord& node) {
  const float t = work->channel_time;
  // Indexing runs past translation into the next two fields, so the three must stay adjacent:
  // channel 4 writes the y rotation.
  be_f32* values = node.translation;  // translation, rotation and scale follow one another
  for (int32_t c = 0; c <= kAlphaChannel; ++c) {
    const auto channel = GuestPtr<tasks::KeyCurve>(node.channels + kChannelSize * static_cast<uint32_t>(c));
    // A channel without a curve leaves the node's stored value in place.
    if (channel->header == 0u) continue;
    const float value = tasks::EvaluateKeyCurve(channel, t);
    if (c < kVisibilityChannel) {
      values[c] = value;
    } else if (c == kVisibilityChannel) {
      // Only ever hides: the update sets the bit anew each frame, and one hiding node is enough
      // for the whole chain. A value of exactly 0.5 still shows.
      if (*kVisibilityThreshold > value) object.flags = object.flags & ~kFigureObjectShown;
    } else {
      // The channel holds transparency: 0.25 gives an alpha of 0.75. The last node with this
      // channel decides.
      object.alpha = *math::kOne - value;
    }
  }
}

void PlaceAlongChain(LayerWorkPtr work, FigureElementObject& object, uint32_t first) {
  for (uint32_t at = first; at != 0u; at = GuestRecord<FigureNodeRecord>(at)->next) {
    FigureNodeRecord& node = *GuestRecord<FigureNodeRecord>(at);
    const uint32_t anchor = ReferencedMatrix(work, object, node);
    // Replaces the matrix built so far, so the nodes before this one no longer affect the
    // placement.
    if (anchor != 0u) math::MatrixLoad(math::MatrixPtr(anchor));
    if (node.channels == 0u) {
      // An anchored node without channels adds no transform of its own; an unanchored one still
      // applies its stored values.
      if (anchor != 0u) continue;
    } else {
      EvaluateChainChannels(work, object, node);
    }
    math::MatrixTranslateRotateScaleVec(Field<be_f32>(at, offsetof(FigureNodeRecord, translation)),
                                        Field<be_f32>(at, offsetof(FigureNodeRecord, rotation)),
                                        Field<be_f32>(at, offsetof(FigureNodeRecord, scale)));
  }
}

}  // namespace

void UpdateFigureElement(LayerWorkPtr work, GuestPtr<SceneElement> element) {
  if (element->object == 0u) return;
  FigureElementObject& object = *GuestRecord<FigureElementObject>(element->object);
  const uint32_t figure = object.figure;
  // Reset each frame, so a chain without an alpha channel is opaque.
  object.alpha = *math::kOne;
  if ((work->flags & kLayerHalted) != 0u) {
    if ((object.flags & kFigureObjectShown) != 0u) figures::RequestSpriteRigShow(figure, 1);
    return;
  }
  figures::RequestSpriteRigStep(figure, 1);
  object.flags = object.flags | kFigureObjectShown;

  if (object.anchor_countdown > 0) {
    // With index -1 no point is fetched, but the countdown still runs.
    if (object.anchor_index != -1) {
      GetSceneReferencePoint(work, object.anchor_index,
                             Field<be_f32>(element->object, offsetof(FigureElementObject, anchor)), GuestPtr<be_f32>());
    }
    const int32_t left = static_cast<int32_t>(static_cast<uint32_t>(int32_t{object.anchor_countdown}) -
                                              static_cast<uint32_t>(int32_t{work->step_count}));
    // Held at zero when a step overshoots: 2 left and 3 steps give -1, stored as 0.
    object.anchor_countdown = left < 0 ? 0 : left;
  }

  const FigureChainHeader* chain = object.chain != 0u ? GuestRecord<FigureChainHeader>(object.chain) : nullptr;
  const uint32_t group = chain != nullptr ? chain->flags & kHideGroupBits : 0u;
  // Group 0 means no group. Chain flags of 0x23 give group 3, which is hidden when bit 3 of the
  // mask is set.
  const bool group_hidden = group != 0u && (work->hide_group_mask & (1u << group)) != 0u;
  if (figure != 0u) {
    be_u32& word = *GuestRecord<be_u32>(figure);
    word = group_hidden ? word | figures::kSpriteRigGroupHidden : word & ~figures::kSpriteRigGroupHidden;
  }

  math::MatrixPushLoad(Field<be_f32>(work.address(), offsetof(SceneLayerWork, base_matrix)));
  if (chain != nullptr) PlaceAlongChain(work, object, chain->first);
  const auto placement = Field<be_f32>(element->object, offsetof(FigureElementObject, placement));
  // Must come before the pop, which discards the matrix.
  math::MatrixStore(placement);
  const bool shown = !group_hidden && (object.flags & kFigureObjectShown) != 0u;
  figures::RequestSpriteRigShow(figure, shown ? 1u : 0u);
  figures::SetSpriteRigOpacity(figure, object.alpha);
  figures::SetSpriteRigPlacement(figure, GuestPtr<const be_f32>(placement.address()));
  math::MatrixPop();
}

}  // namespace korvend::stage
