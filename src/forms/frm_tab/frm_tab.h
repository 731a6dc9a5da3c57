// The strategy screen's controls, under the names the screen's code uses. The engine, the
// market-data code, the strategy record and the screen's own handlers all read and write
// these controls; the Qt view shows them. Constructing the struct gives every control its
// design value (caption, text, tick, visibility, enabled state, length limit).
#pragma once

#include "forms/frm_tab/frm_tab_dialogs.h"
#include "platform/controls/caption_controls.h"
#include "platform/controls/check_box.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/command_button.h"
#include "platform/controls/control_array.h"
#include "platform/controls/form.h"
#include "platform/controls/grid.h"
#include "platform/controls/list_box.h"
#include "platform/controls/option_button.h"
#include "platform/controls/tab_strip.h"
#include "platform/controls/text_box.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// A member control named after itself, and a control array with its indexes.
// clang-format off
#define KV_CONTROL(Type, name) Type name{this, #name}
#define KV_CONTROLS(Type, name, ...) ControlArray<Type> name{this, #name, __VA_ARGS__}
// clang-format on

/// The strategy screen `frmTab`: one tab control `tabMain` with seven tabs.
class FrmTab : public Form {
public:
    /// Every control with its design value.
    FrmTab();

    // Window level, outside the tabs.
    KV_CONTROL(TabStrip, tabMain);       ///< the seven tabs
    KV_CONTROL(Label, lblDefault);       ///< "Defaults : " and the applied strategy file
    KV_CONTROL(CommonDialog, CMDialog1); ///< the screen's common file dialog
    KV_CONTROL(FileListBox, File1);      ///< hidden list of the "*.FAM" files of a folder

    // Tab 0 "Funds/Index".
    KV_CONTROL(Label, lblNames);   ///< "Families available for selection: " or funds
    KV_CONTROL(TextBox, txtNames); ///< search box above lstNames
    KV_CONTROL(ListBox, lstNames); ///< families or funds a run ranks (sorted, extended)
    KV_CONTROL(Label, lblIndex);   ///< "Money Market Fund:"
    KV_CONTROL(TextBox, txtIndex); ///< search box above lstIndex
    KV_CONTROL(ListBox, lstIndex); ///< every fund; the selected one is the money market
    KV_CONTROL(Frame, frmSelect);  ///< "Families/Individual", hidden for good
    OptionGroup optSelectGroup;    ///< the two buttons of frmSelect
    KV_CONTROLS(OptionButton, optSelect, 0, 1);      ///< (0) "Families", (1) "Individual"
    KV_CONTROL(Frame, fraBetaCorr);                  ///< "Beta/Corr"
    KV_CONTROL(Label, lblStratIndex);                ///< "Beta/Corr Index"
    KV_CONTROL(TextBox, txtStratIndex);              ///< index symbol of beta, correlation, alpha
    KV_CONTROL(Label, lblStratPeriod);               ///< "Beta/Corr Period"
    KV_CONTROL(TextBox, txtStratPeriod);             ///< window in days
    OptionGroup optMinBetaCorrGroup;                 ///< the two buttons of optMinBetaCorr
    KV_CONTROLS(OptionButton, optMinBetaCorr, 0, 1); ///< with or without correlation
    KV_CONTROL(Frame, fraCorr);                      ///< the correlation limit
    KV_CONTROL(CheckBox, chkCorr);                   ///< "Correlation"
    KV_CONTROL(Label, lblMaxCorr);                   ///< "Max Corr"
    KV_CONTROL(TextBox, txtMaxCorr);                 ///< largest correlation with a holding
    KV_CONTROL(SpinButton, spnMaxCorr);              ///< steps txtMaxCorr by 0.1
    KV_CONTROL(Label, lblCorrPeriod);                ///< "Period"
    KV_CONTROL(TextBox, txtCorrPeriod);              ///< correlation window in days
    KV_CONTROL(SpinButton, spnCorrPeriod);           ///< steps txtCorrPeriod
    KV_CONTROL(Label, lblMmktminhold);               ///< "Money Market Min Hold"
    KV_CONTROL(TextBox, txtMmktminhold);             ///< money-market minimum hold, days
    KV_CONTROL(SpinButton, spnMmktminhold);          ///< steps txtMmktminhold
    KV_CONTROL(CheckBox, chkExclude);                ///< "Exclude Money Market From Ranking"

