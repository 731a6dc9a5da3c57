// Loading one fund into the price table, the calendar and its 7560-day limit.
#include "marketdata/calendar.h"
#include "marketdata/fund_prices.h"
#include "marketdata/price_rows.h"

#include "market_fixture.h"

#include "platform/dataservice/ft_status.h"
#include "platform/dataservice/scripted_data_service.h"
#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace kv {
namespace {

using test::FixtureFolder;
using test::FixturePrice;

/// The real service, except that one symbol fails without touching the day buffer, as a
/// service may: the buffer still holds the previous fund's prices.
class StaleBufferService : public DataServiceApi {
public:
    // Keeps only a reference to the inner service, which must outlive this object. Calls are
    // passed on unchanged except for the two that treat the failing symbol differently.
    StaleBufferService(DataServiceApi& inner, std::string failing)
        : inner_(inner), failing_(std::move(failing)) {}
    Long FTopen() override { return inner_.FTopen(); }
    Long FTrebuildSymbols() override { return inner_.FTrebuildSymbols(); }
    void FTclose() override { inner_.FTclose(); }
    Long FTgetPathSize() override { return inner_.FTgetPathSize(); }
    Long FTgetFTDir(std::string& b) override { return inner_.FTgetFTDir(b); }
    Integer FTgetMaxDays() override { return inner_.FTgetMaxDays(); }
    Integer FTgetMaxNumDays() override { return inner_.FTgetMaxNumDays(); }
    Long FTgetJulian(Long d) override { return inner_.FTgetJulian(d); }
    // Returns before the inner service sees the buffer, so days keeps whatever the previous fetch
    // wrote there.
    Long FTgetIssue(std::string_view symbol, std::span<Single> days) override {
        if (symbol == failing_) return ftstatus::IssueCorrupt;
        return inner_.FTgetIssue(symbol, days);
    }
    // Gives the failing symbol day 1 as its start. A load that went by the start day and ignored
    // the failed fetch would then take over the previous fund's prices for the whole calendar.
    Long FTgetStartDateBySym(std::string_view s) override {
        return s == failing_ ? 1 : inner_.FTgetStartDateBySym(s);
    }
    Integer FTisFTIssue(std::string_view s) override { return inner_.FTisFTIssue(s); }
    Long FTgetSymSize() override { return inner_.FTgetSymSize(); }
    Long FTgetNameSize() override { return inner_.FTgetNameSize(); }
    Long FTgetIssueName(std::string_view s, std::string& b) override {
        return inner_.FTgetIssueName(s, b);
    }
    Long FTgetIssueIter() override { return inner_.FTgetIssueIter(); }
    Integer FTissueNext(Long h, std::string& b) override { return inner_.FTissueNext(h, b); }
    Long FTcloseIssueIter(Long h) override { return inner_.FTcloseIssueIter(h); }

private:
    DataServiceApi& inner_;
    std::string failing_;
};

// A calendar of 12 days with room for three funds. LATE5 is added here with price base 7 from day
// 5; SP-CP, which the tests also load, comes with the fixture folder and has base 1 from day 1.
class FundPrices : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.AddIssue({"LATE5", "Late Starter Fund", 7, 5});
        // The service belongs to folder_. It is held by pointer because it is obtained only here,
        // after the issue has been added, and not when the fixture is constructed.
        service_ = &folder_.Open();
        LoadCalendar(market_, *service_, ui_);
        BeginFundLoad(market_);
        ResizePriceTable(market_, 3, false);
    }

    FixtureFolder folder_{12};
    DataService* service_ = nullptr;
    MarketData market_;
    FakeUserInterface ui_;
};

