// The strategy file's layout checked against bytes laid out by hand, field by field, and
// files of every version length.
#include "strategy/strategy_fields.h"
#include "strategy/strategy_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <variant>

namespace kv {
namespace {

namespace fs = std::filesystem;
using Value = std::variant<int, float, std::string>;
// Widening to int puts the value in the variant's int alternative, the one Expected returns for
// two-byte rows. Variants compare the alternative first and the value second, so an Integer 0 and
// a Single 0.0f are unequal here. A member bound with the wrong type therefore fails even when
// both sides are zero.
Value Val(Integer v) {
    return int(v);
}
// The float is kept as it is, and comparisons between Values are exact, with no tolerance. That
// works because the singles in the rows are small numbers ending in .5, which a float holds
// without rounding.
Value Val(Single v) {
    return v;
}
// The overload set lets one call, Val(x), serve the three kinds of member. The row lambdas use it
// on a named member, and TableMatchesEveryRow uses it on whatever pointer the table's binding
// returns.
Value Val(const std::string& v) {
    return v;
}

// One value of a full record: where it sits, what it holds, and the record member itself.
struct Row {
    // Must match the name in the strategy field table character for character, including the index
    // in brackets for array elements, as in "TrailingStopDays(0)". It also labels the failure
    // messages.
    const char* name;
    // Zero-based position of the first byte in the file. Fields are packed with no alignment
    // padding, so odd offsets and four-byte values on odd boundaries are normal: FnuSymbol takes
    // 254 to 258 and BalanceMultipleFunds starts at 259.
    int offset;
    // Bytes taken in the file: 2 for an Integer, 4 for a Single, and the fixed text length
    // otherwise (5, 8 or 40 in these rows). HandBytes and Expected choose the number type from
    // this width, so a new number row must use 2 or 4.
    int width;
    // Read only for two-byte number rows; the other rows leave it 0. Fields below offset 400 get
    // negative values, which exercises the sign as well as the byte order: offset 0 holds -400,
    // and offset 871 holds 471.
    int integer;
    // Read only for four-byte number rows; the other rows leave it 0.
    float single;
    // An empty string marks a number row, and a non-empty one marks a text row. It must not be
    // null, because the first character is read to tell the two apart. A text should be exactly as
    // long as the width, since HandBytes copies its whole length.
    const char* text;
    // A lambda without captures converts to this plain function pointer. It names the member
    // directly and does not go through the field table, so it gives an independent answer against
    // which the table's binding can be checked.
    Value (*member)(const StrategyRecord&);
};

// Every value of the file: integers hold offset - 400, singles offset + 0.5, texts the
// field's name padded with "-" to the width.
const Row kRows[] = {
    {"Strategy", 0, 2, -400, 0, "", [](const StrategyRecord& r) { return Val(r.Strategy); }},
    {"UseFamilies", 2, 2, -398, 0, "", [](const StrategyRecord& r) { return Val(r.UseFamilies); }},
    {"SellEqualsBuy", 4, 2, -396, 0, "",
     [](const StrategyRecord& r) { return Val(r.SellEqualsBuy); }},
    {"BuyRangeMin", 6, 2, -394, 0, "", [](const StrategyRecord& r) { return Val(r.BuyRangeMin); }},
    {"BuyRangeMax", 8, 2, -392, 0, "", [](const StrategyRecord& r) { return Val(r.BuyRangeMax); }},
    {"BuyDelta", 10, 2, -390, 0, "", [](const StrategyRecord& r) { return Val(r.BuyDelta); }},
    {"NumFundsHeld", 12, 2, -388, 0, "",
     [](const StrategyRecord& r) { return Val(r.NumFundsHeld); }},
    {"StrfHoldDays", 14, 2, -386, 0, "",
     [](const StrategyRecord& r) { return Val(r.StrfHoldDays); }},
    {"SellRangeMin", 16, 2, -384, 0, "",
     [](const StrategyRecord& r) { return Val(r.SellRangeMin); }},
    {"SellRangeMax", 18, 2, -382, 0, "",
     [](const StrategyRecord& r) { return Val(r.SellRangeMax); }},
    {"SellDelta", 20, 2, -380, 0, "", [](const StrategyRecord& r) { return Val(r.SellDelta); }},
    {"StrfLossPctX100", 22, 4, 0, 22.5f, "",
     [](const StrategyRecord& r) { return Val(r.StrfLossPctX100); }},
    {"TopHoldPct", 26, 2, -374, 0, "", [](const StrategyRecord& r) { return Val(r.TopHoldPct); }},
    {"CutLossPct", 28, 2, -372, 0, "", [](const StrategyRecord& r) { return Val(r.CutLossPct); }},
    {"StartDayIndex", 30, 2, -370, 0, "",
     [](const StrategyRecord& r) { return Val(r.StartDayIndex); }},
    {"EndDayIndex", 32, 2, -368, 0, "", [](const StrategyRecord& r) { return Val(r.EndDayIndex); }},
    {"TradeDelay", 34, 2, -366, 0, "", [](const StrategyRecord& r) { return Val(r.TradeDelay); }},
    {"MinTS1", 36, 2, -364, 0, "", [](const StrategyRecord& r) { return Val(r.MinTS1); }},
    {"MaxTS1", 38, 2, -362, 0, "", [](const StrategyRecord& r) { return Val(r.MaxTS1); }},
    {"DeltaTS1", 40, 2, -360, 0, "", [](const StrategyRecord& r) { return Val(r.DeltaTS1); }},
    {"MinTS2", 42, 2, -358, 0, "", [](const StrategyRecord& r) { return Val(r.MinTS2); }},
    {"MaxTS2", 44, 2, -356, 0, "", [](const StrategyRecord& r) { return Val(r.MaxTS2); }},
    {"DeltaTS2", 46, 2, -354, 0, "", [](const StrategyRecord& r) { return Val(r.DeltaTS2); }},
    {"SummaryPath", 48, 40, 0, 0, "SummaryPath-----------------------------",
     [](const StrategyRecord& r) { return Val(r.SummaryPath); }},
    {"CreateDetailFile", 88, 2, -312, 0, "",
     [](const StrategyRecord& r) { return Val(r.CreateDetailFile); }},
    {"DetailPath", 90, 40, 0, 0, "DetailPath------------------------------",
     [](const StrategyRecord& r) { return Val(r.DetailPath); }},
    {"UseSignalFile", 130, 2, -270, 0, "",
     [](const StrategyRecord& r) { return Val(r.UseSignalFile); }},
    {"SignalPath", 132, 40, 0, 0, "SignalPath------------------------------",
     [](const StrategyRecord& r) { return Val(r.SignalPath); }},
    {"MakeFnuFile", 172, 2, -228, 0, "",
     [](const StrategyRecord& r) { return Val(r.MakeFnuFile); }},
    {"FnuPath", 174, 40, 0, 0, "FnuPath---------------------------------",
     [](const StrategyRecord& r) { return Val(r.FnuPath); }},
    {"FnuTitle", 214, 40, 0, 0, "FnuTitle--------------------------------",
     [](const StrategyRecord& r) { return Val(r.FnuTitle); }},
    {"FnuSymbol", 254, 5, 0, 0, "FnuSy", [](const StrategyRecord& r) { return Val(r.FnuSymbol); }},
    {"BalanceMultipleFunds", 259, 2, -141, 0, "",
     [](const StrategyRecord& r) { return Val(r.BalanceMultipleFunds); }},
    {"BuySlopeLinear", 261, 2, -139, 0, "",
     [](const StrategyRecord& r) { return Val(r.BuySlopeLinear); }},
    {"BuySlopeNonLinear", 263, 2, -137, 0, "",
     [](const StrategyRecord& r) { return Val(r.BuySlopeNonLinear); }},
    {"BuySlopeQuadratic", 265, 2, -135, 0, "",
     [](const StrategyRecord& r) { return Val(r.BuySlopeQuadratic); }},
    {"SellSlopeLinear", 267, 2, -133, 0, "",
     [](const StrategyRecord& r) { return Val(r.SellSlopeLinear); }},
    {"SellSlopeNonLinear", 269, 2, -131, 0, "",
     [](const StrategyRecord& r) { return Val(r.SellSlopeNonLinear); }},
    {"SellSlopeQuadratic", 271, 2, -129, 0, "",
     [](const StrategyRecord& r) { return Val(r.SellSlopeQuadratic); }},
    {"FamilyCode", 273, 8, 0, 0, "FamilyCo",
     [](const StrategyRecord& r) { return Val(r.FamilyCode); }},
    {"MoneyMarketSymbol", 281, 5, 0, 0, "Money",
     [](const StrategyRecord& r) { return Val(r.MoneyMarketSymbol); }},
    {"MarketRiskPct", 286, 2, -114, 0, "",
     [](const StrategyRecord& r) { return Val(r.MarketRiskPct); }},
    {"ExcludeMoneyMarketOn", 288, 2, -112, 0, "",
     [](const StrategyRecord& r) { return Val(r.ExcludeMoneyMarketOn); }},
    {"UseTradeSignal", 290, 2, -110, 0, "",
     [](const StrategyRecord& r) { return Val(r.UseTradeSignal); }},
    {"TradeSignalPath", 292, 40, 0, 0, "TradeSignalPath-------------------------",
     [](const StrategyRecord& r) { return Val(r.TradeSignalPath); }},
    {"DravenholdRuleOn", 332, 2, -68, 0, "",
     [](const StrategyRecord& r) { return Val(r.DravenholdRuleOn); }},
    {"TrailingStopOn", 334, 2, -66, 0, "",
     [](const StrategyRecord& r) { return Val(r.TrailingStopOn); }},
    {"ParabolicStopOn", 336, 2, -64, 0, "",
     [](const StrategyRecord& r) { return Val(r.ParabolicStopOn); }},
    {"PBAcc", 338, 4, 0, 338.5f, "", [](const StrategyRecord& r) { return Val(r.PBAcc); }},
    {"UserMinHoldDays", 342, 2, -58, 0, "",
     [](const StrategyRecord& r) { return Val(r.UserMinHoldDays); }},
    {"TradingDaysDaily", 344, 2, -56, 0, "",
     [](const StrategyRecord& r) { return Val(r.TradingDaysDaily); }},
    {"TradingDaysWeekly", 346, 2, -54, 0, "",
     [](const StrategyRecord& r) { return Val(r.TradingDaysWeekly); }},
    {"TradingDaysUser", 348, 2, -52, 0, "",
     [](const StrategyRecord& r) { return Val(r.TradingDaysUser); }},
    {"TradingDays", 350, 2, -50, 0, "", [](const StrategyRecord& r) { return Val(r.TradingDays); }},
    {"KaseDevStopOn", 352, 2, -48, 0, "",
     [](const StrategyRecord& r) { return Val(r.KaseDevStopOn); }},
    {"DevPeriod", 354, 2, -46, 0, "", [](const StrategyRecord& r) { return Val(r.DevPeriod); }},
    {"StdDev", 356, 4, 0, 356.5f, "", [](const StrategyRecord& r) { return Val(r.StdDev); }},
    {"PBStart", 360, 4, 0, 360.5f, "", [](const StrategyRecord& r) { return Val(r.PBStart); }},
    {"PBMax", 364, 4, 0, 364.5f, "", [](const StrategyRecord& r) { return Val(r.PBMax); }},
    {"MoneyMarketMinHoldDays", 368, 2, -32, 0, "",
     [](const StrategyRecord& r) { return Val(r.MoneyMarketMinHoldDays); }},
    {"CorrelationLimitOn", 370, 2, -30, 0, "",
     [](const StrategyRecord& r) { return Val(r.CorrelationLimitOn); }},
    {"MaxCorrelation", 372, 4, 0, 372.5f, "",
     [](const StrategyRecord& r) { return Val(r.MaxCorrelation); }},
    {"CorrPeriod", 376, 2, -24, 0, "", [](const StrategyRecord& r) { return Val(r.CorrPeriod); }},
    {"PopOn", 378, 2, -22, 0, "", [](const StrategyRecord& r) { return Val(r.PopOn); }},
    {"PopTrend", 380, 4, 0, 380.5f, "", [](const StrategyRecord& r) { return Val(r.PopTrend); }},
    {"ShortTrading", 384, 2, -16, 0, "",
     [](const StrategyRecord& r) { return Val(r.ShortTrading); }},
    {"DynamicStopOn", 386, 2, -14, 0, "",
     [](const StrategyRecord& r) { return Val(r.DynamicStopOn); }},
    {"DynamicPct", 388, 4, 0, 388.5f, "",
     [](const StrategyRecord& r) { return Val(r.DynamicPct); }},
    {"DynamicPeriod", 392, 2, -8, 0, "",
     [](const StrategyRecord& r) { return Val(r.DynamicPeriod); }},
    {"EmaAvgStopOn", 394, 2, -6, 0, "",
     [](const StrategyRecord& r) { return Val(r.EmaAvgStopOn); }},
    {"AvgPeriod", 396, 2, -4, 0, "", [](const StrategyRecord& r) { return Val(r.AvgPeriod); }},
    {"MinRorBuyFilterOn", 398, 2, -2, 0, "",
     [](const StrategyRecord& r) { return Val(r.MinRorBuyFilterOn); }},
    {"BuyAnnPct", 400, 4, 0, 400.5f, "", [](const StrategyRecord& r) { return Val(r.BuyAnnPct); }},
    {"MinRorBuyDays", 404, 2, 4, 0, "",
     [](const StrategyRecord& r) { return Val(r.MinRorBuyDays); }},
    {"MinRorSellStopOn", 406, 2, 6, 0, "",
     [](const StrategyRecord& r) { return Val(r.MinRorSellStopOn); }},
    {"SellAnnPct", 408, 4, 0, 408.5f, "",
     [](const StrategyRecord& r) { return Val(r.SellAnnPct); }},
    {"MinRorSellDays", 412, 2, 12, 0, "",
     [](const StrategyRecord& r) { return Val(r.MinRorSellDays); }},
    {"TrailingStopRange2On", 414, 2, 14, 0, "",
     [](const StrategyRecord& r) { return Val(r.TrailingStopRange2On); }},
    {"CutLossPct2", 416, 2, 16, 0, "", [](const StrategyRecord& r) { return Val(r.CutLossPct2); }},
    {"ParabolicStopRange2On", 418, 2, 18, 0, "",
     [](const StrategyRecord& r) { return Val(r.ParabolicStopRange2On); }},
    {"PBStart2", 420, 4, 0, 420.5f, "", [](const StrategyRecord& r) { return Val(r.PBStart2); }},
    {"PBMax2", 424, 4, 0, 424.5f, "", [](const StrategyRecord& r) { return Val(r.PBMax2); }},
    {"PBAcc2", 428, 4, 0, 428.5f, "", [](const StrategyRecord& r) { return Val(r.PBAcc2); }},
    {"KaseDevStopRange2On", 432, 2, 32, 0, "",
     [](const StrategyRecord& r) { return Val(r.KaseDevStopRange2On); }},
    {"DevPeriod2", 434, 2, 34, 0, "", [](const StrategyRecord& r) { return Val(r.DevPeriod2); }},
    {"StdDev2", 436, 4, 0, 436.5f, "", [](const StrategyRecord& r) { return Val(r.StdDev2); }},
    {"DynamicStopRange2On", 440, 2, 40, 0, "",
     [](const StrategyRecord& r) { return Val(r.DynamicStopRange2On); }},
    {"DynamicPct2", 442, 4, 0, 442.5f, "",
     [](const StrategyRecord& r) { return Val(r.DynamicPct2); }},
    {"DynamicPeriod2", 446, 2, 46, 0, "",
     [](const StrategyRecord& r) { return Val(r.DynamicPeriod2); }},
    {"EmaStopRange2On", 448, 2, 48, 0, "",
     [](const StrategyRecord& r) { return Val(r.EmaStopRange2On); }},
    {"AvgPeriod2", 450, 2, 50, 0, "", [](const StrategyRecord& r) { return Val(r.AvgPeriod2); }},
    {"SmaPeriod", 452, 2, 52, 0, "", [](const StrategyRecord& r) { return Val(r.SmaPeriod); }},
    {"AmaPeriod", 454, 2, 54, 0, "", [](const StrategyRecord& r) { return Val(r.AmaPeriod); }},
    {"AmaPeriod2", 456, 2, 56, 0, "", [](const StrategyRecord& r) { return Val(r.AmaPeriod2); }},
    {"Spare1", 458, 2, 58, 0, "", [](const StrategyRecord& r) { return Val(r.Spare1); }},
    {"MinRorSellStopRange2On", 460, 2, 60, 0, "",
     [](const StrategyRecord& r) { return Val(r.MinRorSellStopRange2On); }},
    {"SellAnnPct2", 462, 4, 0, 462.5f, "",
     [](const StrategyRecord& r) { return Val(r.SellAnnPct2); }},
    {"MinRorSellDays2", 466, 2, 66, 0, "",
     [](const StrategyRecord& r) { return Val(r.MinRorSellDays2); }},
    {"TrailingStopDays(0)", 468, 2, 68, 0, "",
     [](const StrategyRecord& r) { return Val(r.TrailingStopDays[0]); }},
    {"TrailingStopDays(1)", 470, 2, 70, 0, "",
     [](const StrategyRecord& r) { return Val(r.TrailingStopDays[1]); }},
    {"TrailingStopDays(2)", 472, 2, 72, 0, "",
     [](const StrategyRecord& r) { return Val(r.TrailingStopDays[2]); }},
    {"TrailingStopDays(3)", 474, 2, 74, 0, "",
     [](const StrategyRecord& r) { return Val(r.TrailingStopDays[3]); }},
    {"ParabolicStopDays(0)", 476, 2, 76, 0, "",
     [](const StrategyRecord& r) { return Val(r.ParabolicStopDays[0]); }},
    {"ParabolicStopDays(1)", 478, 2, 78, 0, "",
     [](const StrategyRecord& r) { return Val(r.ParabolicStopDays[1]); }},
    {"ParabolicStopDays(2)", 480, 2, 80, 0, "",
     [](const StrategyRecord& r) { return Val(r.ParabolicStopDays[2]); }},
    {"ParabolicStopDays(3)", 482, 2, 82, 0, "",
     [](const StrategyRecord& r) { return Val(r.ParabolicStopDays[3]); }},
    {"KaseDevStopDays(0)", 484, 2, 84, 0, "",
     [](const StrategyRecord& r) { return Val(r.KaseDevStopDays[0]); }},
    {"KaseDevStopDays(1)", 486, 2, 86, 0, "",
     [](const StrategyRecord& r) { return Val(r.KaseDevStopDays[1]); }},
    {"KaseDevStopDays(2)", 488, 2, 88, 0, "",
     [](const StrategyRecord& r) { return Val(r.KaseDevStopDays[2]); }},
    {"KaseDevStopDays(3)", 490, 2, 90, 0, "",
     [](const StrategyRecord& r) { return Val(r.KaseDevStopDays[3]); }},
    {"DynamicStopDays(0)", 492, 2, 92, 0, "",
     [](const StrategyRecord& r) { return Val(r.DynamicStopDays[0]); }},
    {"DynamicStopDays(1)", 494, 2, 94, 0, "",
     [](const StrategyRecord& r) { return Val(r.DynamicStopDays[1]); }},
    {"DynamicStopDays(2)", 496, 2, 96, 0, "",
     [](const StrategyRecord& r) { return Val(r.DynamicStopDays[2]); }},
    {"DynamicStopDays(3)", 498, 2, 98, 0, "",
     [](const StrategyRecord& r) { return Val(r.DynamicStopDays[3]); }},
    {"EmaAvgStopDays(0)", 500, 2, 100, 0, "",
     [](const StrategyRecord& r) { return Val(r.EmaAvgStopDays[0]); }},
    {"EmaAvgStopDays(1)", 502, 2, 102, 0, "",
     [](const StrategyRecord& r) { return Val(r.EmaAvgStopDays[1]); }},
    {"EmaAvgStopDays(2)", 504, 2, 104, 0, "",
     [](const StrategyRecord& r) { return Val(r.EmaAvgStopDays[2]); }},
    {"EmaAvgStopDays(3)", 506, 2, 106, 0, "",
     [](const StrategyRecord& r) { return Val(r.EmaAvgStopDays[3]); }},
    {"BossStopDays(0)", 508, 2, 108, 0, "",
     [](const StrategyRecord& r) { return Val(r.BossStopDays[0]); }},
    {"BossStopDays(1)", 510, 2, 110, 0, "",
     [](const StrategyRecord& r) { return Val(r.BossStopDays[1]); }},
    {"BossStopDays(2)", 512, 2, 112, 0, "",
     [](const StrategyRecord& r) { return Val(r.BossStopDays[2]); }},
    {"BossStopDays(3)", 514, 2, 114, 0, "",
     [](const StrategyRecord& r) { return Val(r.BossStopDays[3]); }},
    {"MinRorSellStopDays(0)", 516, 2, 116, 0, "",
     [](const StrategyRecord& r) { return Val(r.MinRorSellStopDays[0]); }},
    {"MinRorSellStopDays(1)", 518, 2, 118, 0, "",
     [](const StrategyRecord& r) { return Val(r.MinRorSellStopDays[1]); }},
    {"MinRorSellStopDays(2)", 520, 2, 120, 0, "",
     [](const StrategyRecord& r) { return Val(r.MinRorSellStopDays[2]); }},
    {"MinRorSellStopDays(3)", 522, 2, 122, 0, "",
     [](const StrategyRecord& r) { return Val(r.MinRorSellStopDays[3]); }},
    {"Spare2", 524, 2, 124, 0, "", [](const StrategyRecord& r) { return Val(r.Spare2); }},
    {"Spare3", 526, 2, 126, 0, "", [](const StrategyRecord& r) { return Val(r.Spare3); }},
    {"AdjustByIndexOn", 528, 2, 128, 0, "",
     [](const StrategyRecord& r) { return Val(r.AdjustByIndexOn); }},
    {"AdjustIndex", 530, 5, 0, 0, "Adjus",
     [](const StrategyRecord& r) { return Val(r.AdjustIndex); }},
    {"AdjustPct", 535, 4, 0, 535.5f, "", [](const StrategyRecord& r) { return Val(r.AdjustPct); }},
    {"AdjustDays", 539, 2, 139, 0, "", [](const StrategyRecord& r) { return Val(r.AdjustDays); }},
    {"BossStopOn", 541, 2, 141, 0, "", [](const StrategyRecord& r) { return Val(r.BossStopOn); }},
    {"BossStopRange2On", 543, 2, 143, 0, "",
     [](const StrategyRecord& r) { return Val(r.BossStopRange2On); }},
    {"AdjustFactor3", 545, 4, 0, 545.5f, "",
     [](const StrategyRecord& r) { return Val(r.AdjustFactor3); }},
    {"AdjustSymbol2", 549, 5, 0, 0, "Adjus",
     [](const StrategyRecord& r) { return Val(r.AdjustSymbol2); }},
    {"AdjustFactor2", 554, 4, 0, 554.5f, "",
     [](const StrategyRecord& r) { return Val(r.AdjustFactor2); }},
    {"AdjustDays2", 558, 2, 158, 0, "", [](const StrategyRecord& r) { return Val(r.AdjustDays2); }},
    {"AdjustSymbol3", 560, 5, 0, 0, "Adjus",
     [](const StrategyRecord& r) { return Val(r.AdjustSymbol3); }},
    {"AdjustDays3", 565, 2, 165, 0, "", [](const StrategyRecord& r) { return Val(r.AdjustDays3); }},
    {"BoomOn", 567, 2, 167, 0, "", [](const StrategyRecord& r) { return Val(r.BoomOn); }},
    {"BoomPeriodDays", 569, 2, 169, 0, "",
     [](const StrategyRecord& r) { return Val(r.BoomPeriodDays); }},
    {"BoomStdDev", 571, 2, 171, 0, "", [](const StrategyRecord& r) { return Val(r.BoomStdDev); }},
    {"BoomMin", 573, 2, 173, 0, "", [](const StrategyRecord& r) { return Val(r.BoomMin); }},
    {"AlphaIndexSymbol", 575, 5, 0, 0, "Alpha",
     [](const StrategyRecord& r) { return Val(r.AlphaIndexSymbol); }},
    {"RsiStopOn", 580, 2, 180, 0, "", [](const StrategyRecord& r) { return Val(r.RsiStopOn); }},
    {"RsiStopPeriod", 582, 2, 182, 0, "",
     [](const StrategyRecord& r) { return Val(r.RsiStopPeriod); }},
    {"RsiStopTrigger", 584, 2, 184, 0, "",
     [](const StrategyRecord& r) { return Val(r.RsiStopTrigger); }},
    {"RsiStopRange2On", 586, 2, 186, 0, "",
     [](const StrategyRecord& r) { return Val(r.RsiStopRange2On); }},
    {"RsiStopPeriod2", 588, 2, 188, 0, "",
     [](const StrategyRecord& r) { return Val(r.RsiStopPeriod2); }},
    {"RsiStopTrigger2", 590, 2, 190, 0, "",
     [](const StrategyRecord& r) { return Val(r.RsiStopTrigger2); }},
    {"RsiStopDays(0)", 592, 2, 192, 0, "",
     [](const StrategyRecord& r) { return Val(r.RsiStopDays[0]); }},
    {"RsiStopDays(1)", 594, 2, 194, 0, "",
     [](const StrategyRecord& r) { return Val(r.RsiStopDays[1]); }},
    {"RsiStopDays(2)", 596, 2, 196, 0, "",
     [](const StrategyRecord& r) { return Val(r.RsiStopDays[2]); }},
    {"RsiStopDays(3)", 598, 2, 198, 0, "",
     [](const StrategyRecord& r) { return Val(r.RsiStopDays[3]); }},
    {"EmaBuyFilterOn", 600, 2, 200, 0, "",
     [](const StrategyRecord& r) { return Val(r.EmaBuyFilterOn); }},
    {"EmaBuyFilterPeriod", 602, 2, 202, 0, "",
     [](const StrategyRecord& r) { return Val(r.EmaBuyFilterPeriod); }},
    {"ParabolicBuyFilterOn", 604, 2, 204, 0, "",
     [](const StrategyRecord& r) { return Val(r.ParabolicBuyFilterOn); }},
    {"ParaBuyFilterStart", 606, 4, 0, 606.5f, "",
     [](const StrategyRecord& r) { return Val(r.ParaBuyFilterStart); }},
    {"ParaBuyMax", 610, 4, 0, 610.5f, "",
     [](const StrategyRecord& r) { return Val(r.ParaBuyMax); }},
    {"ParaBuyFilterAcc", 614, 4, 0, 614.5f, "",
     [](const StrategyRecord& r) { return Val(r.ParaBuyFilterAcc); }},
    {"RsiBuyFilterOn", 618, 2, 218, 0, "",
     [](const StrategyRecord& r) { return Val(r.RsiBuyFilterOn); }},
    {"RsiBuyFilterPeriod", 620, 2, 220, 0, "",
     [](const StrategyRecord& r) { return Val(r.RsiBuyFilterPeriod); }},
    {"RsiBuyFilterTrigger", 622, 2, 222, 0, "",
     [](const StrategyRecord& r) { return Val(r.RsiBuyFilterTrigger); }},
    {"BetaCorrSymbol", 624, 5, 0, 0, "BetaC",
     [](const StrategyRecord& r) { return Val(r.BetaCorrSymbol); }},
    {"CorrelationBuyFilterOn", 629, 2, 229, 0, "",
     [](const StrategyRecord& r) { return Val(r.CorrelationBuyFilterOn); }},
    {"CorrBuyFilterPeriod", 631, 2, 231, 0, "",
     [](const StrategyRecord& r) { return Val(r.CorrBuyFilterPeriod); }},
    {"CorrBuy", 633, 4, 0, 633.5f, "", [](const StrategyRecord& r) { return Val(r.CorrBuy); }},
    {"BetaBuyFilterOn", 637, 2, 237, 0, "",
     [](const StrategyRecord& r) { return Val(r.BetaBuyFilterOn); }},
    {"BetaBuyFilterPeriod", 639, 2, 239, 0, "",
     [](const StrategyRecord& r) { return Val(r.BetaBuyFilterPeriod); }},
    {"BetaBuy", 641, 4, 0, 641.5f, "", [](const StrategyRecord& r) { return Val(r.BetaBuy); }},
    {"BetaCorrPeriod", 645, 2, 245, 0, "",
     [](const StrategyRecord& r) { return Val(r.BetaCorrPeriod); }},
    {"BetaBuyWithCorr", 647, 2, 247, 0, "",
     [](const StrategyRecord& r) { return Val(r.BetaBuyWithCorr); }},
    {"BetaBuyWithoutCorr", 649, 2, 249, 0, "",
     [](const StrategyRecord& r) { return Val(r.BetaBuyWithoutCorr); }},
    {"MinBetaWithCorr", 651, 2, 251, 0, "",
     [](const StrategyRecord& r) { return Val(r.MinBetaWithCorr); }},
    {"MinBetaWithoutCorr", 653, 2, 253, 0, "",
     [](const StrategyRecord& r) { return Val(r.MinBetaWithoutCorr); }},
    {"AdjOn(0)", 655, 2, 255, 0, "", [](const StrategyRecord& r) { return Val(r.AdjOn[0]); }},
    {"AdjOn(1)", 657, 2, 257, 0, "", [](const StrategyRecord& r) { return Val(r.AdjOn[1]); }},
    {"AdjOn(2)", 659, 2, 259, 0, "", [](const StrategyRecord& r) { return Val(r.AdjOn[2]); }},
    {"AdjOn(3)", 661, 2, 261, 0, "", [](const StrategyRecord& r) { return Val(r.AdjOn[3]); }},
    {"AdjSymbol(0)", 663, 5, 0, 0, "AdjSy",
     [](const StrategyRecord& r) { return Val(r.AdjSymbol[0]); }},
    {"AdjSymbol(1)", 668, 5, 0, 0, "AdjSy",
     [](const StrategyRecord& r) { return Val(r.AdjSymbol[1]); }},
    {"AdjSymbol(2)", 673, 5, 0, 0, "AdjSy",
     [](const StrategyRecord& r) { return Val(r.AdjSymbol[2]); }},
    {"AdjSymbol(3)", 678, 5, 0, 0, "AdjSy",
     [](const StrategyRecord& r) { return Val(r.AdjSymbol[3]); }},
    {"AdjFactor(0)", 683, 4, 0, 683.5f, "",
     [](const StrategyRecord& r) { return Val(r.AdjFactor[0]); }},
    {"AdjFactor(1)", 687, 4, 0, 687.5f, "",
     [](const StrategyRecord& r) { return Val(r.AdjFactor[1]); }},
    {"AdjFactor(2)", 691, 4, 0, 691.5f, "",
     [](const StrategyRecord& r) { return Val(r.AdjFactor[2]); }},
    {"AdjFactor(3)", 695, 4, 0, 695.5f, "",
     [](const StrategyRecord& r) { return Val(r.AdjFactor[3]); }},
    {"AdjDays(0)", 699, 2, 299, 0, "", [](const StrategyRecord& r) { return Val(r.AdjDays[0]); }},
    {"AdjDays(1)", 701, 2, 301, 0, "", [](const StrategyRecord& r) { return Val(r.AdjDays[1]); }},
    {"AdjDays(2)", 703, 2, 303, 0, "", [](const StrategyRecord& r) { return Val(r.AdjDays[2]); }},
    {"AdjDays(3)", 705, 2, 305, 0, "", [](const StrategyRecord& r) { return Val(r.AdjDays[3]); }},
    {"EmaCrossoverStopOn(0)", 707, 2, 307, 0, "",
     [](const StrategyRecord& r) { return Val(r.EmaCrossoverStopOn[0]); }},
    {"EmaCrossoverStopOn(1)", 709, 2, 309, 0, "",
     [](const StrategyRecord& r) { return Val(r.EmaCrossoverStopOn[1]); }},
    {"ShortEmaPeriod(0)", 711, 2, 311, 0, "",
     [](const StrategyRecord& r) { return Val(r.ShortEmaPeriod[0]); }},
    {"ShortEmaPeriod(1)", 713, 2, 313, 0, "",
     [](const StrategyRecord& r) { return Val(r.ShortEmaPeriod[1]); }},
    {"ShortEmaPeriod(2)", 715, 2, 315, 0, "",
     [](const StrategyRecord& r) { return Val(r.ShortEmaPeriod[2]); }},
    {"LongEmaPeriod(0)", 717, 2, 317, 0, "",
     [](const StrategyRecord& r) { return Val(r.LongEmaPeriod[0]); }},
    {"LongEmaPeriod(1)", 719, 2, 319, 0, "",
     [](const StrategyRecord& r) { return Val(r.LongEmaPeriod[1]); }},
    {"LongEmaPeriod(2)", 721, 2, 321, 0, "",
     [](const StrategyRecord& r) { return Val(r.LongEmaPeriod[2]); }},
    {"EmaCrossoverBuyFilterOn", 723, 2, 323, 0, "",
     [](const StrategyRecord& r) { return Val(r.EmaCrossoverBuyFilterOn); }},
    {"EmaCrossoverStopDays(0)", 725, 2, 325, 0, "",
     [](const StrategyRecord& r) { return Val(r.EmaCrossoverStopDays[0]); }},
    {"EmaCrossoverStopDays(1)", 727, 2, 327, 0, "",
     [](const StrategyRecord& r) { return Val(r.EmaCrossoverStopDays[1]); }},
    {"EmaCrossoverStopDays(2)", 729, 2, 329, 0, "",
     [](const StrategyRecord& r) { return Val(r.EmaCrossoverStopDays[2]); }},
    {"EmaCrossoverStopDays(3)", 731, 2, 331, 0, "",
     [](const StrategyRecord& r) { return Val(r.EmaCrossoverStopDays[3]); }},
    {"MakeSignalDesc", 733, 40, 0, 0, "MakeSignalDesc--------------------------",
     [](const StrategyRecord& r) { return Val(r.MakeSignalDesc); }},
    {"MakeSignalPath", 773, 40, 0, 0, "MakeSignalPath--------------------------",
     [](const StrategyRecord& r) { return Val(r.MakeSignalPath); }},
    {"MakeSignalFile", 813, 2, 413, 0, "",
     [](const StrategyRecord& r) { return Val(r.MakeSignalFile); }},
    {"TrendlineBuyFilterOn", 815, 2, 415, 0, "",
     [](const StrategyRecord& r) { return Val(r.TrendlineBuyFilterOn); }},
    {"TrendlineBuySize", 817, 2, 417, 0, "",
     [](const StrategyRecord& r) { return Val(r.TrendlineBuySize); }},
    {"TrendlineStopOn(0)", 819, 2, 419, 0, "",
     [](const StrategyRecord& r) { return Val(r.TrendlineStopOn[0]); }},
    {"TrendlineStopOn(1)", 821, 2, 421, 0, "",
     [](const StrategyRecord& r) { return Val(r.TrendlineStopOn[1]); }},
    {"TrendlineSize", 823, 2, 423, 0, "",
     [](const StrategyRecord& r) { return Val(r.TrendlineSize); }},
    {"TrendlineStopDays(0)", 825, 2, 425, 0, "",
     [](const StrategyRecord& r) { return Val(r.TrendlineStopDays[0]); }},
    {"TrendlineStopDays(1)", 827, 2, 427, 0, "",
     [](const StrategyRecord& r) { return Val(r.TrendlineStopDays[1]); }},
    {"TrendlineStopDays(2)", 829, 2, 429, 0, "",
     [](const StrategyRecord& r) { return Val(r.TrendlineStopDays[2]); }},
    {"TrendlineStopDays(3)", 831, 2, 431, 0, "",
     [](const StrategyRecord& r) { return Val(r.TrendlineStopDays[3]); }},
    {"TrendlineSize2", 833, 2, 433, 0, "",
     [](const StrategyRecord& r) { return Val(r.TrendlineSize2); }},
    {"LogTrendlineOn", 835, 2, 435, 0, "",
     [](const StrategyRecord& r) { return Val(r.LogTrendlineOn); }},
    {"GenFnuRequested", 837, 2, 437, 0, "",
     [](const StrategyRecord& r) { return Val(r.GenFnuRequested); }},
    {"GenResultIndex", 839, 2, 439, 0, "",
     [](const StrategyRecord& r) { return Val(r.GenResultIndex); }},
    {"GenDetailRequested", 841, 2, 441, 0, "",
     [](const StrategyRecord& r) { return Val(r.GenDetailRequested); }},
    {"CombineSys1On", 843, 2, 443, 0, "",
     [](const StrategyRecord& r) { return Val(r.CombineSys1On); }},
    {"Sys1Symbol", 845, 5, 0, 0, "Sys1S",
     [](const StrategyRecord& r) { return Val(r.Sys1Symbol); }},
    {"Sys1WeightPct", 850, 2, 450, 0, "",
     [](const StrategyRecord& r) { return Val(r.Sys1WeightPct); }},
    {"CombineSys2On", 852, 2, 452, 0, "",
     [](const StrategyRecord& r) { return Val(r.CombineSys2On); }},
    {"Sys2Symbol", 854, 5, 0, 0, "Sys2S",
     [](const StrategyRecord& r) { return Val(r.Sys2Symbol); }},
    {"Sys2WeightPct", 859, 2, 459, 0, "",
     [](const StrategyRecord& r) { return Val(r.Sys2WeightPct); }},
    {"RatExceptBat", 861, 2, 461, 0, "",
     [](const StrategyRecord& r) { return Val(r.RatExceptBat); }},
    {"BatAnchorOn", 863, 2, 463, 0, "", [](const StrategyRecord& r) { return Val(r.BatAnchorOn); }},
    {"BatAnchorPeriod", 865, 2, 465, 0, "",
     [](const StrategyRecord& r) { return Val(r.BatAnchorPeriod); }},
    {"BatAnchorStdDev", 867, 2, 467, 0, "",
     [](const StrategyRecord& r) { return Val(r.BatAnchorStdDev); }},
    {"BatAnchorMin", 869, 2, 469, 0, "",
     [](const StrategyRecord& r) { return Val(r.BatAnchorMin); }},
    {"RatWithBat", 871, 2, 471, 0, "", [](const StrategyRecord& r) { return Val(r.RatWithBat); }},
};

// Stores the low byte first. For -400, which is 0xFE70 in 16 bits, b[at] becomes 0x70 and b[at +
// 1] becomes 0xFE. The caller must leave room for both bytes, as the indexing is not checked, and
// v must fit in 16 bits because higher bits are dropped.
void PutLe16(Bytes& b, int at, int v) {
    b[at] = std::uint8_t(v & 0xFF);
    // The shift keeps the sign bits of a negative v, and the mask then leaves just the second
    // byte.
    b[at + 1] = std::uint8_t((v >> 8) & 0xFF);
}

// Writes a float's bit pattern low byte first. For 22.5f the pattern is 0x41B40000, so the four
// bytes are 00 00 B4 41. Four bytes must be available from position at.
void PutLe32(Bytes& b, int at, float f) {
    std::uint32_t u;
    // Copying the bits with memcpy is the well-defined way to see a float as an integer; a pointer
    // cast would break the aliasing rules. A numeric conversion would turn 22.5 into 22 and lose
    // the pattern.
    std::memcpy(&u, &f, 4);
    // Shifting the integer value, not copying its memory, gives the same file order whatever byte
    // order the machine uses.
    for (int i = 0; i < 4; ++i) b[at + i] = std::uint8_t((u >> (8 * i)) & 0xFF);
}

// The full record's 873 bytes, laid out from the rows alone.
Bytes HandBytes() {
    // Starts as zeros, but RowsCoverTheWholeRecordWithoutGaps checks that the rows claim 873
    // distinct bytes. A full-length text leaves none of its zeros behind.
    Bytes b(873, 0);
    // This uses neither the encoder nor the field table. The expected bytes therefore cannot pick
    // up a mistake from the code they are used to test.
    for (const Row& r : kRows) {
        // The first character of the text decides between number and text, and the width then
        // picks Integer or Single. Texts are copied by their own length without the closing zero,
        // so a text longer than its width would run into the next field.
        if (r.width == 2 && !*r.text)
            PutLe16(b, r.offset, r.integer);
        else if (r.width == 4 && !*r.text)
            PutLe32(b, r.offset, r.single);
        else
            std::memcpy(&b[r.offset], r.text, std::strlen(r.text));
    }
    // Several tests call this afresh, and FileOf resizes its own copy, so one test cannot disturb
    // the bytes another one uses.
    return b;
}

// Gives the value a correct decode must produce for the row. It uses the same tests as HandBytes,
// so the bytes written and the value expected stay in step. If a new kind of field is added, both
// functions need the new case.
Value Expected(const Row& r) {
    // Text comes first because a text row's integer and single are only placeholder zeros. The
    // whole padded text is expected back: "SummaryPath" keeps its trailing dashes up to 40
    // characters.
    if (*r.text) return std::string(r.text);
    if (r.width == 2) return r.integer;
    return r.single;
}

// Returns the whole file as bytes, or an empty result when it cannot be opened. A missing file
// therefore shows up as a failed comparison in the caller and not as an exception.
Bytes ReadAll(const fs::path& p) {
    // Binary mode matters because text mode on Windows would change line endings and could stop at
    // a 0x1A byte, and the packed numbers can hold any byte value.
    std::ifstream in(p, std::ios::binary);
    // The extra parentheses around the first iterator are the usual guard against the compiler
    // reading such an expression as a declaration.
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Checks the rows themselves, since the other tests take them as the truth about the layout. A
// mistyped offset or width appears here as an overlap or as a wrong total.
TEST(StrategyRecordLayout, RowsCoverTheWholeRecordWithoutGaps) {
    // Collects each byte position the rows claim. Inserting a position that is already present
    // returns false, so two overlapping fields fail at the shared byte.
    std::set<int> covered;
    for (const Row& r : kRows)
        for (int i = 0; i < r.width; ++i) EXPECT_TRUE(covered.insert(r.offset + i).second);
    // The rows run from offset 0 to the last one, RatWithBat, which ends at 871 + 2 = 873. With
    // that range, 873 distinct positions leave no byte unclaimed.
    EXPECT_EQ(covered.size(), 873u);
    // Array elements count as separate rows, so TrailingStopDays adds four. Adding a field means
    // changing this count as well as the total size above.
    EXPECT_EQ(std::size(kRows), 234u);
}

// Ties the stored sample file to the rows. If a row changes, the sample must be written again to
// match. KV_FIXTURES_DIR has to be defined for the compiler, as nothing in this code sets it.
TEST(StrategyRecordLayout, FixtureHoldsTheHandLaidBytes) {
    EXPECT_EQ(ReadAll(fs::path(KV_FIXTURES_DIR) / "strategy" / "full_record.dft"), HandBytes());
}

// Checks decoding on its own, member by member. Because numbers depend on their offset, a read
// from the wrong place gives a visibly wrong value: UseFamilies read two bytes too late would give
// -396 and not -398.
TEST(StrategyRecordLayout, HandLaidBytesDecodeIntoEveryMember) {
    const StrategyRecord rec = DecodeStrategyRecord(HandBytes());
    // EXPECT lets the loop go on after a mismatch, so one run lists all the members that decode
    // wrongly. The row's name is added because the values alone would not say which field failed.
    for (const Row& r : kRows) EXPECT_EQ(r.member(rec), Expected(r)) << r.name;
}

// Decodes and encodes again, then compares with the original bytes. A round trip alone could hide
// the same mistake made in both directions; the decode test above, which checks against the rows,
// rules that out.
TEST(StrategyRecordLayout, RecordEncodesToTheHandLaidBytes) {
    const Bytes hand = HandBytes();
    const Bytes encoded = EncodeStrategyRecord(DecodeStrategyRecord(hand));
    // Must stop the test on failure, because the loop below indexes encoded at positions up to
    // 872.
    ASSERT_EQ(encoded.size(), 873u);
    // Comparing byte by byte names the position that differs, which can be looked up among the row
    // offsets to find the field.
    for (std::size_t i = 0; i < hand.size(); ++i) EXPECT_EQ(encoded[i], hand[i]) << "byte " << i;
}

// Compares the program's field table with the rows entry by entry. Position i in the table must
// describe the same field as kRows[i], so the order of the rows matters here, and a field moved in
// one list must be moved in the other.
TEST(StrategyRecordLayout, TableMatchesEveryRow) {
    const auto& fields = StrategyFields().Fields();
    // Stops the test when the counts differ, since the loop uses one index for both lists and
    // would otherwise run past the shorter one.
    ASSERT_EQ(fields.size(), std::size(kRows));
    // Not const, because each field's ref is given the record itself and hands back a pointer to
    // one of its members. The record holds the decoded sample, so the value behind that pointer
    // shows which member was reached.
    StrategyRecord rec = DecodeStrategyRecord(HandBytes());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The table's binding reaches the member the row names.
        const Value bound = std::visit([](auto* p) { return Val(*p); }, fields[i].ref(rec));
        // A binding aimed at the wrong number member is caught even if its name, offset and width
        // are right. For instance, MinTS1 bound to MaxTS1 would give -362 where -364 is expected.
        EXPECT_EQ(bound, Expected(kRows[i])) << kRows[i].name;
        EXPECT_EQ(fields[i].name, kRows[i].name);
        EXPECT_EQ(fields[i].offset, kRows[i].offset) << kRows[i].name;
        // The width is checked apart from the offset, because a wrong width on the last field
        // would not shift any later offset.
        EXPECT_EQ(fields[i].width, kRows[i].width) << kRows[i].name;
    }
    // The total must equal the end of the last field, 871 + 2.
    EXPECT_EQ(StrategyFields().Layout().Size(), 873);
}

// Pins the byte order with literal bytes, without the PutLe helpers. If those helpers and the
// encoder shared the same wrong order, the other layout tests could still agree with each other,
// but this one would fail.
TEST(StrategyRecordLayout, SingleBytesAreLittleEndianIeee) {
    // Only two members are set. The text checks at the end depend on SummaryPath still being empty
    // in a newly made record.
    StrategyRecord rec;
    rec.StrfLossPctX100 = 75.0f; // 0x42960000
    rec.BuyRangeMin = -2;        // 0xFFFE
    const Bytes b = EncodeStrategyRecord(rec);
    // StrfLossPctX100 sits at offset 22, so bytes 22 to 25 hold 0x42960000 from its lowest byte to
    // its highest: 00 00 96 42.
    EXPECT_EQ(b[22], 0x00);
    EXPECT_EQ(b[23], 0x00);
    EXPECT_EQ(b[24], 0x96);
    EXPECT_EQ(b[25], 0x42);
    // BuyRangeMin sits at offset 6. A negative Integer is stored in two's complement, so -2 gives
    // FE and then FF.
    EXPECT_EQ(b[6], 0xFE);
    EXPECT_EQ(b[7], 0xFF);
    // Empty texts are written as blanks.
    EXPECT_EQ(b[48], ' ');
    // The last byte of SummaryPath, 48 + 40 - 1 = 87. Checking both ends shows that the padding
    // runs the full width and does not stop after one blank.
    EXPECT_EQ(b[87], ' ');
}

// --- files of every length -------------------------------------------------------------

class StrategyFileLengths : public ::testing::Test {
protected:
    // Gives each test an empty folder of its own. The test's name is part of the path, so tests in
    // this group do not see each other's files.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("kv_strategy_lengths_" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The same path can come up again on a later run, so anything left by a run that stopped
        // early is cleared first. Removing a folder that does not exist is not an error.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // Runs after a failed assertion too, so the files do not outlive the test. Anything worth
    // inspecting has to be copied out before this point.
    void TearDown() override { fs::remove_all(dir_); }

