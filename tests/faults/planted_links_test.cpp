// A link planted where the program writes a file beside its target, or at a working file's
// own name: every save still lands in its own file and never in the file the link names.
// In a shared data folder anyone could otherwise have the person's files overwritten.
#include "marketdata/market_data.h"
#include "optimizer/chromosome/decode_optimized_family.h"
#include "optimizer/run/best_strategy_files.h"
#include "optimizer/settings/settings_files.h"
#include "platform/dataservice/data_service.h"
#include "platform/dataservice/data_service_source.h"
#include "platform/dataservice/price_cache.h"
#include "platform/runtime/file_bytes.h"
#include "results/summary_sort.h"
#include "strategy/strategy_file.h"
#include "ui/batch/batch_list_file.h"

#include "optimizer/settings/option_screens_test_support.h"
#include "platform/dataservice/temp_folder.h"
#include "platform/ordinary_user.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

constexpr const char* Mine = "the person's own file\n";

// A data folder of two funds.
fs::path DataFolder(const fs::path& at) {
    WriteText(at / "issues" / "A.csv", "Date,Close\n2022-01-03,1\n2022-01-04,1.5\n");
    WriteText(at / "issues" / "B.csv", "Date,Close\n2022-01-04,2\n");
    WriteText(at / "symbols.csv", "Symbol,Name\nA,Alder Fund\nB,Birch Fund\n");
    return at;
}

// One kind of file the program writes: the file, how it is written, and a name beside it
// where a link may be planted.
struct WrittenFile {
    const char* kind;
    const char* name; ///< the file, in the test's folder
    /// Added to its name, a name beside it where a link is planted (".tmp": a working file).
    const char* beside;
    std::function<void(const fs::path& folder, const fs::path& file)> write;
};

const WrittenFile Cases[] = {
    {"strategy file, Save As", "A.DFT", ".saving",
     [](const fs::path&, const fs::path& file) { SaveStrategyRecordAs(file, StrategyRecord{}); }},
    {"strategy file, Save", "A.DFT", ".saving",
     [](const fs::path&, const fs::path& file) {
         WriteText(file, std::string(900, 'x'));
         SaveStrategyRecordInPlace(file, StrategyRecord{});
     }},
    {"summary file, Sort", "A.SUM", ".saving",
     [](const fs::path&, const fs::path& file) {
         WriteText(file, "");
         SortSummaryFile(0, false, 0, file.string());
     }},
    {"optimizer parameters (.GPF)", "A.GPF", ".saving",
     [](const fs::path&, const fs::path& file) {
         test::ScreensWorld w;
         OptimizerSettings s;
         SaveParametersFile(file, s, w.screens, {});
     }},
    {"optimizer restart (.GRF)", "A.GRF", ".saving",
     [](const fs::path&, const fs::path& file) {
         test::ScreensWorld w;
         OptimizerSettings s;
         SaveRestartFile(file, s, w.screens, {}, RestartBlocks{});
     }},
    {"optimized family", "kvpro.fam", ".saving",
     [](const fs::path&, const fs::path& file) {
         FamilyFileBuffers buffers;
         WriteOptimizedFamilyFile(file, "11", 0, 2, {"A", "B"}, buffers);
     }},
    {"best family", "BEST.FAM", ".saving",
     [](const fs::path& folder, const fs::path& file) {
         FamilyFileBuffers buffers;
         WriteOptimizedFamilyFile(folder / "work.fam", "11", 0, 2, {"A", "B"}, buffers);
         WriteBestFamilyFile(folder / "work.fam", file, "BEST", buffers);
     }},
    {"batch list", "A.BAT", ".saving",
     [](const fs::path&, const fs::path& file) {
         WriteBatchListFile(file, BatchList{"   ", "100", {"A.DFT"}});
     }},
    {"data service INI", "dataservice.ini", ".saving",
     [](const fs::path& folder, const fs::path& file) {
         ASSERT_TRUE(WriteDataServiceIni(file, folder / "data"));
     }},
    {"symbol index", "data/symbols.csv", ".tmp",
     [](const fs::path& folder, const fs::path&) {
         // An index that misses a fund is written again.
         fs::remove(folder / "data" / "symbols.csv");
         WriteText(folder / "data" / "symbols.csv", "Symbol,Name\nA,Alder Fund\n");
         DataService service(FolderSource(folder / "data"));
         ASSERT_EQ(service.FTrebuildSymbols(), 0);
     }},
    {"price cache", "data/.kelvidore-prices.cache", ".tmp",
     [](const fs::path& folder, const fs::path&) {
         DataService service(FolderSource(folder / "data"));
         ASSERT_EQ(service.FTopen(), 0);
     }},
};

// The file written must be a file of its own.
void ExpectWritten(const fs::path& file) {
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << file;
}

TEST(PlantedLinks, ALinkBesideTheFileNeverLeadsTheWriteElsewhere) {
    for (const WrittenFile& c : Cases) {
        SCOPED_TRACE(c.kind);
        TempFolder temp;
        DataFolder(temp.Path() / "data");
        const fs::path victim = temp.Path() / "victim.txt";
        WriteText(victim, Mine);
        const fs::path file = temp.Path() / c.name;
        fs::path planted = file;
        planted += c.beside;
        fs::create_symlink(victim, planted);
        // A link at a name like the saves' own temporary files, old enough to be a leftover.
        const fs::path lookalike =
            file.parent_path() / (std::string(SaveTempPrefix) + "000000000000");
        fs::create_symlink(victim, lookalike);
        const timespec old[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 24 * 3600, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, lookalike.c_str(), old, AT_SYMLINK_NOFOLLOW), 0);

        c.write(temp.Path(), file);

        EXPECT_EQ(ReadText(victim), Mine);
        for (const fs::path& link : {planted, lookalike}) {
            ASSERT_TRUE(fs::is_symlink(link)); // not ours: left where it stands
            EXPECT_EQ(fs::read_symlink(link), victim);
        }
        ExpectWritten(file);
    }
}