    // Tab 1 "Strategy".
    KV_CONTROL(Label, lblStrategy);                  ///< "Buy and sell strategy:"
    KV_CONTROL(ComboBox, cboStrategy);               ///< the thirteen ranking methods
    KV_CONTROL(CheckBox, chkBuysel);                 ///< "Set sell rank = buy rank"
    KV_CONTROL(Label, lblBuymin);                    ///< "Buy min" (relabelled per strategy)
    KV_CONTROL(TextBox, txtBuymin);                  ///< buy period range: first
    KV_CONTROL(SpinButton, spnBuymin);               ///< steps txtBuymin
    KV_CONTROL(Label, lblBuymax);                    ///< "Buy max"
    KV_CONTROL(TextBox, txtBuymax);                  ///< buy period range: last
    TextBox& txtBuyMax = txtBuymax;                  ///< the same box, as some code spells it
    KV_CONTROL(SpinButton, spnBuymax);               ///< steps txtBuymax
    KV_CONTROL(Label, lblBuyDelta);                  ///< "Buy Delta"
    KV_CONTROL(TextBox, txtBuyDelta);                ///< buy period range: step
    KV_CONTROL(SpinButton, spnBuyDelta);             ///< steps txtBuyDelta
    KV_CONTROL(Label, lblSelmin);                    ///< "Sell min"
    KV_CONTROL(TextBox, txtSelmin);                  ///< sell period range: first
    KV_CONTROL(SpinButton, spnSelmin);               ///< steps txtSelmin
    KV_CONTROL(Label, lblSelmax);                    ///< "Sell max"
    KV_CONTROL(TextBox, txtSelmax);                  ///< sell period range: last
    KV_CONTROL(SpinButton, spnSelmax);               ///< steps txtSelmax
    KV_CONTROL(Label, lblSelDelta);                  ///< "Sell Delta"
    KV_CONTROL(TextBox, txtSelDelta);                ///< sell period range: step
    KV_CONTROL(SpinButton, spnSelDelta);             ///< steps txtSelDelta
    KV_CONTROL(Label, lblMinTS1);                    ///< "Min TS 1"
    KV_CONTROL(TextBox, txtMinTS1);                  ///< pairwise-strength range 1: first
    KV_CONTROL(SpinButton, spnMinTS1);               ///< steps txtMinTS1
    KV_CONTROL(Label, lblMaxTS1);                    ///< "Max TS 1"
    KV_CONTROL(TextBox, txtMaxTS1);                  ///< pairwise-strength range 1: last
    KV_CONTROL(SpinButton, spnMaxTS1);               ///< steps txtMaxTS1
    KV_CONTROL(Label, lblDeltaTS1);                  ///< "Delta TS 1"
    KV_CONTROL(TextBox, txtDeltaTS1);                ///< pairwise-strength range 1: step
    KV_CONTROL(SpinButton, spnDeltaTS1);             ///< steps txtDeltaTS1
    KV_CONTROL(Label, lblMinTS2);                    ///< "Min TS 2"
    KV_CONTROL(TextBox, txtMinTS2);                  ///< pairwise-strength range 2: first
    KV_CONTROL(SpinButton, spnMinTS2);               ///< steps txtMinTS2
    KV_CONTROL(Label, lblMaxTS2);                    ///< "Max TS 2"
    KV_CONTROL(TextBox, txtMaxTS2);                  ///< pairwise-strength range 2: last
    KV_CONTROL(SpinButton, spnMaxTS2);               ///< steps txtMaxTS2
    KV_CONTROL(Label, lblDeltaTS2);                  ///< "Delta TS 2"
    KV_CONTROL(TextBox, txtDeltaTS2);                ///< pairwise-strength range 2: step
    KV_CONTROL(SpinButton, spnDeltaTS2);             ///< steps txtDeltaTS2
    KV_CONTROL(Label, lblSMAPeriod);                 ///< "GAM SMA Period" (relabelled per strategy)
    KV_CONTROL(TextBox, txtSMAPeriod);               ///< smoothing period of strategies 9 and 10
    KV_CONTROL(SpinButton, spnSMAperiod);            ///< steps txtSMAPeriod
    KV_CONTROL(TextBox, txtAlphaIndex);              ///< alpha index, in txtSMAPeriod's place
    KV_CONTROL(Label, lblDayone);                    ///< "Start date"
    KV_CONTROL(TextBox, txtDayone);                  ///< start date, "mm/dd/yyyy"
    KV_CONTROL(SpinButton, spnDayone);               ///< steps the start day
    KV_CONTROL(TextBox, txtDayone2);                 ///< hidden start day index
    KV_CONTROL(Label, lblDayend);                    ///< "End date"
    KV_CONTROL(TextBox, txtDayend);                  ///< end date, "mm/dd/yyyy"
    KV_CONTROL(SpinButton, spnDayend);               ///< steps the end day
    KV_CONTROL(TextBox, TxtDayend2);                 ///< hidden end day index
    KV_CONTROL(Label, lblMany);                      ///< "# funds"
    KV_CONTROL(TextBox, txtMany);                    ///< number of funds held at once
    KV_CONTROL(SpinButton, spnMany);                 ///< steps txtMany
    KV_CONTROL(Label, lblTopholdpcent);              ///< "Top %"
    KV_CONTROL(TextBox, txtTopholdpcent);            ///< share of the ranking that may be held
    KV_CONTROL(Label, lblDelay);                     ///< "Delay"
    KV_CONTROL(TextBox, txtDelay);                   ///< days between signal and trade
    KV_CONTROL(SpinButton, spnDelay);                ///< steps txtDelay
    KV_CONTROL(Label, lblMinhold);                   ///< "STRF Min hold"
    KV_CONTROL(TextBox, txtMinhold);                 ///< STRF minimum hold, days
    KV_CONTROL(Label, lblUMinHold);                  ///< "User Min Hold"
    KV_CONTROL(TextBox, txtUMinHold);                ///< user minimum hold, days
    KV_CONTROL(Label, lblShortsaleloss);             ///< "Short loss"
    KV_CONTROL(TextBox, txtShortsaleloss);           ///< short-sale loss %
    KV_CONTROL(Frame, fraBuySlope);                  ///< " Buy Slope Type "
    OptionGroup optBuySlopeGroup;                    ///< the buttons of fraBuySlope
    KV_CONTROLS(OptionButton, optBuySlope, 0, 2);    ///< linear, non-linear, quadratic
    KV_CONTROL(Frame, fraSellSlope);                 ///< " Sell Slope Type "
    OptionGroup optSellSlopeGroup;                   ///< the buttons of fraSellSlope
    KV_CONTROLS(OptionButton, optSellSlope, 0, 2);   ///< linear, non-linear, quadratic
    KV_CONTROL(Frame, fraTradingDays);               ///< "Trading Days"
    OptionGroup optTradingDaysGroup;                 ///< the buttons of fraTradingDays
    KV_CONTROLS(OptionButton, optTradingDays, 0, 2); ///< daily, weekly, user defined
    KV_CONTROL(Label, lblTradingDays);               ///< "Days"
    KV_CONTROL(TextBox, txtTradingDays);             ///< user-defined interval, days
    KV_CONTROL(CheckBox, chkBO);                     ///< "BOOM"
    KV_CONTROL(TextBox, txtBOperiod);                ///< BOOM period
    KV_CONTROL(TextBox, txtBOstddev);                ///< BOOM width
    KV_CONTROL(TextBox, txtBOmin);                   ///< BOOM minimum
    KV_CONTROL(CheckBox, chkBat);                    ///< "BAT"
    KV_CONTROL(TextBox, txtBatPeriod);               ///< BAT period
    KV_CONTROL(TextBox, txtBatstddev);               ///< BAT width
    KV_CONTROL(TextBox, txtBatmin);                  ///< BAT minimum
    KV_CONTROL(Label, lblBandPeriod);                ///< "Period" over the BOOM/BAT boxes
    KV_CONTROL(Label, lblBandStdDev);                ///< "StdDev"
    KV_CONTROL(Label, lblBandMin);                   ///< "Min"
    KV_CONTROL(CheckBox, chkBRats);                  ///< "RAT with BAT"
    KV_CONTROL(CheckBox, chkRATS);                   ///< "RAT except BAT"
    KV_CONTROL(CheckBox, chkTrend);                  ///< "Use POP"
    KV_CONTROL(TextBox, txtTrend);                   ///< POP value
    KV_CONTROL(CheckBox, chkShorttrading);           ///< "Use Short Trading"
    KV_CONTROL(CheckBox, chkLogTL);                  ///< "Use Log Trendline"
    KV_CONTROL(CheckBox, chkUseDravenhold);          ///< "Use Dravenhold Option"
    KV_CONTROL(Frame, fraAdjust);                    ///< the adjust-by-index sets
    KV_CONTROL(CheckBox, chkAdjust);                 ///< "Adjust "
    KV_CONTROL(Label, lblAdjustIndex);               ///< "Adjust Index"
    KV_CONTROL(TextBox, txtAdjustIndex);             ///< set 1: index symbol
    KV_CONTROL(Label, lblAdjustPct);                 ///< "Adjust Strategy Parm1"
    KV_CONTROL(TextBox, txtAdjustPct);               ///< set 1: factor
    KV_CONTROL(Label, lblAdjustDays);                ///< "Adjust EMA Days"
    KV_CONTROL(TextBox, txtAdjustDays);              ///< set 1: moving-average days
    KV_CONTROL(Label, lblAdjustIndex2);              ///< "Adjust Index"
    KV_CONTROL(TextBox, txtAdjustIndex2);            ///< set 2: index symbol
    KV_CONTROL(Label, lblAdjustPct2);                ///< "Adjust Strategy Parm2"
    KV_CONTROL(TextBox, txtAdjustPct2);              ///< set 2: factor
    KV_CONTROL(Label, lblAdjustdays2);               ///< "Adjust EMA Days"
    KV_CONTROL(TextBox, txtAdjustdays2);             ///< set 2: moving-average days
    KV_CONTROL(Label, lblAdjustIndex3);              ///< "Adjust Index"
    KV_CONTROL(TextBox, txtAdjustIndex3);            ///< set 3: index symbol
    KV_CONTROL(Label, lblAdjustpct3);                ///< "Adjust Top % Pct"
    KV_CONTROL(TextBox, txtAdjustpct3);              ///< set 3: factor
    KV_CONTROL(Label, lblAdjustdays3);               ///< "Adjust EMA Days"
    KV_CONTROL(TextBox, txtAdjustdays3);             ///< set 3: moving-average days
    KV_CONTROL(Frame, fraSignal);                    ///< the signal-file options
    KV_CONTROL(CheckBox, chkUseSigFile);             ///< "Use Signal File"
    KV_CONTROL(TextBox, txtSigfile);                 ///< market signal file
    KV_CONTROL(CheckBox, chkBalanceFunds);           ///< "Balance Multiple Funds"
    KV_CONTROL(Label, lblMarketRisk);                ///< "Market Risk"
    KV_CONTROL(TextBox, txtMarketRisk);              ///< market risk % with a signal file
    KV_CONTROL(SpinButton, spnMarketRisk);           ///< steps txtMarketRisk
    KV_CONTROL(CheckBox, chkUseTradeSig);            ///< "Use Trade Signal"
    KV_CONTROL(TextBox, txtUseTradesig);             ///< trade-signal file

