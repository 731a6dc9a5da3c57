// A run report that writes down what the engine reports, for tests of whole runs that
// reach no window.
#pragma once

#include "results/run_report.h"
#include "results/summary_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv::test {

// Writes down every report; answers Cancel after `cancelAfter` finished test cases.
class RecordingReport final : public RunReport {
public:
    std::vector<std::string> events;
    int cancelAfter = -1;
    int finished = 0;
    std::vector<SummaryRecord> records; ///< each finished test case's record

    void RunStarting() override { events.push_back("starting"); }
    void RunRefused(const std::string& message) override { events.push_back("refused " + message); }
    void RunStopped() override { events.push_back("stopped"); }
    void StartDayMoved(int day, const std::string& date) override {
        events.push_back("start day " + std::to_string(day) + " " + date);
    }
    void Progress(int percent) override { events.push_back("progress " + std::to_string(percent)); }
    void TestCasesStarting(bool interactive) override {
        events.push_back(interactive ? "test cases (interactive)" : "test cases");
    }
    void CancelOffered() override { events.push_back("cancel offered"); }
    void TestCaseFinished(const SummaryRecord& record, long testCaseNumber) override {
        ++finished;
        records.push_back(record);
        EXPECT_EQ(record.Values.TestCaseNo.Value, testCaseNumber);
        events.push_back("finished " + std::to_string(testCaseNumber));
    }
    void RunEnded() override { events.push_back("ended"); }
    bool CancelRequested() const override { return finished == cancelAfter; }
    void PumpEvents() override {}
};

} // namespace kv::test
