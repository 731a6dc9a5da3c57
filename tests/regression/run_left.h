// What an Execute leaves that the person sees or keeps: every message, the summary grid, the
// fund-rank lists, the switch list and the summary, detail and FNU files.
#pragma once

#include "reference_files.h"
#include "regression_program.h"

#include <string>
#include <vector>

namespace kv::regression {

struct RunLeft {
    std::vector<std::string> messages, grid, rankings, switches;
    std::string summary, detail, fnu;
};

/// Ticks the FNU file (RUN.FNU in the work folder) on top of the common screen's files.
inline void MakeFnuFile(RegressionProgram& p) {
    p.frmTab.chkMakeFNU.SetValue(1);
    p.frmTab.txtFnufile.SetText(p.folder.File("RUN.FNU"));
    p.frmTab.txtFnuSymbol.SetText("RUN");
    p.frmTab.txtFnutitle.SetText("Threaded run");
}

/// The messages shown, the work folder in them written "<folder>".
inline std::vector<std::string> MessagesOf(RegressionProgram& p) {
    std::vector<std::string> messages = p.ui.MessageTexts();
    const std::string folder = p.folder.path.string();
    for (std::string& m : messages) {
        for (auto at = m.find(folder); at != std::string::npos; at = m.find(folder, at))
            m.replace(at, folder.size(), "<folder>");
    }
    return messages;
}

/// What the run of `p` left.
inline RunLeft LeftBy(RegressionProgram& p) {
    return {MessagesOf(p),
            p.GridLines(),
            p.RankLines(),
            FileLines(p.folder.File("RUN.SIG")),
            ReadAll(p.folder.File("RUN.SUM")),
            ReadAll(p.folder.File("RUN.DET")),
            ReadAll(p.folder.File("RUN.FNU"))};
}

/// Expects `many` to be `one`, byte for byte.
inline void ExpectSameRunLeft(const RunLeft& many, const RunLeft& one) {
    EXPECT_EQ(many.messages, one.messages);
    EXPECT_EQ(many.grid, one.grid);
    EXPECT_EQ(many.rankings, one.rankings);
    EXPECT_EQ(many.switches, one.switches);
    EXPECT_TRUE(many.summary == one.summary)
        << many.summary.size() << " summary bytes, not " << one.summary.size();
    EXPECT_TRUE(many.detail == one.detail)
        << many.detail.size() << " detail bytes, not " << one.detail.size();
    EXPECT_TRUE(many.fnu == one.fnu) << many.fnu.size() << " FNU bytes, not " << one.fnu.size();
}

} // namespace kv::regression