TEST_F(FundPrices, CalendarComesFromTheService) {
    EXPECT_EQ(market_.MaxDays, 12);
    EXPECT_EQ(market_.NumDays, 12);
    // Entry 0 is no day, so 12 days need 13 entries; the ASSERT protects the indexing below.
    ASSERT_EQ(market_.DateTable.size(), 13u);
    EXPECT_EQ(market_.DateTable[1], DateSerial(1990, 1, 1));
    EXPECT_EQ(market_.DateTable[6], DateSerial(1990, 1, 8)); // the weekend skipped
    // January 1, 1990 was a Monday: days 1 to 5 are the 1st to the 5th, days 6 to 10 the 8th to
    // the 12th, and days 11 and 12 the 15th and 16th.
    EXPECT_EQ(market_.DateTable[12], DateSerial(1990, 1, 16));
}

TEST_F(FundPrices, FundStartingOnDayFive) {
    std::string symbol = "LATE5";
    AddFundPrices(market_, *service_, ui_, symbol);
    ASSERT_EQ(market_.NumLoadedFunds, 1);
    const auto& fund = market_.PriceTable[1];
    EXPECT_EQ(fund.Symbol, "LATE5");
    // A day before the fund starts reads -1, not 0, and the fund is not counted on that day. Days
    // 1 to 4 show both, and the count rises to 1 on day 5.
    for (int d = 1; d <= 4; ++d) EXPECT_EQ(fund.Price[d], -1.0f) << d;
    for (int d = 5; d <= 12; ++d) EXPECT_EQ(fund.Price[d], FixturePrice(7, d)) << d;
    for (int d = 1; d <= 4; ++d) EXPECT_EQ(market_.FundsPerDay[d], 0) << d;
    for (int d = 5; d <= 12; ++d) EXPECT_EQ(market_.FundsPerDay[d], 1) << d;
    EXPECT_EQ(FindFirstPriceDay(market_, 1), 5);
    EXPECT_EQ(market_.FTStatus, 0);
    EXPECT_TRUE(ui_.Calls().empty());
}

TEST_F(FundPrices, FundsCountTogetherAndSymbolsAreTrimmedInPlace) {
    // Blanks on both sides and lower case: the symbol is still found, and its prices have SP-CP's
    // base of 1. The blanks are removed in the caller's own string, while the case stays as it was
    // given.
    std::string first = "  sp-cp ";
    std::string second = "LATE5";
    AddFundPrices(market_, *service_, ui_, first);
    AddFundPrices(market_, *service_, ui_, second);
    EXPECT_EQ(first, "sp-cp");
    EXPECT_EQ(market_.PriceTable[1].Symbol, "sp-cp");
    EXPECT_EQ(market_.PriceTable[1].Price[1], FixturePrice(1, 1));
    // Day 4 is the last day before LATE5 starts, so only the first fund counts there; from day 5
    // on both do.
    EXPECT_EQ(market_.FundsPerDay[4], 1);
    EXPECT_EQ(market_.FundsPerDay[5], 2);
    EXPECT_EQ(market_.FundsPerDay[12], 2);
}

TEST_F(FundPrices, ShortSymbolIsPaddedToFiveCharacters) {
    std::string symbol = "X";
    ui_.SetDefaultMessageAnswer(MessageAnswer::Ok); // X is no issue here
    AddFundPrices(market_, *service_, ui_, symbol);
    // One letter and four blanks. The fund gets its entry and its padded symbol even though no
    // prices could be fetched for it.
    EXPECT_EQ(market_.PriceTable[1].Symbol, "X    ");
}

TEST_F(FundPrices, FailedFetchIsReportedAndGivesNoPrices) {
    StaleBufferService stale(*service_, "BROKE");
    std::string good = "SP-CP";
    std::string bad = "BROKE";
    ui_.QueueMessageAnswer(MessageAnswer::Ok);
    // The good fund has to be loaded first: its prices are what the buffer still holds when the
    // fetch of BROKE fails.
    AddFundPrices(market_, stale, ui_, good);
    AddFundPrices(market_, stale, ui_, bad);

    EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{
                                      "Unable to get prices for BROKE\rissue corrupt\r(error -6)"});
    EXPECT_EQ(market_.FTStatus, ftstatus::IssueCorrupt);
    // A failed fund still takes an entry, so NumLoadedFunds counts the funds tried and not those
    // with prices.
    ASSERT_EQ(market_.NumLoadedFunds, 2);
    EXPECT_EQ(market_.PriceTable[2].Symbol, "BROKE");
    for (int d = 1; d <= 12; ++d) {
        EXPECT_EQ(market_.PriceTable[2].Price[d], -1.0f) << d; // never SP-CP's prices
        EXPECT_EQ(market_.FundsPerDay[d], 1) << d;             // SP-CP alone counts
    }
    // Day 0 is the answer for a fund without a price, as real days start at 1.
    EXPECT_EQ(FindFirstPriceDay(market_, 2), 0);
}

