// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Prints the usual console table and keeps each benchmark's time per iteration (the median of
// the repetitions when there are several), so that a program can print its figures beside
// their references from the same run. The machines that run these are shared, so single
// runs wander; Repeated() asks for five repetitions unless the command line says otherwise.
class TBenchRecorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.iterations <= 0)
                continue;
            const double seconds = run.real_accumulated_time / run.iterations;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                FSeconds[run.run_name.str()] = seconds;
            else if (run.run_type == Run::RT_Iteration && FSeconds.count(run.run_name.str()) == 0)
                FSeconds[run.run_name.str()] = seconds;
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

    // The arguments with five repetitions, reported as aggregates, added unless given.
    static std::vector<char*> Repeated(int argc, char** argv) {
        static char repetitions[] = "--benchmark_repetitions=5";
        static char aggregates[] = "--benchmark_report_aggregates_only=true";
        std::vector<char*> args(argv, argv + argc);
        bool given = false;
        for (int i = 1; i < argc; ++i)
            given = given || std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
        if (!given) {
            args.push_back(repetitions);
            args.push_back(aggregates);
        }
        args.push_back(nullptr);
        return args;
    }

    // Initializes the library with Repeated()'s arguments, which it keeps for the program's life.
    static void Initialize(int argc, char** argv) {
        static std::vector<char*> args = Repeated(argc, argv);
        int count = static_cast<int>(args.size()) - 1;
        benchmark::Initialize(&count, args.data());
    }

    // Prints a heading and runs compare(name, goal) for the synthetic frog ("/0") and the real
    // one ("/1"); name appends the set to a benchmark's name. The goals were set on the
    // synthetic frog, so the real one's goal is 0: its figures are for reading.
    template <typename TCompare> void CompareOnBothFrogs(const char* what, TCompare compare) const {
        for (const char* set : {"/0", "/1"}) {
            const auto name = [set](const char* benchmark) { return std::string(benchmark) + set; };
            const bool synthetic = set[1] == '0';
            std::printf("\n%s of the %s, same run:\n", what,
                        synthetic ? "synthetic frog" : "real frog");
            compare(name, synthetic ? 1.0 : 0.0);
        }
    }

private:
    std::map<std::string, double> FSeconds;
};
