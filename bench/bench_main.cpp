// The benchmark programs' main. The CSV reporter takes its columns from the
// first benchmark's counters and stops the program at a later counter it
// has no column for, and the benchmarks here report different counters
// (most none). So in CSV the runs are gathered and written as one table
// when the last has run: a column for every counter any run reported,
// blank where a run has none. The other formats write each run as it ends.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

class WholeTableCsvReporter final : public benchmark::BenchmarkReporter {
 public:
  explicit WholeTableCsvReporter(benchmark::BenchmarkReporter& csv) : csv_(csv) {}

  bool ReportContext(const Context& context) override { return csv_.ReportContext(context); }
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

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const std::unique_ptr<benchmark::BenchmarkReporter> display(benchmark::CreateDefaultDisplayReporter());
  if (IsCsvReporter(display.get())) {
    WholeTableCsvReporter whole(*display);
    benchmark::RunSpecifiedBenchmarks(&whole);
  } else {
    benchmark::RunSpecifiedBenchmarks(display.get());
  }
  benchmark::Shutdown();
  return 0;
}
