/*
 * Collects a CPU time per benchmark while the results are reported, then prints each goal's ratio
 * of two such times. ReportRuns fills the map that printRatios reads, so runWithRatios prints only
 * after the benchmarks have run.
 */
#include "bench_ratios.h"

#include <cstdio>
#include <string>

namespace bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    // With repetitions the median stands for the benchmark; a single run
    // stands for itself. CPU time: the machine is shared, and waiting for a
    // core is not the operation's cost.
    for (const Run& run : runs) {
        if (run.iterations == 0) continue;
        bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        if (!median && !single) continue;
        // The key leaves out the repetition suffix, so function BM_Compose with args 10 is found
        // by goals as "BM_Compose/10".
        std::string name = run.run_name.function_name;
        if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
        // The adjusted time is in the run's own unit; 2.5 in microseconds gives 2.5 * 1e9 / 1e6 =
        // 2500 ns, so benchmarks with different units compare.
        m_nanoseconds[name] =
            run.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::printRatios(const std::vector<RatioGoal>& goals) const {
    std::printf("\nRatios against the baselines (CPU time per iteration):\n");
    for (const RatioGoal& goal : goals) {
        auto measured = m_nanoseconds.find(goal.measured);
        auto baseline = m_nanoseconds.find(goal.baseline);
        if (measured == m_nanoseconds.end() || baseline == m_nanoseconds.end()) continue;
        double ratio = measured->second / baseline->second;
        std::printf("  %-28s / %-24s = %6.2fx  (aim <= %.1fx)%s\n", goal.measured.c_str(),
                    goal.baseline.c_str(), ratio, goal.aim, ratio <= goal.aim ? "" : "  ABOVE AIM");
    }
}

int runWithRatios(int argc, char** argv, const std::vector<RatioGoal>& goals) {
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows from argv, so whatever remains is an error.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(goals);
    benchmark::Shutdown();
    // A ratio above its aim is only marked in the output; the exit status stays 0.
    return 0;
}

}  // namespace bench
