// A person's press runs a command only when the control is shown, enabled and admitted by
// its window's press gate; code's press always runs it.
#include "platform/controls/controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

struct PressForm : Form {
    PressForm() : Form("frmPress") {}
    CommandButton cmdGo{this, "cmdGo"};
    MenuItem mnuGo{this, "mnuGo"};
    ToolButton cmdTool{this, "cmdTool"};
};

struct PressCase {
    const char* what;
    bool visible;
    bool enabled;
    bool gateAdmits; // the gate's answer; the gate is asked only for a shown control
    bool runs;
};

TEST(PersonPress, RunsOnlyWhenShownEnabledAndAdmitted) {
    const PressCase cases[] = {
        {"shown, enabled, admitted", true, true, true, true},
        {"disabled", true, false, true, false},
        {"hidden", false, true, true, false},
        {"refused by the gate", true, true, false, false},
        {"disabled and refused", true, false, false, false},
    };
    for (const PressCase& pc : cases) {
        SCOPED_TRACE(pc.what);
        PressForm f;
        std::vector<std::string> asked;
        f.PressGate = [&](const Control& c) {
            asked.push_back(c.Key());
            return pc.gateAdmits;
        };
        int ran = 0;
        f.cmdGo.Click = [&] { ++ran; };
        f.mnuGo.Click = [&] { ++ran; };
        f.cmdTool.Click = [&] { ++ran; };
        for (Control* c : f.Controls()) {
            c->SetVisible(pc.visible);
            c->SetEnabled(pc.enabled);
        }
        EXPECT_EQ(f.cmdGo.PersonPress(), pc.runs);
        EXPECT_EQ(f.mnuGo.PersonPress(), pc.runs);
        EXPECT_EQ(f.cmdTool.PersonPress(), pc.runs);
        EXPECT_EQ(ran, pc.runs ? 3 : 0);
        EXPECT_EQ(asked.size(), pc.visible ? 3u : 0u);
        // Code presses whatever the flags say.
        f.cmdGo.Press();
        f.mnuGo.Press();
        EXPECT_EQ(ran, (pc.runs ? 3 : 0) + 2);
    }
}

TEST(PersonPress, WithoutAGateEveryEnabledCommandRuns) {
    PressForm f;
    int ran = 0;
    f.mnuGo.Click = [&] { ++ran; };
    EXPECT_TRUE(f.mnuGo.PersonPress());
    f.mnuGo.SetEnabled(false);
    EXPECT_FALSE(f.mnuGo.PersonPress());
    EXPECT_EQ(ran, 1);
}

} // namespace
} // namespace kv
