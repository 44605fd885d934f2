#pragma once
// The sprite batch open for one benchmark, as the boot opens it: its
// programs, its stream blocks of the game heap and its record, whose six
// vertex buffers per set take their storage on the graphics device. When it
// ends the batch is closed (buffers deleted, blocks returned, no live record
// left) and its programs given back with the program block put back, so the
// next benchmark opens its own. Needs the title image, a guest thread, the
// graphics device and the heaps.

#include "bench/kept_gl_programs.h"
#include "bench/physical_blocks.h"
#include "game/effects/sprite_batch_records.h"
#include "game/effects/sprite_batch_resources.h"
#include "game/effects/sprite_batch_task.h"

#include <cstdint>

namespace korvend::bench {

class OpenSpriteBatch {
 public:
  OpenSpriteBatch() {
    effects::SetupSpriteBatchShaders();
    effects::AllocSpriteBatchBuffers();
    record_ = blocks_.Take(sizeof(effects::SpriteBatchRecord));
    if (record_ != 0) effects::SpriteBatchInit(record_);
  }
  ~OpenSpriteBatch() {
    if (record_ != 0) effects::SpriteBatchExit(record_);
    effects::FreeSpriteBatchBuffers();
    effects::ReleaseSpriteBatchShaders();
  }
  OpenSpriteBatch(const OpenSpriteBatch&) = delete;
  OpenSpriteBatch& operator=(const OpenSpriteBatch&) = delete;

  bool open() const { return effects::LiveSpriteBatch() != nullptr; }
  uint32_t record() const { return record_; }

 private:
  KeptGlPrograms programs_;
  PhysicalBlocks blocks_;
  uint32_t record_ = 0;
};

}  // namespace korvend::bench
