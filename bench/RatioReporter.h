#pragma once

// The console reporter of the benchmarks that measure us against a peer: besides the usual
// table it keeps each run's time, by benchmark argument and function, so that main() can print
// the ratio. Where runs are repeated (--benchmark_repetitions) the median counts, else the run;
// a benchmark registered with ->Apply(withSpread) also keeps its fastest and slowest repetition.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The command line of a benchmark whose sides run interleaved: `repetitions` runs of each, in a
// random order, so that a change in the machine's load falls on all sides alike, reported by
// their aggregates. Flags given on the command line replace these: the parser lets a later flag
// of the same name win.
class InterleavedRuns
{
public:
    InterleavedRuns(int argc, char **argv, int repetitions)
        : m_repetitions("--benchmark_repetitions=" + std::to_string(repetitions)),
          m_args(argv, argv + argc)
    {
        m_args.insert(m_args.begin() + 1,
                      {m_repetitions.data(), m_interleaving.data(), m_aggregates.data()});
        m_argc = int(m_args.size());
    }
    InterleavedRuns(const InterleavedRuns &) = delete;
    InterleavedRuns &operator=(const InterleavedRuns &) = delete;

    int &argc() { return m_argc; }
    char **argv() { return m_args.data(); }

private:
    std::string m_repetitions;
    std::string m_interleaving = "--benchmark_enable_random_interleaving=true";
    std::string m_aggregates = "--benchmark_report_aggregates_only=true";
    std::vector<char *> m_args;
    int m_argc = 0;
};

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    struct Times
    {
        double real = 0;
        double cpu = 0;
        // The real time of the fastest and the slowest repetition (0 when not kept).
        double fastest = 0;
        double slowest = 0;
        // The unit of the times ("ms", "us", ...).
        std::string unit;
        // The run's counters (their medians where runs are repeated), by name.
        std::map<std::string, double> counters;
    };

    void ReportRuns(const std::vector<Run> &reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run &run : reports) {
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Aggregate &&
                (run.aggregate_name == "min" || run.aggregate_name == "max")) {
                Times &t = times[run.run_name.args][run.run_name.function_name];
                (run.aggregate_name == "min" ? t.fastest : t.slowest) = run.GetAdjustedRealTime();
                t.unit = benchmark::GetTimeUnitString(run.time_unit);
                continue;
            }
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median)
                continue;
            Times &t = times[run.run_name.args][run.run_name.function_name];
            t.real = run.GetAdjustedRealTime();
            t.unit = benchmark::GetTimeUnitString(run.time_unit);
            t.cpu = run.GetAdjustedCPUTime();
            for (const auto &[name, counter] : run.counters)
                t.counters[name] = counter.value;
        }
    }

    // The times of a function run without an argument (0 when it did not run).
    Times of(const std::string &function) const
    {
        const auto byArgument = times.find(std::string());
        if (byArgument == times.end())
            return {};
        const auto found = byArgument->second.find(function);
        return found == byArgument->second.end() ? Times{} : found->second;
    }

    // Argument ("" for none) to function to times.
    std::map<std::string, std::map<std::string, Times>> times;
};

// Adds the fastest and the slowest repetition to a benchmark's aggregates, so that the spread of
// its runs is printed beside their median: BENCHMARK(f)->Apply(withSpread).
inline void withSpread(benchmark::internal::Benchmark *b)
{
    b->ComputeStatistics("min", [](const std::vector<double> &v) {
         return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
     })->ComputeStatistics("max", [](const std::vector<double> &v) {
        return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
    });
}

// "; <name> <fastest>-<slowest> <unit>" for a benchmark whose spread was kept; nothing
// otherwise.
inline void printSpread(const char *name, const RatioReporter::Times &t)
{
    if (t.fastest > 0 && t.slowest > 0)
        std::printf("; %s %.4g-%.4g %s", name, t.fastest, t.slowest, t.unit.c_str());
}

// Prints "<label>: <ours / peer> (CPU time <ratio>)", and the aim when there is one, for two
// functions run without an argument; nothing when either did not run.
inline void printRatio(const RatioReporter &reporter, const char *ours, const char *peer,
                       const char *label, const char *aim = nullptr)
{
    const RatioReporter::Times our = reporter.of(ours);
    const RatioReporter::Times their = reporter.of(peer);
    if (our.real <= 0 || their.real <= 0 || their.cpu <= 0)
        return;
    std::printf("%s: %.2f (CPU time %.2f", label, our.real / their.real, our.cpu / their.cpu);
    if (aim)
        std::printf("; aim: %s", aim);
    std::printf(")\n");
}

// One peer of a benchmark of ours, and the line its ratio is printed under.
struct Peer
{
    const char *function;
    const char *label;
};

// The main() of a benchmark of ours beside its peers, once its application object is made: runs
// the benchmarks and prints "<label>: <ours / peer>" for each peer that ran, with the aim, when
// there is one, and the spread of both sides' runs, where kept, after it; then whatever `more`
// prints of the same runs.
inline int runAgainstPeers(int argc, char **argv, const char *ours, std::vector<Peer> peers,
                           const char *aim = nullptr,
                           const std::function<void(const RatioReporter &)> &more = {})
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const RatioReporter::Times our = reporter.of(ours);
    for (const Peer &peer : peers) {
        const RatioReporter::Times their = reporter.of(peer.function);
        if (our.real <= 0 || their.real <= 0)
            continue;
        std::printf("%s: %.2f", peer.label, our.real / their.real);
        if (aim)
            std::printf(" (aim: %s)", aim);
        printSpread(ours, our);
        printSpread(peer.function, their);
        std::printf("\n");
    }
    if (more)
        more(reporter);
    benchmark::Shutdown();
    return 0;
}

inline int runAgainstPeer(int argc, char **argv, const char *ours, const char *peer,
                          const char *label, const char *aim = nullptr)
{
    return runAgainstPeers(argc, argv, ours, {{peer, label}}, aim);
}
