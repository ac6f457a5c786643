#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

// Shows the usual console report and keeps the mean time of each benchmark in
// milliseconds, so that main can print the figures as "<figure>: <value> <unit>";
// and the least processor time of its repetitions, the steadiest figure on a busy
// machine.
class FigureCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) {
                ms_[run.benchmark_name()] = run.GetAdjustedRealTime();
                const auto [cpu, first] = minCpuMs_.try_emplace(run.run_name.function_name, run.GetAdjustedCPUTime());
                if (!first) cpu->second = std::min(cpu->second, run.GetAdjustedCPUTime());
            }
    }
    double ms(const std::string& name) const
    {
        const auto found = ms_.find(name);
        return found == ms_.end() ? 0.0 : found->second;
    }

    // By the benchmark's function name, whatever its repetitions.
    double minCpuMs(const std::string& function) const
    {
        const auto found = minCpuMs_.find(function);
        return found == minCpuMs_.end() ? 0.0 : found->second;
    }

private:
    std::map<std::string, double> ms_;
    std::map<std::string, double> minCpuMs_;
};

// Runs the registered benchmarks with their repetitions taking turns, so that a
// change in the machine's load falls on a floor and on its code alike; `option`
// ("--points=") is taken out of the arguments and its value given back.
inline std::string runTakingTurns(int argc, char** argv, const std::string& option, FigureCollector& collector)
{
    std::vector<char*> args;
    std::string value;
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]).rfind(option, 0) == 0)
            value = argv[i] + option.size();
        else
            args.push_back(argv[i]);
    }
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    return value;
}
