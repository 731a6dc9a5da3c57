// The Detail Grid tab in view while a detail file of 10,000 records loads: every pass of
// the event loop repaints the grid, so the loop's passes set the time.
#include "app/program_view.h"
#include "platform/runtime/file_bytes.h"
#include "results/cancel_box.h"
#include "results/detail_grid.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

std::string Pad(const std::string& s, std::size_t width) {
    return s + std::string(width - s.size(), ' ');
}

// A closed trade of the given test case, 94 bytes as the detail file holds it.
std::string Trade(int testCase) {
    return "1\t" + Pad(std::to_string(testCase % 1000), 3) + "\t" + Pad("10", 4) + "\t" +
           Pad("20", 4) + "\t" + Pad("1", 4) + "\t01/02/95\t03/04/95\t" + Pad("61", 5) + "\t \t" +
           Pad("FUNDA", 5) + "\tM\t" + Pad("5.250", 8) + "\t" + Pad("100.000", 8) + "\t" +
           Pad("0", 8) + "\t" + Pad("5.250", 8) + "\r\n  ";
}

// A fund line closing a test case, 94 bytes.
std::string Fund() {
    return "2\t" + Pad("FUNDA", 5) + "\t " + Pad("2", 5) + "\t" + Pad("50.0", 5) + "\t" +
           Pad("3.0", 8) + "\t" + Pad("4.000", 8) + "\t" + Pad("-1.000", 8) + "\t" +
           Pad("1.500", 8) + std::string(1, '\0') + Pad("12.345", 8) + std::string(1, '\0') +
           std::string(24, '\0') + "\r\n  ";
}

void BM_DetailGridInView(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "kv_bench.det";
    std::string bytes;
    for (int testCase = 1, n = 0; n < state.range(0); ++testCase) {
        for (int i = 0; i < 8 && n < state.range(0); ++i, ++n) bytes += Trade(testCase);
        for (int i = 0; i < 2 && n < state.range(0); ++i, ++n) bytes += Fund();
    }
    kv::WriteFileBytes(file.string(), kv::Bytes(bytes.begin(), bytes.end()));

    kv::Program program;
    program.Start();
    kv::FrmTab& tab = program.StrategyScreen();
    tab.txtPrintdetail.SetText(file.string());
    tab.tabMain.SetTabEnabled(kv::DetailGridTab, true);
    tab.tabMain.SetTab(kv::DetailGridTab);
    QCoreApplication::processEvents();
    kv::FrmCancel box{program.Run()};
    kv::DetailLoadContext ctx{tab, program.MainForm(), program.Run(), box, program.Ui()};
    for (auto _ : state) {
        program.Run().DetailGridLoaded = false;
        kv::LoadDetailFile(ctx);
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = tab.grdDetail.Rows();
    std::filesystem::remove(file);
}
BENCHMARK(BM_DetailGridInView)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
