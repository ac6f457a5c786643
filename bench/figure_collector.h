#pragma once

#include <benchmark/benchmark.h>
#include <algorithm>
#include <map>
#include <string>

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