    // A file holding the first n bytes of the hand-laid record (bytes past 873 are 0x5A).
    fs::path FileOf(std::size_t n) {
        // A fresh copy, because the next line changes its length.
        Bytes b = HandBytes();
        // Cuts or extends as needed: 300 keeps the first 300 bytes, 900 keeps all 873 and adds 27
        // of 0x5A, and 0 leaves nothing. The filler is not zero, so a reader that let the extra
        // bytes into the record would give a visible difference.
        b.resize(n, 0x5A);
        // The length is part of the name, so a test that loops over lengths gets a separate file
        // for each.
        const fs::path p = dir_ / ("len" + std::to_string(n) + ".dft");
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file. Callers read the path straight away, so the bytes must be on disk
        // by then.
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
        return p;
    }
    // Set in SetUp and removed in TearDown. It also serves as the path of an existing folder in
    // the last test.
    fs::path dir_;
};

// Works from the length alone and opens no file.
TEST_F(StrategyFileLengths, VersionsAreToldApartByLength) {
    struct Case {
        // The same type that std::filesystem::file_size returns.
        std::uintmax_t length;
        StrategyFileVersion version;
    };
    // The cases sit on both sides of each change: 268 is Oldest and 269 is Middle, 414 is Middle
    // and 415 is Current. A length above the full 873 is still Current. The last case shows that a
    // file shorter than 268 counts as Middle, so Oldest does not mean "268 or less".
    const Case cases[] = {{268, StrategyFileVersion::Oldest},  {269, StrategyFileVersion::Middle},
                          {300, StrategyFileVersion::Middle},  {414, StrategyFileVersion::Middle},
                          {415, StrategyFileVersion::Current}, {873, StrategyFileVersion::Current},
                          {900, StrategyFileVersion::Current}, {100, StrategyFileVersion::Middle}};
    for (const Case& c : cases) EXPECT_EQ(StrategyFileVersionFor(c.length), c.version) << c.length;
}

// Covers the lengths around each version change, the full size and one beyond it. The rule is the
// same for all of them: what is in the file is read, and what lies past its end is zero or empty.
TEST_F(StrategyFileLengths, EveryLengthReadsItsBytesAndZeroBeyond) {
    const StrategyRecord full = DecodeStrategyRecord(HandBytes());
    // Some of these end exactly between fields and others inside one. At 269 SellSlopeLinear (267
    // and 268) is complete, while at 268 only its first byte is there.
    for (std::size_t n : {268u, 269u, 300u, 414u, 415u, 873u, 900u}) {
        const auto rec = ReadStrategyFile(FileOf(n));
        // Must stop the test on failure, because the loop below dereferences the result.
        ASSERT_TRUE(rec.has_value()) << n;
        for (const Row& r : kRows) {
            // The field lies wholly inside the file. At 300, UseTradeSignal qualifies because 290
            // + 2 = 292. TradeSignalPath does not, as 292 + 40 = 332, and since it starts before
            // 300 it meets neither condition. Such cut fields are passed over here; the next two
            // tests check them with exact values for 300 and 268.
            if (std::size_t(r.offset + r.width) <= n) {
                EXPECT_EQ(r.member(*rec), Expected(r)) << n << " " << r.name;
            } else if (std::size_t(r.offset) >= n) {
                // The zero must have the member's own type, since Values of different alternatives
                // are unequal even when both are zero. A text that starts past the end is expected
                // to be empty, not a run of 40 blanks or zero bytes.
                const Value zero = *r.text        ? Value(std::string())
                                   : r.width == 2 ? Value(0)
                                                  : Value(0.0f);
                EXPECT_EQ(r.member(*rec), zero) << n << " " << r.name;
            }
        }
        if (n >= 873) {
            // Compares whole records. For 900 this shows that the 27 extra bytes change nothing.
            EXPECT_EQ(*rec, full) << n;
        }
    }
}

// Follows a file that ends inside a text. The fields before the cut keep their values, the text
// keeps the part that is present, and the fields after it are zero.
TEST_F(StrategyFileLengths, ThreeHundredBytesKeepMarketRiskAndCutTheRest) {
    const auto rec = ReadStrategyFile(FileOf(300));
    ASSERT_TRUE(rec);
    // Written as offset minus 400, the rule of the rows, so the expected number can be checked
    // against the layout: -114 from bytes 286 and 287.
    EXPECT_EQ(rec->MarketRiskPct, 286 - 400);
    EXPECT_EQ(rec->UseTradeSignal, 290 - 400);
    EXPECT_EQ(rec->TradeSignalPath, "TradeSig"); // 8 of its 40 bytes, then zeros
    // The first field after the cut text, at offset 332, and so the nearest one that must be
    // wholly zero.
    EXPECT_EQ(rec->DravenholdRuleOn, 0);
    // The last field of the record, at offset 871, shows that the zeros reach the end.
    EXPECT_EQ(rec->RatWithBat, 0);
}

// Follows a file that ends inside a number. The file's last byte is at position 267, the first of
// the two bytes of SellSlopeLinear.
TEST_F(StrategyFileLengths, OldestFileEndsInsideAField) {
    const auto rec = ReadStrategyFile(FileOf(268));
    ASSERT_TRUE(rec);
    // The last complete field, in bytes 265 and 266, still reads as -135.
    EXPECT_EQ(rec->BuySlopeQuadratic, 265 - 400);
    // 267 - 400 = 0xFF7B: only its low byte is in the file.
    EXPECT_EQ(rec->SellSlopeLinear, 0x7B);
    // Starts at 269, past the end, so none of its bytes are in the file.
    EXPECT_EQ(rec->SellSlopeNonLinear, 0);
    EXPECT_EQ(rec->MarketRiskPct, 0);
}

// Tells "no record" apart from "a record of zeros". A short file still gives a record, but these
// three give an empty optional, so callers must test the result before using it.
TEST_F(StrategyFileLengths, EmptyMissingAndFolderReadNothing) {
    // The file exists but has no bytes. This is the one length in these tests that gives no
    // record.
    EXPECT_FALSE(ReadStrategyFile(FileOf(0)));
    EXPECT_FALSE(ReadStrategyFile(dir_ / "missing.dft"));
    // The folder exists, so a check for existence alone would not be enough to refuse it.
    EXPECT_FALSE(ReadStrategyFile(dir_));
}

} // namespace
} // namespace kv
