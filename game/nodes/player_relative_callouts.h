#pragma once
// The overlay call-outs that announce a player-relative node while it
// accompanies the player: up to four, one after another, each picked by
// its number, the node's form and its side of the player.

#include "game/nodes/node_records.h"

namespace korvend::nodes {

// Starts the next call-out when the motion clock has reached its time and
// counts it (whether or not an effect starts); nothing for a null node,
// without the player's top flag, in climb or free flight, or once four
// (or a negative count) have been made.
void RunNodeCallouts(Task7Node* node);

}  // namespace korvend::nodes
