#include "strategy/apply_defaults.h"

#include "forms/frm_tab/control_titles.h"
#include "forms/frm_tab/frm_tab.h"
#include "marketdata/day_index.h"
#include "marketdata/fund_prices.h"
#include "marketdata/list_select.h"
#include "marketdata/market_data.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "strategy/field_box_text.h"
#include "strategy/loaded_value_bounds.h"
#include "strategy/min_start_day.h"
#include "strategy/screen_controls.h"
#include "strategy/stored_paths.h"
#include "strategy/strategy_fields.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace kv {

ApplyDefaultsError::ApplyDefaultsError(const RuntimeError& cause, const std::string& field,
                                       const std::string& control)
    : RuntimeError(cause.Number(), FrmTabControlTitle(control) + " cannot show the file's " +
                                       field + ": " + cause.Description()) {}

namespace {

// The texts of the screen a run writes into its output files as they stand.
bool IsWrittenTextField(std::string_view field) {
    return field == "FnuTitle" || field == "FnuSymbol" || field == "MakeSignalDesc";
}

// A text read from its field without the blanks that padded it there.
std::string UnpaddedText(const std::string& text) {
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Whether a fixed-width text field holds anything but blanks and NULs.
bool HoldsText(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return c != ' ' && c != '\0'; });
}

// Whether the record holds an EMA crossover of its own: a switch on, or any of its numbers.
bool HoldsEmaCrossover(const StrategyRecord& r) {
    const auto any = [](const auto& values) {
        return std::any_of(std::begin(values), std::end(values), [](auto v) { return v != 0; });
    };
    return any(r.EmaCrossoverStopOn) || r.EmaCrossoverBuyFilterOn != 0 || any(r.ShortEmaPeriod) ||
           any(r.LongEmaPeriod) || any(r.EmaCrossoverStopDays);
}

// One application of a record: each step puts named fields on their controls.
class Applier {
public:
    Applier(const StrategyRecord& record, ApplyDefaultsTarget& target)
        : record_(record), t_(target), f_(target.frmTab) {}

    void Run(std::uintmax_t fileLength);

private:
    // The field's control gets the field's value, shown as its code says.
    void Put(std::string_view name) { Put(StrategyFields().At(name)); }
    void Put(const StrategyField& field) {
        try {
            PutField(field);
        } catch (const ApplyDefaultsError&) {
            throw;
        } catch (const RuntimeError& e) {
            throw ApplyDefaultsError(e, field.name, field.control);
        }
    }
    void PutField(const StrategyField& field) {
        const FieldRef ref = field.ref(record_);
        switch (field.code) {
        case FieldCode::C:
            Shown<CheckBox>(field).SetValue(*std::get<Integer*>(ref));
            break;
        case FieldCode::O:
            Shown<OptionButton>(field).SetValue(*std::get<Integer*>(ref) != 0);
            break;
        case FieldCode::N:
        case FieldCode::R:
        case FieldCode::P:
            PutNumber(Shown<TextBox>(field), FieldBoxText(field, record_));
            break;
        case FieldCode::T:
            // A path stored by its name inside the program's folder names a file there. A
            // text the run writes into its own files (a description, a title, a symbol) comes
            // back without the blanks that padded it to its field.
            Shown<TextBox>(field).SetText(
                IsStoredPathField(field.field)
                    ? ResolvedStoredPath(*std::get<std::string*>(ref), t_.programDirectory)
                : IsWrittenTextField(field.field) ? UnpaddedText(*std::get<std::string*>(ref))
                                                  : *std::get<std::string*>(ref));
            break;
        case FieldCode::L:
            f_.cboStrategy.SetListIndex(*std::get<Integer*>(ref));
            break;
        case FieldCode::S:
        case FieldCode::Z:
        case FieldCode::Spare:
            throw std::logic_error("strategy field " + field.name + " has no control to set");
        }
    }
    void Put(std::initializer_list<std::string_view> names) {
        for (auto n : names) Put(n);
    }
    // An array field's elements follow its first in the layout.
    void PutElements(const std::string& field, std::initializer_list<int> elements) {
        const StrategyField* first = &StrategyFields().At(field + "(0)");
        const std::size_t left = static_cast<std::size_t>(StrategyFields().Fields().data() +
                                                          StrategyFields().Fields().size() - first);
        for (int i : elements) {
            const auto k = static_cast<std::size_t>(i);
            if (k < left && first[k].field == field && first[k].element == i)
                Put(first[k]);
            else
                Put(field + "(" + std::to_string(i) + ")");
        }
    }
    // The control that shows `field`, found once per screen where the caller keeps them.
    template <class T> T& Shown(const StrategyField& field) {
        if (!t_.controls) return ScreenControl<T>(f_, field.control);
        const auto index = static_cast<std::size_t>(&field - StrategyFields().Fields().data());
        auto* c = dynamic_cast<T*>(&t_.controls->Find(f_, index, field.control));
        if (!c) throw std::logic_error("frmTab." + field.control + " is of another kind");
        return *c;
    }

