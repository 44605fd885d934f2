#pragma once
// The global initialiser row of the table's 21 render-target objects and
// its exit stub.

namespace korvend::screen_effects {

// Constructs the objects of entries 0..20 and registers the exit stub.
void ConstructRenderTargetBank();
// Destructs the objects of entries 20..0.
void DestructRenderTargetBank();

}  // namespace korvend::screen_effects
