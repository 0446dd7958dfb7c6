// Long play: one headless session plays level after level through the autoplay, as a player who
// never quits would. After a warm-up it reports how much the resident memory grows per 1,000
// levels, and the frames per second of the first and the last block of levels, so that both a
// leak and a slow drift show. The log goes to a file as in a real run; its size at the end (and
// the one old file kept beside it) must stay under the log's cap however long the run.
//   bench_soak [benchmark flags]            the argument is the number of measured levels

#include "app/GameSession.h"
#include "app/autoplay/Autoplay.h"
#include "app/replay/PointerDriver.h"
#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ShippedSettings.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace {

using pw::app::GameSession;
using pw::app::GameSettings;

constexpr int WARM_UP_LEVELS = 200;
constexpr int BLOCK_LEVELS = 1000;

// Resident set size in kilobytes, from the kernel's page count.
double residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1024.0;
}

double sizeKb(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    return ec ? 0.0 : static_cast<double>(bytes) / 1024.0;
}

// range(0): measured levels; range(1): 1 to empty the kept log lines after every level block, which
// tells the log's share of the growth from the rest.
void BM_Soak(benchmark::State& state) {
    pw::Log::setEcho(false);
    const int measured = static_cast<int>(state.range(0));
    const bool clearLog = state.range(1) != 0;
    for (auto _ : state) {
        const pw::test::TempFolder data("posewise-soak");
        const std::filesystem::path logFile = data / "posewise.log";
        pw::Log::openFile(logFile);
        GameSettings settings = pw::test::shippedSettings();
        GameSession session(settings);
        if (!session.start()) {
            state.SkipWithError("the game scene did not load");
            break;
        }
        std::uint64_t frames = 0;
        pw::app::PointerDriver driver(session.world(), [&] {
            session.step();
            ++frames;
            return true;
        });
        std::ostringstream out;
        pw::app::Autoplay autoplay(session.world(), driver, out);
        // Plays `levels` levels; frames per second of wall clock over them, or -1 when one was lost.
        auto play = [&](int levels) {
            const std::uint64_t before = frames;
            const auto start = std::chrono::steady_clock::now();
            if (autoplay.run(levels) != 0) return -1.0;
            out.str("");
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            return static_cast<double>(frames - before) / seconds;
        };
        if (play(WARM_UP_LEVELS) < 0) {
            state.SkipWithError("the autoplay lost a level while warming up");
            break;
        }
        if (clearLog) pw::Log::clear();
        const double warm = residentKb();
        double first = 0, last = 0;
        for (int done = 0; done < measured; done += BLOCK_LEVELS) {
            const double fps = play(std::min(BLOCK_LEVELS, measured - done));
            if (fps < 0) {
                state.SkipWithError("the autoplay lost a level");
                break;
            }
            if (done == 0) first = fps;
            last = fps;
            if (clearLog) pw::Log::clear();
        }
        const double end = residentKb();
        pw::Log::closeFile();
        std::filesystem::path oldLog = logFile;
        oldLog += ".1";
        state.counters["log_file_KB"] = sizeKb(logFile);
        state.counters["log_old_file_KB"] = sizeKb(oldLog);
        state.counters["rss_after_warm_up_MB"] = warm / 1024.0;
        state.counters["rss_at_end_MB"] = end / 1024.0;
        state.counters["rss_growth_KB_per_1000_levels"] = (end - warm) * BLOCK_LEVELS / measured;
        state.counters["fps_first_1000"] = first;
        state.counters["fps_last_1000"] = last;
    }
}
BENCHMARK(BM_Soak)->ArgNames({"levels", "clear_log"})->Args({10000, 0})->Args({10000, 1})->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
