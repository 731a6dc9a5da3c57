// Writes each fuzz target's seed corpus with the program's own writers, so that the seeds
// are the files a user really has. Usage: fuzz_make_seeds <corpus folder>
#include "engine/output_files.h"
#include "marketdata/family_file.h"
#include "optimizer/settings/optimizer_settings.h"
#include "optimizer/settings/restart_file.h"
#include "platform/dataservice/demo_data_generator.h"
#include "platform/dataservice/price_cache.h"
#include "platform/dataservice/price_database.h"
#include "platform/dataservice/symbol_index.h"
#include "platform/runtime/date_serial.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/number_text.h"
#include "results/detail_records.h"
#include "results/summary_record.h"
#include "strategy/strategy_file.h"
#include "ui/batch/batch_list_file.h"

#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Set once by main before the first seed is written; every Seed call puts its file below it.
fs::path corpus;

/// A seed the target's reader would refuse at once is no seed.
[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "not read back: %s\n", what.c_str());
    std::exit(1);
}

// Each target has its own subfolder, made on demand. A second run replaces seeds of the same name,
// but a seed that has been renamed leaves its old file behind.
void Seed(const char* target, const std::string& name, std::string_view bytes) {
    const fs::path folder = corpus / target;
    fs::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Seed(const char* target, const std::string& name, const kv::Bytes& bytes) {
    Seed(target, name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Binary mode keeps line ends as they are on disk. A file that can't be opened gives an empty
// text, not an error, so callers must pass files that exist.
std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void StrategyAndParameterSeeds() {
    // The record of a whole strategy file, written back by the program's writer.
    const auto record =
        kv::ReadStrategyFile(fs::path(KV_FIXTURES_DIR) / "strategy" / "full_record.dft");
    const kv::Bytes strategy = kv::EncodeStrategyRecord(record.value());
    Seed("strategy_file", "full-record.dft", strategy);
    Seed("strategy_file", "empty-record.dft", kv::EncodeStrategyRecord(kv::StrategyRecord{}));
    // The first 268 bytes of the full record, so the encoded record must be at least that long for
    // the range to be valid.
    Seed("strategy_file", "older-268.dft", kv::Bytes(strategy.begin(), strategy.begin() + 268));

    kv::OptimizerSettings settings;
    Seed("parameter_file", "defaults.gpf", kv::EncodeOptimizerSettings(settings));

    // The default parameter seed is already encoded here, so these changes reach only the restart
    // seed. The numbers go with the blocks below: two generations have two lines, and BestLast and
    // OsLast are 1 for lists of two.
    settings.GenerationsDone = 2;
    settings.BestLast = 1;
    settings.ResultsCount = 1;
    settings.OsLast = 1;
    settings.SavedChromLen = 12;
    kv::RestartBlocks blocks;
    blocks.bestRows = {"best row 1", "best row 2"};
    blocks.rankedRows = {"ranked 1", "ranked 2"};
    blocks.osLines = {"generation 1", "generation 2"};
    blocks.diversity = {"0.5", "0.25", "0.125"};
    const kv::Bytes restart = kv::EncodeRestartFile(settings, blocks);
    kv::RestartFileContents contents;
    std::string problem;
    // Decoding comes before Seed, so a restart file that its own reader refuses stops the program
    // and never enters the corpus.
    if (!kv::DecodeRestartFile(restart, contents, problem)) Fail("the restart seed: " + problem);
    Seed("restart_file", "two-generations.grf", restart);
}

void FamilySeed() {
    kv::FamilyFileBuffers buffers;
    buffers.FamilyHeader.FamilyName = "SEEDFAM";
    buffers.FamilyHeader.FamilyTitle = "Seed Family of Three Funds";
    // Must equal the number of symbols in the loop below, because the family target reads as many
    // members as the header names.
    buffers.FamilyHeader.MemberCount = 3;
    std::ostringstream out(std::ios::binary);
    kv::WriteFamilyHeader(out, buffers);
    // One member buffer serves all three: each record is written out before the next symbol
    // replaces it.
    for (const char* symbol : {"AAAXX", "BBBXX", "SP-CP"}) {
        buffers.FamilyMember.MemberSymbol = symbol;
        kv::WriteFamilyMember(out, buffers);
    }
    Seed("family_file", "three-funds.fam", out.str());
}

void BatchSeed() {
    kv::BatchList list;
    list.ResultsLine = "/home/me/kelvidore/results.txt";
    list.Flags = kv::BatchFlagsText(true, false, true);
    list.Entries = {"/home/me/kelvidore/growth.dft", "/home/me/kelvidore/a, b.dft"};
    Seed("batch_list", "two-entries.kvb", kv::BatchListText(list));
    // The same list is used again, so the seed without entries still carries the flags set above.
    list.ResultsLine = kv::NoResultsLine;
    list.Entries.clear();
    Seed("batch_list", "empty.kvb", kv::BatchListText(list));
}

void DataServiceSeeds(const fs::path& scratch) {
    // A small demo folder: its price files and symbol index.
    kv::DemoDataOptions options;
    options.fundCount = 8;
    options.dayCount = 40;
    const fs::path demo = scratch / "demo";
    kv::GenerateDemoData(demo, options);
    int n = 0;
    for (const auto& entry : fs::directory_iterator(demo / "issues")) {
        // Takes three files: n is 0, 1 and 2 for those seeded, and the fourth visit leaves the
        // loop. Directory order is unspecified, so which three they are can differ between
        // machines.
        if (n++ >= 3) break;
        Seed("price_csv", entry.path().filename().string(), ReadWhole(entry.path()));
    }
    Seed("price_csv", "ohlc.csv",
         "Date,Open,High,Low,Close,Adj Close,Volume\n2024-01-02,1,2,0.5,1.5,1.25,100\n"
         "2024-01-03,1.5,2,1,1.75,1.5,200\n");
    Seed("price_csv", "us-dates-newest-first.csv", "date,nav\n01/09/2024,3\n01/04/2024,2\n");
    Seed("symbol_index", "demo-symbols.csv", ReadWhole(demo / "symbols.csv"));
    for (const auto& entry : fs::recursive_directory_iterator(demo)) {
        // The comparison is case-sensitive, hence both spellings. The first family file found is
        // enough, and the search ends there.
        if (entry.path().extension() == ".FAM" || entry.path().extension() == ".fam") {
            Seed("family_file", "demo-" + entry.path().filename().string(),
                 ReadWhole(entry.path()));
            break;
        }
    }

    // A cache of three files (one unusable) under the names the cache target expects.
    std::vector<kv::ReadIssue> read(3);
    // Symbols, file names and their order follow CacheSeedFiles, including the lower-case b.csv.
    // The dates of A (2 and 4 January) and B (3 and 5 January) interleave, so neither fund has a
    // price on the other's days.
    read[0] = {"A", kv::ParsePriceCsv("Date,Price\n2024-01-02,1\n2024-01-04,1.5\n"), "A.csv"};
    read[1] = {"B", kv::ParsePriceCsv("2024-01-03,10\n2024-01-05,11\n"), "b.csv"};
    read[2] = {"BAD", kv::ParsePriceCsv("Date,Price\n2024-01-02,abc\n"), "BAD.csv"};
    const kv::PriceDatabase db = kv::BuildPriceDatabase(std::move(read));
    const fs::path cache = scratch / kv::PriceCacheFileName;
    kv::WritePriceCache(cache, kv::fuzz::CacheSeedFiles(), db);
    // Reads with the same list the fuzz target passes. If that list and the issues above drift
    // apart so that the cache is refused, seeding stops here.
    if (!kv::ReadPriceCache(cache, kv::fuzz::CacheSeedFiles())) Fail("the cache seed");
    Seed("price_cache", "three-issues.cache", ReadWhole(cache));

    // The two INI seeds differ in form: one has a comment, a quoted folder with a blank in it and
    // plain line feeds; the other has lower-case names, blanks around the equals sign and CRLF.
    Seed("dataservice_ini", "dataservice.ini",
         "; where the prices are\n[DataService]\nDataFolder=\"~/fund prices\"\n");
    Seed("dataservice_ini", "relative.ini", "[dataservice]\r\ndatafolder = ../data\r\n");
}

void ResultFileSeeds(const fs::path& scratch) {
    kv::SummaryRecord summary;
    // The separators are filled once, before the loop; each pass then fills the same record with
    // new statistics. Case 2, for example, gets buy period 20 and 3.0 percent.
    kv::FillSummarySeparators(summary);
    kv::SummaryStatistics stats;
    kv::Bytes sum;
    for (int i = 1; i <= 3; ++i) {
        stats.TestCaseNo = kv::Integer(i);
        stats.BuyPeriod = kv::Integer(10 * i);
        stats.AnnualPct = kv::Single(1.5f * i);
        kv::FillSummaryRecord(summary, stats);
        const kv::Bytes record = kv::EncodeSummaryRecord(summary);
        // Records follow one another with nothing added between them.
        sum.insert(sum.end(), record.begin(), record.end());
    }
    Seed("summary_file", "three-cases.sum", sum);

    kv::DetailTradeRecord trade;
    kv::DetailFundRecord fund;
    kv::FillDetailSeparators(trade, fund);
    kv::FillDetailTradeRecord(trade, kv::DetailTradeValues{});
    kv::FillDetailFundRecord(fund, kv::DetailFundValues{});
    kv::Bytes det = kv::EncodeDetailTradeRecord(trade);
    // Overwrites the trade record, whose first form is already encoded in det. The file therefore
    // holds the trade, then the notice, then the fund.
    kv::FillNextBuyNotice(trade, "SP-CP");
    const kv::Bytes notice = kv::EncodeDetailTradeRecord(trade);
    const kv::Bytes fundBytes = kv::EncodeDetailFundRecord(fund);
    det.insert(det.end(), notice.begin(), notice.end());
    det.insert(det.end(), fundBytes.begin(), fundBytes.end());
    Seed("detail_file", "trade-notice-fund.det", det);

    kv::RunFiles files;
    const fs::path sig = scratch / "seed.sig";
    kv::OpenOutputFile(files.Signal, sig);
    kv::WriteSignalHeader(files, "Seed signals");
    kv::WriteSignalChange(files, 'S', kv::DateSerial(2000, 1, 5));
    kv::WriteSignalChange(files, 'B', kv::DateSerial(2000, 1, 11));
    // Closing must come before ReadWhole, or text still buffered in the stream could be absent
    // from the seed.
    files.CloseAll();
    Seed("signal_file", "seed.sig", ReadWhole(sig));
    Seed("signal_file", "trade-days.txt", "\"trade days\"\r\n01/04/2000,\"01/06/00\"\r\n");
}

void NumberSeeds() {
    int n = 0;
    for (double v : {0.0, -1.5, 0.25, 1e15, 123456.789, -1e-5}) {
        // The counter rises twice per value, so the names never collide: 0.0 gives str-0 and
        // general-1, -1.5 gives str-2 and general-3, up to general-11.
        Seed("typed_number", "str-" + std::to_string(n++), kv::Str(v));
        Seed("typed_number", "general-" + std::to_string(n++), kv::GeneralText(v));
    }
    // One text with a leading blank, a blank between digits, a D exponent and a trailing letter.
    Seed("typed_number", "val-skips-blanks", " 1 2.5D3x");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    corpus = argv[1];
    // The process number keeps two runs at the same time out of each other's scratch files.
    const fs::path scratch = fs::temp_directory_path() / ("kv-seeds-" + std::to_string(::getpid()));
    // Made before the seed functions run, since the cache and signal writers are given paths
    // directly inside it.
    fs::create_directories(scratch);
    StrategyAndParameterSeeds();
    FamilySeed();
    BatchSeed();
    DataServiceSeeds(scratch);
    ResultFileSeeds(scratch);
    NumberSeeds();
    fs::remove_all(scratch);
    return 0;
}
