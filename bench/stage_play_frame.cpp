// The whole game's frame as a player runs it: the real title from boot on
// the demo data folder (scripts/write-demo-data; KORVEND_DEMO_DATA names
// another), on the null backend and the stepped blank and frame clock of
// the reference-image test.
// - BM_StagePlayFrame: START on the start screen and in the title, row 0 of
//   the main menu, the loading screen, stage 0's intro, ready and banner,
//   until the stage gives the player control; then the demo stage's pad
//   recording (demo 0) drives controller 0, and the frames of play are
//   timed.
// - BM_StagePlaybackFrame: START on the start screen leads to the stage
//   playback (application mode 4), given the demo stage (code 1); its frames
//   are timed once it has run a while.
// The way there runs outside the timed region. Each frame's time is the
// game thread's CPU time from one counted blank to the next (the update
// passes, the loader pump, the draw half and the swap); the benchmark's
// time is their mean, and the counters give the median, the 95th
// percentile and the worst frame, the median wall time from the blank to
// the end of the draw half, the draw half's mean and each task kind's mean
// (its group and id or tag: update-side and draw handlers together).
// The title runs in a process of its own, this program started afresh on
// the one benchmark, so neither the other benchmark nor the micro-benchmarks
// before it leave it any thread or guest state.
// With KORVEND_STAGE_FRAME_CALLS=<file> the timed frames run on the
// recorder instead and their calls and fetched vertices go to the file, to
// compare two builds' device calls (the timing then measures the recorder).
// With KORVEND_PERF_CONTROL=<fifo>, "enable" and "disable" are written to it
// around the timed frames, for `perf record --control fifo:<fifo> -D -1`.

