#include "strategy/unkept_choices.h"

#include "forms/frm_tab/frm_tab.h"
#include "marketdata/day_index.h"
#include "marketdata/list_select.h"
#include "marketdata/market_data.h"
#include "strategy/loaded_value_bounds.h"
#include "strategy/reopened_values.h"
#include "strategy/strategy_fields.h"

namespace kv {

namespace {

// At most this many codes are listed; the rest are counted.
constexpr std::size_t ListedCodes = 8;

// The code a list line starts with: its first word.
std::string CodeOf(const std::string& line) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return line.substr(first, line.find(' ', first) - first);
}

// "AGG, BAL and 3 more".
std::string Codes(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t k = 0; k < lines.size() && k < ListedCodes; ++k)
        text += (k == 0 ? "" : ", ") + CodeOf(lines[k]);
    if (lines.size() > ListedCodes)
        text += " and " + std::to_string(lines.size() - ListedCodes) + " more";
    return text;
}

// The line for `list` when the lines a run uses are not those `code` chooses once opened.
void AddWhenNotKept(std::vector<std::string>& said, const std::string& title, const ListBox& list,
                    const std::string& code, Integer width) {
    const std::vector<std::string> used = list.SelectedLines();
    const std::vector<std::string> reopened = LinesWithCode(list, code, width);
    if (used.empty() || used == reopened) return;
    std::string line = title + ": the run uses ";
    line += used.size() == 1 ? Codes(used) : std::to_string(used.size()) + " (" + Codes(used) + ")";
    line += "; the file keeps ";
    line += reopened.empty() ? std::string("none") : Codes(reopened);
    if (reopened.size() == 1 && used.size() > 1) line += " alone";
    said.push_back(line);
}

} // namespace

std::vector<std::string> ChoicesNotKept(const FrmTab& frmTab, const StrategyRecord& collected,
                                        const MarketData& market) {
    std::vector<std::string> said;
    // Compared as an opened file chooses them: by the field's code, at the field's width.
    const auto width = [](const char* field) { return Integer(StrategyFields().At(field).width); };
    AddWhenNotKept(said, frmTab.optSelect[0].Value() ? "Families" : "Funds", frmTab.lstNames,
                   collected.FamilyCode, width("FamilyCode"));
    AddWhenNotKept(said, "Money market", frmTab.lstIndex, collected.MoneyMarketSymbol,
                   width("MoneyMarketSymbol"));
    if (market.NumDays >= 1 && collected.EndDayIndex != market.NumDays)
        said.push_back(ReopenedLine(StrategyBoxTitle(frmTab, frmTab.txtDayend.Key()),
                                    frmTab.txtDayend.Text(),
                                    DayIndexDateText(market, Integer(market.NumDays))));
    return said;
}

} // namespace kv
