/*
 * Times two pieces of work through Google Benchmark, prints the figures one to a line and counts
 * allocations. compare() gives each side its own Stopwatch, which is both the runner and the
 * reporter that receives the results. The operators new and delete here replace the standard ones
 * for the whole program that links them.
 */
#include "support/Measure.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

// One count for each thread, so it needs no locking, and what other threads allocate doesn't show
// in it.
thread_local size_t allocations = 0;

}  // namespace

void* operator new(size_t size) {
    ++allocations;
    // malloc(0) may answer null, which would look like a failure, so at least one byte is asked
    // for. The standard array form of new calls this one and is counted too.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, size_t /*size*/) noexcept {
    operator delete(memory);
}

namespace kestar::bench {
namespace {

constexpr int kRounds = 15;
constexpr double kRoundSeconds = 0.03;

// Keeps the shortest time of one call over its rounds.
class Stopwatch : benchmark::BenchmarkReporter {
public:
    void runRound(const Work& work) {
        const auto loop = [&work](benchmark::State& state) {
            while (state.KeepRunning()) work();
        };
        // Wall time also covers any waiting within the work, which the thread's processor time
        // would leave out.
        benchmark::RegisterBenchmark("round", loop)->UseRealTime()->MinTime(kRoundSeconds);
        benchmark::RunSpecifiedBenchmarks(this);
        // Without this the next round would run this one's benchmark again as well.
        benchmark::ClearRegisteredBenchmarks();
    }

    double getBestSeconds() const { return bestSeconds_; }

private:
    bool ReportContext(const Context& /*context*/) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // The run's time is the sum over its iterations, so 0.03 s for 60 calls gives 0.0005
            // s. What is kept is thus the lowest mean of a round, not the fastest single call.
            bestSeconds_ = std::min(bestSeconds_, run.real_accumulated_time / static_cast<double>(run.iterations));
        }
    }

    double bestSeconds_ = std::numeric_limits<double>::infinity();
};

}  // namespace

Timing compare(const std::string& title, const Work& subject, const std::string& referenceName, const Work& reference,
               double atMost) {
    Stopwatch own;
    Stopwatch other;
    // Taking turns spreads a passing change in the machine's speed over both sides. Fifteen rounds
    // of 0.03 s for each side come to about 0.9 s or more.
    for (int round = 0; round < kRounds; ++round) {
        own.runRound(subject);
        other.runRound(reference);
    }
    reportTimes(title, own.getBestSeconds(), referenceName, other.getBestSeconds(), atMost);
    return {own.getBestSeconds(), other.getBestSeconds()};
}

void reportTimes(const std::string& title, double seconds, const std::string& referenceName, double referenceSeconds,
                 double atMost) {
    // The texts are put in unescaped, so a title or name must hold no quotation mark or backslash
    // if the line is to stay valid JSON.
    std::printf(R"(FIGURE {"title": "%s", "value": %g, "unit": "s", "at_most": %g, "reference_name": "%s", )"
                "\"reference\": %g}\n",
                title.c_str(), seconds, atMost, referenceName.c_str(), referenceSeconds);
}

void reportCount(const std::string& title, size_t count, size_t atMost) {
    std::printf(R"(FIGURE {"title": "%s", "value": %zu, "unit": "", "at_most": %zu})"
                "\n",
                title.c_str(), count, atMost);
}

size_t getHeapAllocations() {
    return allocations;
}

}  // namespace kestar::bench
