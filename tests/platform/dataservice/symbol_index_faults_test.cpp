// The symbol index when its file or folder fails: an unreadable index is reported and kept,
// a folder that cannot be written still opens, and a failed rewrite leaves nothing behind.
#include "platform/dataservice/data_service.h"
#include "platform/dataservice/ft_status.h"

#include "platform/file_size_limit.h"
#include "platform/ordinary_user.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kv {
namespace {

namespace fs = std::filesystem;
using testing::FileSizeLimit;
using testing::OrdinaryUser;
using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

constexpr const char* KeptNames = "Symbol,Name\nA,Alder Fund\n";

/// A data folder of two issues whose index names only the first, by the user's own name.
fs::path FolderMissingOneSymbol(const TempFolder& temp) {
    const fs::path folder = temp.Path() / "data";
    WriteText(folder / "issues" / "A.csv", "2022-01-03,1\n");
    WriteText(folder / "issues" / "B.csv", "2022-01-04,2\n");
    WriteText(folder / "symbols.csv", KeptNames);
    return folder;
}

std::string NameOf(DataService& service, const char* symbol) {
    std::string name(12, ' ');
    service.FTgetIssueName(symbol, name);
    return name;
}

TEST(SymbolIndexFaults, UnreadableIndexIsReportedAndNeverReplaced) {
    TempFolder temp;
    const fs::path folder = FolderMissingOneSymbol(temp);
    // Writable by anyone, so only the index's own mode stands in the way.
    fs::permissions(folder, fs::perms::all);
    fs::permissions(folder / "symbols.csv", fs::perms::none);
    {
        OrdinaryUser user;
        DataService service(FolderSource(folder));
        EXPECT_EQ(service.FTopen(), ftstatus::BadSymbols);
        EXPECT_EQ(service.FTrebuildSymbols(), ftstatus::BadSymbols);
        EXPECT_FALSE(service.IsOpen());
    }
    EXPECT_EQ(fs::status(folder / "symbols.csv").permissions(), fs::perms::none);
    EXPECT_EQ(ReadText(folder / "symbols.csv"), KeptNames);
    EXPECT_FALSE(fs::exists(folder / "symbols.csv.tmp"));
}

TEST(SymbolIndexFaults, IndexThatIsAFolderIsReportedAndKept) {
    TempFolder temp;
    WriteText(temp.Path() / "issues" / "A.csv", "2022-01-03,1\n");
    WriteText(temp.Path() / "symbols.csv" / "keep.txt", "mine");
    DataService service(FolderSource(temp.Path()));
    EXPECT_EQ(service.FTopen(), ftstatus::BadSymbols);
    EXPECT_EQ(service.FTrebuildSymbols(), ftstatus::BadSymbols);
    EXPECT_EQ(ReadText(temp.Path() / "symbols.csv" / "keep.txt"), "mine");
}

TEST(SymbolIndexFaults, ReadOnlyFolderOpensWithTheIndexInMemory) {
    TempFolder temp;
    const fs::path folder = FolderMissingOneSymbol(temp);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    {
        OrdinaryUser user;
        DataService service(FolderSource(folder));
        EXPECT_EQ(service.FTopen(), ftstatus::BadSymbols);
        ASSERT_EQ(service.FTrebuildSymbols(), ftstatus::Ok);
        EXPECT_EQ(NameOf(service, "A"), "Alder Fund  ");
        EXPECT_EQ(NameOf(service, "B"), "B           ");
        EXPECT_EQ(service.FTgetStartDateBySym("B"), 2);
        // The index is untouched: no line of it is lost.
        EXPECT_EQ(service.OpenLeftOut(), "");
    }
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(ReadText(folder / "symbols.csv"), KeptNames);
    EXPECT_FALSE(fs::exists(folder / "symbols.csv.tmp"));
}

TEST(SymbolIndexFaults, FailedRewriteLeavesNoTemporaryFile) {
    // The index's rewrite meets a full disk.
    TempFolder temp;
    const fs::path folder = FolderMissingOneSymbol(temp);
    DataService service(FolderSource(folder));
    {
        const FileSizeLimit full(10);
        ASSERT_EQ(service.FTrebuildSymbols(), ftstatus::Ok);
    }
    EXPECT_EQ(NameOf(service, "A"), "Alder Fund  ");
    EXPECT_EQ(ReadText(folder / "symbols.csv"), KeptNames);
    for (const auto& e : fs::directory_iterator(folder))
        EXPECT_EQ(e.path().filename().string().rfind("symbols.csv.", 0), std::string::npos)
            << e.path();
}

} // namespace
} // namespace kv
