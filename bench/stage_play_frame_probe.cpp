/*
 * Measures the title's frames from inside by replacing entries of the guest's indirect function
 * table with numbered wrappers that time the original function and call it. InstallFrameProbe
 * covers the blank counter and the draw half, and CoverLiveTasks, called again as tasks appear,
 * covers the handlers of the listed tasks. Each counted blank closes one sample and opens the
 * next; in between, the wrappers add their times to the sample in progress. TakeFrameSamples hands
 * over the closed samples, whose per-kind times are indexed like FrameProbeKinds.
 */
#include "bench/stage_play_frame_probe.h"

#include "game/flow/game_frame_handlers.h"
#include "game/render/vblank_counter.h"
#include "game/tasks/task_calls.h"
#include "game/tasks/task_record.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "generated/default/image_layout.h"

#include <time.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

namespace korvend::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Far more than the distinct handlers of a stage's tasks.
constexpr size_t kSlotCount = 1024;

enum class SlotRole { kBlank, kDrawHalf, kHandler };

struct Slot {
  uint32_t address = 0;
  PPCFunc* original = nullptr;
  SlotRole role = SlotRole::kHandler;
  TaskKind first_kind;  // the kind whose record this handler was found in first
};

struct ProbeState {
  std::mutex mutex;  // slots_used, kinds and samples; the game thread's accumulators are its own
  // A slot keeps its index for good, because the wrapper installed in the table has that index
  // compiled in.
  std::array<Slot, kSlotCount> slots;
  size_t slots_used = 0;
  std::vector<TaskKind> kinds;
  std::vector<FrameSample> samples;

  // The game thread's, between two counted blanks.
  std::thread::id game_thread;
  // False until the first counted blank, so the stretch before it yields no sample.
  bool frame_open = false;
  double cpu_mark_us = 0.0;
  Clock::time_point blank_at;
  FrameSample current;
  // Above zero while a timed handler runs; a handler called from within it is then not timed
  // again, and its time counts once, for the outer one.
  int depth = 0;
  bool in_draw = false;
};

ProbeState& Probe() {
  static ProbeState* state = new ProbeState;  // lives as long as the title's thread
  return *state;
}

// CPU time of the calling thread alone, so time spent waiting does not count.
double ThreadCpuUs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The caller holds the mutex. Kinds are only appended, so an index already used in a sample keeps
// its meaning.
size_t KindIndexLocked(ProbeState& p, TaskKind kind) {
  for (size_t i = 0; i < p.kinds.size(); ++i) {
    if (p.kinds[i].group == kind.group && p.kinds[i].key == kind.key) return i;
  }
  p.kinds.push_back(kind);
  return p.kinds.size() - 1;
}

// The kind a handler call counts for: the task the pass runs when the
// handler is one of its own, else the record the handler was found in.
TaskKind CallKind(const Slot& slot) {
  // Tasks of different kinds can share a handler but it has only one slot, so the running task
  // decides before the slot's first kind does.
  const tasks::TaskPtr r = tasks::TaskState().current;
  if (r) {
    const uint32_t a = slot.address;
    if (r->update_handler == a || r->always_handler == a || r->draw_handler == a || r->init_handler == a ||
        r->exit_handler == a) {
      return TaskKind{r->group.get(), r->key2.get()};
    }
  }
  return slot.first_kind;
}

void AddKindTime(ProbeState& p, TaskKind kind, double us) {
  size_t index;
  {
    std::lock_guard lock(p.mutex);
    index = KindIndexLocked(p, kind);
  }
  std::vector<double>& into = p.in_draw ? p.current.draw_handler_us : p.current.update_us;
  // The vector grows only as far as needed: index 5 on an empty one makes six entries, the first
  // five zero. A sample's vectors can thus be shorter than the list of kinds.
  if (into.size() <= index) into.resize(index + 1, 0.0);
  into[index] += us;
}

void CloseFrame(ProbeState& p) {
  // One reading ends this frame and starts the next, so no CPU time falls between two samples; the
  // bookkeeping below counts for the new frame.
  const double cpu = ThreadCpuUs();
  if (p.frame_open) {
    p.current.cpu_us = cpu - p.cpu_mark_us;
    std::lock_guard lock(p.mutex);
    p.samples.push_back(std::move(p.current));
  }
  p.current = FrameSample{};
  p.frame_open = true;
  p.cpu_mark_us = cpu;
  p.blank_at = Clock::now();
}