#include "bench/stage_play_frame_probe.h"
#include "bench/stage_play_frame_title.h"
#include "game/app_modes/app_mode_record.h"
#include "game/player/player_record_queries.h"
#include "game/stage/stage_director.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/tasks/pad_input_demo.h"
#include "game/ui/front_end_manager.h"
#include "game/ui/front_end_mode.h"
#include "generated/default/guest_thread.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/recorder.h"
#include "platform/runtime/system/input_system.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace korvend::bench {
namespace {

constexpr int32_t kTimedFrames = 600;
constexpr int32_t kStartScreenMode = 13;
constexpr int32_t kTitleMode = 5;
constexpr int32_t kStagePlaybackMode = 4;
constexpr int32_t kGameplayMode = 7;
constexpr uint32_t kFrameLimit = 3000;
constexpr uint32_t kSignInFrameLimit = 30000;
// START is held for a few frames this long into the start screen and into
// the title, where it opens the main menu.
constexpr uint32_t kStartScreenPress = 160;
constexpr uint32_t kTitlePress = 100;
constexpr uint32_t kPressFrames = 6;
constexpr uint32_t kMenuOpenFrames = 150;
constexpr uint32_t kHoldFrames = 3;
constexpr uint32_t kSettleFrames = 30;
// The demo stage's pad recording, and frames of play before the timing.
constexpr int32_t kPadDemo = 0;
constexpr uint32_t kPlayWarmUpFrames = 60;
constexpr int32_t kDemoStageCode = 1;
constexpr int32_t kPlaybackWarmUpFrames = 60;
constexpr auto kLastCallsWait = std::chrono::milliseconds(50);

std::filesystem::path DemoFolder() {
  if (const char* demo = std::getenv("KORVEND_DEMO_DATA"); demo != nullptr && *demo != 0) return demo;
  return KORVEND_BENCH_DEMO_DATA;
}

// What the title's process hands back: an error, or one line per timed
// frame and one per counter.
struct RunReport {
  std::string error;
  std::vector<double> frames_us;
  std::map<std::string, double> counters;
};

RunReport Failure(std::string error) {
  RunReport report;
  report.error = std::move(error);
  return report;
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t at = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

std::string CounterName(const TaskKind& kind) {
  return "g" + std::to_string(kind.group) + "_" + TaskKindName(kind.key).substr(5) + "_us";
}

void Summarise(const std::vector<FrameSample>& samples, RunReport& report) {
  std::vector<double> work;
  std::vector<double> kind_us(FrameProbeKinds().size(), 0.0);
  double draw = 0.0, update_handlers = 0.0, draw_handlers = 0.0;
  for (const FrameSample& s : samples) {
    report.frames_us.push_back(s.cpu_us);
    work.push_back(s.work_us);
    draw += s.draw_us;
    for (size_t k = 0; k < s.update_us.size(); ++k) kind_us[k] += s.update_us[k], update_handlers += s.update_us[k];
    for (size_t k = 0; k < s.draw_handler_us.size(); ++k) {
      kind_us[k] += s.draw_handler_us[k];
      draw_handlers += s.draw_handler_us[k];
    }
  }
  const double n = static_cast<double>(std::max<size_t>(samples.size(), 1));
  report.counters["median_us"] = Percentile(report.frames_us, 0.5);
  report.counters["p95_us"] = Percentile(report.frames_us, 0.95);
  report.counters["worst_us"] = Percentile(report.frames_us, 1.0);
  report.counters["wall_median_us"] = Percentile(work, 0.5);
  report.counters["draw_half_us"] = draw / n;
  report.counters["update_handlers_us"] = update_handlers / n;
  report.counters["draw_handlers_us"] = draw_handlers / n;
  const std::vector<TaskKind> kinds = FrameProbeKinds();
  for (size_t k = 0; k < kinds.size() && k < kind_us.size(); ++k) {
    if (kind_us[k] > 0.0) report.counters[CounterName(kinds[k])] += kind_us[k] / n;
  }
}

// Every call of the timed frames, and the bits of every value each draw
// fetched, in one stream: the stepped blank's presents run on this thread
// while the game may still be making the last calls of its frame, so they
// are only counted, and a frame's last calls may land in the next one's turn.
void AppendCalls(d3d::D3DRecorder& recorder, std::ofstream& out, int32_t& presents) {
  const std::vector<d3d::RecordedCall> calls = recorder.Calls();
  const std::vector<d3d::RecordedDraw> draws = recorder.Draws();
  const auto is_present = [](const d3d::RecordedCall& call) { return call.text.starts_with("Present("); };
  size_t next_draw = 0;
  for (size_t i = 0; i < calls.size(); ++i) {
    if (is_present(calls[i])) {
      ++presents;
      continue;
    }
    out << calls[i].device << " " << calls[i].text << "\n";
    for (; next_draw < draws.size() && draws[next_draw].call_index == i; ++next_draw) {
      const d3d::DecodedDraw& v = draws[next_draw].vertices;
      out << "  vertices";
      for (uint32_t n : v.vertices) out << " " << n;
      out << (v.error.empty() ? "" : " error " + v.error) << "\n";
      for (const d3d::DecodedAttribute& a : v.attributes) {
        out << "  attribute";
        for (float value : a.values) out << " " << std::hex << std::bit_cast<uint32_t>(value) << std::dec;
        out << "\n";
      }
    }
  }
  recorder.Clear();
}

// Tells a perf record waiting on KORVEND_PERF_CONTROL to start or stop.
void ControlPerf(const char* command) {
  const char* fifo = std::getenv("KORVEND_PERF_CONTROL");
  if (fifo == nullptr) return;
  std::ofstream out(fifo);
  out << command << "\n";
}

// Steps and times kTimedFrames frames while `keep` finds nothing wrong with them.
void TimeFrames(SteppedTitle& title, const std::function<std::string(int32_t)>& keep, RunReport& report) {
  const char* log_path = std::getenv("KORVEND_STAGE_FRAME_CALLS");
  d3d::D3DRecorder recorder;
  std::ofstream log;
  if (log_path != nullptr) {
    log.open(log_path);
    d3d::SetD3DBackend(&recorder);
  }
  int32_t presents = 0;
  TakeFrameSamples();
  ControlPerf("enable");
  for (int32_t frame = 0; frame < kTimedFrames; ++frame) {
    title.StepFrame();
    CoverLiveTasks();
    if (log_path != nullptr) AppendCalls(recorder, log, presents);
    report.error = keep(frame);
    if (!report.error.empty()) break;
  }
  // The frame stepped last has queued its picture; the blank that ends it is
  // still owed, and its sample comes with that blank.
  title.StepFrame();
  ControlPerf("disable");
  std::vector<FrameSample> samples = TakeFrameSamples();
  samples.resize(std::min<size_t>(samples.size(), kTimedFrames));
  Summarise(samples, report);
  if (log_path != nullptr) {
    // The last timed frame's calls after its swap, which the game makes
    // before it waits for the blank owed.
    std::this_thread::sleep_for(kLastCallsWait);
    AppendCalls(recorder, log, presents);
    log << "presents " << presents << "\n";
    d3d::SetD3DBackend(nullptr);
  }
}

// Steps until `done`, at most `limit` frames; false when it never held.
bool StepUntil(SteppedTitle& title, uint32_t limit, const std::function<bool(int32_t)>& done) {
  for (uint32_t i = 0; i < limit; ++i) {
    const int32_t mode = title.StepFrame();
    CoverLiveTasks();
    if (done(mode)) return true;
  }
  return false;
}

// Steps until `done(mode, frames in the mode)`, controller 0 holding START
// for a few frames this long into the start screen and into the title. The
// first sign-in's saving notice stands 3.5 s of the wall clock, which the
// fast frames here take many more than the other steps' limit to pass.
bool StepPressingStart(SteppedTitle& title, const std::function<bool(int32_t, uint32_t)>& done) {
  std::map<int32_t, uint32_t> entered;
  uint32_t frame = 0;
  return StepUntil(title, kSignInFrameLimit, [&](int32_t mode) {
    entered.emplace(mode, frame);
    const uint32_t in_mode = frame++ - entered[mode];
    const uint32_t press = mode == kStartScreenMode ? kStartScreenPress : mode == kTitleMode ? kTitlePress : ~0u;
    title.HoldButtons(in_mode >= press && in_mode < press + kPressFrames ? vela::input::buttons::kStart : 0);
    return done(mode, in_mode);
  });
}

// From boot to the main menu that START opened over the title.
std::string RunToTheMainMenu(SteppedTitle& title) {
  const bool open = StepPressingStart(title, [](int32_t mode, uint32_t in_mode) {
    return mode == kTitleMode && in_mode > kMenuOpenFrames && ui::FrontEndManagerIsListed() != 0u &&
           ui::gFrontEndManager->state == ui::kFrontEndInMenu;
  });
  return open ? "" : "the main menu never opened";
}

// Row 0 of the main menu, the loading screen, stage 0's intro, ready phase
// and banner, until the player has control; then pad demo 0 plays.
std::string RunToStagePlay(SteppedTitle& title) {
  if (std::string error = RunToTheMainMenu(title); !error.empty()) return error;
  title.HoldButtons(vela::input::buttons::kA);
  for (uint32_t i = 0; i < kHoldFrames; ++i) title.StepFrame();
  title.HoldButtons(0);
  if (!StepUntil(title, kFrameLimit, [](int32_t mode) { return mode == kGameplayMode; })) {
    return "row 0 of the main menu never started the game";
  }
  const bool control = StepUntil(title, kFrameLimit, [](int32_t mode) {
    return mode == kGameplayMode && stage_events::IsStageEventModeBit() != 0u && player::PlayerTestTopFlag() != 0u;
  });
  if (!control) return "stage 0 never gave the player control";
  {
    GuestThreadContext context;
    tasks::StartDemo(kPadDemo);
  }
  if (!StepUntil(title, kFrameLimit, [](int32_t) { return tasks::IsDemoLoaded() != 0u; })) {
    return "pad demo 0 never loaded";
  }
  tasks::SetDemoHold(0);
  for (uint32_t i = 0; i < kPlayWarmUpFrames; ++i) title.StepFrame();
  return "";
}

// START on the start screen, the playback given the demo stage.
std::string RunToStagePlayback(SteppedTitle& title) {
  const bool playing = StepPressingStart(title, [](int32_t mode, uint32_t) {
    if (mode == kStartScreenMode) app_modes::gAppModeRecord->playback_stage = static_cast<uint8_t>(kDemoStageCode);
    return mode == kStagePlaybackMode;
  });
  if (!playing) return "the stage playback never started";
  title.HoldButtons(0);
  const bool ready = StepUntil(title, kFrameLimit, [](int32_t) {
    const stage::StageDirectorWork* work = stage::FindStageDirector();
    return work != nullptr && work->frame_counter >= kPlaybackWarmUpFrames;
  });
  return ready ? "" : "the demo stage's director never ran";
}

RunReport RunTitle(const std::function<std::string(SteppedTitle&)>& way_there,
                   const std::function<std::string(int32_t)>& keep) {
  RunReport report;
  SteppedTitle title(DemoFolder());
  report.error = title.error();
  if (!report.error.empty()) return report;
  InstallFrameProbe();
  title.Start();
  report.error = way_there(title);
  if (report.error.empty()) TimeFrames(title, keep, report);
  return report;
}

void WriteReport(const RunReport& report, FILE* out) {
  if (!report.error.empty()) {
    std::fprintf(out, "error %s\n", report.error.c_str());
    return;
  }
  for (double us : report.frames_us) std::fprintf(out, "frame %.3f\n", us);
  for (const auto& [name, value] : report.counters) std::fprintf(out, "counter %s %.3f\n", name.c_str(), value);
}

RunReport ReadReport(const std::string& text) {
  RunReport report;
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    if (word == "error") {
      std::getline(in, report.error);
      report.error.erase(0, report.error.find_first_not_of(' '));
    } else if (word == "frame") {
      double us = 0.0;
      in >> us;
      report.frames_us.push_back(us);
    } else if (word == "counter") {
      std::string name;
      double value = 0.0;
      in >> name >> value;
      report.counters[name] = value;
    }
  }
  return report;
}

// The title's process is this program started afresh on the one benchmark,
// so it meets no thread, guest memory or record that the benchmarks before
// it left; this variable names the pipe it writes its report to.
constexpr const char* kReportPipeVariable = "KORVEND_STAGE_FRAME_REPORT_FD";
// The way there and the timed frames take seconds; a title stuck on the way
// (a wait that never ends) fails the benchmark after this long.
constexpr int kTitleProcessLimitMs = 180'000;

std::vector<std::string> ChildEnvironment(int report_fd) {
  std::vector<std::string> variables;
  for (char** v = environ; *v != nullptr; ++v) {
    if (!std::string_view(*v).starts_with(kReportPipeVariable)) variables.emplace_back(*v);
  }
  variables.push_back(std::string(kReportPipeVariable) + "=" + std::to_string(report_fd));
  return variables;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Starts this program on benchmark `name` with the pipe's write end and its
// console output going nowhere (its log still goes to standard error).
pid_t StartTitleProcess(const std::string& name, int write_end) {
  std::vector<std::string> args = {"korvend_bench", "--benchmark_filter=^" + name + "/"};
  std::vector<std::string> environment = ChildEnvironment(write_end);
  std::vector<char*> argv = Pointers(args);
  std::vector<char*> envp = Pointers(environment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  const int failed = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? child : -1;
}

// Reads the child's report until it closes the pipe; false when the limit
// passed first.
bool ReadUntilClosed(int read_end, std::string& text) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTitleProcessLimitMs);
  char buffer[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd watch{read_end, POLLIN, 0};
    if (left.count() <= 0 || poll(&watch, 1, static_cast<int>(left.count())) == 0) return false;
    const ssize_t n = read(read_end, buffer, sizeof(buffer));
    if (n <= 0) return true;
    text.append(buffer, static_cast<size_t>(n));
  }
}

// Runs benchmark `name`'s title in a process of its own and reads its report.
RunReport RunTitleProcess(const std::string& name) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return Failure("no pipe for the title's process");
  fcntl(pipe_ends[0], F_SETFD, FD_CLOEXEC);
  const pid_t child = StartTitleProcess(name, pipe_ends[1]);
  close(pipe_ends[1]);
  if (child < 0) {
    close(pipe_ends[0]);
    return Failure("the title's process was not started");
  }
  std::string text;
  const bool closed = ReadUntilClosed(pipe_ends[0], text);
  close(pipe_ends[0]);
  if (!closed) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  std::error_code ignored;
  std::filesystem::remove_all(SteppedTitleUserData(child), ignored);
  if (!closed) return Failure("the title's process gave no report within " + std::to_string(kTitleProcessLimitMs / 1000) + " s");
  RunReport report = ReadReport(text);
  if (report.error.empty() && report.frames_us.empty()) {
    report.error = "the title's process ended with status " + std::to_string(status) + " and no report";
  }
  return report;
}

