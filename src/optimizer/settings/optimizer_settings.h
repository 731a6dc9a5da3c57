// The optimizer settings record: every option of the five option screens plus the run
// counters, the image of a parameter file (.GPF) and the head of a restart file (.GRF).
// The screens stay the live store of the options; the record only carries them to a file
// and back. Three-way and two-way choices keep one word per button: -1 selected, 0 not.
#pragma once

#include "platform/runtime/fixed_record.h"
#include "platform/runtime/types.h"

#include <array>
#include <span>
#include <string>

namespace kv {

/// Bytes of the record in a file.
inline constexpr int OptimizerSettingsSize = 1096;

/// The optimizer settings record, fields in file order.
struct OptimizerSettings {
    std::string FamilyFilePath;        ///< frmOpt.txtFamily (path of the family file)
    std::string MoneyMarket;           ///< frmOpt.txtMMKT
    Integer OptimizeFamily = 0;        ///< frmOpt.chkOptFamily ("Optimize Family Min Family Size")
    Integer MinFamilySize = 0;         ///< frmOpt.txtNumFunds
    Integer Reserved = 0;              ///< none: never set by the program
    Integer InSampleBeginDay = 0;      ///< frmOpt.txtbegdate2 (hidden day index of txtBegDate)
    Integer InSampleEndDay = 0;        ///< frmOpt.txtenddate2 (hidden day index of txtEndDate)
    Integer BuyRankEqualsSellRank = 0; ///< frmOpt.chkBuySell ("Buy Rank = Sell Rank")
    Integer AllStrategies = 0; ///< frmOpt.chkAllStrat ("Buy and Sell Strategies (All available)")
    std::array<Integer, 13>
        UseStrategy{};                 ///< frmOpt.chkStrategy(0..12), one per strategy type 0..12
    std::array<Integer, 13> BuyMin{};  ///< frmOpt.txtBuymin(0..12) ("Parm1" minimum)
    std::array<Integer, 13> BuyMax{};  ///< frmOpt.txtBuyMax(0..12) ("Parm1" maximum)
    std::array<Integer, 13> SellMin{}; ///< frmOpt.txtSellMin(0..12) ("Parm2" minimum)
    std::array<Integer, 13> SellMax{}; ///< frmOpt.txtSellMax(0..12) ("Parm2" maximum)
    std::array<Integer, 5>
        SlopeLinear{}; ///< element 0 unused; 1..4: frmOpt.chkSlope1L .. chkSlope4L
    std::array<Integer, 5>
        SlopeNonLinear{}; ///< element 0: none; 1..4: frmOpt.chkSlope1N .. chkSlope4N ("Non-linear")
    std::array<Integer, 5>
        SlopeQuadratic{};  ///< element 0: none; 1..4: frmOpt.chkSlope1Q .. chkSlope4Q ("Quadratic")
    Integer GamSmaMin = 0; ///< frmOpt.txtSMAMin ("GAM SMA")
    Integer GamSmaMax = 0; ///< frmOpt.txtSMAMax
    Integer MamEmaMin = 0; ///< frmOpt.txtemamin ("MAM EMA")
    Integer MamEmaMax = 0; ///< frmOpt.txtemamax
    Integer UseCorr = 0;   ///< frmOpt4.chkCorr ("Correlation")
    Single MaxCorrMin = 0; ///< frmOpt4.txtMaxcorrmin ("Max Corr")
    Single MaxCorrMax = 0; ///< frmOpt4.txtMaxcorrmax
    Integer PerCorrMin = 0;               ///< frmOpt4.txtpercorrmin ("Period")
    Integer PerCorrMax = 0;               ///< frmOpt4.txtpercorrmax
    std::array<Integer, 3> ExcludeMmkt{}; ///< frmOpt4.optEXmmkt(0..2) ("Exclude MMKT from Rank")
    Integer MmktHoldMin = 0;              ///< frmOpt4.txtMMKTHoldmin ("MMKT Min Holding Period")
    Integer MmktHoldMax = 0;              ///< frmOpt4.txtMMKTholdMax
    Integer UseDravenhold = 0;            ///< frmOpt4.chkDraven ("Use Dravenhold")
    Integer UsePop = 0;                   ///< frmOpt4.chkPOP ("Use POP")
    Single PopMin = 0;                    ///< frmOpt4.txtpopmin
    Single PopMax = 0;                    ///< frmOpt4.txtpopmax
    Integer AdjustMode = 0;               ///< frmOpt4.optAdjust: 2 "Yes", 0 "No", 1 "Optimize"
    std::string AdjustIndex1;             ///< frmOpt4.txtAdjIndex ("Adjust Index")
    Single AdjustPctMin1 = 0;             ///< frmOpt4.txtAdjPctmin ("Adjust Strategy Parm1")
    Single AdjustPctMax1 = 0;             ///< frmOpt4.txtadjpctmax
    Integer AdjustEmaMin1 = 0;            ///< frmOpt4.txtAdjEmamin ("Adjust EMA Days")
    Integer AdjustEmaMax1 = 0;            ///< frmOpt4.txtadjemamax
    std::string AdjustIndex2;             ///< frmOpt4.txtAdjIndex2
    Single AdjustPctMin2 = 0;             ///< frmOpt4.txtAdjPctmin2 ("Adjust Strategy Parm2")
    Single AdjustPctMax2 = 0;             ///< frmOpt4.txtAdjPctmax2
    Integer AdjustEmaMin2 = 0;            ///< frmOpt4.txtAdjemamin2
    Integer AdjustEmaMax2 = 0;            ///< frmOpt4.txtAdjemamax2
    std::string AdjustIndex3;             ///< frmOpt4.txtAdjIndex3
    Single AdjustPctMin3 = 0;             ///< frmOpt4.txtAdjPctmin3 ("Adjust Top % Pct")
    Single AdjustPctMax3 = 0;             ///< frmOpt4.txtAdjPctMax3
    Integer AdjustEmaMin3 = 0;            ///< frmOpt4.txtAdjemamin3
    Integer AdjustEmaMax3 = 0;            ///< frmOpt4.txtAdjemamax3
    std::string SignalFilePath; ///< frmOpt4.txtSignal ("Signal File"; path chosen with cmdSignal)
    Integer RiskMin = 0;        ///< frmOpt4.txtRiskMin ("Market Risk")
    Integer RiskMax = 0;        ///< frmOpt4.txtRiskMax
    Integer StrfMinHold = 0;    ///< frmOpt4.txtMinhold ("STRF min hold")
    Single ShortLoss = 0;       ///< frmOpt4.txtShortLoss ("Short Loss")
    Integer Delay = 0;          ///< frmOpt4.txtDelay ("Delay")
    Integer UserMinHoldMin = 0; ///< frmOpt4.txtUminholdmin ("User Min Hold")
    Integer UserMinHoldMax = 0; ///< frmOpt4.txtUminholdmax
    Integer NumFundsMin = 0;    ///< frmOpt4.TxtNumFundsMin ("# of Funds")
    Integer NumFundsMax = 0;    ///< frmOpt4.txtNumFundsMax
    Integer TopPctMin = 0;      ///< frmOpt4.txttoppctmin ("Top %")
    Integer TopPctMax = 0;      ///< frmOpt4.txttoppctmax
    Integer UseTopPctModel = 0; ///< frmOpt4.chkToppct ("Top % by Vesk", a hidden box)
    Integer UseLoss = 0;        ///< frmOpt2.chKLoss ("Loss %")
    Integer UseParabolic = 0;   ///< frmOpt2.chkParabolic ("Parabolic")
    Integer UseKaseDev = 0;     ///< frmOpt2.chkKasedev ("Kase Dev")
    Integer UseDynamic = 0;     ///< frmOpt2.chkDynamic ("Dynamic")
    Integer UseEma = 0;         ///< frmOpt2.chkEMA ("EMA")
    Integer UseRorBuy = 0;      ///< frmOpt5.chkBuy ("ROR Buy")
    Integer UseRorSell = 0;     ///< frmOpt2.chkSell ("ROR Sell")
    Integer UseAma = 0;         ///< frmOpt2.chkAMA ("BOSS")
    Integer LossMin = 0;        ///< frmOpt2.txtlossmin
    Single ParaStartMin = 0;    ///< frmOpt2.txtparastartmin ("Start")
    Single ParaAccMin = 0;      ///< frmOpt2.txtparaaccmin ("Accel")
    Integer KasePeriodMin = 0;  ///< frmOpt2.txtkaseperiodmin ("Period")
    Integer KaseStdDevMin = 0;  ///< frmOpt2.txtkasestddevmin ("Std dev")
    Integer DynNomMin = 0;      ///< frmOpt2.txtdynnommin ("Nominal %")
    Integer DynPeriodMin = 0;   ///< frmOpt2.txtdynperiodmin ("Period")
    Integer EmaMin = 0;         ///< frmOpt2.txtemamin (EMA stop "Period")
    Integer BuyAnnMin = 0;      ///< frmOpt5.txtbuyannmin (ROR buy "Ann %")
    Integer BuyDaysMin = 0;     ///< frmOpt5.txtbuydaysmin (ROR buy "Days")
    Integer SellAnnMin = 0;     ///< frmOpt2.txtsellannmin (ROR sell "Ann %")
    Integer SellDaysMin = 0;    ///< frmOpt2.txtselldaysmin (ROR sell "Days")
    Integer AmaMin = 0;         ///< frmOpt2.txtAMAMin (BOSS "Value")
    Integer LossMax = 0;        ///< frmOpt2.txtlossmax
    Single ParaStartMax = 0;    ///< frmOpt2.txtparastartmax
    Single ParaAccMax = 0;      ///< frmOpt2.txtparaaccmax
    Integer KasePeriodMax = 0;  ///< frmOpt2.txtkaseperiodmax
    Integer KaseStdDevMax = 0;  ///< frmOpt2.txtKasestddevmax
    Integer DynNomMax = 0;      ///< frmOpt2.txtdynnommax
    Integer DynPeriodMax = 0;   ///< frmOpt2.txtdynperiodmax
    Integer EmaMax = 0;         ///< frmOpt2.txtemamax
    Integer BuyAnnMax = 0;      ///< frmOpt5.txtbuyannmax
    Integer BuyDaysMax = 0;     ///< frmOpt5.txtbuydaysmax
    Integer SellAnnMax = 0;     ///< frmOpt2.txtsellannmax
    Integer SellDaysMax = 0;    ///< frmOpt2.txtselldaysmax
    Integer AmaMax = 0;         ///< frmOpt2.txtAMAMax
    Integer LossDaysMin = 0;    ///< frmOpt2.txtLossdaysmin ("Day Range": last day of set 1)
    Integer ParaDaysMin = 0;    ///< frmOpt2.txtParaDaysmin
    Integer KaseDaysMin = 0;    ///< frmOpt2.txtKaseDaysmin
    Integer DynDaysMin = 0;     ///< frmOpt2.txtDynDaysmin
    Integer EmaDaysMin = 0;     ///< frmOpt2.txtEMADaysmin
    Integer RSellDaysMin = 0;   ///< frmOpt2.txtRSellDaysMin
    Integer AmaDaysMin = 0;     ///< frmOpt2.txtAMADaysMin
    Integer LossDaysMax = 0;    ///< frmOpt2.txtLossDaysMax
    Integer ParaDaysMax = 0;    ///< frmOpt2.txtParaDaysmax
    Integer KaseDaysMax = 0;    ///< frmOpt2.txtKaseDaysMax
    Integer DynDaysMax = 0;     ///< frmOpt2.txtDynDaysmax
    Integer EmaDaysMax = 0;     ///< frmOpt2.TxtEMADaysMax
    Integer RSellDaysMax = 0;   ///< frmOpt2.txtRSellDaysMax
    Integer AmaDaysMax = 0;     ///< frmOpt2.txtAMADaysMax
    Integer UseLoss2 = 0;       ///< frmOpt2.chkLoss2 (set 2 of the loss stop)
    Integer UseParabolic2 = 0;  ///< frmOpt2.chkParabolic2
    Integer UseKaseDev2 = 0;    ///< frmOpt2.chkKaseDev2
    Integer UseDynamic2 = 0;    ///< frmOpt2.chkDynamic2
    Integer UseEma2 = 0;        ///< frmOpt2.chkEMA2
    Integer UseRorSell2 = 0;    ///< frmOpt2.chkSell2
    Integer UseAma2 = 0;        ///< frmOpt2.chkAMA2
    Integer LossMin2 = 0;       ///< frmOpt2.txtLossmin2
    Single ParaStartMin2 = 0;   ///< frmOpt2.txtParastartmin2
    Single ParaAccMin2 = 0;     ///< frmOpt2.txtParaAccmin2
    Integer KasePeriodMin2 = 0; ///< frmOpt2.txtKasePeriodMin2
    Integer KaseStdDevMin2 = 0; ///< frmOpt2.txtKaseStdDevMin2
    Integer DynNomMin2 = 0;     ///< frmOpt2.txtDynNomMin2
    Integer DynPeriodMin2 = 0;  ///< frmOpt2.txtDynPeriodMin2
    Integer EmaMin2 = 0;        ///< frmOpt2.txtEMAMin2
    Integer SellAnnMin2 = 0;    ///< frmOpt2.txtSellAnnMin2
    Integer SellDaysMin2 = 0;   ///< frmOpt2.txtSellDaysMin2
    Integer AmaMin2 = 0;        ///< frmOpt2.txtAMAMin2
    Integer LossMax2 = 0;       ///< frmOpt2.txtlossmax2
    Single ParaStartMax2 = 0;   ///< frmOpt2.txtParaStartMax2
    Single ParaAccMax2 = 0;     ///< frmOpt2.txtParaAccMax2
    Integer KasePeriodMax2 = 0; ///< frmOpt2.txtKasePeriodMax2
    Integer KaseStdDevMax2 = 0; ///< frmOpt2.txtKaseStdDevMax2
    Integer DynNomMax2 = 0;     ///< frmOpt2.txtDynNomMax2
    Integer DynPeriodMax2 = 0;  ///< frmOpt2.txtDynPeriodMax2
    Integer EmaMax2 = 0;        ///< frmOpt2.txtEMAMax2
    Integer SellAnnMax2 = 0;    ///< frmOpt2.txtSellAnnMax2
    Integer SellDaysMax2 = 0;   ///< frmOpt2.txtSellDaysMax2
    Integer AmaMax2 = 0;        ///< frmOpt2.txtAMAMax2
    std::array<Integer, 3> OptCrit{}; ///< frmOpt3.optOptCrit(0..2): "Annual %", "UPI", "MDD"
    std::array<Single, 3>
        OptCritLimit{}; ///< frmOpt3.txtOptCrit(0..2): limits on annual %, UPI, MDD
    std::array<Integer, 2>
        FirstPopMode{}; ///< frmOpt3.optFirstPop(0..1): "Times # Genes", "Population #"
    std::array<Integer, 2>
        FirstPop{};     ///< frmOpt3.txtFirstPop(0..1): multiplier of the gene count, plain count
    Integer MutPct = 0; ///< frmOpt3.txtMutPct ("Mutation Percentage")
    std::array<Integer, 2>
        PopSizeMode{};                ///< frmOpt3.OptPopSize(0..1): "Times # Genes", "Population #"
    std::array<Integer, 2> PopSize{}; ///< frmOpt3.txtPopSize(0..1): multiplier, plain count
    Integer SelPct = 0;               ///< frmOpt3.txtSelPct ("Survivor Selection Percentage")
    Integer RobustPct = 0;            ///< frmOpt3.txtRobust ("Robust Factor")
    Integer UsePenStop = 0;           ///< frmOpt3.chkPenStop ("Penalize Number of Stop Losses")
    Single PenStopFactor = 0;         ///< frmOpt3.txtPenStop
    Integer UseMinSY = 0;             ///< frmOpt3.chkMinSY ("Minimize Switches per Year")
    Integer MinSY = 0;                ///< frmOpt3.txtMinSY
    Integer UseMaxRobust = 0;         ///< frmOpt3.chkMaxRobust ("Maximize Robustness ")
    Single MaxRobust = 0;             ///< frmOpt3.txtMaxRobust
    std::array<Integer, 2> RobType{}; ///< frmOpt3.optRobtype(0..1): 0 "Average", 1 "Lowest"
    Integer SaveStrat = 0;            ///< frmOpt3.chkSaveStrat ("Save Strategies")
    std::string SaveStratFile;        ///< frmOpt3.txtSaveStrat (path of the saved-strategies file)
    Integer GenerationsDone = 0;      ///< completed generations: frmResults.txtCurrGen less 1
    Integer ResultsLast = 0;          ///< RankedRowsLast
    Integer BestLast = 0;             ///< BestRowsLast
    Integer ResultsCount = 0;  ///< lines of frmResults.lstResults; a restart file: last ranked row
    Integer SavedChromLen = 0; ///< ChromLen
    Integer MaxGens = 0;       ///< frmOpt3.txtMaxGens ("Maximum Generations")
    std::array<Integer, 3> BoOption{}; ///< frmOpt4.OptBO(0..2) ("Use BOOM Option")
    Integer BoPeriodMin = 0;           ///< frmOpt4.txtBOperiodmin ("Parameter 1")
    Integer BoPeriodMax = 0;           ///< frmOpt4.txtboperiodmax
    Integer BoStdDevMin = 0;           ///< frmOpt4.txtBOstddevmin ("Parameter 2")
    Integer BoStdDevMax = 0;           ///< frmOpt4.txtbostddevmax
    Integer OsBeginDay = 0;            ///< frmOpt.txtOSbegdate2 (hidden day index of txtOSbegdate)
    Integer OsEndDay = 0;              ///< frmOpt.txtOSenddate2 (hidden day index of txtOSenddate)
    Integer OsLast = 0;                ///< number of lines in frmOS.lstOS minus 1
    Integer BoMinMin = 0;              ///< frmOpt4.txtBOminmin ("Parameter 3")
    Integer BoMinMax = 0;              ///< frmOpt4.txtBOminmax
    std::string AlphaIndex;            ///< frmOpt.txtAlphaIndex ("Alpha Index")
    Integer UseRsi = 0;                ///< frmOpt2.chkRSI ("RSI")
    Integer RsiPeriodMin = 0;          ///< frmOpt2.txtRSIPeriodMin
    Integer RsiTriggerMin = 0;         ///< frmOpt2.txtRSITriggerMin
    Integer RsiPeriodMax = 0;          ///< frmOpt2.txtRSIPeriodMax
    Integer RsiTriggerMax = 0;         ///< frmOpt2.txtRSITriggerMax
    Integer UseRsi2 = 0;               ///< frmOpt2.chkRSI2
    Integer RsiPeriodMin2 = 0;         ///< frmOpt2.txtRSIPeriodMin2
    Integer RsiTriggerMin2 = 0;        ///< frmOpt2.txtRSITriggerMin2
    Integer RsiPeriodMax2 = 0;         ///< frmOpt2.txtRSIPeriodMax2
    Integer RsiTriggerMax2 = 0;        ///< frmOpt2.txtRSITriggerMax2
    Integer RsiDaysMin = 0;            ///< frmOpt2.txtRSIDaysMin
    Integer RsiDaysMax = 0;            ///< frmOpt2.txtRSIDaysMax
    Integer UseEmaBuy = 0;             ///< frmOpt5.chkEMABuy ("EMA Buy")
    Integer EmaBuyPeriodMin = 0;       ///< frmOpt5.txtEMABuyPeriodMin
    Integer EmaBuyPeriodMax = 0;       ///< frmOpt5.txtEMABuyPeriodMax
    Integer UseParaBuy = 0;            ///< frmOpt5.chkParaBuy ("Parabolic Buy")
    Single ParaBuyStartMin = 0;        ///< frmOpt5.txtParaBuyStartMin
    Single ParaBuyAccMin = 0;          ///< frmOpt5.txtParaBuyAccMin
    Single ParaBuyStartMax = 0;        ///< frmOpt5.txtParaBuyStartMax
    Single ParaBuyAccMax = 0;          ///< frmOpt5.txtParaBuyAccMax
    Integer UseRsiBuy = 0;             ///< frmOpt5.chkRSIBuy ("RSI Buy")
    Integer RsiBuyPeriodMin = 0;       ///< frmOpt5.txtRSIBuyPeriodMin
    Integer RsiBuyTriggerMin = 0;      ///< frmOpt5.txtRSIBuyTriggerMin
    Integer RsiBuyPeriodMax = 0;       ///< frmOpt5.txtRSIBuyPeriodMax
    Integer RsiBuyTriggerMax = 0;      ///< frmOpt5.txtRSIBuyTriggerMax
    Integer UseCorrBuy = 0;            ///< frmOpt5.chkCorrBuy ("Correlation Buy Filter")
    Integer CorrBuyPeriodMin = 0;      ///< frmOpt5.txtCorrBuyPeriodMin
    Single CorrBuyMin = 0;             ///< frmOpt5.txtCorrBuyMin
    Integer CorrBuyPeriodMax = 0;      ///< frmOpt5.txtCorrBuyPeriodMax
    Single CorrBuyMax = 0;             ///< frmOpt5.txtCorrBuyMax
    Integer UseBetaBuy = 0;            ///< frmOpt5.chkBetaBuy ("Beta Buy Filter")
    Integer BetaBuyPeriodMin = 0;      ///< frmOpt5.txtBetaBuyPeriodMin
    Single BetaBuyMin = 0;             ///< frmOpt5.txtBetaBuyMin
    Integer BetaBuyPeriodMax = 0;      ///< frmOpt5.txtBetaBuyPeriodMax
    Single BetaBuyMax = 0;             ///< frmOpt5.txtBetaBuyMax
    Integer UseMinBeta = 0;            ///< frmOpt3.chkMinBeta ("Minimize Beta")
    Integer UseMinCorr = 0;            ///< frmOpt3.chkMinCorr ("Minimize Correlation")
    std::string StratIndex;            ///< frmOpt3.txtStratIndex ("Beta/Corr Index")
    Single MinBeta = 0;                ///< frmOpt3.txtMinBeta
    Integer StratPeriod = 0;           ///< frmOpt3.txtStratPeriod ("Beta/Corr Period")
    Integer CorrForce = 0; ///< frmOpt5.chkCorrForce ("Force Use", correlation buy filter)
    Integer BetaForce = 0; ///< frmOpt5.chkBetaForce ("Force Use", beta buy filter)
    Single MinCorr = 0;    ///< frmOpt3.txtMinCorr
    std::array<Integer, 2>
        BetaBuyCorr{}; ///< frmOpt5.optBetaBuyCorr(0..1): with, without correlation
    std::array<Integer, 2>
        MinBetaCorr{};                   ///< frmOpt3.optMinBetaCorr(0..1): 0 "w/Corr", 1 "w/o Corr"
    Integer EmaForce = 0;                ///< frmOpt.chkEMAForce ("Force Short < Long")
    std::array<Integer, 3> Adj0Option{}; ///< frmOpt2.OptAdj0(0..2) ("Adjust Trailing Loss")
    std::array<Integer, 3> Adj1Option{}; ///< frmOpt2.optAdj1(0..2) ("Adjust EMA Stop")
    std::array<Integer, 3> Adj2Option{}; ///< frmOpt5.optAdj2(0..2) ("Adjust Beta Buy Filter")
    std::array<Integer, 3> Adj3Option{}; ///< frmOpt5.optAdj3(0..2) ("Adjust EMA Buy Filter")
    std::array<std::string, 4> AdjIndex; ///< txtAdjIndex(0..1) of frmOpt2, then of frmOpt5
    std::array<Single, 4>
        AdjFacMin{}; ///< txtAdjFacMin(0..1) of frmOpt2, then of frmOpt5 ("Factor")
    std::array<Single, 4> AdjFacMax{}; ///< txtAdjFacMax(0..1) of frmOpt2, then of frmOpt5
    std::array<Integer, 4>
        AdjDaysMin{}; ///< txtAdjDaysMin(0..1) of frmOpt2, then of frmOpt5 ("EMA Days")
    std::array<Integer, 4> AdjDaysMax{};  ///< txtAdjDaysMax(0..1) of frmOpt2, then of frmOpt5
    Integer UseEmaCross = 0;              ///< frmOpt2.chkEMACross ("EMA Crossover")
    Integer ShortEmaCrossMin = 0;         ///< frmOpt2.txtShortEMACrossMin ("Short EMA")
    Integer ShortEmaCrossMax = 0;         ///< frmOpt2.txtShortEMACrossMax
    Integer LongEmaCrossMin = 0;          ///< frmOpt2.txtLongEMACrossMin ("Long EMA")
    Integer LongEmaCrossMax = 0;          ///< frmOpt2.txtLongEMACrossMax
    Integer UseEmaCross2 = 0;             ///< frmOpt2.chkEMACross2
    Integer ShortEmaCrossMin2 = 0;        ///< frmOpt2.txtShortEMACrossMin2
    Integer ShortEmaCrossMax2 = 0;        ///< frmOpt2.txtShortEMACrossMax2
    Integer LongEmaCrossMin2 = 0;         ///< frmOpt2.txtLongEMACrossMin2
    Integer LongEmaCrossMax2 = 0;         ///< frmOpt2.txtLongEMACrossMax2
    Integer EmaCrossDaysMin = 0;          ///< frmOpt2.txtEMACrossDaysMin
    Integer EmaCrossDaysMax = 0;          ///< frmOpt2.txtEMACrossDaysMax
    Integer UseEmaCrossBuy = 0;           ///< frmOpt5.chkEMACrossBuy ("EMA Crossover Buy Filter")
    Integer ShortEmaCrossBuyMin = 0;      ///< frmOpt5.txtShortEMACrossBuyMin
    Integer ShortEmaCrossBuyMax = 0;      ///< frmOpt5.txtShortEMACrossBuyMax
    Integer LongEmaCrossBuyMin = 0;       ///< frmOpt5.txtLongEMACrossBuyMin
    Integer LongEmaCrossBuyMax = 0;       ///< frmOpt5.txtLongEMACrossBuyMax
    Integer UseTlBuy = 0;                 ///< frmOpt5.chkTLBuy ("Trendline Buy Filter")
    Integer TlBuySizeMin = 0;             ///< frmOpt5.txtTLBuySizeMin ("Size")
    Integer TlBuySizeMax = 0;             ///< frmOpt5.TxtTLBuySizeMax
    Integer UseTl = 0;                    ///< frmOpt2.chkTL ("Trendline")
    Integer TlSizeMin = 0;                ///< frmOpt2.txtTLSizeMin ("Size")
    Integer TlSizeMax = 0;                ///< frmOpt2.txtTLSizeMax
    Integer TlDaysMin = 0;                ///< frmOpt2.txtTLDaysMin
    Integer TlDaysMax = 0;                ///< frmOpt2.txtTLDaysMax
    Integer UseTl2 = 0;                   ///< frmOpt2.chkTL2
    Integer TlSizeMin2 = 0;               ///< frmOpt2.txtTLSizeMin2
    Integer TlSizeMax2 = 0;               ///< frmOpt2.txtTLSizeMax2
    std::array<Integer, 3> LogTlOption{}; ///< frmOpt4.optLogTL(0..2) ("Use Log Trend Line")
    Integer StopBegDay = 0;               ///< frmOpt2.txtStopBegDay ("Stop Begin Day:")
    Integer UseSys1 = 0;                  ///< frmOpt3.chkSys1 ("Optimize System With", row 1)
    std::string Sys1Name;                 ///< frmOpt3.txtSys1Name ("System Name")
    Integer Sys1Weight = 0;               ///< frmOpt3.txtSys1Weight ("Weight %")
    Integer UseSys2 = 0;                  ///< frmOpt3.chkSys2 (row 2)
    std::string Sys2Name;                 ///< frmOpt3.txtSys2Name
    Integer Sys2Weight = 0;               ///< frmOpt3.txtSys2Weight
    std::array<Integer, 3> RatsOption{};  ///< frmOpt4.optRATS(0..2) ("Use RAT except BAT")
    std::array<Integer, 3> BatOption{};   ///< frmOpt4.optBat(0..2) ("Use BAT Option")
    Integer BatPeriodMin = 0;             ///< frmOpt4.txtBatPeriodMin ("Parameter 1")
    Integer BatPeriodMax = 0;             ///< frmOpt4.txtBatPeriodMax
    Integer BatStdDevMin = 0;             ///< frmOpt4.txtBatstddevmin ("Parameter 2")
    Integer BatStdDevMax = 0;             ///< frmOpt4.txtBatstddevmax
    Integer BatMinMin = 0;                ///< frmOpt4.txtBatminmin ("Parameter 3")
    Integer BatMinMax = 0;                ///< frmOpt4.txtBatminMax
    std::array<Integer, 3> BratsOption{}; ///< frmOpt4.optBRATS(0..2) ("Use RAT with BAT")
    Integer RandomMate = 0;               ///< frmOpt3.chkrandomMate ("Randomize Mating of Genes")
    Integer UseMinDiversity = 0;          ///< frmOpt3.chkMinDiversity ("Set Minimum Diversity")
    Integer MinDiversity = 0;             ///< frmOpt3.txtMinDiversity
};

/// The record's file layout, declared once.
const RecordLayout<OptimizerSettings>& OptimizerSettingsLayout();

/// The record's 1096 bytes.
Bytes EncodeOptimizerSettings(const OptimizerSettings& settings);

/// The record held by the first 1096 bytes of `bytes` (a restart file included); fields
/// past the end read as zero.
OptimizerSettings DecodeOptimizerSettings(std::span<const std::uint8_t> bytes);

} // namespace kv
