// Start-up as a player's machine sees it: the real program spawned afresh, headless, with one frame
// to run (`--headless --frames 1`), timed from the spawn to its exit. That bounds start to first
// frame from above; `--version` beside it is the floor of loading the program at all.
//
// POSEWISE_STARTUP_PROGRAM=path/to/posewise runs another build, so two builds can be compared side
// by side. Reported: the median and the fastest run, in milliseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::string program() {
    const char* chosen = std::getenv("POSEWISE_STARTUP_PROGRAM");
    return chosen && *chosen ? chosen : POSEWISE_PROGRAM;
}

// A data folder of the run's own, kept for all runs so that each after the first finds a save.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "posewise-bench-startup-XXXXXX").string();
        if (::mkdtemp(name.data())) _path = name;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

// Seconds from spawn to exit; negative when the program could not run or failed.
double timedRun(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1.0;
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1.0;
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
    return std::chrono::duration<double>(end - start).count();
}

void runTimed(benchmark::State& state, const std::vector<std::string>& args) {
    if (timedRun(args) < 0.0) {  // also the warm-up: the first run makes the save
        state.SkipWithError(("cannot run " + args[0]).c_str());
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        const double seconds = timedRun(args);
        if (seconds < 0.0) {
            state.SkipWithError(("a run of " + args[0] + " failed").c_str());
            return;
        }
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = 1000.0 * times[times.size() / 2];
    state.counters["fastest_ms"] = 1000.0 * times.front();
}

void BM_StartToFirstFrame(benchmark::State& state) {
    const ScratchFolder data;
    runTimed(state, {program(), "--headless", "--frames", "1", "--data-dir", data.path()});
}

void BM_VersionOnly(benchmark::State& state) { runTimed(state, {program(), "--version"}); }

BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VersionOnly)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