    TextBox& Box(std::string_view key) { return ScreenControl<TextBox>(f_, key); }

    // A number of the record on its box, kept to be put back should a later control's
    // handler change it (KeepPutNumbers).
    void PutNumber(TextBox& box, const std::string& text) {
        box.SetText(text);
        Remember(box, text);
    }
    void Remember(TextBox& box, const std::string& text) {
        for (auto& [b, t] : put_)
            if (b == &box) {
                t = text;
                return;
            }
        put_.emplace_back(&box, text);
    }
    // A usual value this load puts in place of the record's (a file made before the field
    // existed): it is the value kept.
    void Default(TextBox& box, const std::string& text) {
        box.SetText(text);
        for (auto& [b, t] : put_)
            if (b == &box) t = text;
    }
    // Switching a feature on defaults its boxes that read 0 (a check of the EMA stop period
    // defaults both day ranges', an adjustment's check both too), and a box's change checks
    // its text as a person's entry: the handlers of controls put after a number may change
    // it. A number the run does not read is the file's and goes back as written, so a file
    // reopens as the strategy it holds; one the run reads stays as the handlers left it.
    void KeepPutNumbers() {
        for (const auto& [box, text] : put_) {
            if (box->Text() == text || LoadedValueTakesPart(f_, box->Key())) continue;
            // Put back as it was written, not checked again as a person's entry.
            const auto change = std::exchange(box->Change, nullptr);
            box->SetText(text);
            box->Change = change;
        }
    }

    // The detail printout commands of the main window and the detail-grid tab.
    void EnableDetailOutput(bool on) {
        f_.tabMain.SetTabEnabled(6, on);
        if (!t_.frmMain) return;
        for (const char* key : {"mnuFilePrintDetail", "cmdPrintDetail"})
            if (Control* c = t_.frmMain->Find(key)) c->SetEnabled(on);
    }
    void ShowDetailFile(bool ticked) {
        f_.txtPrintdetail.SetVisible(ticked);
        if (!ticked) f_.txtPrintdetail.SetText("");
        EnableDetailOutput(ticked);
    }
    void ShowFnuFile(bool ticked) {
        for (TextBox* b : {&f_.txtFnufile, &f_.txtFnutitle, &f_.txtFnuSymbol}) {
            b->SetVisible(ticked);
            if (!ticked) b->SetText("");
        }
        f_.lblFnuSymbol.SetVisible(ticked);
        f_.lblFnutitle.SetVisible(ticked);
    }

    StrategyRecord record_; // a copy: the field table hands out references into it
    std::vector<std::pair<TextBox*, std::string>> put_; // the numbers put, in order
    ApplyDefaultsTarget& t_;
    FrmTab& f_;
};