TEST_F(FundPrices, TableGrowsWhenTheCallerLeftNoRoom) {
    // Leaves only entry 0, so adding the fund has to extend the table by itself; two entries
    // afterwards are entry 0 and the fund.
    ResizePriceTable(market_, 0, false);
    std::string symbol = "SP-CP";
    AddFundPrices(market_, *service_, ui_, symbol);
    ASSERT_EQ(market_.PriceTable.size(), 2u);
    EXPECT_EQ(market_.PriceTable[1].Price[12], FixturePrice(1, 12));
}

TEST(FundPricesScripted, FundWithoutStartDayCountsOnlyOnTheLastDay) {
    ScriptedDataService service;
    for (int d = 1; d <= 6; ++d) service.calendar.push_back(test::FixtureDay(d));
    // The start day is 0 although each day has a price. The vector is indexed by day, so its first
    // element belongs to no day.
    service.issues.push_back({"NOSTART", "No start", 0, {0, 1, 2, 3, 4, 5, 6}});
    MarketData market;
    FakeUserInterface ui;
    LoadCalendar(market, service, ui);
    BeginFundLoad(market);
    ResizePriceTable(market, 2, false);
    std::string symbol = "NOSTART";
    AddFundPrices(market, service, ui, symbol);
    const auto& price = market.PriceTable[1].Price;
    // With no start day the load begins on the last day of the calendar: the prices 1 to 5 the
    // service delivered are dropped and read -1, and only day 6 keeps its 6.
    for (int d = 1; d <= 5; ++d) EXPECT_EQ(price[d], -1.0f) << d;
    EXPECT_EQ(price[6], 6.0f);
    for (int d = 1; d <= 5; ++d) EXPECT_EQ(market.FundsPerDay[d], 0) << d;
    EXPECT_EQ(market.FundsPerDay[6], 1);
}

TEST(FundPricesScripted, FirstPriceDayIsTheFirstDayAboveZero) {
    MarketData market;
    test::UseFixtureCalendar(market, 5);
    ResizePriceTable(market, 2, false);
    // Position is the day number: day 1 is -1, days 2 and 3 are 0, and day 4 with price 2 is the
    // first above zero. Neither 0 nor -1 counts as a price.
    market.PriceTable[1].Price = {0, -1, 0, 0, 2, 3};
    // The list above holds only days 0 to 5; the added zeros bring the entry to the longest length
    // a fund's prices can have.
    market.PriceTable[1].Price.resize(MaxPriceDays + 1, 0.0f);
    EXPECT_EQ(FindFirstPriceDay(market, 1), 4);
    EXPECT_EQ(FindFirstPriceDay(market, 2), 0); // zeros only
}

// A market of `funds` funds over `days` days loaded through the service, fund f priced
// f + d / 1000 on day d from day f on, the last with no price at all.
struct LoadedMarket {
    LoadedMarket(int funds, int days) {
        for (int d = 1; d <= days; ++d) service.calendar.push_back(test::FixtureDay(d));
        for (int f = 1; f <= funds; ++f) {
            // One element more than there are days, as element 0 stands before day 1.
            std::vector<Single> prices(std::size_t(days) + 1, 0.0f);
            for (int d = f; d <= days; ++d) prices[std::size_t(d)] = Expected(f, d);
            const std::string symbol = "F" + std::to_string(f);
            // The last fund is given a start one day past the calendar, which leaves it without a
            // price. With 60 funds over 40 days, funds 41 to 59 start past the end as well,
            // because fund f starts on day f.
            service.issues.push_back({symbol, symbol, f < funds ? f : days + 1, prices});
        }
        LoadCalendar(market, service, ui);
        BeginFundLoad(market);
        ResizePriceTable(market, funds + 1, false); // room for a money-market fund
        for (int f = 1; f <= funds; ++f) {
            // A named string and not a temporary, since AddFundPrices trims the symbol in place.
            std::string symbol = "F" + std::to_string(f);
            AddFundPrices(market, service, ui, symbol);
        }
    }
    // Worked out in double and narrowed once, here for both the stored and the expected price, so
    // the tests can compare for exact equality. Fund 3 on day 7 gives 3.007.
    static Single Expected(int f, int d) { return static_cast<Single>(f + d / 1000.0); }

