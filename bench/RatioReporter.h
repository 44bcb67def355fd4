#pragma once

// The console reporter of the benchmarks that measure us against a peer: besides the usual
// table it keeps each run's time, by benchmark argument and function, so that main() can print
// the ratio. Where runs are repeated (--benchmark_repetitions) the median counts, else the run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    struct Times
    {
        double real = 0;
        double cpu = 0;
        // The run's counters (their medians where runs are repeated), by name.
        std::map<std::string, double> counters;
    };

    void ReportRuns(const std::vector<Run> &reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run &run : reports) {
            if (run.error_occurred)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median)
                continue;
            Times &t = times[run.run_name.args][run.run_name.function_name];
            t.real = run.GetAdjustedRealTime();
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
// there is one, after it.
inline int runAgainstPeers(int argc, char **argv, const char *ours, std::vector<Peer> peers,
                           const char *aim = nullptr)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ourTime = reporter.of(ours).real;
    for (const Peer &peer : peers) {
        const double peerTime = reporter.of(peer.function).real;
        if (ourTime <= 0 || peerTime <= 0)
            continue;
        std::printf("%s: %.2f", peer.label, ourTime / peerTime);
        if (aim)
            std::printf(" (aim: %s)", aim);
        std::printf("\n");
    }
    benchmark::Shutdown();
    return 0;
}

inline int runAgainstPeer(int argc, char **argv, const char *ours, const char *peer,
                          const char *label, const char *aim = nullptr)
{
    return runAgainstPeers(argc, argv, ours, {{peer, label}}, aim);
}
