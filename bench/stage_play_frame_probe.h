#pragma once
// Times a running title's frames from inside its own thread. The probe puts
// timing stand-ins into the indirect-call table in front of the counted-blank
// callback, the game's draw half and every handler of the live tasks, so
// the title runs its own code unchanged and only the calls through the
// table are timed:
// - a frame lasts from one counted blank to the next (the update passes,
//   the loader pump, the draw half and the swap), measured as the game
//   thread's CPU time, which a loaded machine's preemption leaves out;
// - the draw half (GameDrawFrame) and each task kind's handlers are
//   measured on the wall clock; a call made inside a timed call is counted
//   in the outer one.
// Installed and extended only while the title waits for a blank.

#include <cstdint>
#include <string>
#include <vector>

namespace korvend::bench {

// A task kind: its group and its id or tag (the record's second key).
struct TaskKind {
  int32_t group = 0;
  uint32_t key = 0;
};

struct FrameSample {
  double cpu_us = 0.0;   // the game thread's CPU time over the frame
  double work_us = 0.0;  // wall time from the counted blank to the end of the draw half
  double draw_us = 0.0;  // the draw half, wall time
  std::vector<double> update_us;  // by kind: init, update, always and exit handlers
  std::vector<double> draw_handler_us;  // by kind: draw handlers (inside the draw half)
};

// The counted-blank callback and the draw half; call once the title's
// function table is installed.
void InstallFrameProbe();
// Puts stand-ins in front of the handlers of every task listed now that
// none covers yet.
void CoverLiveTasks();
// The frames completed since the last call (or the install), oldest first.
std::vector<FrameSample> TakeFrameSamples();
// Every kind seen so far, by the index FrameSample uses.
std::vector<TaskKind> FrameProbeKinds();

// "task_22" or "task_SDCL": the id, or the tag's characters (first in the low byte).
std::string TaskKindName(uint32_t key);

}  // namespace korvend::bench