// In the title's process: runs the title, writes the report and ends at
// once (the title's thread is still running: nothing is torn down).
[[noreturn]] void ReportToParent(const char* report_fd, const std::function<RunReport()>& run) {
  FILE* out = fdopen(std::atoi(report_fd), "w");
  if (out != nullptr) {
    WriteReport(run(), out);
    std::fflush(out);
  }
  _exit(out != nullptr ? 0 : 1);
}

void ReportFrames(benchmark::State& bench, const std::string& name, const std::function<RunReport()>& run) {
  if (const char* report_fd = std::getenv(kReportPipeVariable)) ReportToParent(report_fd, run);
  if (!std::filesystem::exists(DemoFolder() / "default.xex")) {
    bench.SkipWithError(("no demo data folder at " + DemoFolder().string() +
                         " (scripts/write-demo-data <build> <folder>, or KORVEND_DEMO_DATA)")
                            .c_str());
    return;
  }
  const RunReport report = RunTitleProcess(name);
  if (!report.error.empty() || report.frames_us.size() < static_cast<size_t>(kTimedFrames)) {
    bench.SkipWithError(report.error.empty() ? "fewer frames than timed" : report.error.c_str());
    return;
  }
  size_t next = 0;
  for (auto _ : bench) bench.SetIterationTime(report.frames_us[next++ % report.frames_us.size()] / 1e6);
  for (const auto& [name, value] : report.counters) bench.counters[name] = value;
}

void BM_StagePlayFrame(benchmark::State& bench) {
  ReportFrames(bench, "BM_StagePlayFrame", [] {
    return RunTitle(RunToStagePlay, [](int32_t frame) {
      return app_modes::GetAppMode() == kGameplayMode ? "" : "the play ended at timed frame " + std::to_string(frame);
    });
  });
}
BENCHMARK(BM_StagePlayFrame)->Iterations(kTimedFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_StagePlaybackFrame(benchmark::State& bench) {
  ReportFrames(bench, "BM_StagePlaybackFrame", [] {
    return RunTitle(RunToStagePlayback, [](int32_t frame) {
      return app_modes::GetAppMode() == kStagePlaybackMode && stage::FindStageDirector() != nullptr
                 ? ""
                 : "the stage playback ended at timed frame " + std::to_string(frame);
    });
  });
}
BENCHMARK(BM_StagePlaybackFrame)->Iterations(kTimedFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::bench
