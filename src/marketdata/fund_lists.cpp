#include "marketdata/fund_lists.h"

#include "forms/frm_tab/frm_tab.h"
#include "marketdata/family_file.h"
#include "marketdata/family_folders.h"
#include "marketdata/fund_loading.h"
#include "marketdata/fund_prices.h"
#include "marketdata/issue_lines.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"

#include <cctype>
#include <cerrno>
#include <fstream>
#include <system_error>
#include <vector>

namespace kv {

namespace {

namespace fs = std::filesystem;

// Holds both lists back from repainting while they fill; lets them show the result at
// the end, however the filling ends.
class ListsHeldBack {
public:
    ListsHeldBack(ListBox& names, ListBox& index) : names_(names), index_(index) {
        names_.SetRedraw(false);
        index_.SetRedraw(false);
    }
    ~ListsHeldBack() {
        names_.SetRedraw(true);
        index_.SetRedraw(true);
    }
    ListsHeldBack(const ListsHeldBack&) = delete;
    ListsHeldBack& operator=(const ListsHeldBack&) = delete;

private:
    ListBox& names_;
    ListBox& index_;
};

bool EndProgram(MarketContext& context, const std::string& message) {
    context.ui.MsgBox(message);
    context.ui.EndProgram(1);
    return false;
}

void ReadHeaderOf(const fs::path& file, FamilyFileBuffers& buffers) {
    std::ifstream in(file, std::ios::binary);
    if (!in) RaiseError(ErrorNumberForErrno(errno));
    ReadFamilyHeader(in, buffers);
}

// Why a family file cannot be offered: shorter than a header, it names no family and no
// member. Empty when it can.
std::string NotAFamilyFile(const fs::path& file, const FamilyFolder& folder,
                           const std::string& name) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size >= static_cast<std::uintmax_t>(FamilyHeaderLength)) return {};
    return FamilyFileWhere(folder, name) + ": it holds " + std::to_string(size) +
           " bytes, fewer than the " + std::to_string(FamilyHeaderLength) +
           " of a family file's header";
}

// Why a family file's line would not load the file itself, another or none in its place: its
// line gives the file's code, and a run loads the file that code finds. Empty when it does.
std::string NotFoundByItsLine(MarketContext& context, const fs::path& file,
                              const FamilyFolder& folder, const std::string& name,
                              FolderNames& names) {
    const std::string line = FamilyLine(name, {});
    const auto found = FindFamilyToLoad(context.dataDirectory, FamilyFileOfLine(line), &names);
    std::error_code ec;
    if (found && (found->path == file || fs::equivalent(found->path, file, ec))) return {};
    const std::string where = FamilyFileWhere(folder, name);
    const std::size_t baseLength = name.size() - std::min<std::size_t>(name.size(), 4); // ".FAM"
    if (baseLength > 8)
        return where + ": its name is longer than the 8 characters before .FAM of a family's "
                       "code; rename it to use it";
    if (found)
        return where + ": a run of the family " + TrimBlanks(line.substr(0, 8)) + " loads " +
               FamilyFileWhere(*found->folder, found->path.filename().string()) +
               " in its place; rename one of them to use both";
    return where + ": its name before .FAM is no family's code (up to 8 characters, no full "
                   "stop, no blank at either end); rename it to use it";
}

// Names, once, the files the lists do not offer, with why.
void SayNotListed(MarketContext& context, const std::vector<std::string>& notListed) {
    if (notListed.empty()) return;
    std::string text = "These files are not offered in the lists:";
    for (const std::string& line : notListed) text += "\n" + line;
    context.ui.MsgBox(text, MessageButtons::Ok, MessageIcon::Exclamation);
}

