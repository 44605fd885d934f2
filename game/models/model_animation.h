#pragma once
// An entry's animation: instancing a group's node tree, choosing the current
// group, (re)starting it, the highlight counters and the per-frame advance
// through the group with its end-of-group policy.

#include <cstdint>

namespace korvend::models {

// With a root source (a placement) sets up the entry's root part from it and
// instances `source`'s chain under it; without one, builds one part per node
// of the chain from the entry's part cursor, linking the first into
// `parent_link` and each next into the previous part's sibling word.
void InstanceNodeTree(uint32_t entry, uint32_t source, uint32_t root_source, uint32_t parent_link, uint32_t prev_link);
// Makes group n current and takes its root node's loop and group-end flags;
// 1 when the root part then has a child.
uint32_t SelectModelAnimation(uint32_t entry, uint32_t n);
// Sets playing, the time (S1: the group's start for a rate above the
// default, else its end; S2: the end; other: `start`) and the speed, and
// removes the transform slots of the unpinned bindings; 1.
uint32_t RestartModelEntry(uint32_t entry, float start, float rate);
// restarted = rate above the default; group 0; RestartModelEntry. 0 without an entry.
uint32_t StartModelAnimation(uint32_t key, float start, float rate);
void UpdateModelBlink(uint32_t entry);
void AdvanceModelAnimation(uint32_t entry, float rate);

}  // namespace korvend::models