    // Tabs 2 "Stop Loss" and 3 "Buy Filters": the 18 stop and buy-filter slots.
    KV_CONTROLS(CheckBox, chkStopLoss, 0, 17); ///< first-range switch / filter switch
    KV_CONTROLS(CheckBox, chkStopLoss2, {0, 1, 2, 3, 4, 6, 7, 8, 14, 17}); ///< second range
    KV_CONTROLS(Label, lblSL1to, 0, 1);              ///< "  to" between the from and to boxes
    KV_CONTROLS(TextBox, txtSL0day, 0, 3);           ///< Trailing day ranges
    KV_CONTROLS(TextBox, txtSL1day, 0, 3);           ///< Parabolic day ranges
    KV_CONTROLS(TextBox, txtSL2day, 0, 3);           ///< Kase Dev day ranges
    KV_CONTROLS(TextBox, txtSL3day, 0, 3);           ///< Dynamic day ranges
    KV_CONTROLS(TextBox, txtSL4day, 0, 3);           ///< EMA stop day ranges
    KV_CONTROLS(TextBox, txtSL6day, 0, 3);           ///< Min ROR sell stop day ranges
    KV_CONTROLS(TextBox, txtsl7day, 0, 3);           ///< BOSS day ranges
    KV_CONTROLS(TextBox, txtSL8day, 0, 3);           ///< RSI stop day ranges
    KV_CONTROLS(TextBox, txtSL14day, 0, 3);          ///< EMA crossover day ranges
    KV_CONTROLS(TextBox, txtSL17day, 0, 3);          ///< Trendline day ranges
    KV_CONTROL(Label, lblcutlosspcent);              ///< "Loss %"
    KV_CONTROLS(TextBox, txtcutlosspcent, 0, 1);     ///< trailing loss % per range
    KV_CONTROL(Label, lblPBstart);                   ///< "Start"
    KV_CONTROLS(TextBox, txtPBstart, 0, 1);          ///< parabolic start per range
    KV_CONTROL(Label, lblPBMax);                     ///< "Maximum"
    KV_CONTROLS(TextBox, txtPBMax, 0, 1);            ///< parabolic maximum per range
    KV_CONTROL(Label, lblPBacc);                     ///< "Acceleration"
    KV_CONTROLS(TextBox, txtPBacc, 0, 1);            ///< parabolic acceleration per range
    KV_CONTROL(Label, lblDevperiod);                 ///< "Period"
    KV_CONTROLS(TextBox, txtDevperiod, 0, 1);        ///< Kase Dev period per range
    KV_CONTROL(Label, lblStdDev);                    ///< "StdDev"
    KV_CONTROLS(TextBox, txtStdDev, 0, 1);           ///< Kase Dev width per range
    KV_CONTROL(Label, lblDynamic);                   ///< "Nominal %"
    KV_CONTROLS(TextBox, txtDynamic, 0, 1);          ///< dynamic stop nominal % per range
    KV_CONTROL(Label, lblDynPeriod);                 ///< "Period"
    KV_CONTROLS(TextBox, txtDynPeriod, 0, 1);        ///< dynamic stop period per range
    KV_CONTROL(Label, lblAvgPeriod);                 ///< "Period"
    KV_CONTROLS(TextBox, txtAvgPeriod, 0, 1);        ///< EMA stop period per range
    KV_CONTROL(Label, lblSellAnn);                   ///< "Min Ann %"
    KV_CONTROLS(TextBox, txtSellAnn, 0, 1);          ///< Min ROR sell stop annual % per range
    KV_CONTROL(Label, lblSellDays);                  ///< "Mkt Days"
    KV_CONTROLS(TextBox, txtSellDays, 0, 1);         ///< Min ROR sell stop days per range
    KV_CONTROL(Label, lblAMAPeriod);                 ///< "Value"
    KV_CONTROLS(TextBox, txtAmaPeriod, 0, 1);        ///< BOSS value per range
    KV_CONTROL(Label, lblRSIPeriod);                 ///< "RSI Period"
    KV_CONTROLS(TextBox, txtRSIPeriod, 0, 1);        ///< RSI stop period per range
    KV_CONTROL(Label, lblRSITrigger);                ///< "RSI Trigger"
    KV_CONTROLS(TextBox, txtRSITrigger, 0, 1);       ///< RSI stop trigger per range
    KV_CONTROL(Label, lblShortPeriod);               ///< "Short EMA"
    KV_CONTROLS(TextBox, txtShortPeriod, 0, 2);      ///< EMA crossover short periods (2: buy)
    KV_CONTROL(Label, lblLongPeriod);                ///< "Long EMA"
    KV_CONTROLS(TextBox, txtLongPeriod, 0, 2);       ///< EMA crossover long periods (2: buy)
    KV_CONTROL(Label, lblTLSize);                    ///< "Size"
    KV_CONTROLS(TextBox, txtTLSize, 0, 1);           ///< trendline stop size per range
    KV_CONTROLS(CheckBox, chkAdj, 0, 3);             ///< the four adjustments
    KV_CONTROLS(Label, lblAdjIndex, 0, 3);           ///< "Index"
    KV_CONTROLS(TextBox, txtAdjIndex, 0, 3);         ///< adjustment index symbols
    KV_CONTROLS(Label, lblAdjFac, 0, 3);             ///< "Factor"
    KV_CONTROLS(TextBox, txtAdjFac, 0, 3);           ///< adjustment factors
    KV_CONTROLS(Label, lblAdjDays, 0, 3);            ///< "EMA Days"
    KV_CONTROLS(TextBox, txtAdjDays, 0, 3);          ///< adjustment EMA days
    KV_CONTROL(Label, lblBuyAnn);                    ///< "Min Ann %"
    KV_CONTROLS(TextBox, txtBuyAnn, 0, 0);           ///< Min ROR buy filter annual %
    KV_CONTROL(Label, lblBuyDays);                   ///< "Mkt Days"
    KV_CONTROLS(TextBox, txtBuyDays, 0, 0);          ///< Min ROR buy filter days
    KV_CONTROL(Label, lblEMABuyPeriod);              ///< "Period"
    KV_CONTROL(TextBox, txtEMABuyPeriod);            ///< EMA buy filter period
    KV_CONTROL(Label, lblParaBuyStart);              ///< "Start"
    KV_CONTROL(TextBox, txtParaBuyStart);            ///< parabolic buy filter start
    KV_CONTROL(Label, lblParaBuyMax);                ///< "Maximum"
    KV_CONTROL(TextBox, txtParaBuyMax);              ///< parabolic buy filter maximum
    KV_CONTROL(Label, lblParaBuyAcc);                ///< "Acceleration"
    KV_CONTROL(TextBox, txtParaBuyAcc);              ///< parabolic buy filter acceleration
    KV_CONTROL(Label, lblRSIBuyPeriod);              ///< "RSI Period"
    KV_CONTROL(TextBox, txtRSIBuyPeriod);            ///< RSI buy filter period
    KV_CONTROL(Label, lblRSIBuyTrigger);             ///< "RSI Trigger"
    KV_CONTROL(TextBox, txtRSIBuyTrigger);           ///< RSI buy filter trigger
    KV_CONTROL(Label, lblCorrBuyPeriod);             ///< "Period"
    KV_CONTROL(TextBox, txtCorrBuyPeriod);           ///< correlation buy filter period
    KV_CONTROL(Label, lblCorrBuy);                   ///< "Correlation"
    KV_CONTROL(TextBox, txtCorrBuy);                 ///< correlation buy filter limit
    KV_CONTROL(Label, lblBetaBuyPeriod);             ///< "Period"
    KV_CONTROL(TextBox, txtBetaBuyPeriod);           ///< beta buy filter period
    KV_CONTROL(Label, lblBetaBuy);                   ///< "Beta"
    KV_CONTROL(TextBox, txtBetaBuy);                 ///< beta buy filter limit
    OptionGroup optBetaBuyCorrGroup;                 ///< the two buttons of optBetaBuyCorr
    KV_CONTROLS(OptionButton, optBetaBuyCorr, 0, 1); ///< with or without correlation
    KV_CONTROL(Label, lblShortPeriodBuy);            ///< "Short EMA"
    KV_CONTROL(Label, lblLongPeriodBuy);             ///< "Long EMA"
    KV_CONTROL(Label, lblTLBuySize);                 ///< "Size"
    KV_CONTROL(TextBox, txtTLBuySize);               ///< trendline buy filter size
    KV_CONTROL(Frame, fraCombine);                   ///< "Combine System With"
    KV_CONTROL(Label, lblSysName);                   ///< "System Name"
    KV_CONTROL(Label, lblSysWeight);                 ///< "Weight%"
    KV_CONTROL(CheckBox, chkSys1);                   ///< merged system 1 on
    KV_CONTROL(TextBox, txtSys1Name);                ///< merged system 1 symbol
    KV_CONTROL(TextBox, txtSys1Weight);              ///< merged system 1 weight %
    KV_CONTROL(CheckBox, chkSys2);                   ///< merged system 2 on
    KV_CONTROL(TextBox, txtSys2Name);                ///< merged system 2 symbol
    KV_CONTROL(TextBox, txtSys2Weight);              ///< merged system 2 weight %