    ScriptedDataService service;
    MarketData market;
    FakeUserInterface ui;
};

TEST(FundPricesHeldOnce, EachFundHoldsTheCalendarsDaysAsItsColumnOfTheRows) {
    LoadedMarket m(60, 40);
    const MarketData& md = m.market;
    ASSERT_EQ(md.NumLoadedFunds, 60);
    const PriceRows* rows = CurrentPriceRows(md);
    ASSERT_NE(rows, nullptr);
    // Runs over entry 0 and the spare entry 61 as well: entries that hold no fund must have the
    // same length and share the rows too.
    for (int f = 0; f <= 61; ++f) {
        const DayPrices& price = md.PriceTable[std::size_t(f)].Price;
        EXPECT_EQ(price.size(), 41u) << f; // days 0..40, not the longest calendar's
        EXPECT_FALSE(price.HoldsOwnDays()) << f;
    }
    for (int f = 1; f <= 60; ++f) {
        for (int d = 1; d <= 40; ++d) {
            // Fund 60 has no price at all and the others none before day f, so those cells read
            // -1. Each cell is read by fund and then by row, and both ways must agree.
            const Single want = f == 60 || d < f ? -1.0f : LoadedMarket::Expected(f, d);
            ASSERT_EQ(md.PriceTable[std::size_t(f)].Price[std::size_t(d)], want) << f << " " << d;
            ASSERT_EQ(rows->At(f, d), want) << f << " " << d;
        }
    }
    // Entries 0..61 padded to whole 64-byte lines of Singles, an odd number of them (5 x 16
    // = 80 per row), days 0..40: the prices once, against 60 x 40 x 4 = 9,600 raw bytes.
    EXPECT_EQ(rows->Stride, 80u);
    // Entries 0 to 61 are 62 Singles, which fill four lines of 16; four is even, so a fifth line
    // is added. With 41 rows that makes 80 x 41 x 4 = 13,120 bytes.
    EXPECT_EQ(PriceBytes(md), 80u * 41u * 4u);
}

TEST(FundPricesHeldOnce, CopiesReadOnePriceStoreUntilOneOfThemWrites) {
    LoadedMarket m(5, 12);
    MarketData copy = m.market;
    // Equal addresses and not just equal values: copying the market does not copy the prices.
    EXPECT_EQ(copy.Rows.Row(0), m.market.Rows.Row(0));
    EXPECT_EQ(copy.PriceTable[3].Price[7], LoadedMarket::Expected(3, 7));

    // The copy loads the money-market fund: the original keeps its prices and its rows.
    m.service.issues.push_back({"MM", "MM", 1, std::vector<Single>(13, 1.0f)});
    std::string symbol = "MM";
    // The first write through the copy. It has to give the copy rows of its own before storing, or
    // the original would change with it.
    AddFundPrices(copy, m.service, m.ui, symbol);
    EXPECT_NE(copy.Rows.Row(0), m.market.Rows.Row(0));
    // Five funds were loaded with room for one more, so the new fund goes into entry 6 without
    // growing the table; the same entry in the original still reads 0.
    EXPECT_EQ(copy.PriceTable[6].Price[12], 1.0f);
    EXPECT_EQ(m.market.PriceTable[6].Price[12], 0.0f);
    EXPECT_EQ(m.market.Rows.At(6, 12), 0.0f);
    // Funds loaded before the split must read the same through either market, the copy's being
    // carried over into its new rows.
    for (const MarketData* md : {&m.market, &copy}) {
        EXPECT_NE(CurrentPriceRows(*md), nullptr);
        EXPECT_EQ(md->PriceTable[3].Price[7], LoadedMarket::Expected(3, 7));
    }
}

