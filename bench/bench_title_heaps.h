#pragma once
// The one-time set-up of the benchmarks that run game code over the game
// heaps: the title image, a guest thread for the benchmark's thread and the
// heap set, made once per program whichever benchmark runs first.

#include "game/memory/heap_set.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

namespace korvend::bench {

inline void ReadyTitleAndHeaps() {
  static const bool ready = [] {
    LoadTitleImage();
    static GuestThreadContext thread;
    core::InitHeapSet();
    return true;
  }();
  (void)ready;
}

}  // namespace korvend::bench