TEST(PlantedLinks, ALinkAtAWorkingFilesNameIsReplacedNotFollowed) {
    for (const WrittenFile& c : Cases) {
        if (std::string_view(c.beside) != ".tmp") continue;
        SCOPED_TRACE(c.kind);
        TempFolder temp;
        DataFolder(temp.Path() / "data");
        const fs::path victim = temp.Path() / "victim.txt";
        WriteText(victim, Mine);
        const fs::path file = temp.Path() / c.name;
        fs::remove(file);
        fs::create_symlink(victim, file);

        c.write(temp.Path(), file);

        EXPECT_EQ(ReadText(victim), Mine);
        ExpectWritten(file);
    }
}

// Every file of the person's that the program saves, in a folder that will not let it be
// replaced though the file itself may be written (read-only, or shared where the file is
// another user's): the save fails, the file stays as it was, and the message names the folder
// with why.
TEST(PlantedLinks, EveryPersonsFileInAFolderThatRefusesNamesTheFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "the folders must belong to another user than the test";
    using P = fs::perms;
    const P everyone = P::owner_read | P::owner_write | P::group_read | P::group_write |
                       P::others_read | P::others_write;
    const P readOnly = P::owner_read | P::owner_exec | P::group_read | P::group_exec |
                       P::others_read | P::others_exec;
    const std::pair<P, std::string> folders[] = {
        {readOnly, "(the folder is read-only: no file can be saved in it)"},
        {P::all | P::sticky_bit, "(in this folder only a file's owner may replace it, and "},
    };
    for (const WrittenFile& c : Cases) {
        if (std::string_view(c.beside) != ".saving" || std::string_view(c.name).ends_with(".ini"))
            continue;
        for (const auto& [perms, why] : folders) {
            SCOPED_TRACE(std::string(c.kind) + ", " + why);
            TempFolder temp;
            const fs::path folder = temp.Path() / "shared";
            fs::create_directories(folder);
            // What the save needs beforehand is there: a work file, the person's own file.
            FamilyFileBuffers buffers;
            WriteOptimizedFamilyFile(folder / "work.fam", "11", 0, 2, {"A", "B"}, buffers);
            const fs::path file = folder / c.name;
            WriteText(file, std::string(900, 'x'));
            fs::permissions(temp.Path(), P::all);
            for (const auto& e : fs::directory_iterator(folder)) fs::permissions(e, everyone);
            fs::permissions(folder, perms);
            const auto names = [&] {
                std::vector<fs::path> all;
                for (const auto& e : fs::directory_iterator(folder)) all.push_back(e.path());
                std::sort(all.begin(), all.end());
                return all;
            };
            const std::vector<fs::path> before = names();
            std::optional<RuntimeError> failed;
            std::string text;
            {
                kv::testing::OrdinaryUser user; // the super-user may replace any file
                try {
                    c.write(folder, file);
                } catch (const RuntimeError& e) {
                    failed = e;
                    text = SaveFailureText("Not saved", file, e);
                }
            }
            fs::permissions(folder, P::all);
            ASSERT_TRUE(failed.has_value());
            EXPECT_EQ(failed->Number(), err::PermissionDenied);
            EXPECT_EQ(
                text.rfind("Not saved\n\n" + folder.string() + ": Permission denied " + why, 0), 0u)
                << text;
            EXPECT_EQ(names(), before); // nothing left beside it
        }
    }
}

TEST(PlantedLinks, APersonsLinkedFileIsSavedThroughItsLink) {
    // The person's own link to a strategy file stays a link to the saved file.
    TempFolder temp;
    const fs::path real = temp.Path() / "real.DFT";
    WriteText(real, std::string(873, 'x'));
    const fs::path link = temp.Path() / "A.DFT";
    fs::create_symlink(real, link);
    SaveStrategyRecordAs(link, StrategyRecord{});
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(real), EncodeStrategyRecord(StrategyRecord{}));
}

TEST(PlantedLinks, APersonsLinkToAFileNotMadeYetLeadsTheSaveThere) {
    // A link whose file does not exist yet (a relative one, through a second link) stays a
    // link, and the file is made where it points.
    TempFolder temp;
    fs::create_directories(temp.Path() / "kept");
    const fs::path real = temp.Path() / "kept" / "real.DFT";
    fs::create_symlink("kept/middle.DFT", temp.Path() / "A.DFT");
    fs::create_symlink("real.DFT", temp.Path() / "kept" / "middle.DFT");
    SaveStrategyRecordAs(temp.Path() / "A.DFT", StrategyRecord{});
    EXPECT_TRUE(fs::is_symlink(temp.Path() / "A.DFT"));
    EXPECT_TRUE(fs::is_symlink(temp.Path() / "kept" / "middle.DFT"));
    EXPECT_EQ(ReadFileBytes(real), EncodeStrategyRecord(StrategyRecord{}));
}

} // namespace
} // namespace kv
