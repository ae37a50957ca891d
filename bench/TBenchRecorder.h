// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The median and spread of a few samples of one figure. The machines that run these are
// shared, so one sample says little: a goal is judged on the median of at least MinSamples,
// and the spread (lowest to highest) says how far to trust it.
struct TSampleSummary {
    static constexpr size_t MinSamples = 3;
    double Median = 0;
    double Low = 0;
    double High = 0;
    size_t Count = 0;

    static TSampleSummary Of(std::vector<double> samples) {
        TSampleSummary s;
        s.Count = samples.size();
        if (samples.empty())
            return s;
        std::sort(samples.begin(), samples.end());
        const size_t n = samples.size();
        s.Median = n % 2 == 1 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
        s.Low = samples.front();
        s.High = samples.back();
        return s;
    }
    bool Enough() const { return Count >= MinSamples; }
};

// One goal's line: the figure's median, its spread, the goal, and met or NOT MET. A figure
// with too few samples is NOT MET: it was not measured. atMost chooses "<=" over ">=".
inline bool PrintGoal(const char* what, const TSampleSummary& s, const char* unit, double goal,
                      bool atMost, const char* reference = nullptr) {
    const bool met = s.Enough() && (atMost ? s.Median <= goal : s.Median >= goal);
    std::printf("%-50s median %8.3f %s, spread %.3f-%.3f (%zu samples)  goal %s %.3f %s", what,
                s.Median, unit, s.Low, s.High, s.Count, atMost ? "<=" : ">=", goal, unit);
    if (reference != nullptr)
        std::printf(" of %s", reference);
    std::printf("  %s\n", met ? "met" : "NOT MET");
    return met;
}

// Prints the console table and keeps every repetition's time per iteration of each benchmark,
// so that a program can print its figures beside their references from the same run, with
// its own median and spread.
class TBenchRecorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred)
                FSamples[run.run_name.str()].push_back(run.real_accumulated_time /
                                                       static_cast<double>(run.iterations));
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                shown.push_back(run);
        }
        // The table shows the medians where there are repetitions, else the single runs.
        ConsoleReporter::ReportRuns(shown.empty() ? runs : shown);
    }

    const std::vector<double>& Samples(const std::string& name) const {
        static const std::vector<double> none;
        const auto found = FSamples.find(name);
        return found == FSamples.end() ? none : found->second;
    }

    TSampleSummary Summary(const std::string& name) const {
        return TSampleSummary::Of(Samples(name));
    }

    // The median time per iteration, or 0 when the benchmark did not run.
    double Seconds(const std::string& name) const { return Summary(name).Median; }

    // "figure is x times as fast as reference (goal: at least y)" for two benchmarks of the same
    // work, from the ratios of their repetitions taken in pairs: the two ran close together,
    // so the machine's mood weighs on both alike.
    bool Compare(const char* what, const std::string& figure, const std::string& reference,
                 double goal) const {
        const std::vector<double>& a = Samples(figure);
        const std::vector<double>& b = Samples(reference);
        std::vector<double> ratios;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            if (a[i] > 0)
                ratios.push_back(b[i] / a[i]);
        }
        return PrintGoal(what, TSampleSummary::Of(ratios), "x", goal, false);
    }

    // The arguments with five repetitions added unless given.
    static std::vector<char*> Repeated(int argc, char** argv) {
        static char repetitions[] = "--benchmark_repetitions=5";
        std::vector<char*> args(argv, argv + argc);
        bool given = false;
        for (int i = 1; i < argc; ++i)
            given = given || std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
        if (!given)
            args.push_back(repetitions);
        args.push_back(nullptr);
        return args;
    }

    // Initializes the library with Repeated()'s arguments, which it keeps for the program's life.
    static void Initialize(int argc, char** argv) {
        static std::vector<char*> args = Repeated(argc, argv);
        int count = static_cast<int>(args.size()) - 1;
        benchmark::Initialize(&count, args.data());
    }

    // Prints a heading and runs compare(name, synthetic) for the synthetic frog ("/0") and the
    // real one ("/1"); name appends the set to a benchmark's name.
    template <typename TCompare> void CompareOnBothFrogs(const char* what, TCompare compare) const {
        for (const char* set : {"/0", "/1"}) {
            const auto name = [set](const char* benchmark) { return std::string(benchmark) + set; };
            const bool synthetic = set[1] == '0';
            std::printf("\n%s of the %s, same run:\n", what,
                        synthetic ? "synthetic frog" : "real frog");
            compare(name, synthetic);
        }
    }

private:
    std::map<std::string, std::vector<double>> FSamples;
};