    // Tab 4 "Output Files".
    KV_CONTROL(CommandButton, cmdSummary); ///< "Output Files": choose the summary file
    KV_CONTROL(TextBox, txtSummaryFile);   ///< summary file (read-only)
    KV_CONTROL(CheckBox, chkPrintDetail);  ///< "Create Detail File"
    KV_CONTROL(TextBox, txtPrintdetail);   ///< detail file (read-only, hidden)
    KV_CONTROL(CheckBox, chkMakeSig);      ///< "Make Signal File"
    KV_CONTROL(TextBox, txtMakeSig);       ///< signal file to make (hidden)
    KV_CONTROL(Label, lblMakeSigDesc);     ///< "Signal Description:"
    KV_CONTROL(TextBox, txtMakeSigDesc);   ///< signal description (hidden)
    KV_CONTROL(CheckBox, chkMakeFNU);      ///< "Make FNU File"
    KV_CONTROL(TextBox, txtFnufile);       ///< FNU file (read-only, hidden)
    KV_CONTROL(Label, lblFnutitle);        ///< "FNU Title:"
    KV_CONTROL(TextBox, txtFnutitle);      ///< FNU title (read-only, hidden)
    KV_CONTROL(Label, lblFnuSymbol);       ///< "FNU Symbol:"
    KV_CONTROL(TextBox, txtFnuSymbol);     ///< FNU symbol (read-only, hidden)

