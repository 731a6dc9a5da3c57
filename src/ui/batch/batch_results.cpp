/*
 * Builds the lines of a batch's results file from the grids, rankings and notes a strategy's run
 * leaves behind; it writes nothing itself and hands each section back as a list of lines. The
 * summary and detail sections copy grid rows through RowText, while the rank section reads the
 * run's arrays through At, which answers null where an element is lacking. A section shows
 * whatever its source holds at the time of the call, so the grids must already hold this
 * strategy's rows, and the detail grid must be loaded before its section is built.
 */
#include "ui/batch/batch_results.h"

#include "marketdata/market_data.h"
#include "platform/controls/grid.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "results/detail_grid.h"
#include "results/fund_rank.h"

#include <algorithm>

namespace kv {

namespace {

constexpr int kFirstTestCaseRow = 3;
constexpr int kSummaryCells = 14; // test case .. STRF per year; beta, correlation, alpha left out
constexpr int kTradeCells = 13;   // test case .. combined return
constexpr int kNoticeCells = 7;   // four empty cells, "Fund to buy", "tomorrow:  ", symbol
constexpr int kRankHalfGap = 7;   // blanks between the halves of an ordinary line
constexpr int kTopPercentGap = 4; // blanks between the Top % and the right half

// Cells 0..count-1 of a row joined by tabs; cells the grid lacks read as empty.
std::string RowText(const Grid& grid, int row, int count) {
    // The tab is added even for a cell the grid lacks, so a row asked for 14 cells has 13
    // separating tabs and its later columns stay in place.
    std::string text;
    for (int c = 0; c < count; ++c) {
        if (c > 0) text += '\t';
        if (c < grid.Cols()) text += grid.TextMatrix(row, c);
    }
    return text;
}

// Element i of a run's array, or nullptr where the run left none.
template <class T> const T* At(const std::vector<T>& v, int i) {
    // The index is checked at both ends before the cast, as a negative one would turn into a huge
    // size_t. The pointer points into the vector and holds only while that is not resized.
    if (i < 0 || i >= static_cast<int>(v.size())) return nullptr;
    return &v[static_cast<std::size_t>(i)];
}

std::string Half(int rank, const std::string& symbol, const std::string& mark) {
    return ColumnText(FormatMask(Long{rank}, "###0"), 4) + ". " + FieldText(symbol, 5) + "  " +
           mark;
}

} // namespace

std::vector<std::string> BatchMessagesSection(const std::vector<UnattendedNote>& notes) {
    if (notes.empty()) return {};
    std::vector<std::string> lines = {BatchMessagesBanner};
    for (const UnattendedNote& note : notes) {
        std::string line = note.kind == UnattendedNote::Kind::Input        ? "Question: "
                           : note.kind == UnattendedNote::Kind::FileDialog ? "File dialog: "
                                                                           : "Message: ";
        // The file's lines end in CR LF: a text's own line ends start new lines.
        for (char c : note.text) {
            // Only the line feed ends a line, so "a\r\nb" gives "Message: a" and then "b", with no
            // stray carriage return before the CR LF the file adds.
            if (c == '\r') continue;
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        // What follows the last line feed is added here, so a note with empty text still yields
        // its label.
        lines.push_back(line);
        const bool typed = note.kind == UnattendedNote::Kind::Input;
        // An input box's answer is reported even when empty, as a pair of quotes; the other kinds
        // get this line only when they have an answer.
        if (typed || !note.answer.empty())
            lines.push_back("Answered: " + (typed ? "\"" + note.answer + "\"" : note.answer));
    }
    return lines;
}

std::string BatchEntryHeading(const std::string& strategyPath) {
    return "******* " + strategyPath + " ******* ";
}

const std::vector<std::string>& BatchSummaryHeadings() {
    // Neighbouring literals join into one string; the single comma between them parts the two
    // heading lines. Being static, the list outlives the call, so the reference returned stays
    // valid.
    static const std::vector<std::string> lines = {
        "TEST                            AVG          MAX DRAW            MDD         ULCER    "
        "ULCER     %    % AVG GAIN    % AVG GAIN       % AVG LOSS         AVG",
        "CASE   BUY    SELL      S/Y   ANNUAL %         DOWN %            DATE        INDEX PERF "
        "INDEX WINNERS PER BUY        WINNERS           LOSERS         STRF"};
    return lines;
}

const std::vector<std::string>& BatchDetailHeadings() {
    static const std::vector<std::string> lines = {
        "TEST                              BUY             SELL        DAYS       FUND            "
        "TRADE          % IN             % IN           COMBINED",
        "CASE   BUY     SELL    ACC       SIGNAL          SIGNAL       HELD      SYMBOL S/L       "
        "GAIN%         ACCOUNT           MMKT            RETURN "};
    return lines;
}

bool SummaryGridHasTestCase(const Grid& grdSummary) {
    return grdSummary.Rows() > kFirstTestCaseRow;
}

std::vector<std::string> BatchSummarySection(const Grid& grdSummary) {
    std::vector<std::string> lines{BatchSummaryBanner};
    lines.insert(lines.end(), BatchSummaryHeadings().begin(), BatchSummaryHeadings().end());
    // Only the first test case is reported, however many the strategy has.
    if (SummaryGridHasTestCase(grdSummary))
        lines.push_back(RowText(grdSummary, kFirstTestCaseRow, kSummaryCells));
    return lines;
}

std::vector<std::string> BatchDetailSection(const Grid& grdDetail, bool detailFileMade) {
    std::vector<std::string> lines{BatchDetailBanner};
    if (!detailFileMade) return lines;
    lines.insert(lines.end(), BatchDetailHeadings().begin(), BatchDetailHeadings().end());
    const int n = grdDetail.Rows();
    // Here i is a row's number counted from 1 and the row read is i - 1. With 20 rows, i runs from
    // 20 to 11 and rows 19 to 10 are listed; with 5 rows, i stops at 4 and only rows 4 and 3 are.
    for (int i = n; i > n - BatchDetailRows && i > 3; --i) {
        const int row = i - 1;
        // The column count is tested first, so the notice cell is read only in a grid wide enough
        // to have it.
        const bool notice = grdDetail.Cols() > NextBuyNoticeColumn &&
                            grdDetail.TextMatrix(row, NextBuyNoticeColumn) == NextBuyNoticeText;
        lines.push_back(RowText(grdDetail, row, notice ? kNoticeCells : kTradeCells));
    }
    return lines;
}

std::string BatchRankLine(int rank, const std::string& leftSymbol, const std::string& leftMark,
                          const std::string& rightSymbol, const std::string& rightMark,
                          const std::string& topPercent) {
    const std::string left = Half(rank, leftSymbol, leftMark);
    const std::string right = Half(rank, rightSymbol, rightMark);
    if (topPercent.empty()) return left + std::string(kRankHalfGap, ' ') + right;
    return left + " " + topPercent + std::string(kTopPercentGap, ' ') + right + " " + topPercent;
}

std::vector<std::string> BatchRankSection(const FundRankSource& s, const MarketData& market,
                                          bool pairwise) {
    std::vector<std::string> lines{BatchRankBanner, BatchRankHeading};
    // The fraction is scaled as a double and stored back as a Single, which drops the tail a
    // Single fraction carries: 0.1 becomes about 10.00000015, is stored as 10 and prints as "10".
    const std::string topPercent =
        FormatMask(StoreSingle(static_cast<double>(s.TopHoldFraction) * 100.0), "##0");
    // Only the funds the run used are listed, each side in its own order.
    std::vector<Integer> lefts;
    std::vector<Integer> rights;
    // Ranks, like holding slots below, count from 1; element 0 of these arrays is never read.
    for (int k = 1; k <= market.NumLoadedFunds; ++k) {
        const Integer* leftFund = At(s.SellRankOrder, k);
        const Integer* rightFund = pairwise ? leftFund : At(s.BuyRankOrder, k);
        if (!leftFund || !rightFund) break;
        // A fund number is taken only if the price table has it, which is why the symbols can be
        // read further down without another null check.
        if (!At(market.PriceTable, *leftFund) || !At(market.PriceTable, *rightFund)) break;
        // Each side drops its unused funds by itself, so those below move up: an order of 5, 2, 7
        // without fund 2 puts 7 in second place. The two lists may end up of different lengths.
        if (!RunWentWithout(market, *leftFund)) lefts.push_back(*leftFund);
        if (!RunWentWithout(market, *rightFund)) rights.push_back(*rightFund);
    }
    auto mark = [&s](Integer fund) {
        for (int j = 1; j <= s.NumHoldingSlots; ++j) {
            const Integer* held = At(s.Holdings, j);
            if (!held) break;
            if (fund == *held) return std::string(HeldMark);
        }
        // Three blanks stand in for the mark, so that the right half does not shift on lines whose
        // left fund is not held.
        return std::string("   ");
    };
    // Lines end with the shorter list, since each needs a fund for both halves.
    for (std::size_t i = 0; i < std::min(lefts.size(), rights.size()); ++i) {
        // The place counts listed funds only, and the Top % is shown on the line whose place
        // equals TopCount; when TopCount is past the last line, no line shows it.
        const int place = static_cast<int>(i) + 1;
        lines.push_back(BatchRankLine(place, At(market.PriceTable, lefts[i])->Symbol,
                                      mark(lefts[i]), At(market.PriceTable, rights[i])->Symbol,
                                      mark(rights[i]),
                                      place == s.TopCount ? topPercent : std::string()));
    }
    return lines;
}

} // namespace kv
