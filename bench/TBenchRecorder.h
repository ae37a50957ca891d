#pragma once

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

// Prints the usual console table and keeps each benchmark's time per iteration, so that a
// program can print its figures beside their references from the same run.
class TBenchRecorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                FSeconds[run.benchmark_name()] = run.real_accumulated_time / run.iterations;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double Seconds(const std::string& name) const {
        const auto found = FSeconds.find(name);
        return found == FSeconds.end() ? 0 : found->second;
    }

    // "figure is x times reference (goal: at least y)" for two benchmarks of the same work.
    bool Compare(const char* what, const std::string& figure, const std::string& reference,
                 double goal) const {
        const double a = Seconds(figure);
        const double b = Seconds(reference);
        if (a <= 0 || b <= 0)
            return true;
        const double ratio = b / a;
        std::printf("%-52s %7.2f x  (goal >= %.2f x)  %s\n", what, ratio, goal,
                    ratio >= goal ? "met" : "NOT MET");
        return ratio >= goal;
    }

private:
    std::map<std::string, double> FSeconds;
};
