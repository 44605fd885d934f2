// The reference-image program's main. Each walk boots the title from power-on,
// and a title runs once in a process: its end ends the program, as launching
// another image does on the console, and leaves its threads, its memory and
// the platform's state as they were. So when more than one test is selected,
// this program starts each one in a process of its own (this program again,
// filtered to that test), in the order the test runner would take them
// (shuffled with its seed when asked), one after the other, and fails when
// any of them fails. One selected test runs here, as ctest runs them.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Set in the environment of each test's own process.
constexpr const char* kAloneVariable = "KORVEND_TEST_ALONE";

std::string SelfPath() {
  std::vector<char> path(4096);
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return {};
  return std::string(path.data(), static_cast<size_t>(length));
}

// Starts this program with `words` after its name, its standard output
// going to `out` when given; returns the child, or 0 when it cannot start.
pid_t StartSelf(const std::string& self, std::vector<std::string> words, int out) {
  words.insert(words.begin(), self);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (out >= 0) posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t child = 0;
  const int error = posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? child : 0;
}

int WaitFor(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  return status;
}

// The selected tests as "Suite.Name", in their declared order: what the
// program lists for the filter it was given; none when it cannot list them.
std::optional<std::vector<std::string>> SelectedTests(const std::string& self) {
  std::vector<std::string> tests;
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return std::nullopt;
  const pid_t child =
      StartSelf(self, {"--gtest_list_tests", "--gtest_filter=" + GTEST_FLAG_GET(filter)}, pipe_ends[1]);
  close(pipe_ends[1]);
  FILE* list = fdopen(pipe_ends[0], "r");
  std::string suite;
  char line[1024];
  while (list != nullptr && std::fgets(line, sizeof line, list) != nullptr) {
    std::string text(line);
    text = text.substr(0, text.find_first_of("#\n"));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (text.empty()) continue;
    if (text[0] != ' ') {
      suite = text;
    } else {
      tests.push_back(suite + text.substr(text.find_first_not_of(' ')));
    }
  }
  if (list != nullptr) fclose(list);
  if (child == 0 || WaitFor(child) != 0) return std::nullopt;
  return tests;
}

// Runs one test in a process of its own; its output goes where ours does.
// Returns whether it passed.
bool RunAlone(const std::string& self, const std::string& test, char** extra_args) {
  std::vector<std::string> words{"--gtest_filter=" + test};
  if (GTEST_FLAG_GET(also_run_disabled_tests)) words.push_back("--gtest_also_run_disabled_tests");
  for (char** arg = extra_args; *arg != nullptr; ++arg) words.emplace_back(*arg);
  const pid_t child = StartSelf(self, std::move(words), -1);
  if (child == 0) {
    std::fprintf(stderr, "%s: cannot start %s in a process of its own\n", self.c_str(), test.c_str());
    return false;
  }
  const int status = WaitFor(child);
  if (WIFSIGNALED(status)) std::fprintf(stderr, "%s ended on signal %d\n", test.c_str(), WTERMSIG(status));
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

uint32_t ShuffleSeed() {
  const int32_t seed = GTEST_FLAG_GET(random_seed);
  if (seed != 0) return static_cast<uint32_t>(seed);
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 99999) + 1;
}

int RunEachAlone(const std::string& self, std::vector<std::string> tests, char** extra_args) {
  if (GTEST_FLAG_GET(shuffle)) {
    const uint32_t seed = ShuffleSeed();
    std::printf("Each test in a process of its own, shuffled with seed %u.\n", seed);
    std::shuffle(tests.begin(), tests.end(), std::mt19937(seed));
  }
  std::vector<std::string> failed;
  const int32_t repeat = std::max<int32_t>(GTEST_FLAG_GET(repeat), 1);
  for (int32_t round = 0; round < repeat; ++round) {
    for (const std::string& test : tests) {
      if (!RunAlone(self, test, extra_args)) failed.push_back(test);
    }
  }
  std::printf("%zu test runs, each in a process of its own: %zu failed\n", tests.size() * repeat, failed.size());
  for (const std::string& test : failed) std::printf("  failed: %s\n", test.c_str());
  return failed.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Guest memory reserves 4 GiB and installs a fault handler: death tests
  // re-run the program rather than fork it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  testing::InitGoogleTest(&argc, argv);
  if (std::getenv(kAloneVariable) != nullptr || GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  const std::string self = SelfPath();
  if (self.empty()) {
    std::fprintf(stderr, "%s: cannot find this program's own file to run each test alone\n", argv[0]);
    return 1;
  }
  std::optional<std::vector<std::string>> tests = SelectedTests(self);
  if (!tests) {
    std::fprintf(stderr, "%s: cannot list the tests the filter \"%s\" selects\n", argv[0],
                 GTEST_FLAG_GET(filter).c_str());
    return 1;
  }
  if (tests->size() <= 1) return RUN_ALL_TESTS();
  setenv(kAloneVariable, "1", 1);
  return RunEachAlone(self, std::move(*tests), argv + 1);
}
