// An output file that Execute cannot open is named in its message with the reason, after the
// run's own text for its kind of failure.
#include "regression/regression_program.h"

#include <gtest/gtest.h>

namespace kv::regression {
namespace {

namespace fs = std::filesystem;

TEST(OutputFileNamed, AnOutputFileExecuteCannotOpenIsNamedWithTheReason) {
    struct Case {
        const char* fault;
        bool folder;     ///< a folder stands at its name; else its folder is missing
        std::string own; ///< the run's own text
        const char* reason;
    };
    const Case cases[] = {
        {"a folder", true,
         "Signal file to make error has occurred.  Error is: 75 Path/File access error",
         "Path/File access error"},
        {"missing folder", false,
         "Signal file to make path not found.  Please check Signal file name path to make sure "
         "it is an existing folder.  For example, /home/name/Kelvidore/TEST.SIG",
         "Path not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        RegressionProgram p;
        const fs::path signal =
            c.folder ? fs::path(p.folder.File("RUN.SIG")) : p.folder.path / "gone" / "RUN.SIG";
        if (c.folder) fs::create_directories(signal);
        p.frmTab.txtMakeSig.SetText(signal.string());
        p.Execute();
        EXPECT_EQ(p.ui.MessageTexts(),
                  std::vector<std::string>{c.own + "\n\n" + signal.string() + ": " + c.reason});
    }
}

} // namespace
} // namespace kv::regression
