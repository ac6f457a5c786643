#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>

// Shows the usual console report and keeps the mean time of each benchmark in
// milliseconds, so that main can print the figures as "<figure>: <value> <unit>".
class FigureCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) ms_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    double ms(const std::string& name) const
    {
        const auto found = ms_.find(name);
        return found == ms_.end() ? 0.0 : found->second;
    }

private:
    std::map<std::string, double> ms_;
};
