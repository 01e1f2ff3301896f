#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// A measured operation, the baseline it is compared with, and the ratio aimed
// at.
struct RatioGoal {
    std::string measured;
    std::string baseline;
    double aim;
};

// The console output of Google Benchmark, remembering the time per iteration
// of every run so that the ratios can be printed after the last one.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // Prints "measured / baseline = ratio (aim ≤ …)" for every goal both of
    // whose benchmarks ran.
    void printRatios(const std::vector<RatioGoal>& goals) const;

  private:
    std::map<std::string, double> m_nanoseconds;
};

// Runs the benchmarks selected on the command line and prints the ratios.
int runWithRatios(int argc, char** argv, const std::vector<RatioGoal>& goals);

}  // namespace bench
