#include "optimizer/settings/strategy_row_reach.h"

#include "optimizer/settings/boom_strategies.h"
#include "optimizer/settings/box_number.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt4.h"
#include "platform/runtime/integer_math.h"
#include "strategy/min_start_day.h"

#include <algorithm>
#include <limits>

namespace kv {

namespace {

constexpr int SlopeRow = 3;

// A three-way choice: "Yes" (0), "No" (1), "Optimize" (2). The most-reaching individual has
// it on under "Yes" or "Optimize"; every individual has it on only under "Yes".
bool ChoiceOn(const ControlArray<OptionButton>& choice, RowExtreme extreme) {
    return choice[0].Value() || (extreme == RowExtreme::Most && choice[2].Value());
}

// A factor as an individual holds it, a single; one past what a single holds stretches every
// period past the market's days.
double SingleFactor(const TextBox& box) {
    const double most = std::numeric_limits<Single>::max();
    return double(StoreSingle(std::clamp(BoxNumber(box), -most, most)));
}

// A period as an individual holds it: a whole number of days, rounded as decoding rounds it.
double Days(const TextBox& box) {
    return WholeTerm(BoxNumber(box));
}

} // namespace

RowReach StrategyRowReach(const FrmOpt& o1, const FrmOpt4* o4, int row, RowExtreme extreme) {
    const bool most = extreme == RowExtreme::Most;
    const TextBox& buy = most ? o1.txtBuyMax[row] : o1.txtBuymin[row];
    const TextBox& sell = most ? o1.txtSellMax[row] : o1.txtSellMin[row];
    const TextBox& sma = most ? o1.txtSMAMax : o1.txtSMAMin;
    RankingReachValues v;
    v.strategy = row;
    v.buy = Days(buy);
    v.sell = Days(sell);
    v.sellIsBuy = o1.chkBuySell.Value() == 1;
    // The pairwise strength ranking reads its buy and sell periods as its two maxima.
    v.ts1 = v.buy;
    v.ts2 = v.sell;
    v.sma = Days(sma);
    // A linear slope on either side: the most-reaching individual takes one where a side
    // offers it, the least-reaching one only where a side offers nothing else.
    const bool buyCurved = Ticked(o1.chkSlope3N) || Ticked(o1.chkSlope3Q);
    const bool sellCurved = Ticked(o1.chkSlope4N) || Ticked(o1.chkSlope4Q);
    v.linear = row == SlopeRow &&
               (most ? Ticked(o1.chkSlope3L) || Ticked(o1.chkSlope4L) : !buyCurved || !sellCurved);
    const TextBox* factor1 = nullptr;
    const TextBox* factor2 = nullptr;
    const TextBox* boomPeriod = nullptr;
    const TextBox* batPeriod = nullptr;
    if (o4) {
        v.adjust = ChoiceOn(o4->optAdjust, extreme);
        factor1 = most ? &o4->txtadjpctmax : &o4->txtAdjPctmin;
        factor2 = most ? &o4->txtAdjPctmax2 : &o4->txtAdjPctmin2;
        if (v.adjust) {
            v.f1 = SingleFactor(*factor1);
            v.f2 = SingleFactor(*factor2);
        }
        // A larger BOOM or BAT minimum leaves the band off for more periods.
        v.boom = BoomDrawnUnder(row) && ChoiceOn(o4->OptBO, extreme);
        boomPeriod = most ? &o4->txtboperiodmax : &o4->txtBOperiodmin;
        if (v.boom) {
            v.boomMin = Days(most ? o4->txtBOminmin : o4->txtBOminmax);
            v.boomPeriod = Days(*boomPeriod);
        }
        v.bat = row == SlopeRow && ChoiceOn(o4->optBat, extreme);
        batPeriod = most ? &o4->txtBatPeriodMax : &o4->txtBatPeriodMin;
        if (v.bat) {
            v.batMin = Days(most ? o4->txtBatminmin : o4->txtBatminMax);
            v.batPeriod = Days(*batPeriod);
        }
    }
    const RankingReach reach = RankingReachDays(v);
    const TextBox* box = &buy;
    switch (reach.box) {
    case RankingBox::Sell:
    case RankingBox::PairSell:
        box = &sell;
        break;
    case RankingBox::Sma:
        box = &sma;
        break;
    case RankingBox::BoomPeriod:
        box = boomPeriod;
        break;
    case RankingBox::BatPeriod:
        box = batPeriod;
        break;
    case RankingBox::Factor1:
        box = factor1;
        break;
    case RankingBox::Factor2:
        box = factor2;
        break;
    default:
        break;
    }
    return {reach.days, box};
}

} // namespace kv
