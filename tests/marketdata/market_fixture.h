// Small data folders for the market-data tests, built in a temporary folder: a calendar of
// weekdays from Monday 1 January 1990, issue files whose every price follows a formula the
// test can recompute, and family files laid out byte by byte.
#pragma once

#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "marketdata/market_context.h"
#include "platform/dataservice/data_service.h"
#include "platform/runtime/date_serial.h"
#include "platform/ui/fake_user_interface.h"
#include "platform/ui/run_flags.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace kv::test {

namespace fs = std::filesystem;

/// Serial of day index d of the fixture calendar: the d-th weekday from 1 January 1990.
inline Long FixtureDay(int d) {
    const int week = (d - 1) / 5;
    const int weekdayInWeek = (d - 1) % 5;
    return DateSerial(1990, 1, 1) + week * 7 + weekdayInWeek;
}

/// "mm/dd/yyyy" of day index d of the fixture calendar.
inline std::string FixtureDate(int d) {
    return FormatDate(FixtureDay(d), "mm/dd/yyyy");
}

/// A price every test can recompute: fund `seed` on day d.
inline Single FixturePrice(int seed, int d) {
    return Single(seed * 100 + d) / 4.0f; // quarters: exact in a CSV and in a Single
}

/// A fresh folder, removed with its contents at the end of the test.
class ScratchFolder {
public:
    ScratchFolder() {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "kv-md-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
                           "-" + (info ? info->name() : "x");
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = fs::temp_directory_path() / name;
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    /// The folder.
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

/// Writes bytes to a file, creating its folders.
inline void WriteBytesTo(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

/// Writes a text file, creating its folders.
inline void WriteTextTo(const fs::path& file, const std::string& text) {
    WriteBytesTo(file, std::vector<std::uint8_t>(text.begin(), text.end()));
}

/// Appends `text` blank-padded to `width` bytes.
inline void AppendText(std::vector<std::uint8_t>& bytes, const std::string& text, int width) {
    for (int i = 0; i < width; ++i)
        bytes.push_back(i < int(text.size()) ? std::uint8_t(text[std::size_t(i)]) : ' ');
}

/// A family file laid out by hand: name (8), title (72), member count (16-bit little
/// endian), 34 reserved bytes, then 19 bytes per member symbol (5 + 14 bytes of data).
inline std::vector<std::uint8_t> FamilyFileBytes(const std::string& name, const std::string& title,
                                                 int count,
                                                 const std::vector<std::string>& symbols) {
    std::vector<std::uint8_t> bytes;
    AppendText(bytes, name, 8);
    AppendText(bytes, title, 72);
    bytes.push_back(std::uint8_t(count & 0xff));
    bytes.push_back(std::uint8_t((count >> 8) & 0xff));
    for (int i = 0; i < 34; ++i) bytes.push_back(std::uint8_t(i)); // reserved: 0, 1, .., 33
    for (const auto& symbol : symbols) {
        AppendText(bytes, symbol, 5);
        for (int i = 0; i < 14; ++i) bytes.push_back(std::uint8_t(0xA0 + i));
    }
    return bytes;
}

/// One issue of a fixture folder: prices FixturePrice(seed, d) on days first..last.
struct FixtureIssue {
    std::string symbol; ///< file name and symbol
    std::string name;   ///< name in the symbol index
    int seed = 0;       ///< price formula's seed
    int first = 1;      ///< first day index with a price
    int last = 0;       ///< last day index with a price (0: the calendar's end)
};

/// A data folder in a scratch folder, opened by the real data service.
class FixtureFolder {
public:
    /// A folder whose calendar has `days` weekdays (the index SP-CP spans it).
    explicit FixtureFolder(int days = 30) : days_(days) {
        issues_.push_back({"SP-CP", "Broad Stock Composite Index", 1, 1, days});
    }

    /// Adds an issue.
    void AddIssue(FixtureIssue issue) {
        if (issue.last == 0) issue.last = days_;
        issues_.push_back(std::move(issue));
    }

    /// Adds an issue whose price file holds `text` as it stands.
    void AddIssueText(const std::string& symbol, const std::string& name, const std::string& text) {
        texts_.push_back({symbol, name, text});
    }

    /// Writes a family file at `relative` (e.g. "FTDEF/GROWTH.FAM").
    void AddFile(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
        WriteBytesTo(Data() / relative, bytes);
    }

    /// Writes the issue files and the symbol index, then opens the service.
    DataService& Open() {
        std::string index = "Symbol,Name\n";
        for (const auto& issue : issues_) {
            std::string csv = "Date,Price\n";
            for (int d = issue.first; d <= issue.last; ++d) {
                const Ymd ymd = SerialToYmd(FixtureDay(d));
                char line[64];
                std::snprintf(line, sizeof line, "%04d-%02d-%02d,%.2f\n", ymd.year, ymd.month,
                              ymd.day, double(FixturePrice(issue.seed, d)));
                csv += line;
            }
            WriteTextTo(Data() / "issues" / (issue.symbol + ".csv"), csv);
            index += issue.symbol + ",\"" + issue.name + "\"\n";
        }
        for (const auto& [symbol, name, text] : texts_) {
            WriteTextTo(Data() / "issues" / (symbol + ".csv"), text);
            index += symbol + ",\"" + name + "\"\n";
        }
        WriteTextTo(Data() / "symbols.csv", index);
        service_ = std::make_unique<DataService>(FolderSource(Data()));
        EXPECT_EQ(service_->FTopen(), 0);
        return *service_;
    }

    /// The data folder.
    fs::path Data() const { return scratch_.Path() / "data"; }
    /// Days of the calendar.
    int Days() const { return days_; }

private:
    ScratchFolder scratch_;
    int days_;
    std::vector<FixtureIssue> issues_;
    struct IssueText {
        std::string symbol, name, text;
    };
    std::vector<IssueText> texts_;
    std::unique_ptr<DataService> service_;
};

/// The calendar of the fixture folders, without a service: days 1..days.
inline void UseFixtureCalendar(MarketData& market, int days) {
    market.MaxDays = Integer(days);
    market.NumDays = Integer(days);
    market.DateTable.assign(std::size_t(days) + 1, 0);
    for (int d = 1; d <= days; ++d) market.DateTable[std::size_t(d)] = FixtureDay(d);
}

/// Everything a list filler or loader works on, around a given service.
struct Screen {
    explicit Screen(DataServiceApi& service, fs::path dataDirectory = {})
        : context{market,         service,       ui,  tab,
                  main.pnlAction, main.pnlMeter, run, std::move(dataDirectory)} {}

    MarketData market;     ///< calendar and price table
    FakeUserInterface ui;  ///< records every message box
    FrmTab tab;            ///< the strategy screen's lists
    FrmMainForm main;      ///< the status panels
    RunFlags run;          ///< FamilyNotFound
    MarketContext context; ///< all of the above
};

/// Indexes of the lines of a list, in order.
template <class List> std::vector<std::string> LinesOf(const List& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.ListCount(); ++i) lines.push_back(list.List(i));
    return lines;
}

} // namespace kv::test
