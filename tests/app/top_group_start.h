// The optimizer's Start as a door of the Top % group: a tiny run over the funds an Execute
// loaded, its Top % range and "Adjust Top % Pct" typed as a person types them, stopped after
// a few evaluations. What it did is judged against what Execute does with the same funds.
#pragma once

#include "app/numeric_box_sweep.h"
#include "marketdata/family_file.h"
#include "optimizer/run/optimizer_state.h"
#include "optimizer/run/program_optimizer.h"
#include "optimizer/run/tiny_run_options.h"
#include "optimizer/run/vuderav_ari.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt4.h"
#include "platform/dataservice/demo_data_generator.h"

#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace kv::test {

/// The funds of the last run of `p`, the money-market fund left out.
inline std::vector<std::string> LoadedSymbols(const MarketData& market) {
    std::vector<std::string> symbols;
    for (int f = 1; f < market.NumLoadedFunds; ++f)
        symbols.push_back(market.PriceTable[std::size_t(f)].Symbol);
    return symbols;
}

/// The Options screen of one Start.
struct TopGroupOptions {
    std::vector<std::string> funds; ///< the family's funds; the money market comes on top
    std::string topLeast = "20", topMost = "20";
    std::optional<std::string> factor; ///< "Adjust :" on "Yes", both ends of "Adjust Top % Pct"
    bool exclude = false;              ///< "Exclude MMKT from Rank" on "Yes", else "No"
    bool model = false;                ///< "Top % by Vesk" ticked
};

/// What a Start came to.
struct Started {
    Long evaluated = 0;            ///< individuals Execute's check let run
    bool executeRefused = false;   ///< Execute's check refused an individual
    std::vector<std::string> said; ///< every message shown
};

/// The person types `text` into `box` and leaves it.
inline void TypeAndLeave(TextBox& box, const std::string& text) {
    box.TypeText(text);
    box.PersonKeyUp('0', 0);
    box.PersonLeaves();
}

// The family of `funds` in the data's family folder while it lives: the strategy screen of a
// run's program lists it, as a person's family is listed.
class FamilyInData {
public:
    FamilyInData(const std::filesystem::path& data, const std::vector<std::string>& funds)
        : path_(data / "FTDEF" / "DOORS.FAM") {
        FamilyFileBuffers b;
        b.FamilyHeader.FamilyName = "DOORS   ";
        b.FamilyHeader.FamilyTitle = std::string(72, ' ');
        b.FamilyHeader.MemberCount = static_cast<Integer>(funds.size());
        std::ofstream out(path_, std::ios::binary);
        WriteFamilyHeader(out, b);
        for (const std::string& s : funds) {
            b.FamilyMember.MemberSymbol = s;
            b.FamilyMember.MemberSymbol.resize(5, ' ');
            WriteFamilyMember(out, b);
        }
    }
    ~FamilyInData() {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    FamilyInData(const FamilyInData&) = delete;
    FamilyInData& operator=(const FamilyInData&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline Started StartTopGroup(const std::filesystem::path& data, const TopGroupOptions& o) {
    const FamilyInData family(data, o.funds);
    box_sweep::SweepProgram p(data);
    p.run.Threads = 1;
    p.ui.PresetSetting("kelvdor6p", "startup", "directory", p.settings.DataDirectory);
    ProgramOptimizer<box_sweep::SweepProgram> optimizer(p);
    OptionScreens& screens = optimizer.screens;
    SetTinyRun(screens, family.Path(), std::to_string(p.market.NumDays));
    screens.frmOpt().txtMMKT.SetText(DemoMoneyMarket);
    FrmOpt4& o4 = screens.frmOpt4();
    o4.optEXmmkt[o.exclude ? 0 : 1].SetValue(true);
    o4.chkToppct.SetValue(o.model ? 1 : 0);
    if (o.factor) {
        for (TextBox* b :
             {&o4.txtAdjPctmin, &o4.txtadjpctmax, &o4.txtAdjPctmin2, &o4.txtAdjPctmax2})
            b->SetText("1");
        for (TextBox* b : {&o4.txtAdjEmamin, &o4.txtadjemamax, &o4.txtAdjemamin2, &o4.txtAdjemamax2,
                           &o4.txtAdjemamin3, &o4.txtAdjemamax3})
            b->SetText("10");
        o4.optAdjust[0].SetValue(true);
        TypeAndLeave(o4.txtAdjPctMax3, *o.factor);
        TypeAndLeave(o4.txtAdjPctmin3, *o.factor);
    }
    // The highest first when it rises, so the lowest never stands above it.
    if (Val(o.topMost) >= Val(o4.txttoppctmax.Text())) {
        TypeAndLeave(o4.txttoppctmax, o.topMost);
        TypeAndLeave(o4.txttoppctmin, o.topLeast);
    } else {
        TypeAndLeave(o4.txttoppctmin, o.topLeast);
        TypeAndLeave(o4.txttoppctmax, o.topMost);
    }
    const std::size_t before = p.ui.MessageTexts().size();
    Started s;
    // A few evaluations tell: stopped once they ran, or once Execute's check turned one away.
    p.ui.SetEventPumpHook([&] {
        s.executeRefused = s.executeRefused || !optimizer.parts.state.ExecuteRefused.empty();
        if (p.run.EvaluationCount <= 4 && !s.executeRefused) return;
        p.run.PauseRequest = "pause";
        p.run.PauseAnswer = "stop";
    });
    VuderavAri(optimizer.ctx);
    s.executeRefused = s.executeRefused || !optimizer.parts.state.ExecuteRefused.empty();
    s.evaluated = p.run.EvaluationCount;
    const std::vector<std::string> all = p.ui.MessageTexts();
    s.said.assign(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    return s;
}

/// The most of the values a refusal offers ("values from -5 to 7 work there" or "a run can
/// use only values from -5 to 7 there": 7); nothing when it offers none.
inline std::optional<double> OfferedMost(const std::string& refusal) {
    static const std::regex offer(R"(to ([-0-9.E+]+)( works? there| there))");
    std::smatch m;
    if (!std::regex_search(refusal, m, offer)) return std::nullopt;
    return Val(m[1].str());
}

} // namespace kv::test