TEST(FundPricesHeldOnce, ALongerCalendarLaysTheRowsOutAgain) {
    LoadedMarket m(3, 10);
    m.service.calendar.push_back(test::FixtureDay(11));
    // The price vectors must grow with the calendar, so that index 11 exists for the new day. The
    // 9 marks that day, as no other price in this market is 9.
    for (auto& issue : m.service.issues) issue.prices.push_back(9.0f);
    LoadCalendar(m.market, m.service, m.ui);
    // Starts the table again from entry 1, so F2 is loaded where F1 was before.
    BeginFundLoad(m.market);
    std::string symbol = "F2";
    AddFundPrices(m.market, m.service, m.ui, symbol);
    EXPECT_EQ(m.market.PriceTable[1].Price.size(), 12u);
    EXPECT_EQ(m.market.PriceTable[1].Price[11], 9.0f);
    // 2.002 is F2's price on its first day, read from entry 1: the entry holds the new fund and
    // not what F1 left there. Its 12 days are 0 to 11.
    EXPECT_EQ(m.market.PriceTable[1].Price[2], LoadedMarket::Expected(2, 2));
    EXPECT_NE(CurrentPriceRows(m.market), nullptr);
}

// Funds loaded together: fund f (1..funds) priced f + d / 1000 from day f % 9 + 1 on, over
// `days` days; the symbols in `failing` are refused by the service.
struct LoadTogether {
    // In the body, funds and days are the parameters. The parameter failing has been moved from by
    // then, so the body asks Fails, which reads the member.
    LoadTogether(int funds, int days, std::vector<int> failing = {})
        : funds(funds), days(days), failing(std::move(failing)) {
        for (int d = 1; d <= days; ++d) service.calendar.push_back(test::FixtureDay(d));
        for (int f = 1; f <= funds; ++f) {
            std::vector<Single> prices(std::size_t(days) + 1, 0.0f);
            for (int d = Start(f); d <= days; ++d) prices[std::size_t(d)] = Expected(f, d);
            ScriptedDataService::Issue issue{Symbol(f), Symbol(f), Start(f), prices};
            // The issue keeps its prices and gets a failing status, so the refusal alone must keep
            // those prices out of the table.
            if (Fails(f)) issue.status = ftstatus::IssueCorrupt;
            service.issues.push_back(issue);
        }
        LoadCalendar(market, service, ui);
        BeginFundLoad(market);
    }
    static std::string Symbol(int f) { return "F" + std::to_string(f); }
    // Gives days 1 to 9 in turn: fund 1 starts on day 2, fund 8 on day 9 and fund 9 on day 1.
    // Neighbouring funds therefore start on different days, and a calendar of nine days or more
    // gives each fund a price.
    static int Start(int f) { return f % 9 + 1; }
    static Single Expected(int f, int d) {
        return d < Start(f) ? -1.0f : LoadedMarket::Expected(f, d);
    }
    bool Fails(int f) const {
        return std::find(failing.begin(), failing.end(), f) != failing.end();
    }
    /// Fund f's price on day d once loaded: -1 on every day for a fund the service refused.
    Single Loaded(int f, int d) const { return Fails(f) ? -1.0f : Expected(f, d); }
    // One FundPriceLoad spans all the funds of the range. It is destroyed when this method is
    // left, by return or by an exception, so callers look at the table only after the load has
    // ended.
    void Load(int from, int to) {
        FundPriceLoad load(market);
        for (int f = from; f <= to; ++f) {
            std::string symbol = Symbol(f);
            load.Add(service, ui, symbol);
        }
    }