    // Tab 5 "Summary Grid" and tab 6 "Detail Grid".
    KV_CONTROL(Grid, grdSummary);         ///< one row per test case, 17 columns
    KV_CONTROL(Label, lblCancel);         ///< "Press CANCEL to stop execution"
    KV_CONTROL(CommandButton, cmdCancel); ///< "Cancel": stops a running simulation
    KV_CONTROL(Grid, grdDetail);          ///< trades and per-fund statistics, 22 columns

    /// A strategy file is being put on the screen: the rules for a person's choices leave
    /// the file's values the run can use as they are.
    bool applyingFile = false;
    /// A file's values are being brought into range: the boxes the checks move are listed
    /// with the file's own report, not one by one.
    bool checkingFileValues = false;
    /// The box whose own rule, on being left, last moved the start day, and the day it moved
    /// it to; "" once anything else moved it or the person set a date since.
    std::string startDayMovedBy;
    long startDayMovedTo = 0;
    /// The strategy file the screen shows as its own, as the file's record bytes, and the
    /// record bytes the screen gave once the file was on it; both empty for none. A save of a
    /// screen that still gives those bytes writes the file's own, so a file opened and saved
    /// untouched keeps its bytes, the fields the screen fills with its usual values included.
    std::vector<std::uint8_t> openedFileRecord;
    std::vector<std::uint8_t> openedScreenRecord;
};

#undef KV_CONTROL
#undef KV_CONTROLS

/// The four day-bound boxes of sell-stop slot `slot` (0 first from, 1 first to, 2 second
/// from, 3 second to); null for a buy filter or a stop without day windows.
ControlArray<TextBox>* DayBoundBoxes(FrmTab& tab, int slot);
/// The same, to read.
const ControlArray<TextBox>* DayBoundBoxes(const FrmTab& tab, int slot);

} // namespace kv