void RunSlot(size_t index, GuestCpuState& state, uint8_t* base) {
  ProbeState& p = Probe();
  const Slot& slot = p.slots[index];
  if (slot.role == SlotRole::kBlank) {
    // Whichever thread counts the blank is the game thread; before the first blank the stored id
    // matches no running thread, and handlers run untimed.
    p.game_thread = std::this_thread::get_id();
    CloseFrame(p);
    slot.original(state, base);
    return;
  }
  // Calls from other threads, and calls inside a timed call, run untimed.
  if (std::this_thread::get_id() != p.game_thread || p.depth > 0) {
    slot.original(state, base);
    return;
  }
  const Clock::time_point start = Clock::now();
  // The draw half leaves `depth` alone; raising it would make the handlers inside run untimed.
  if (slot.role == SlotRole::kDrawHalf) {
    // The task draw handlers inside it are timed for their kinds as well.
    p.in_draw = true;
    slot.original(state, base);
    p.in_draw = false;
    const Clock::time_point end = Clock::now();
    p.current.draw_us += Microseconds(end - start);
    if (p.frame_open) p.current.work_us = Microseconds(end - p.blank_at);
    return;
  }
  // Taken before the call, as the handler may change which task is current or what its record
  // holds.
  const TaskKind kind = CallKind(slot);
  ++p.depth;
  slot.original(state, base);
  --p.depth;
  // Handlers and the draw half are measured in wall time, unlike the frame's `cpu_us`, so a wait
  // inside them counts.
  AddKindTime(p, kind, Microseconds(Clock::now() - start));
}

template <size_t N>
void SlotEntry(GuestCpuState& state, uint8_t* base) {
  RunSlot(N, state, base);
}

// A PPCFunc has no argument to carry a slot number, so each slot gets an instantiation of its own.
template <size_t... N>
constexpr std::array<PPCFunc*, kSlotCount> MakeSlotEntries(std::index_sequence<N...>) {
  return {&SlotEntry<N>...};
}
constexpr std::array<PPCFunc*, kSlotCount> kSlotEntries = MakeSlotEntries(std::make_index_sequence<kSlotCount>{});

uint8_t* TableEntry(uint32_t address) {
  // Guest instructions are 4 bytes apart and host pointers take 8, hence the doubling: code offset
  // 0x10 is the fifth instruction, and its entry lies at byte 0x20.
  return vela::GuestMemory::HostAddress(kIndirectTableBase + (address - kCodeBase) * 2);
}

bool Covered(const ProbeState& p, uint32_t address) {
  for (size_t i = 0; i < p.slots_used; ++i) {
    if (p.slots[i].address == address) return true;
  }
  return false;
}

// Puts slot `slots_used` in front of the function at `address`; false when
// the slots are used up or no function is there.
bool Cover(ProbeState& p, uint32_t address, SlotRole role, TaskKind kind) {
  const uint32_t offset = address - kCodeBase;
  // An address below the code base wraps to a huge offset and fails the range test. Refusing a
  // covered address also keeps a wrapper from being stored as its own original, which would call
  // itself without end.
  if (address == 0 || offset >= kCodeSize || (offset & 3u) != 0 || Covered(p, address)) return false;
  if (p.slots_used == kSlotCount) return false;
  PPCFunc* original = nullptr;
  std::memcpy(&original, TableEntry(address), sizeof(original));
  if (original == nullptr) original = ResolveIndirectFunction(address);
  if (original == nullptr) return false;
  Slot& slot = p.slots[p.slots_used];
  slot = Slot{address, original, role, kind};
  PPCFunc* entry = kSlotEntries[p.slots_used];
  // The slot is filled before its wrapper goes into the table, since a call through the entry
  // reads it at once.
  std::memcpy(TableEntry(address), &entry, sizeof(entry));
  ++p.slots_used;
  return true;
}

}  // namespace

void InstallFrameProbe() {
  ProbeState& p = Probe();
  std::lock_guard lock(p.mutex);
  Cover(p, GuestAddressOf<&render::CountFrameVblank>(), SlotRole::kBlank, {});
  Cover(p, GuestAddressOf<&flow::GameDrawFrame>(), SlotRole::kDrawHalf, {});
}

void CoverLiveTasks() {
  ProbeState& p = Probe();
  std::lock_guard lock(p.mutex);
  for (tasks::TaskPtr r = tasks::TaskState().list_head; r; r = r->next) {
    if (r->flags == 0u) continue;
    const TaskKind kind{r->group.get(), r->key2.get()};
    KindIndexLocked(p, kind);
    for (uint32_t handler : {r->init_handler.get(), r->update_handler.get(), r->always_handler.get(),
                             r->draw_handler.get(), r->exit_handler.get()}) {
      // Cover turns down empty and already covered handlers, so the walk can be repeated every
      // frame.
      Cover(p, handler, SlotRole::kHandler, kind);
    }
  }
}

std::vector<FrameSample> TakeFrameSamples() {
  ProbeState& p = Probe();
  std::lock_guard lock(p.mutex);
  // The frame still in progress is not included; it arrives with a later batch, once its closing
  // blank is counted.
  return std::exchange(p.samples, {});
}

std::vector<TaskKind> FrameProbeKinds() {
  ProbeState& p = Probe();
  std::lock_guard lock(p.mutex);
  return p.kinds;
}

std::string TaskKindName(uint32_t key) {
  // Small keys print as numbers, 70 as "task_70"; others are read as four characters, lowest byte
  // first, so 0x64636261 gives "task_abcd".
  if (key < 0x100u) return "task_" + std::to_string(key);
  std::string tag;
  for (int shift = 0; shift < 32; shift += 8) tag += static_cast<char>((key >> shift) & 0xFFu);
  return "task_" + tag;
}

}  // namespace korvend::bench