    int funds;
    int days;
    std::vector<int> failing;
    ScriptedDataService service;
    MarketData market;
    FakeUserInterface ui;
};

TEST(FundPriceLoad, FundsLoadedTogetherReadTheirPricesWhateverTheirPlaceInALine) {
    // Entry 15 ends the first line and entry 16 begins the second, so 15, 16 and 17 funds stop
    // before, on and after that edge. 31 funds end exactly at the second line's end with no spare
    // entry, and 40 funds with room for 3 make the table grow during the load.
    struct Case {
        int funds;
        int room; ///< last entry of the table before the load: below `funds`, it grows
    };
    // A line holds 16 entries, entry 0 among the first line's.
    for (const Case c : {Case{1, 2}, Case{15, 16}, Case{16, 17}, Case{17, 18}, Case{40, 41},
                         Case{40, 3}, Case{31, 31}}) {
        const std::string name = std::to_string(c.funds) + " in " + std::to_string(c.room);
        LoadTogether m(c.funds, 30);
        ResizePriceTable(m.market, c.room, false);
        m.Load(1, c.funds);
        const MarketData& md = m.market;
        ASSERT_EQ(md.NumLoadedFunds, c.funds) << name;
        const PriceRows* rows = CurrentPriceRows(md);
        ASSERT_NE(rows, nullptr) << name;
        // Goes over the whole table and not just the loaded funds, to catch a write that ran past
        // a fund's place into a neighbouring entry.
        for (int f = 0; f < static_cast<int>(md.PriceTable.size()); ++f) {
            const DayPrices& price = md.PriceTable[std::size_t(f)].Price;
            for (int d = 0; d <= 30; ++d) {
                // Entry 0, the spare entries and day 0 stay 0. The -1 for a day without a price is
                // written only for loaded funds on real days.
                const bool loaded = f >= 1 && f <= c.funds && d >= 1;
                const Single want = loaded ? LoadTogether::Expected(f, d) : 0.0f;
                ASSERT_EQ(price[std::size_t(d)], want) << name << ": " << f << " " << d;
                ASSERT_EQ(rows->At(f, d), want) << name << ": " << f << " " << d;
            }
        }
        for (int d = 1; d <= 30; ++d) {
            // Counted anew from the start days. Among 15 funds, only fund 9 has a price on day 1,
            // and from day 9 on each of them has one.
            int priced = 0;
            for (int f = 1; f <= c.funds; ++f) priced += d >= LoadTogether::Start(f) ? 1 : 0;
            ASSERT_EQ(md.FundsPerDay[std::size_t(d)], priced) << name << ": " << d;
        }
        EXPECT_TRUE(m.ui.Calls().empty()) << name;
    }
}

TEST(FundPriceLoad, RowsStartOnACacheLine) {
    LoadTogether m(20, 12);
    ResizePriceTable(m.market, 21, false);
    m.Load(1, 20);
    ASSERT_NE(CurrentPriceRows(m.market), nullptr);
    // Each row is checked and not just the first: an aligned first row keeps the later ones
    // aligned only if the stride is a whole number of 64-byte lines.
    for (int d = 0; d <= 12; ++d)
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(m.market.Rows.Row(d)) % 64, 0u) << d;
}

// Counts, at each message, the funds added before it and the prices they do not read yet.
class MessageWatcher : public FakeUserInterface {
public:
    // Keeps a reference to the load it watches, so that object must outlive this one.
    explicit MessageWatcher(const LoadTogether& load) : load_(load) {}
    MessageAnswer ShowMessageBox(const MessageBoxRequest& request) override {
        const MarketData& md = load_.market;
        // Stops before the last entry, because the fund the message is about is already counted
        // when the message shows. For the same reason one is taken off the count recorded below.
        for (int f = 1; f < md.NumLoadedFunds; ++f)
            for (int d = 1; d <= md.NumDays; ++d)
                if (md.PriceTable[std::size_t(f)].Price[std::size_t(d)] != load_.Loaded(f, d))
                    ++wrongPrices;
        fundsBefore.push_back(md.NumLoadedFunds - 1);
        // Passes the request on, so the text is still recorded and the test's default answer
        // returned.
        return FakeUserInterface::ShowMessageBox(request);
    }
    int wrongPrices = 0;
    std::vector<int> fundsBefore;

private:
    const LoadTogether& load_;
};

