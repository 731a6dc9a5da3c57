// The settings record's layout against the field table of the parameter file, and its
// bytes laid out by hand, both ways.
#include "optimizer/settings/optimizer_settings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kv {
namespace {

// Checks a packed binary record from three sides: the layout's own field list against a table, a
// record encoded to bytes, and bytes decoded to a record. HandLaid sets a value in the record and
// writes the matching bytes itself, so the codec is never compared only with its own output. The
// two codec tests and the length test each build a fresh HandLaid, and they share no state. The
// rows of kTable leave no gaps: each offset is the previous offset plus the previous byte count. A
// change to one field's width therefore moves every row after it.
struct ExpectedField {
    // An array is listed once under its bare name, without an element index.
    const char* name;
    // Counted in bytes from the start of the record, beginning at zero.
    int offset;
    // The whole field, not one element: UseStrategy has 13 words of two bytes, so its row says 26.
    int bytes;
};

// Offset and bytes of every field (first element of an array) as the file table lists them.
const ExpectedField kTable[] = {
    {"FamilyFilePath", 0, 60},
    {"MoneyMarket", 60, 8},
    {"OptimizeFamily", 68, 2},
    {"MinFamilySize", 70, 2},
    {"Reserved", 72, 2},
    {"InSampleBeginDay", 74, 2},
    {"InSampleEndDay", 76, 2},
    {"BuyRankEqualsSellRank", 78, 2},
    {"AllStrategies", 80, 2},
    {"UseStrategy", 82, 26},
    {"BuyMin", 108, 26},
    {"BuyMax", 134, 26},
    {"SellMin", 160, 26},
    {"SellMax", 186, 26},
    {"SlopeLinear", 212, 10},
    {"SlopeNonLinear", 222, 10},
    {"SlopeQuadratic", 232, 10},
    {"GamSmaMin", 242, 2},
    {"GamSmaMax", 244, 2},
    {"MamEmaMin", 246, 2},
    {"MamEmaMax", 248, 2},
    {"UseCorr", 250, 2},
    {"MaxCorrMin", 252, 4},
    {"MaxCorrMax", 256, 4},
    {"PerCorrMin", 260, 2},
    {"PerCorrMax", 262, 2},
    {"ExcludeMmkt", 264, 6},
    {"MmktHoldMin", 270, 2},
    {"MmktHoldMax", 272, 2},
    {"UseDravenhold", 274, 2},
    {"UsePop", 276, 2},
    {"PopMin", 278, 4},
    {"PopMax", 282, 4},
    {"AdjustMode", 286, 2},
    {"AdjustIndex1", 288, 8},
    {"AdjustPctMin1", 296, 4},
    {"AdjustPctMax1", 300, 4},
    {"AdjustEmaMin1", 304, 2},
    {"AdjustEmaMax1", 306, 2},
    {"AdjustIndex2", 308, 8},
    {"AdjustPctMin2", 316, 4},
    {"AdjustPctMax2", 320, 4},
    {"AdjustEmaMin2", 324, 2},
    {"AdjustEmaMax2", 326, 2},
    {"AdjustIndex3", 328, 8},
    {"AdjustPctMin3", 336, 4},
    {"AdjustPctMax3", 340, 4},
    {"AdjustEmaMin3", 344, 2},
    {"AdjustEmaMax3", 346, 2},
    {"SignalFilePath", 348, 60},
    {"RiskMin", 408, 2},
    {"RiskMax", 410, 2},
    {"StrfMinHold", 412, 2},
    {"ShortLoss", 414, 4},
    {"Delay", 418, 2},
    {"UserMinHoldMin", 420, 2},
    {"UserMinHoldMax", 422, 2},
    {"NumFundsMin", 424, 2},
    {"NumFundsMax", 426, 2},
    {"TopPctMin", 428, 2},
    {"TopPctMax", 430, 2},
    {"UseTopPctModel", 432, 2},
    {"UseLoss", 434, 2},
    {"UseParabolic", 436, 2},
    {"UseKaseDev", 438, 2},
    {"UseDynamic", 440, 2},
    {"UseEma", 442, 2},
    {"UseRorBuy", 444, 2},
    {"UseRorSell", 446, 2},
    {"UseAma", 448, 2},
    {"LossMin", 450, 2},
    {"ParaStartMin", 452, 4},
    {"ParaAccMin", 456, 4},
    {"KasePeriodMin", 460, 2},
    {"KaseStdDevMin", 462, 2},
    {"DynNomMin", 464, 2},
    {"DynPeriodMin", 466, 2},
    {"EmaMin", 468, 2},
    {"BuyAnnMin", 470, 2},
    {"BuyDaysMin", 472, 2},
    {"SellAnnMin", 474, 2},
    {"SellDaysMin", 476, 2},
    {"AmaMin", 478, 2},
    {"LossMax", 480, 2},
    {"ParaStartMax", 482, 4},
    {"ParaAccMax", 486, 4},
    {"KasePeriodMax", 490, 2},
    {"KaseStdDevMax", 492, 2},
    {"DynNomMax", 494, 2},
    {"DynPeriodMax", 496, 2},
    {"EmaMax", 498, 2},
    {"BuyAnnMax", 500, 2},
    {"BuyDaysMax", 502, 2},
    {"SellAnnMax", 504, 2},
    {"SellDaysMax", 506, 2},
    {"AmaMax", 508, 2},
    {"LossDaysMin", 510, 2},
    {"ParaDaysMin", 512, 2},
    {"KaseDaysMin", 514, 2},
    {"DynDaysMin", 516, 2},
    {"EmaDaysMin", 518, 2},
    {"RSellDaysMin", 520, 2},
    {"AmaDaysMin", 522, 2},
    {"LossDaysMax", 524, 2},
    {"ParaDaysMax", 526, 2},
    {"KaseDaysMax", 528, 2},
    {"DynDaysMax", 530, 2},
    {"EmaDaysMax", 532, 2},
    {"RSellDaysMax", 534, 2},
    {"AmaDaysMax", 536, 2},
    {"UseLoss2", 538, 2},
    {"UseParabolic2", 540, 2},
    {"UseKaseDev2", 542, 2},
    {"UseDynamic2", 544, 2},
    {"UseEma2", 546, 2},
    {"UseRorSell2", 548, 2},
    {"UseAma2", 550, 2},
    {"LossMin2", 552, 2},
    {"ParaStartMin2", 554, 4},
    {"ParaAccMin2", 558, 4},
    {"KasePeriodMin2", 562, 2},
    {"KaseStdDevMin2", 564, 2},
    {"DynNomMin2", 566, 2},
    {"DynPeriodMin2", 568, 2},
    {"EmaMin2", 570, 2},
    {"SellAnnMin2", 572, 2},
    {"SellDaysMin2", 574, 2},
    {"AmaMin2", 576, 2},
    {"LossMax2", 578, 2},
    {"ParaStartMax2", 580, 4},
    {"ParaAccMax2", 584, 4},
    {"KasePeriodMax2", 588, 2},
    {"KaseStdDevMax2", 590, 2},
    {"DynNomMax2", 592, 2},
    {"DynPeriodMax2", 594, 2},
    {"EmaMax2", 596, 2},
    {"SellAnnMax2", 598, 2},
    {"SellDaysMax2", 600, 2},
    {"AmaMax2", 602, 2},
    {"OptCrit", 604, 6},
    {"OptCritLimit", 610, 12},
    {"FirstPopMode", 622, 4},
    {"FirstPop", 626, 4},
    {"MutPct", 630, 2},
    {"PopSizeMode", 632, 4},
    {"PopSize", 636, 4},
    {"SelPct", 640, 2},
    {"RobustPct", 642, 2},
    {"UsePenStop", 644, 2},
    {"PenStopFactor", 646, 4},
    {"UseMinSY", 650, 2},
    {"MinSY", 652, 2},
    {"UseMaxRobust", 654, 2},
    {"MaxRobust", 656, 4},
    {"RobType", 660, 4},
    {"SaveStrat", 664, 2},
    {"SaveStratFile", 666, 60},
    {"GenerationsDone", 726, 2},
    {"ResultsLast", 728, 2},
    {"BestLast", 730, 2},
    {"ResultsCount", 732, 2},
    {"SavedChromLen", 734, 2},
    {"MaxGens", 736, 2},
    {"BoOption", 738, 6},
    {"BoPeriodMin", 744, 2},
    {"BoPeriodMax", 746, 2},
    {"BoStdDevMin", 748, 2},
    {"BoStdDevMax", 750, 2},
    {"OsBeginDay", 752, 2},
    {"OsEndDay", 754, 2},
    {"OsLast", 756, 2},
    {"BoMinMin", 758, 2},
    {"BoMinMax", 760, 2},
    {"AlphaIndex", 762, 5},
    {"UseRsi", 767, 2},
    {"RsiPeriodMin", 769, 2},
    {"RsiTriggerMin", 771, 2},
    {"RsiPeriodMax", 773, 2},
    {"RsiTriggerMax", 775, 2},
    {"UseRsi2", 777, 2},
    {"RsiPeriodMin2", 779, 2},
    {"RsiTriggerMin2", 781, 2},
    {"RsiPeriodMax2", 783, 2},
    {"RsiTriggerMax2", 785, 2},
    {"RsiDaysMin", 787, 2},
    {"RsiDaysMax", 789, 2},
    {"UseEmaBuy", 791, 2},
    {"EmaBuyPeriodMin", 793, 2},
    {"EmaBuyPeriodMax", 795, 2},
    {"UseParaBuy", 797, 2},
    {"ParaBuyStartMin", 799, 4},
    {"ParaBuyAccMin", 803, 4},
    {"ParaBuyStartMax", 807, 4},
    {"ParaBuyAccMax", 811, 4},
    {"UseRsiBuy", 815, 2},
    {"RsiBuyPeriodMin", 817, 2},
    {"RsiBuyTriggerMin", 819, 2},
    {"RsiBuyPeriodMax", 821, 2},
    {"RsiBuyTriggerMax", 823, 2},
    {"UseCorrBuy", 825, 2},
    {"CorrBuyPeriodMin", 827, 2},
    {"CorrBuyMin", 829, 4},
    {"CorrBuyPeriodMax", 833, 2},
    {"CorrBuyMax", 835, 4},
    {"UseBetaBuy", 839, 2},
    {"BetaBuyPeriodMin", 841, 2},
    {"BetaBuyMin", 843, 4},
    {"BetaBuyPeriodMax", 847, 2},
    {"BetaBuyMax", 849, 4},
    {"UseMinBeta", 853, 2},
    {"UseMinCorr", 855, 2},
    {"StratIndex", 857, 5},
    {"MinBeta", 862, 4},
    {"StratPeriod", 866, 2},
    {"CorrForce", 868, 2},
    {"BetaForce", 870, 2},
    {"MinCorr", 872, 4},
    {"BetaBuyCorr", 876, 4},
    {"MinBetaCorr", 880, 4},
    {"EmaForce", 884, 2},
    {"Adj0Option", 886, 6},
    {"Adj1Option", 892, 6},
    {"Adj2Option", 898, 6},
    {"Adj3Option", 904, 6},
    {"AdjIndex", 910, 20},
    {"AdjFacMin", 930, 16},
    {"AdjFacMax", 946, 16},
    {"AdjDaysMin", 962, 8},
    {"AdjDaysMax", 970, 8},
    {"UseEmaCross", 978, 2},
    {"ShortEmaCrossMin", 980, 2},
    {"ShortEmaCrossMax", 982, 2},
    {"LongEmaCrossMin", 984, 2},
    {"LongEmaCrossMax", 986, 2},
    {"UseEmaCross2", 988, 2},
    {"ShortEmaCrossMin2", 990, 2},
    {"ShortEmaCrossMax2", 992, 2},
    {"LongEmaCrossMin2", 994, 2},
    {"LongEmaCrossMax2", 996, 2},
    {"EmaCrossDaysMin", 998, 2},
    {"EmaCrossDaysMax", 1000, 2},
    {"UseEmaCrossBuy", 1002, 2},
    {"ShortEmaCrossBuyMin", 1004, 2},
    {"ShortEmaCrossBuyMax", 1006, 2},
    {"LongEmaCrossBuyMin", 1008, 2},
    {"LongEmaCrossBuyMax", 1010, 2},
    {"UseTlBuy", 1012, 2},
    {"TlBuySizeMin", 1014, 2},
    {"TlBuySizeMax", 1016, 2},
    {"UseTl", 1018, 2},
    {"TlSizeMin", 1020, 2},
    {"TlSizeMax", 1022, 2},
    {"TlDaysMin", 1024, 2},
    {"TlDaysMax", 1026, 2},
    {"UseTl2", 1028, 2},
    {"TlSizeMin2", 1030, 2},
    {"TlSizeMax2", 1032, 2},
    {"LogTlOption", 1034, 6},
    {"StopBegDay", 1040, 2},
    {"UseSys1", 1042, 2},
    {"Sys1Name", 1044, 5},
    {"Sys1Weight", 1049, 2},
    {"UseSys2", 1051, 2},
    {"Sys2Name", 1053, 5},
    {"Sys2Weight", 1058, 2},
    {"RatsOption", 1060, 6},
    {"BatOption", 1066, 6},
    {"BatPeriodMin", 1072, 2},
    {"BatPeriodMax", 1074, 2},
    {"BatStdDevMin", 1076, 2},
    {"BatStdDevMax", 1078, 2},
    {"BatMinMin", 1080, 2},
    {"BatMinMax", 1082, 2},
    {"BratsOption", 1084, 6},
    {"RandomMate", 1090, 2},
    {"UseMinDiversity", 1092, 2},
    {"MinDiversity", 1094, 2},
};

// Walks the table and looks each row up in the layout by name, then compares the start of the
// field and the sum of its element widths.
TEST(OptimizerSettingsLayout, EveryFieldAtItsOffset) {
    const auto& layout = OptimizerSettingsLayout();
    // The last row begins at 1094 and takes 2 bytes, so the record ends at 1096. The layout and
    // the constant must both agree with that.
    EXPECT_EQ(layout.Size(), 1096);
    EXPECT_EQ(OptimizerSettingsSize, 1096);
    for (const ExpectedField& e : kTable) {
        const FieldInfo* f = layout.Find(e.name);
        // The layout names array elements one by one, so the bare name of an array finds nothing
        // and its first element is tried: UseStrategy becomes UseStrategy(0), which must sit at
        // 82.
        if (!f) f = layout.Find(std::string(e.name) + "(0)");
        // This has to be an ASSERT, because the next line dereferences f. A missing name ends the
        // test there, with the later rows unchecked.
        ASSERT_NE(f, nullptr) << e.name;
        EXPECT_EQ(f->offset, e.offset) << e.name;
        // The field's bytes: every element of an array together.
        int total = 0;
        // The opening bracket keeps longer names out of the sum. FirstPop( matches FirstPop(0) and
        // FirstPop(1) but not FirstPopMode, and LossMin( does not match LossMin2.
        const std::string prefix = std::string(e.name) + "(";
        // A scalar matches by its full name and adds one width; an array matches by prefix and
        // adds one width per element. For FirstPop that is 2 + 2 = 4.
        for (const FieldInfo& g : layout.Fields())
            if (g.name == e.name || g.name.rfind(prefix, 0) == 0) total += g.width;
        EXPECT_EQ(total, e.bytes) << e.name;
    }
}

// Writes the low byte first: 95 becomes 5F 00. The buffer must already reach offset + 1, since
// nothing here makes it grow.
void PutWord(Bytes& b, int offset, int value) {
    b[offset] = static_cast<std::uint8_t>(value & 0xFF);
    b[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// The offset is a copy that moves on with each byte, so the list is written in file order, lowest
// address first.
void PutBytes(Bytes& b, int offset, std::initializer_list<int> bytes) {
    for (int v : bytes) b[offset++] = static_cast<std::uint8_t>(v);
}

// Stops at the terminating zero without writing it, so the blanks already in the field stay as its
// padding. FDRXX at 60 fills 60 to 64 and leaves 65 to 67 blank.
void PutChars(Bytes& b, int offset, const char* text) {
    for (std::size_t i = 0; text[i]; ++i) b[offset + i] = static_cast<std::uint8_t>(text[i]);
}

// A record with a value in a field of each kind, and the same record as bytes laid out by
// hand from the table: text fields blank-padded, words little-endian, singles IEEE.
struct HandLaid {
    OptimizerSettings record;
    // Zeros cover every number not set below, so the comparison also requires a fresh record to
    // encode its untouched numbers as zero.
    Bytes bytes = Bytes(1096, 0);
    // Keep the assignments in pairs: a value set in the record without its bytes, or the reverse,
    // makes the comparisons fail. The blanks must go in before any text, because filling them
    // later would wipe the letters.
    HandLaid() {
        // Every text field of an empty box is blanks.
        for (auto [offset, width] : {std::pair{0, 60},
                                     {60, 8},
                                     {288, 8},
                                     {308, 8},
                                     {328, 8},
                                     {348, 60},
                                     {666, 60},
                                     {762, 5},
                                     {857, 5},
                                     {910, 20},
                                     {1044, 5},
                                     {1053, 5}})
            std::memset(bytes.data() + offset, ' ', static_cast<std::size_t>(width));
        // Each doubled backslash is one character, so the path is 19 characters long and bytes 19
        // to 59 remain blank.
        record.FamilyFilePath = "C:\\FT\\USERDEF\\A.FAM";
        PutChars(bytes, 0, "C:\\FT\\USERDEF\\A.FAM");
        record.MoneyMarket = "FDRXX";
        PutChars(bytes, 60, "FDRXX");
        record.MinFamilySize = 15;
        PutWord(bytes, 70, 15);
        record.InSampleBeginDay = 51;
        PutWord(bytes, 74, 51);
        // 4000 is 0x0FA0, so A0 comes first and 0F second. Both bytes are non-zero, which would
        // show up a swapped byte order.
        record.InSampleEndDay = 4000;
        PutBytes(bytes, 76, {0xA0, 0x0F});
        // Element 4 of an array of words starting at 82 lies at 82 + 4 * 2 = 90.
        record.UseStrategy[4] = 1;
        PutWord(bytes, 90, 1);
        // The last of 13 elements: 134 + 12 * 2 = 158, directly before SellMin at 160.
        record.BuyMax[12] = 95;
        PutWord(bytes, 158, 95);
        // The last of five elements: 232 + 4 * 2 = 240.
        record.SlopeQuadratic[4] = 1;
        PutWord(bytes, 240, 1);
        // The bytes of the bit pattern go in reverse, CD CC 4C 3F, as for the words.
        record.MaxCorrMin = 0.8f; // 0x3F4CCCCD
        PutBytes(bytes, 252, {0xCD, 0xCC, 0x4C, 0x3F});
        // Element 1 lies at 264 + 2 = 266. Minus one in two's complement is FF FF, so decoding
        // must treat the word as signed.
        record.ExcludeMmkt[1] = -1;
        PutBytes(bytes, 266, {0xFF, 0xFF});
        record.AdjustMode = 2;
        PutWord(bytes, 286, 2);
        // Five characters in a field of eight, so bytes 313 to 315 keep their blanks.
        record.AdjustIndex2 = "SP-CP";
        PutChars(bytes, 308, "SP-CP");
        record.ShortLoss = 0.75f; // 0x3F400000
        PutBytes(bytes, 414, {0x00, 0x00, 0x40, 0x3F});
        record.OptCrit[0] = -1;
        PutBytes(bytes, 604, {0xFF, 0xFF});
        // Elements here are four bytes wide: 610 + 2 * 4 = 618.
        record.OptCritLimit[2] = -2.5f; // 0xC0200000
        PutBytes(bytes, 618, {0x00, 0x00, 0x20, 0xC0});
        // Two words side by side, 4 at 626 and 100 at 628, making up the four bytes of the table
        // row.
        record.FirstPop = {4, 100};
        PutWord(bytes, 626, 4);
        PutWord(bytes, 628, 100);
        record.GenerationsDone = 7;
        PutWord(bytes, 726, 7);
        // 300 is 0x012C, which no single byte can hold, so the high byte 01 has to survive.
        record.SavedChromLen = 300;
        PutBytes(bytes, 734, {0x2C, 0x01});
        record.OsLast = -1;
        PutBytes(bytes, 756, {0xFF, 0xFF});
        record.AlphaIndex = "SP-CP";
        PutChars(bytes, 762, "SP-CP");
        // The five-byte text at 762 ends at 766, so this word starts at 767. Padding for alignment
        // would shift it and the fields after it.
        record.UseRsi = 1; // an odd offset
        PutWord(bytes, 767, 1);
        // Elements are five characters wide: 910 + 3 * 5 = 925. The three letters leave 928 and
        // 929 blank.
        record.AdjIndex[3] = "RUT";
        PutChars(bytes, 925, "RUT");
        // The last of four singles: 946 + 3 * 4 = 958.
        record.AdjFacMax[3] = 2.0f; // 0x40000000
        PutBytes(bytes, 958, {0x00, 0x00, 0x00, 0x40});
        // 200 is C8 with a zero high byte. Read as one signed byte it would turn negative; read as
        // a word it stays 200.
        record.AdjDaysMax[0] = 200;
        PutBytes(bytes, 970, {0xC8, 0x00});
        // The name fills its five bytes completely, so the field has neither padding nor a
        // terminator.
        record.Sys2Name = "ABCDE";
        PutChars(bytes, 1053, "ABCDE");
        // The last of three elements: 1084 + 2 * 2 = 1088.
        record.BratsOption[2] = -1;
        PutBytes(bytes, 1088, {0xFF, 0xFF});
        // The final word takes bytes 1094 and 1095, the end of the record.
        record.MinDiversity = 20;
        PutWord(bytes, 1094, 20);
    }
};

// Compares the whole buffer, so a stray byte in a field that HandLaid leaves alone fails the test
// as well.
TEST(OptimizerSettingsLayout, EncodesToHandLaidBytes) {
    HandLaid h;
    EXPECT_EQ(EncodeOptimizerSettings(h.record), h.bytes);
}

// Reads single fields first, so that a failure names the field, then encodes the result again to
// cover the rest.
TEST(OptimizerSettingsLayout, DecodesHandLaidBytes) {
    HandLaid h;
    const OptimizerSettings r = DecodeOptimizerSettings(h.bytes);
    // Text comes back with its blanks.
    EXPECT_EQ(r.MoneyMarket, "FDRXX   ");
    EXPECT_EQ(r.AdjustIndex2, "SP-CP   ");
    EXPECT_EQ(r.AdjIndex[3], "RUT  ");
    // An element nobody set still comes back as five blanks, not as an empty string.
    EXPECT_EQ(r.AdjIndex[0], "     ");
    EXPECT_EQ(r.Sys2Name, "ABCDE");
    EXPECT_EQ(r.InSampleEndDay, 4000);
    EXPECT_EQ(r.UseStrategy[4], 1);
    EXPECT_EQ(r.BuyMax[12], 95);
    EXPECT_EQ(r.SlopeQuadratic[4], 1);
    // Exact comparison is right for singles here, since the four bytes hold the same bit pattern
    // as the literal.
    EXPECT_EQ(r.MaxCorrMin, 0.8f);
    EXPECT_EQ(r.ExcludeMmkt[1], -1);
    EXPECT_EQ(r.OptCritLimit[2], -2.5f);
    EXPECT_EQ(r.SavedChromLen, 300);
    EXPECT_EQ(r.OsLast, -1);
    EXPECT_EQ(r.UseRsi, 1);
    EXPECT_EQ(r.AdjFacMax[3], 2.0f);
    EXPECT_EQ(r.BratsOption[2], -1);
    EXPECT_EQ(r.MinDiversity, 20);
    // And the decoded record encodes to the same bytes.
    EXPECT_EQ(EncodeOptimizerSettings(r), h.bytes);
}

TEST(OptimizerSettingsLayout, LongerFileReadsItsFirstRecordShorterReadsZeros) {
    HandLaid h;
    Bytes longer = h.bytes;
    // Everything past byte 1095 is filled with x, so reading beyond the first record would change
    // the re-encoded bytes.
    longer.resize(3779, 'x');
    EXPECT_EQ(EncodeOptimizerSettings(DecodeOptimizerSettings(longer)), h.bytes);

    // The cut at 1000 falls between two fields: EmaCrossDaysMin ends at 999 and EmaCrossDaysMax
    // would start at 1000.
    Bytes shorter(h.bytes.begin(), h.bytes.begin() + 1000);
    const OptimizerSettings r = DecodeOptimizerSettings(shorter);
    EXPECT_EQ(r.BratsOption[2], 0);
    EXPECT_EQ(r.MinDiversity, 0);
    // Text beyond the end comes back empty, unlike the blanks of a text field that is present.
    EXPECT_EQ(r.Sys2Name, "");
    // Bytes 925 to 929 lie before the cut, so this element is read as usual.
    EXPECT_EQ(r.AdjIndex[3], "RUT  ");
}

} // namespace
} // namespace kv
