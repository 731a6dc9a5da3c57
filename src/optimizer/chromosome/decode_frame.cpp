/*
 * Turns the strategy gene and the portfolio genes into record fields and fills the fields that are
 * fixed or copied from the screens. The strategy code comes first, because the resulting Strategy
 * picks the row of range boxes over which the buy and sell periods are scaled. For the EMA ratio
 * with its force box ticked, the periods are decoded, compared and redrawn in a loop; before the
 * first redraw, a search over the codes of both genes checks that the loop can end. The factor
 * scales the periods and some portfolio values, but not the number of funds or the market risk.
 */
#include "optimizer/chromosome/decode_frame.h"

#include "optimizer/chromosome/chromosome.h"
#include "optimizer/chromosome/chromosome_operators.h"
#include "optimizer/chromosome/decode_scaling.h"
#include "optimizer/chromosome/gene_numbers.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "strategy/collect_defaults.h"
#include "strategy/stored_paths.h"
#include "strategy/strategy_record.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

namespace kv {

namespace {

enum Slope : std::uint8_t { None, Linear, NonLinear, Quadratic };

// A row's position in the table is its code, so rows cannot be moved or inserted without changing
// what existing chromosomes decode to. Code 12, for example, gives strategy 3 with a nonlinear buy
// slope and a quadratic sell slope.
struct CodeRow {
    Integer strategy; // -1: the record keeps its strategy
    Slope buy;
    Slope sell;
    bool pop;
};

// The strategy codes of gene 6, by code.
constexpr std::array<CodeRow, 32> StrategyCodes{{
    {0, None, None, false},
    {1, None, Linear, false},
    {1, None, NonLinear, false},
    {1, None, Quadratic, false},
    {2, Linear, None, false},
    {2, NonLinear, None, false},
    {2, Quadratic, None, false},
    {3, Linear, Linear, false},
    {3, Linear, NonLinear, false},
    {3, Linear, Quadratic, false},
    {3, NonLinear, Linear, false},
    {3, NonLinear, NonLinear, false},
    {3, NonLinear, Quadratic, false},
    {3, Quadratic, Linear, false},
    {3, Quadratic, NonLinear, false},
    {3, Quadratic, Quadratic, false},
    {4, None, None, false},
    {5, None, None, false},
    {6, None, None, false},
    {7, None, None, false},
    {8, None, None, false},
    {9, None, None, false},
    {10, None, None, false},
    {0, None, None, true},
    {11, None, None, false},
    {5, None, None, true},
    {6, None, None, true},
    {7, None, None, true},
    {12, None, None, false},
    {-1, None, None, false},
    {-1, None, None, false},
    {-1, None, None, false},
}};

constexpr int NoStrategyCode = -1; // resets the flags only
constexpr int GamCode = 21;
constexpr int MamCode = 22;
// Serves both as the record's Strategy value, which code 20 gives, and as the row of that
// strategy's boxes on the screen.
constexpr Integer EmaRatioType = 8;

// Three-way choices: "Yes", "No", "Optimize".
constexpr int ChoiceYes = 0;
constexpr int ChoiceOptimize = 2;

std::string Blanks(int width) {
    return std::string(std::size_t(width), ' ');
}

// The last 8-byte window of `code` kept when a character is put in front of it.
std::string PutInFront(char c, const std::string& code) {
    // Cutting at 8 after prepending drops the character at the end, first the padding blanks and
    // then the tail of a long name.
    return (std::string(1, c) + code).substr(0, 8);
}

// True when some buy period the genes can give is at least some sell period they can
// give, so that redrawing genes 7 and 8 ends.
bool ShortCanStayAtOrBelowLong(const GeneTable& table, const FrmOptValues& o1, Single factor) {
    // Comparing the two extremes is enough, since one pair of codes that fits is all a redraw
    // needs. Sell periods 5 to 20 against buy periods 10 to 50 pass because 5 <= 50; sell periods
    // 60 to 90 fail because 60 > 50.
    const std::optional<EmaRatioReach> reach = EmaRatioPeriodReach(table, o1, factor);
    return reach && reach->lowestSell <= reach->highestBuy;
}

// Step: the buy and sell periods with the number of funds and STRF hold between them.
void DecodePeriods(DecodeContext& ctx, Single factor) {
    const FrmOptValues& o1 = ctx.screens.frmOpt();
    const FrmOpt4Values& o4 = ctx.screens.frmOpt4();
    StrategyRecord& r = ctx.record;
    bool redrawChecked = false;
    for (;;) {
        // Strategy must already be set, as it indexes the range boxes. Each pass stores a single
        // period as both ends of its range with a step of 1. Under the force rule, sell 30 with
        // buy 20 goes round again, while sell 20 with buy 20 is accepted.
        const int t = r.Strategy;
        r.BuyRangeMin =
            ScaleIntegerGene(ctx, gene::BuyParm, o1.txtBuymin[t], o1.txtBuyMax[t], factor);
        r.BuyRangeMax = r.BuyRangeMin;
        r.BuyDelta = 1;
        r.MinTS1 = r.BuyRangeMin;
        r.MaxTS1 = r.BuyRangeMin;
        r.DeltaTS1 = 1;
        // Takes no factor, so a robustness decode keeps the same number of funds.
        r.NumFundsHeld =
            ScaleUnclampedIntegerGene(ctx, gene::NumFunds, o4.TxtNumFundsMin, o4.txtNumFundsMax);
        r.StrfHoldDays = BoxInteger(o4.txtMinhold);
        r.SellRangeMin =
            ScaleIntegerGene(ctx, gene::SellParm, o1.txtSellMin[t], o1.txtSellMax[t], factor);
        r.SellRangeMax = r.SellRangeMin;
        r.SellDelta = 1;
        r.MinTS2 = r.SellRangeMin;
        r.MaxTS2 = r.SellRangeMin;
        r.DeltaTS2 = 1;
        // The EMA ratio divides the short EMA of the sell period by the long EMA of the
        // buy period: "Force Short < Long" redraws both periods until short <= long.
        if (o1.chkEMAForce.Value() != 1 || t != EmaRatioType || r.SellRangeMin <= r.BuyRangeMin)
            return;
        // Runs once, and only after a first miss, because it tries every code of both genes. The
        // answer depends on the ranges and the factor, not on the bits drawn, so repeating it
        // would tell nothing new.
        if (!redrawChecked) {
            CheckForceShortBelowLong(ctx.chromosome.GeneTable, o1, factor);
            redrawChecked = true;
        }
        // The draws go into the chromosome itself, and the next pass decodes both periods from it
        // again.
        RandomizeBuySellPeriodGenes(ctx.chromosome, ctx.random);
    }
}

} // namespace

std::optional<EmaRatioReach> EmaRatioPeriodReach(const GeneTable& table, const FrmOptValues& o1,
                                                 Single factor) {
    const int t = EmaRatioType;
    // Tries every code of both genes.
    auto extreme = [&](int gene, const TakenBox& minBox, const TakenBox& maxBox, bool highest) {
        const int bits = table[gene].BitCount;
        bool any = false;
        Integer best = 0;
        // A gene of 3 bits has the codes 0 to 7.
        for (int code = 0; code < (1 << bits); ++code) {
            try {
                const Integer v = ScaleIntegerCode(code, bits, gene, minBox, maxBox, factor);
                // `any` lets the first decoded value replace the starting 0; without it a search
                // for the lowest sell period would stay at 0.
                if (!any || (highest ? v > best : v < best)) best = v;
                any = true;
            } catch (const RuntimeError&) {
                // A code that cannot be decoded is never accepted either.
            }
        }
        return std::pair{any, best};
    };
    const auto [anyBuy, highestBuy] =
        extreme(gene::BuyParm, o1.txtBuymin[t], o1.txtBuyMax[t], true);
    const auto [anySell, lowestSell] =
        extreme(gene::SellParm, o1.txtSellMin[t], o1.txtSellMax[t], false);
    // One gene without a usable code is enough to give no reach, which the force check treats as a
    // failure.
    if (!anyBuy || !anySell) return std::nullopt;
    return EmaRatioReach{highestBuy, lowestSell};
}

void CheckForceShortBelowLong(const GeneTable& table, const FrmOptValues& o1, Single factor) {
    // Looks at the EMA-ratio row whatever strategy is ticked or decoded, so the caller must first
    // know that the rule applies.
    const int t = EmaRatioType;
    if (ShortCanStayAtOrBelowLong(table, o1, factor)) return;
    throw ChromosomeDecodeError(
        RuntimeError(err::InvalidProcedureCall, "Force Short < Long: every sell period of \"Short "
                                                "EMA / Long EMA\" is longer than every buy period"),
        BoxName(o1.txtSellMin[t]) + " .. " + BoxName(o1.txtBuyMax[t]), gene::SellParm);
}

bool ForceShortBelowLongApplies(const FrmOptValues& o1) {
    return o1.chkEMAForce.Value() == 1 && o1.chkStrategy[EmaRatioType].Value() == 1;
}

void ApplyStrategyCode(StrategyRecord& r, int code) {
    // Clearing comes before the early returns, so a code outside the table and codes 29 to 31 also
    // leave no slope or POP flag from an earlier decode.
    r.PopOn = 0;
    r.BuySlopeLinear = r.BuySlopeNonLinear = r.BuySlopeQuadratic = 0;
    r.SellSlopeLinear = r.SellSlopeNonLinear = r.SellSlopeQuadratic = 0;
    if (code < 0 || code >= int(StrategyCodes.size())) return;
    const CodeRow& row = StrategyCodes[std::size_t(code)];
    if (row.strategy < 0) return;
    r.Strategy = row.strategy;
    if (row.buy == Linear) r.BuySlopeLinear = -1;
    if (row.buy == NonLinear) r.BuySlopeNonLinear = -1;
    if (row.buy == Quadratic) r.BuySlopeQuadratic = -1;
    if (row.sell == Linear) r.SellSlopeLinear = -1;
    if (row.sell == NonLinear) r.SellSlopeNonLinear = -1;
    if (row.sell == Quadratic) r.SellSlopeQuadratic = -1;
    if (row.pop) r.PopOn = 1;
}

std::string FamilyCodeFromPath(const std::string& path, bool optimizeFamily) {
    std::string code = Blanks(8);
    bool dotMet = false;
    // Walks back from the end: characters up to the last dot are skipped, then the name is
    // collected until a separator. "C:\fam\growthfund.fam" gives "growthfu". An earlier dot inside
    // the name is kept.
    for (std::size_t i = path.size(); i-- > 0;) {
        const char c = path[i];
        if (!dotMet) {
            dotMet = c == '.';
            continue;
        }
        // Either separator ends the file name: paths come with the platform's own.
        if (c == '\\' || c == '/') break;
        code = PutInFront(c, code);
    }
    // Replaces whatever the path gave, so the path does not matter when the family is optimized.
    if (optimizeFamily) code = "kvpro";
    const auto first = code.find_first_not_of(' ');
    const auto last = code.find_last_not_of(' ');
    const std::string trimmed =
        first == std::string::npos ? std::string() : code.substr(first, last - first + 1);
    return TextForField(trimmed, 8);
}

bool NamesSignalFile(const std::string& text) {
    // An empty text sorts before the blank and a single blank equals it, so neither counts as a
    // file.
    return text.compare(" ") > 0;
}

std::string DecodedSummaryPath(const std::string& programDirectory) {
    // Stored by its name inside the program's folder, so no folder's length cuts it.
    const std::filesystem::path path = std::filesystem::path(programDirectory) / "kvpro.sum";
    // When StoredPath gives no result, the full path is fitted to the 40 characters instead.
    return FieldText(StoredPath(path.string(), programDirectory, 40).value_or(path.string()), 40);
}

void DecodeStrategyAndPortfolioGenes(DecodeContext& ctx, Single factor) {
    const FrmOptValues& o1 = ctx.screens.frmOpt();
    const FrmOpt4Values& o4 = ctx.screens.frmOpt4();
    StrategyRecord& r = ctx.record;

    r.UseFamilies = -1;
    // Clears the flags before gene 6 is read, so they are already reset if reading it raises an
    // error.
    ApplyStrategyCode(r, NoStrategyCode);
    const int code = static_cast<int>(DecodeGeneCode(ctx, gene::StrategyCode));
    ApplyStrategyCode(r, code);
    // Both codes use the same gene but different range boxes. For other codes SmaPeriod keeps its
    // value.
    if (code == GamCode)
        r.SmaPeriod = ScaleIntegerGene(ctx, gene::AnchorPeriod, o1.txtSMAMin, o1.txtSMAMax, factor);
    else if (code == MamCode)
        r.SmaPeriod = ScaleIntegerGene(ctx, gene::AnchorPeriod, o1.txtemamin, o1.txtemamax, factor);

    r.AlphaIndexSymbol = TextForField(o1.txtAlphaIndex.Text(), 5);
    r.SellEqualsBuy = Integer(o1.chkBuySell.Value());
    DecodePeriods(ctx, factor);

    // A ChromosomeDecodeError is itself a RuntimeError, so it is caught first and passed on with
    // the box it already names. Other errors, such as from the conversion to Single, get this
    // box's name. A loss of 2.5 is stored as 250.
    try {
        r.StrfLossPctX100 = StoreSingle(BoxDouble(o4.txtShortLoss) * 100.0);
    } catch (const ChromosomeDecodeError&) {
        throw;
    } catch (const RuntimeError& e) {
        throw ChromosomeDecodeError(e, BoxName(o4.txtShortLoss), 0);
    }

    if (o4.chkToppct.Value() == 1) {
        // Calling an empty std::function would throw std::bad_function_call, which names no box,
        // so the missing model is reported here. The model runs once the strategy and periods are
        // in the record, and the Top % gene is not scaled.
        if (!ctx.RunTopPctModel)
            throw ChromosomeDecodeError(
                RuntimeError(err::InvalidProcedureCall, "The Top % model is not available"),
                "frmOpt4.chkToppct", gene::TopPct);
        ctx.RunTopPctModel(2);
    } else {
        r.TopHoldPct =
            ScaleIntegerGene(ctx, gene::TopPct, o4.txttoppctmin, o4.txttoppctmax, factor);
    }

    r.StartDayIndex = BoxInteger(o1.txtbegdate2);
    r.EndDayIndex = BoxInteger(o1.txtenddate2);
    r.TradeDelay = BoxInteger(o4.txtDelay);
    r.SummaryPath = DecodedSummaryPath(ctx.ProgramDirectory);
    r.CreateDetailFile = 0;
    r.DetailPath = Blanks(40);

    // Without a signal file the risk gene is not read. The path and risk are still written, so
    // nothing from an earlier decode remains.
    if (NamesSignalFile(o4.txtSignal.Text())) {
        r.UseSignalFile = 1;
        r.SignalPath = TextForField(o4.txtSignal.Text(), 40);
        r.MarketRiskPct = ScaleUnclampedIntegerGene(ctx, gene::Risk, o4.txtRiskMin, o4.txtRiskMax);
    } else {
        r.UseSignalFile = 0;
        r.SignalPath = Blanks(40);
        r.MarketRiskPct = 0;
    }

    r.MakeFnuFile = 0;
    r.FnuPath = Blanks(40);
    r.FnuTitle = Blanks(40);
    r.FnuSymbol = Blanks(5);
    r.FamilyCode = Blanks(8);
    r.FamilyCode = FamilyCodeFromPath(o1.txtFamily.Text(), o1.chkOptFamily.Value() == 1);
    r.MoneyMarketSymbol = TextForField(o1.txtMMKT.Text(), 5);
    r.BalanceMultipleFunds = 1;

    // The gene is read only under "Optimize"; "No" and no selection both give 0.
    if (o4.optEXmmkt[ChoiceOptimize].Value())
        r.ExcludeMoneyMarketOn = DecodeOnOffGene(ctx, gene::ExcludeMmktOn);
    else
        r.ExcludeMoneyMarketOn = o4.optEXmmkt[ChoiceYes].Value() ? 1 : 0;

    r.UseTradeSignal = 0;
    r.TradeSignalPath = Blanks(40);
    r.DravenholdRuleOn =
        o4.chkDraven.Value() == 1 ? DecodeOnOffGene(ctx, gene::DravenholdOn) : Integer(0);
    r.UserMinHoldDays =
        ScaleIntegerGene(ctx, gene::UMinHold, o4.txtUminholdmin, o4.txtUminholdmax, factor);

    // All three flags are written, so a record used before cannot keep another choice beside the
    // daily one.
    r.TradingDaysDaily = -1;
    r.TradingDaysWeekly = 0;
    r.TradingDaysUser = 0;
    r.TradingDays = 30;
}

} // namespace kv
