#include "engine/run_parameters.h"

#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "ui/strategy_screen/form/frm_tab.h"

namespace kv {

namespace {

Integer LeadingInteger(const TextBox& box) {
    return CInt(Val(box.Text()));
}
Single LeadingSingle(const TextBox& box) {
    return StoreSingle(Val(box.Text()));
}
Integer StrictInteger(const TextBox& box) {
    return CInt(StrictNumber(box.Text()));
}
Single StrictSingle(const TextBox& box) {
    return StoreSingle(StrictNumber(box.Text()));
}

Integer SlopeType(const ControlArray<OptionButton>& opt) {
    if (opt[0].Value()) return 0;
    if (opt[1].Value()) return 1;
    return 2;
}

const ControlArray<TextBox>& DayBoxes(const FrmTab& t, int slot) {
    switch (slot) {
    case 0:
        return t.txtSL0day;
    case 1:
        return t.txtSL1day;
    case 2:
        return t.txtSL2day;
    case 3:
        return t.txtSL3day;
    case 4:
        return t.txtSL4day;
    case 6:
        return t.txtSL6day;
    case 7:
        return t.txtsl7day;
    case 8:
        return t.txtSL8day;
    case 14:
        return t.txtSL14day;
    default:
        return t.txtSL17day;
    }
}

// R(x): nearest whole number, halves to even, as a Long.
Long Rounded(double x) {
    return CLng(x);
}

} // namespace

void ReadStopDays(RunParameters& p, const FrmTab& t) {
    for (int slot : SellStopSlots) {
        const auto& boxes = DayBoxes(t, slot);
        StopDayRange& r = p.StopDays[static_cast<std::size_t>(slot)];
        r.FirstFrom = LeadingInteger(boxes[0]);
        r.FirstTo = LeadingInteger(boxes[1]);
        r.SecondFrom = LeadingInteger(boxes[2]);
        r.SecondTo = LeadingInteger(boxes[3]);
    }
}

void ReadScreenParameters(RunParameters& p, const FrmTab& t) {
    p.RorBuyAnnPct = StrictSingle(t.txtBuyAnn[0]);
    p.RorBuyDays = StrictInteger(t.txtBuyDays[0]);
    p.BuySlopeType = SlopeType(t.optBuySlope);
    p.SellSlopeType = SlopeType(t.optSellSlope);
    p.StrategyIndex = static_cast<Integer>(t.cboStrategy.ListIndex());
    p.MakeDetailFile = static_cast<Integer>(t.chkPrintDetail.Value());
    p.MakeFnu = static_cast<Integer>(t.chkMakeFNU.Value());
    p.BalanceFunds = static_cast<Integer>(t.chkBalanceFunds.Value());
    p.BuyPeriodMax = LeadingInteger(t.txtBuyMax);
    p.BuyPeriodMin = LeadingInteger(t.txtBuymin);
    p.BuyPeriodStep = LeadingInteger(t.txtBuyDelta);
    p.TrailingLossPct = LeadingInteger(t.txtcutlosspcent[0]);
    p.TrailingLossPct2 = LeadingInteger(t.txtcutlosspcent[1]);
    p.DynamicNominalPct = LeadingSingle(t.txtDynamic[0]);
    p.DynamicNominalPct2 = LeadingSingle(t.txtDynamic[1]);
    p.EndDayCopy = LeadingInteger(t.TxtDayend2);
    p.StartDayCopy = LeadingInteger(t.txtDayone2);
    p.DelayDays = LeadingInteger(t.txtDelay);
    p.NumHoldingSlots = LeadingInteger(t.txtMany);
    p.StrfMinHoldDays = LeadingInteger(t.txtMinhold);
    p.UserMinHold = LeadingInteger(t.txtUMinHold);
    p.MoneyMarketMinHold = LeadingInteger(t.txtMmktminhold);
    p.SellPeriodMax = LeadingInteger(t.txtSelmax);
    p.SellPeriodMin = LeadingInteger(t.txtSelmin);
    p.SellPeriodStep = LeadingInteger(t.txtSelDelta);
    p.StrfLossPct = LeadingSingle(t.txtShortsaleloss);
    p.TopHoldFraction = StoreSingle(Val(t.txtTopholdpcent.Text()) / 100.0);
    p.MinTS1 = LeadingInteger(t.txtMinTS1);
    p.MaxTS1 = LeadingInteger(t.txtMaxTS1);
    p.DeltaTS1 = LeadingInteger(t.txtDeltaTS1);
    p.MinTS2 = LeadingInteger(t.txtMinTS2);
    p.MaxTS2 = LeadingInteger(t.txtMaxTS2);
    p.DeltaTS2 = LeadingInteger(t.txtDeltaTS2);
    p.ExcludeMoneyMarket = static_cast<Integer>(t.chkExclude.Value());
    p.MarketRisk = LeadingInteger(t.txtMarketRisk);
    p.AdjustOn = static_cast<Integer>(t.chkAdjust.Value());
    // Balancing and a market risk exclude each other: only the value 1 balances.
    if (p.BalanceFunds == 1 && p.MarketRisk >= 1) p.BalanceFunds = 0;
}

void ReadRorSellParameters(RunParameters& p, const FrmTab& t) {
    p.RorSellAnnPct = StrictSingle(t.txtSellAnn[0]);
    p.RorSellDays = StrictInteger(t.txtSellDays[0]);
    p.RorSellAnnPct2 = StrictSingle(t.txtSellAnn[1]);
    p.RorSellDays2 = StrictInteger(t.txtSellDays[1]);
}

std::string ParameterProblem(const RunParameters& p) {
    const std::string again = ".  Please correct it, then press execute again";
    constexpr Integer Pairwise = 4;
    if (p.StrategyIndex == Pairwise) {
        if (p.DeltaTS1 < 1) return "The first pairwise step must be 1 or more" + again;
        if (p.DeltaTS2 < 1) return "The second pairwise step must be 1 or more" + again;
    } else {
        if (p.BuyPeriodStep < 1) return "The buy period step must be 1 or more" + again;
        if (p.SellPeriodStep < 1) return "The sell period step must be 1 or more" + again;
    }
    if (p.NumHoldingSlots < 1) return "# funds must be 1 or more" + again;
    if (p.DelayDays < 0 || p.DelayDays > 1) return "Delay must be 0 or 1" + again;
    if (p.MarketRisk < 0 || p.MarketRisk > 100)
        return "Market Risk must be between 0 and 100" + again;
    return {};
}

long long LoopTestCaseCount(const RunParameters& p, bool sellEqualsBuy) {
    constexpr Integer Pairwise = 4;
    const auto cases = [](long long min, long long max, long long step) {
        return max < min || step < 1 ? 0LL : (max - min) / step + 1;
    };
    const bool pairwise = p.StrategyIndex == Pairwise;
    const long long buy = pairwise ? cases(p.MinTS1, p.MaxTS1, p.DeltaTS1)
                                   : cases(p.BuyPeriodMin, p.BuyPeriodMax, p.BuyPeriodStep);
    if (sellEqualsBuy) return buy;
    return buy * (pairwise ? cases(p.MinTS2, p.MaxTS2, p.DeltaTS2)
                           : cases(p.SellPeriodMin, p.SellPeriodMax, p.SellPeriodStep));
}

std::string TestCaseCountProblem(const RunParameters& p, bool sellEqualsBuy) {
    constexpr long long MostTestCases = 32767;
    const long long count = LoopTestCaseCount(p, sellEqualsBuy);
    if (count <= MostTestCases) return {};
    const auto grouped = [](long long n) {
        std::string digits = std::to_string(n);
        for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
            digits.insert(static_cast<std::size_t>(at), ",");
        return digits;
    };
    return "These buy and sell periods make " + grouped(count) +
           " test cases; a run holds at most " + grouped(MostTestCases) +
           ".  Please narrow the period ranges or raise their steps, then press execute again";
}

void ApplyPairwiseRanges(RunParameters& p) {
    p.BuyPeriodMin = p.MinTS1;
    p.BuyPeriodMax = p.MaxTS1;
    p.BuyPeriodStep = p.DeltaTS1;
    p.SellPeriodMin = p.MinTS2;
    p.SellPeriodMax = p.MaxTS2;
    p.SellPeriodStep = p.DeltaTS2;
}

Long CountTestCases(const RunParameters& p, bool sellEqualsBuy) {
    const double buy = (static_cast<double>(p.BuyPeriodMax) - p.BuyPeriodMin + 1) /
                           static_cast<double>(p.BuyPeriodStep) +
                       0.49;
    const Long buyCases = Rounded(buy);
    if (sellEqualsBuy) return buyCases;
    const double sell = (static_cast<double>(p.SellPeriodMax) - p.SellPeriodMin + 1) /
                            static_cast<double>(p.SellPeriodStep) +
                        0.49;
    return LngMul(buyCases, Rounded(sell));
}

} // namespace kv