// Lists one folder's families; false when the program must end.
bool ListFolder(MarketContext& context, const FamilyFolder& folder,
                std::vector<std::string>& notListed, FolderNames& names) {
    // Data folders may lack a family folder: it simply has no families.
    const auto path = FindPathIgnoringCase(context.dataDirectory, folder.parts);
    if (!path) return true;
    std::error_code ec;
    fs::directory_iterator probe(*path, ec);
    if (ec) return EndProgram(context, folder.missingMessage);

    FileListBox& files = context.tab.File1;
    files.SetPattern("*.FAM");
    files.SetPath(path->string());
    const int count = files.ListCount();
    for (int i = 0; i < count; ++i) {
        if (count > 1) context.pnlMeter.SetFloodPercent(CInt(double(i) / (count - 1) * 100));
        const std::string name = files.List(i);
        if (std::string why = NotAFamilyFile(*path / name, folder, name); !why.empty()) {
            notListed.push_back(std::move(why));
            continue;
        }
        // Offered only as a line that loads this very file: never one family as another.
        if (std::string why = NotFoundByItsLine(context, *path / name, folder, name, names);
            !why.empty()) {
            notListed.push_back(std::move(why));
            continue;
        }
        try {
            ReadHeaderOf(*path / name, context.market.FamilyBuffers);
        } catch (const RuntimeError&) {
            return EndProgram(context, folder.missingMessage);
        }
        // A header whose members the file does not hold (cut right after it) loads no run.
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(*path / name, ec);
        if (std::string fault =
                ec ? std::string() : MemberCountFault(size, context.market.FamilyBuffers);
            !fault.empty()) {
            notListed.push_back(FamilyFileWhere(folder, name) + ": it " + fault +
                                ", so no run can load it");
            continue;
        }
        context.tab.lstNames.AddItem(
            FamilyLine(name, context.market.FamilyBuffers.FamilyHeader.FamilyTitle));
    }
    return true;
}

} // namespace

std::string FamilyLine(const std::string& fileName, const std::string& familyTitle) {
    std::string code = FieldText(fileName.substr(0, fileName.find('.')), 8);
    for (char& c : code) c = char(std::toupper(static_cast<unsigned char>(c)));
    return code + " " + FieldText(familyTitle, 72);
}

bool LoadFamilyList(MarketContext& context, bool withIssues) {
    FrmTab& tab = context.tab;
    bool ok = true;
    std::vector<std::string> notListed;
    FolderNames names; // the family folders, read once for every file's look-up
    {
        ListsHeldBack heldBack(tab.lstNames, tab.lstIndex);
        tab.lblNames.SetCaption("Families available for selection: ");
        tab.lstNames.Clear();
        bool first = true;
        for (const FamilyFolder& folder : FamilyListFolders()) {
            context.pnlAction.SetCaption(folder.loadingText);
            if (first) {
                context.pnlMeter.SetFloodPercent(0);
                context.pnlMeter.SetVisible(true);
                context.pnlAction.SetVisible(true);
                first = false;
            }
            if (!ListFolder(context, folder, notListed, names)) {
                ok = false;
                break;
            }
        }
        if (ok) {
            tab.lstNames.SetListIndex(-1);
            if (withIssues) {
                tab.lstIndex.Clear();
                context.pnlAction.SetCaption("Loading Funds for Money Market...");
                context.pnlMeter.SetVisible(false);
                WalkIssueLines(
                    context.market, context.service, context.ui,
                    [&](const std::string& line) { tab.lstIndex.AddItem(line); }, &notListed);
            }
        }
    }
    context.pnlMeter.SetVisible(false);
    context.pnlAction.SetVisible(false);
    // The fill with the issues is the start-up's: what it cannot offer is named then, once.
    if (ok && withIssues) SayNotListed(context, notListed);
    return ok;
}

void LoadFundList(MarketContext& context) {
    FrmTab& tab = context.tab;
    std::vector<std::string> notListed;
    {
        ListsHeldBack heldBack(tab.lstNames, tab.lstIndex);
        tab.lblNames.SetCaption("Funds available for selection: ");
        context.pnlAction.SetCaption("Loading Funds...");
        tab.lstNames.Clear();
        tab.lstIndex.Clear();
        WalkIssueLines(
            context.market, context.service, context.ui,
            [&](const std::string& line) {
                tab.lstNames.AddItem(line);
                tab.lstIndex.AddItem(line);
            },
            &notListed);
    }
    SayNotListed(context, notListed);
}

} // namespace kv