TEST(FundPriceLoad, AMessageShowsWithEveryFundAddedBeforeItInPlace) {
    LoadTogether m(20, 15, {7, 18});
    // The funds are added in the test itself because LoadTogether's own Load would send the
    // messages to its plain user interface and not to this one.
    MessageWatcher ui(m);
    ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    ResizePriceTable(m.market, 21, false);
    {
        // The inner block ends the load before the prices are checked at the end, while the
        // watcher checks them in the middle of it.
        FundPriceLoad load(m.market);
        for (int f = 1; f <= 20; ++f) {
            std::string symbol = LoadTogether::Symbol(f);
            load.Add(m.service, ui, symbol);
        }
    }
    // Fund 7 fails with six funds before it and fund 18 with seventeen. The second message also
    // checks fund 7, which must read -1 throughout by then.
    EXPECT_EQ(ui.fundsBefore, (std::vector<int>{6, 17}));
    EXPECT_EQ(ui.wrongPrices, 0);
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{
                                     "Unable to get prices for F7\rissue corrupt\r(error -6)",
                                     "Unable to get prices for F18\rissue corrupt\r(error -6)"}));
    for (int f = 1; f <= 20; ++f)
        for (int d = 1; d <= 15; ++d)
            ASSERT_EQ(m.market.PriceTable[std::size_t(f)].Price[std::size_t(d)], m.Loaded(f, d))
                << f << " " << d;
}

TEST(FundPriceLoad, ACountOverflowIsRaisedWithThePricesUpToItsDayInPlace) {
    // Day 9 counts 32,765 funds already: the third fund added overflows it.
    LoadTogether m(4, 14);
    // Room for the four funds and one more, so the table does not have to grow and the overflow is
    // the only disturbance.
    ResizePriceTable(m.market, 5, false);
    // Fund 1 raises the day to 32,766 and fund 2 to 32,767, the most a 16-bit count can hold; fund
    // 3 starts on day 4 and reaches day 9 with no room left.
    m.market.FundsPerDay[9] = 32765;
    try {
        // The exception leaves Load and destroys its FundPriceLoad before the handler runs, so the
        // checks below see what the interrupted load put in place.
        m.Load(1, 4);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), err::Overflow);
    }
    const MarketData& md = m.market;
    // Fund 3 is counted although it was loaded only in part; fund 4 was never added, and its entry
    // stays at 0.
    EXPECT_EQ(md.NumLoadedFunds, 3);
    // Fund 3 reads -1 on days 1 to 3, 3.004 to 3.009 on days 4 to 9, and 0 after that. Day 9 has
    // its price but was not counted, so a day's price is in place before its count is raised.
    for (int d = 1; d <= 14; ++d) {
        EXPECT_EQ(md.PriceTable[1].Price[std::size_t(d)], LoadTogether::Expected(1, d)) << d;
        EXPECT_EQ(md.PriceTable[2].Price[std::size_t(d)], LoadTogether::Expected(2, d)) << d;
        // Fund 3 from day 4 on: its prices up to the day that overflowed.
        EXPECT_EQ(md.PriceTable[3].Price[std::size_t(d)],
                  d <= 9 ? LoadTogether::Expected(3, d) : 0.0f)
            << d;
        EXPECT_EQ(md.PriceTable[4].Price[std::size_t(d)], 0.0f) << d;
    }
    // Fund 1 counts from day 2, fund 2 from day 3, fund 3 from day 4 up to day 8.
    const std::vector<int> counts = {0, 0, 1, 2, 3, 3, 3, 3, 3, 32767, 2, 2, 2, 2, 2};
    // Starts at day 1; the first element of counts only lines the list up with the day numbers.
    for (int d = 1; d <= 14; ++d)
        EXPECT_EQ(md.FundsPerDay[std::size_t(d)], counts[std::size_t(d)]) << d;
    EXPECT_NE(CurrentPriceRows(md), nullptr);
}