void Applier::Run(std::uintmax_t fileLength) {
    const StrategyRecord& r = record_;

    // The strategy first, so its handler sees the previous fields; then the periods.
    Put({"Strategy", "SellEqualsBuy", "BuyRangeMin", "BuyRangeMax", "BuyDelta", "NumFundsHeld",
         "StrfHoldDays", "SellRangeMin", "SellRangeMax", "SellDelta", "StrfLossPctX100",
         "TopHoldPct", "CutLossPct"});

    // Start day from the record, end day always the last day with data.
    Put("StartDayIndex");
    f_.TxtDayend2.SetText(std::to_string(t_.market.NumDays));
    StepDayIndex(t_.market, f_.txtDayone, f_.txtDayone2, 0);
    StepDayIndex(t_.market, f_.txtDayend, f_.TxtDayend2, 0);

    // Delay, the pairwise ranges and the summary file.
    Put({"TradeDelay", "MinTS1", "MaxTS1", "DeltaTS1", "MinTS2", "MaxTS2", "DeltaTS2",
         "SummaryPath"});

    // Each file name before its check box, so the box's handler finds a name.
    Put({"DetailPath", "CreateDetailFile"});
    ShowDetailFile(f_.chkPrintDetail.Value() == 1);

    Put({"SignalPath", "UseSignalFile"});
    const bool useSig = f_.chkUseSigFile.Value() == 1;
    f_.txtSigfile.SetVisible(useSig);
    if (!useSig) f_.txtSigfile.SetText("");
    f_.chkBalanceFunds.SetVisible(!useSig);
    f_.txtMarketRisk.SetVisible(useSig);
    f_.lblMarketRisk.SetVisible(useSig);
    f_.spnMarketRisk.SetVisible(useSig);

    Put({"FnuPath", "FnuTitle", "FnuSymbol", "MakeFnuFile"});
    ShowFnuFile(f_.chkMakeFNU.Value() == 1);

    // Balancing and slope types; market risk and the money-market exclusion only in
    // files newer than the oldest size.
    Put({"BalanceMultipleFunds", "BuySlopeLinear", "BuySlopeNonLinear", "BuySlopeQuadratic",
         "SellSlopeLinear", "SellSlopeNonLinear", "SellSlopeQuadratic"});
    if (fileLength != OldestStrategyFileSize) Put({"MarketRiskPct", "ExcludeMoneyMarketOn"});

    // The trade-signal file before its check box, then the Dravenhold rule.
    Put({"TradeSignalPath", "UseTradeSignal"});
    const bool useTradeSig = f_.chkUseTradeSig.Value() == 1;
    f_.txtUseTradesig.SetVisible(useTradeSig);
    if (!useTradeSig) f_.txtUseTradesig.SetText("");
    Put("DravenholdRuleOn");

    // Second ranges off first: a first range cannot be cleared while its second is on.
    for (int slot : {0, 1, 2, 3, 4, 6, 7, 8, 14, 17}) f_.chkStopLoss2[slot].SetValue(0);

    // First ranges and the simple settings.
    Put({"TrailingStopOn",
         "ParabolicStopOn",
         "PBAcc",
         "UserMinHoldDays",
         "TradingDaysDaily",
         "TradingDaysWeekly",
         "TradingDaysUser",
         "TradingDays",
         "KaseDevStopOn",
         "DevPeriod",
         "StdDev",
         "PBStart",
         "PBMax",
         "MoneyMarketMinHoldDays",
         "CorrelationLimitOn",
         "MaxCorrelation",
         "CorrPeriod",
         "PopOn",
         "PopTrend",
         "ShortTrading",
         "DynamicStopOn",
         "DynamicPct",
         "DynamicPeriod",
         "EmaAvgStopOn",
         "AvgPeriod",
         "MinRorBuyFilterOn",
         "BuyAnnPct",
         "MinRorBuyDays",
         "MinRorSellStopOn",
         "SellAnnPct",
         "MinRorSellDays",
         "BossStopOn",
         "AmaPeriod"});

    // Second ranges, or the defaults of a file made before they existed.
    struct Slot {
        int index;
        const char* dayBoxes;
        const char* days;
    };
    static constexpr Slot kSlots[] = {
        {0, "txtSL0day", "TrailingStopDays"}, {1, "txtSL1day", "ParabolicStopDays"},
        {2, "txtSL2day", "KaseDevStopDays"},  {3, "txtSL3day", "DynamicStopDays"},
        {4, "txtSL4day", "EmaAvgStopDays"},   {6, "txtSL6day", "MinRorSellStopDays"},
        {7, "txtsl7day", "BossStopDays"}};
    if (fileLength <= MiddleStrategyFileMaxSize) {
        for (const Slot& s : kSlots)
            if (f_.chkStopLoss[s.index].Value() == 1)
                Box(std::string(s.dayBoxes) + "(1)").SetText("9000");
        f_.txtSMAPeriod.SetText("3");
    } else {
        Put({"TrailingStopRange2On", "CutLossPct2", "ParabolicStopRange2On", "PBStart2", "PBMax2",
             "PBAcc2", "KaseDevStopRange2On", "DevPeriod2", "StdDev2", "DynamicStopRange2On",
             "DynamicPct2", "DynamicPeriod2", "EmaStopRange2On", "AvgPeriod2",
             "MinRorSellStopRange2On", "BossStopRange2On", "AmaPeriod2", "SellAnnPct2",
             "MinRorSellDays2"});
        for (const Slot& s : kSlots) PutElements(s.days, {3, 2, 1, 0});
        Put("SmaPeriod");
    }

    // Buy filters.
    Put({"EmaBuyFilterOn", "EmaBuyFilterPeriod", "ParabolicBuyFilterOn", "ParaBuyFilterStart",
         "ParaBuyMax", "ParaBuyFilterAcc", "RsiBuyFilterOn", "RsiBuyFilterPeriod",
         "RsiBuyFilterTrigger", "CorrelationBuyFilterOn", "CorrBuyFilterPeriod", "CorrBuy",
         "BetaBuyFilterOn", "BetaBuyFilterPeriod", "BetaBuy"});

    // Adjust by index: set 1's values stand in for sets 2 and 3 unless they have their own.
    Put("AdjustByIndexOn");
    if (r.AdjustByIndexOn != 0) {
        const std::string index = r.AdjustIndex;
        const std::string pct = FieldBoxText(StrategyFields().At("AdjustPct"), record_);
        const std::string days = std::to_string(r.AdjustDays);
        for (auto [i, p, d] :
             {std::tuple{&f_.txtAdjustIndex, &f_.txtAdjustPct, &f_.txtAdjustDays},
              std::tuple{&f_.txtAdjustIndex2, &f_.txtAdjustPct2, &f_.txtAdjustdays2},
              std::tuple{&f_.txtAdjustIndex3, &f_.txtAdjustpct3, &f_.txtAdjustdays3}}) {
            i->SetText(index);
            p->SetText(pct);
            d->SetText(days);
        }
    }
    // A file from before the second and third sets holds neither a factor nor an index for
    // them; a factor of 0 or less with its index is the strategy's own, as its runs read it.
    if (r.AdjustFactor2 > 0 || HoldsText(r.AdjustSymbol2))
        Put({"AdjustSymbol2", "AdjustFactor2", "AdjustDays2"});
    else
        f_.txtAdjustPct2.SetText("1");
    if (r.AdjustFactor3 > 0 || HoldsText(r.AdjustSymbol3))
        Put({"AdjustSymbol3", "AdjustFactor3", "AdjustDays3"});
    else
        f_.txtAdjustpct3.SetText("1");

    // BOOM and the RSI stop, whatever the version.
    Put({"BoomOn", "BoomPeriodDays", "BoomStdDev", "BoomMin", "RsiStopOn", "RsiStopPeriod",
         "RsiStopTrigger", "RsiStopRange2On", "RsiStopPeriod2", "RsiStopTrigger2"});
    PutElements("RsiStopDays", {0, 1, 2, 3});

    // One of each pair of option buttons ends selected.
    Put({"BetaBuyWithCorr", "BetaBuyWithoutCorr"});
    if (!f_.optBetaBuyCorr[0].Value() && !f_.optBetaBuyCorr[1].Value())
        f_.optBetaBuyCorr[0].SetValue(true);
    Put({"MinBetaWithCorr", "MinBetaWithoutCorr"});
    if (!f_.optMinBetaCorr[0].Value() && !f_.optMinBetaCorr[1].Value())
        f_.optMinBetaCorr[0].SetValue(true);

    // Trend lines.
    Put({"TrendlineBuyFilterOn", "TrendlineBuySize", "TrendlineStopOn(0)", "TrendlineSize",
         "TrendlineStopOn(1)", "TrendlineSize2"});
    PutElements("TrendlineStopDays", {0, 1, 3, 2});
    if (f_.chkStopLoss[17].Value() == 1 && Val(f_.txtSL17day[1].Text()) == 0)
        Default(f_.txtSL17day[1], "9000");
    Put("LogTrendlineOn");

    // Beta/Corr and alpha indexes, an empty symbol or zero period taking the usual one.
    Put("BetaCorrSymbol");
    if (f_.txtStratIndex.Text().empty()) f_.txtStratIndex.SetText("SP-CP");
    Put("BetaCorrPeriod");
    if (Val(f_.txtStratPeriod.Text()) == 0) Default(f_.txtStratPeriod, "50");
    Put("AlphaIndexSymbol");

    // Families or funds first: choosing refills lstNames.
    f_.optSelect[0].SetValue(r.UseFamilies != 0);
    f_.optSelect[1].SetValue(r.UseFamilies != -1);
    SelectListItemByCode(f_.lstNames, r.FamilyCode, 8);
    SelectListItemByCode(f_.lstIndex, r.MoneyMarketSymbol, 5);

    // Per-stop adjustments; an empty index takes the usual one.
    PutElements("AdjOn", {0, 1, 2, 3});
    PutElements("AdjSymbol", {0, 1, 2, 3});
    PutElements("AdjFactor", {0, 1, 2, 3});
    PutElements("AdjDays", {0, 1, 2, 3});
    for (int k = 0; k < 4; ++k) {
        if (!f_.txtAdjIndex[k].Text().empty()) continue;
        f_.txtAdjIndex[k].SetText("SP-CP");
        Default(f_.txtAdjFac[k], ".5");
        Default(f_.txtAdjDays[k], "200");
    }

    // EMA crossover; a file without it gets the usual periods and days.
    Put({"EmaCrossoverStopOn(0)", "EmaCrossoverStopOn(1)"});
    PutElements("ShortEmaPeriod", {0, 1, 2});
    PutElements("LongEmaPeriod", {0, 1, 2});
    Put("EmaCrossoverBuyFilterOn");
    PutElements("EmaCrossoverStopDays", {0, 1, 2, 3});
    // A file from before the crossover holds 0 in each of its numbers; one that holds a
    // short period of 0 beside other values runs that period as it stands.
    if (!HoldsEmaCrossover(r)) {
        for (int k = 0; k < 3; ++k) {
            Default(f_.txtShortPeriod[k], "5");
            Default(f_.txtLongPeriod[k], "50");
        }
        const char* days[] = {"1", "30", "31", "9999"};
        for (int k = 0; k < 4; ++k) Default(f_.txtSL14day[k], days[k]);
    }

    // Signal file made: the description follows the check box.
    Put({"MakeSignalPath", "MakeSignalFile", "MakeSignalDesc"});
    const bool makeSig = f_.chkMakeSig.Value() == 1;
    for (TextBox* b : {&f_.txtMakeSig, &f_.txtMakeSigDesc}) {
        b->SetVisible(makeSig);
        if (!makeSig) b->SetText("");
    }
    f_.lblMakeSigDesc.SetVisible(makeSig);

    // Output files the optimizer asked for, named after its result number.
    const std::string stem = GeneratedOutputStem(r.GenResultIndex);
    if (f_.chkMakeFNU.Value() == 0 && r.GenFnuRequested == 1) {
        f_.txtFnufile.SetText((fs::path(t_.dataDirectory) / (stem + ".fnu")).string());
        f_.txtFnutitle.SetText(stem + " FNU created from Kelvidore Pro");
        f_.txtFnuSymbol.SetText(stem);
        f_.chkMakeFNU.SetValue(1);
        ShowFnuFile(true);
    }
    if (f_.chkPrintDetail.Value() == 0 && r.GenDetailRequested == 1) {
        f_.txtPrintdetail.SetText(
            (fs::path(TrimBlanks(t_.programDirectory)) / (stem + ".det")).string());
        f_.chkPrintDetail.SetValue(1);
        ShowDetailFile(true);
    }

    // Merged systems.
    Put({"Sys1Symbol", "Sys1WeightPct", "CombineSys1On"});
    if (f_.txtSys1Name.Text().empty()) f_.txtSys1Name.SetText("SP-CP");
    Put({"Sys2Symbol", "Sys2WeightPct", "CombineSys2On"});
    if (f_.txtSys2Name.Text().empty()) f_.txtSys2Name.SetText("SP-CP");

    // RAT and the BAT anchor.
    Put({"RatExceptBat", "RatWithBat", "BatAnchorOn", "BatAnchorPeriod", "BatAnchorStdDev",
         "BatAnchorMin"});

    KeepPutNumbers();

    // The switches raised the start day for the look-backs of the screen as it stood while
    // they changed, part this strategy and part the one shown before: the file's own day,
    // raised for this strategy's look-backs alone, is the same whatever was open before, and
    // the day a run of it starts from. A strategy whose look-backs the data cannot hold runs
    // from no day (none leaves a run its market days before the data ends): its start stays
    // as the switches left it, for Execute to refuse.
    const Integer minimum = RunMinimumStartDay(f_);
    if (minimum <= t_.market.NumDays - MinimumRunDays + 1) {
        const std::string day = std::to_string(std::max<Integer>(r.StartDayIndex, minimum));
        if (f_.txtDayone2.Text() != day) {
            f_.txtDayone2.SetText(day);
            StepDayIndex(t_.market, f_.txtDayone, f_.txtDayone2, 0);
        }
    }
    if (t_.filed)
        for (const auto& [box, text] : put_) t_.filed->push_back({box->Key(), text});
}

} // namespace

std::string GeneratedOutputStem(Integer resultIndex) {
    return "kvp0" + std::to_string(resultIndex);
}

void ApplyDefaultsForLength(const StrategyRecord& record, std::uintmax_t fileLength,
                            ApplyDefaultsTarget& target) {
    struct Applying {
        FrmTab& tab;
        bool was = std::exchange(tab.applyingFile, true);
        ~Applying() { tab.applyingFile = was; }
    } applying{target.frmTab};
    Applier(record, target).Run(fileLength);
}

void ApplyDefaults(const StrategyRecord& record, const std::string& path,
                   ApplyDefaultsTarget& target) {
    std::error_code ec;
    const std::uintmax_t length = fs::file_size(path, ec);
    if (ec) RaiseError(err::FileNotFound);
    ApplyDefaultsForLength(record, length, target);
}

} // namespace kv
