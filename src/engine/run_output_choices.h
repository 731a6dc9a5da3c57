// What the strategy screen asks a run to write and to merge, copied when Execute starts,
// so that the set-up and the indicator preparation read no control for them.
#pragma once

#include <string>

namespace kv {

/// The screen's file names, their headers' texts and the merged systems of one run.
struct RunOutputChoices {
    bool MakeSignalFile = false;   ///< chkMakeSig
    std::string SignalFile;        ///< txtMakeSig
    std::string SignalDescription; ///< txtMakeSigDesc
    std::string FnuFile;           ///< txtFnufile
    std::string FnuSymbol;         ///< txtFnuSymbol
    std::string FnuTitle;          ///< txtFnutitle
    std::string DetailFile;        ///< txtPrintdetail
    std::string SummaryFile;       ///< txtSummaryFile
    std::string BetaCorrIndex;     ///< txtStratIndex: the index of Beta/Corr/Alpha
    std::string AlphaIndex;        ///< txtAlphaIndex: the Alpha strategy's index
    bool SellEqualsBuy = false;    ///< chkBuysel
    bool System1 = false;          ///< chkSys1
    bool System2 = false;          ///< chkSys2
    std::string System1Symbol;     ///< txtSys1Name
    std::string System2Symbol;     ///< txtSys2Name

    bool operator==(const RunOutputChoices&) const = default;
};

} // namespace kv