TEST(Calendar, FailingCountsAreReportedAndStartUpGoesOn) {
    ScriptedDataService service;
    // Both answers are negative and so taken as errors. They differ, so each message can be
    // matched to the call that failed.
    service.maxDaysAnswer = -99;
    service.maxNumDaysAnswer = -8;
    MarketData market;
    FakeUserInterface ui;
    ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    LoadCalendar(market, service, ui);
    EXPECT_EQ(
        ui.MessageTexts(),
        (std::vector<std::string>{"Unable to get max days\rgeneral failure\r(error -99)",
                                  "Unable to get max num days\rindex out of bounds\r(error -8)"}));
    // Only entry 0 is left: with no usable count there are no days to fill in, and loading goes on
    // with an empty calendar.
    EXPECT_EQ(market.DateTable.size(), 1u);
    EXPECT_FALSE(ui.ProgramEnding());
}

TEST(Calendar, MoreDaysThanAPriceRecordHoldsIsReportedAndCut) {
    ScriptedDataService service;
    // 440 days more than the 7560 a fund's prices can hold.
    for (int d = 1; d <= 8000; ++d) service.calendar.push_back(test::FixtureDay(d));
    MarketData market;
    FakeUserInterface ui;
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    LoadCalendar(market, service, ui);
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{
                  "The data holds 8000 days with prices, more than the 7560 days a fund's price "
                  "table can hold. Only the first 7560 days will be used."});
    EXPECT_EQ(market.MaxDays, 8000);
    // Only NumDays, the number of days in use, is cut. MaxDays keeps the 8000 the service gave,
    // and the date table holds a date for each of them after entry 0.
    EXPECT_EQ(market.NumDays, MaxPriceDays);
    EXPECT_EQ(market.DateTable.size(), 8001u);
}

TEST(Calendar, LoadingPastThePriceRecordIsRefusedNotWritten) {
    ScriptedDataService service;
    // The service could deliver the full 8000 days, so the refusal must come from the limit of the
    // price table and not from missing data.
    service.issues.push_back({"A", "A", 1, std::vector<Single>(8001, 1.0f)});
    MarketData market;
    market.NumDays = 8000; // a caller that skipped the calendar's check
    FakeUserInterface ui;
    std::string symbol = "A";
    try {
        AddFundPrices(market, service, ui, symbol);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), err::SubscriptOutOfRange);
    }
    // Refused before the fund takes an entry, unlike a count overflow, which comes partway through
    // and leaves the fund counted.
    EXPECT_EQ(market.NumLoadedFunds, 0);
}

} // namespace
} // namespace kv

namespace kv {
namespace {

TEST(FundPricesFromAFile, AnUnusablePriceIsReportedWithItsFileAndLine) {
    test::FixtureFolder folder{12};
    folder.AddIssue({"HUGE", "Huge Fund", 3});
    // Has to come before the file is written below, so that the rewritten HUGE.csv is the one that
    // remains.
    folder.Open();
    // Beyond single precision: no price a fund can have.
    test::WriteTextTo(folder.Data() / "issues" / "HUGE.csv",
                      "Date,Price\n1990-01-01,10.5\n1990-01-02,1e39\n");
    // A service of the test's own on the same folder, opened after the rewrite, so that it reads
    // the changed file.
    DataService service(FolderSource(folder.Data()));
    ASSERT_EQ(service.FTopen(), 0);
    MarketData market;
    FakeUserInterface ui;
    LoadCalendar(market, service, ui);
    BeginFundLoad(market);
    ResizePriceTable(market, 2, false);
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    std::string symbol = "HUGE";
    AddFundPrices(market, service, ui, symbol);
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{"Unable to get prices for HUGE\rissues/HUGE.csv, line 3: "
                                       "price is too large\rissue corrupt\r(error -6)"});
}

} // namespace
} // namespace kv
