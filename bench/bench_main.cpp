// The benchmark programs' main. The CSV reporter takes its columns from the
// first benchmark's counters and stops the program at a later counter it
// has no column for, and the benchmarks here report different counters
// (most none). So in CSV, on the screen (--benchmark_format) or in the
// output file (--benchmark_out_format), the runs are gathered and written as
// one table when the last has run: a column for every counter any run
// reported, blank where a run has none. The other formats write each run as
// it ends.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <memory>
#include <string_view>
#include <vector>

namespace {

class WholeTableCsvReporter final : public benchmark::BenchmarkReporter {
 public:
  explicit WholeTableCsvReporter(benchmark::BenchmarkReporter& csv) : csv_(csv) {}

  // The library gives its streams to the reporter it holds, this one.
  bool ReportContext(const Context& context) override {
    csv_.SetOutputStream(&GetOutputStream());
    csv_.SetErrorStream(&GetErrorStream());
    return csv_.ReportContext(context);
  }
  void ReportRuns(const std::vector<Run>& runs) override { runs_.insert(runs_.end(), runs.begin(), runs.end()); }
  void Finalize() override {
    if (!runs_.empty()) csv_.ReportRuns(runs_);
    csv_.Finalize();
  }

 private:
  benchmark::BenchmarkReporter& csv_;
  std::vector<Run> runs_;
};

// The library marks its CSV reporter deprecated; it is still the one that
// --benchmark_format=csv makes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
bool IsCsvReporter(benchmark::BenchmarkReporter* reporter) {
  return dynamic_cast<benchmark::CSVReporter*>(reporter) != nullptr;
}
#pragma GCC diagnostic pop

// A flag's value as the library reads it: the environment's variable, then
// the last --name=value on the command line (one leading dash or two). Read
// before Initialize takes the flags out.
std::string FlagValue(int argc, char** argv, std::string_view name, const char* env_name) {
  const char* env = std::getenv(env_name);
  std::string value = env != nullptr ? env : "";
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.substr(0, 2) == "--") arg.remove_prefix(2);
    else if (arg.substr(0, 1) == "-") arg.remove_prefix(1);
    else continue;
    if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=')
      value = arg.substr(name.size() + 1);
  }
  return value;
}

bool OutputFileIsCsv(int argc, char** argv) {
  return !FlagValue(argc, argv, "benchmark_out", "BENCHMARK_OUT").empty() &&
         FlagValue(argc, argv, "benchmark_out_format", "BENCHMARK_OUT_FORMAT") == "csv";
}

}  // namespace

int main(int argc, char** argv) {
  const bool file_csv = OutputFileIsCsv(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const std::unique_ptr<benchmark::BenchmarkReporter> display(benchmark::CreateDefaultDisplayReporter());
  std::unique_ptr<WholeTableCsvReporter> display_whole;
  if (IsCsvReporter(display.get())) display_whole = std::make_unique<WholeTableCsvReporter>(*display);
  benchmark::BenchmarkReporter* shown = display_whole ? display_whole.get() : display.get();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  benchmark::CSVReporter file_csv_reporter;
#pragma GCC diagnostic pop
  WholeTableCsvReporter file_whole(file_csv_reporter);
  if (file_csv) {
    benchmark::RunSpecifiedBenchmarks(shown, &file_whole);
  } else {
    benchmark::RunSpecifiedBenchmarks(shown);
  }
  benchmark::Shutdown();
  return 0;
}
