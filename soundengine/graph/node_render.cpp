/*
 * Runs a node's render function on a block, choosing a direct or a guest call by the content of
 * the node's class slot. Nodes pull their inputs through here, so rendering recurses from a
 * consumer up to its sources.
 */
#include "soundengine/graph/node_render.h"

#include "generated/default/guest_class.h"
#include "soundengine/core/host_slots.h"
#include "soundengine/graph/channel_map_node.h"
#include "soundengine/graph/delay_node.h"
#include "soundengine/graph/render_block.h"
#include "soundengine/graph/reverb_node.h"
#include "soundengine/graph/routing_nodes.h"
#include "soundengine/mix/fold_stage.h"
#include "soundengine/mix/output_mixer.h"
#include "soundengine/mix/route_mixer.h"
#include "soundengine/voice/channel_reader.h"
#include "soundengine/voice/envelope.h"
#include "soundengine/voice/filter_bank.h"
#include "soundengine/voice/resampler.h"
#include "soundengine/voice/voice_control.h"

namespace korvend::soundengine {

// A render function not listed here still runs, through the guest call; each listed one must
// accept the same node and block arguments.
void RenderNode(uint32_t node, uint32_t block) {
  // The voice units first: a render visits them most.
  CallOwnOrGuest<&ProcessEnvelopeUnit, &ProcessFilterBank, &ProcessResampler, &ProcessChannelReader,
                 &ProcessDelayUnit, &ProcessPauseUnit, &RenderRouteMixer, &RenderChannelFoldStage,
                 &RenderOutputMixer, &CopyMixBusFromTap, &RenderMixNode, &RenderRouterNode, &RenderChannelMapNode,
                 &RenderDelayNode, &ProcessReverbBlock>(GuestVirtualSlot(node, kNodeSlotRender), node, block);
}

}  // namespace korvend::soundengine
