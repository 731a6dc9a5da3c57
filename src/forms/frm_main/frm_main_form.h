// The main window's controls: its menus, the 20 tool-bar buttons and the status panels
// that long operations write to.
#pragma once

#include "platform/controls/controls.h"

#include <vector>

namespace kv {

/// A menu with its items in order (a separator is an item captioned "-").
struct MenuNode {
    MenuItem* item;                 ///< the menu or item
    std::vector<MenuNode> children; ///< its items, empty for a plain item
};

/// The main window `frmMain`.
struct FrmMainForm : Form {
    /// Every control with its design caption, tool tip and flags.
    FrmMainForm();

    // File
    MenuItem mnuFile{this, "mnuFile"};                           ///< "&File"
    MenuItem mnuFileOpen{this, "mnuFileOpen"};                   ///< "&Open defaults"
    MenuItem mnuFileSave{this, "mnuFileSave"};                   ///< "&Save Defaults"
    MenuItem mnuFileSaveAs{this, "mnuFileSaveAs"};               ///< "Save Defaults As"
    MenuItem mnuFilePrint{this, "mnuFilePrint"};                 ///< "&Print" submenu
    MenuItem mnuFilePrintDetail{this, "mnuFilePrintDetail"};     ///< "&Detail"
    MenuItem mnuFilePrintSummary{this, "mnuFilePrintSummary"};   ///< "&Summary"
    MenuItem mnuFilePrintStrategy{this, "mnuFilePrintStrategy"}; ///< "S&trategy"
    MenuItem mnuFileSep1{this, "mnuFileSep1"};                   ///< separator
    MenuItem mnuFilePreferences{this, "mnuFilePreferences"};     ///< "&Preferences"
    MenuItem mnuFileSep2{this, "mnuFileSep2"};                   ///< separator
    MenuItem mnuFileExit{this, "mnuFileExit"};                   ///< "Exit"
    // Function
    MenuItem mnuFunction{this, "mnuFunction"};               ///< "F&unction"
    MenuItem mnuFunctionExecute{this, "mnuFunctionExecute"}; ///< "&Execute"
    MenuItem mnuFunctionRank{this, "mnuFunctionRank"};       ///< "Fund &Rank"
    MenuItem mnuFunctionSort{this, "mnuFunctionSort"};       ///< "&Sort Summary"
    // Pro Functions
    MenuItem mnuVexil{this, "mnuVexil"};                       ///< "&Pro Functions"
    MenuItem mnuVexilExecute{this, "mnuVexilExecute"};         ///< "E&xecute DI Vud"
    MenuItem mnuVexilSaveDFT{this, "mnuVexilSaveDFT"};         ///< "Save &Kelvidore DFTs"
    MenuItem mnuVexilSaveParam{this, "mnuVexilSaveParam"};     ///< "Save DI Vud &Parameters"
    MenuItem mnuVexilLoadParam{this, "mnuVexilLoadParam"};     ///< "&Load DI Vud Parameters"
    MenuItem mnuVexilSaveRestart{this, "mnuVexilSaveRestart"}; ///< "Save DI Vud &Restart File"
    MenuItem mnuVexilLoadRestart{this, "mnuVexilLoadRestart"}; ///< "Load DI Vud Restart &File"
    // Graph
    MenuItem mnuGraph{this, "mnuGraph"};             ///< "G&raph"
    MenuItem mnuGraphAnn{this, "mnuGraphAnn"};       ///< "&Annual %"
    MenuItem mnuGraphUPI{this, "mnuGraphUPI"};       ///< "&UPI"
    MenuItem mnuGraphMDD{this, "mnuGraphMDD"};       ///< "&MDD"
    MenuItem mnuGraphRobust{this, "mnuGraphRobust"}; ///< "&Robustness"
    // Batch
    MenuItem mnuBatch{this, "mnuBatch"};             ///< "&Batch"
    MenuItem mnuBatchRun{this, "mnuBatchRun"};       ///< "&Run"
    MenuItem mnuBatchCreate{this, "mnuBatchCreate"}; ///< "&Create "
    MenuItem mnuBatchUpdate{this, "mnuBatchUpdate"}; ///< "&Update"
    // Window
    MenuItem mnuWindow{this, "mnuWindow"};               ///< "&Window" (lists the children)
    MenuItem mnuWindowCascade{this, "mnuWindowCascade"}; ///< "&Cascade"
    MenuItem mnuwindowTile{this, "mnuwindowTile"};       ///< "&Tile"
    MenuItem mnuWindowArrange{this, "mnuWindowArrange"}; ///< "&Arrange Icons"
    // Help
    MenuItem mnuHelp{this, "mnuHelp"};           ///< "&Help"
    MenuItem mnuHelpAbout{this, "mnuHelpAbout"}; ///< "&About"

    // Tool bar, left to right
    Panel pnlTool{this, "pnlTool"};                          ///< the bar
    ToolButton cmdExecute{this, "cmdExecute"};               ///< 1 "Kelvidore Execute"
    ToolButton cmdOpenDefaults{this, "cmdOpenDefaults"};     ///< 2 "Load DFT File"
    ToolButton cmdSaveDefaults{this, "cmdSaveDefaults"};     ///< 3 "Save DFT File"
    ToolButton cmdSaveDefaultsAs{this, "cmdSaveDefaultsAs"}; ///< 4 "Save DFT File As"
    ToolButton cmdPrintDetail{this, "cmdPrintDetail"};       ///< 5 "Print Detail"
    ToolButton cmdPrintSummary{this, "cmdPrintSummary"};     ///< 6 "Print Summary"
    ToolButton cmdPrintStrategy{this, "cmdPrintStrategy"};   ///< 7 "Print Strategy"
    ToolButton cmdRank{this, "cmdRank"};                     ///< 8 "Show Fund Rank"
    ToolButton cmdSort{this, "cmdSort"};                     ///< 9 "Sort Summary"
    ToolButton cmdVexil{this, "cmdVexil"};                   ///< 10 "Execute DI Vud"
    ToolButton cmdcreateDFT{this, "cmdcreateDFT"};           ///< 11 best results as DFT files
    ToolButton cmdPause{this, "cmdPause"};                   ///< 12 "Pause DI Vud Execution"
    ToolButton cmdShowOpt{this, "cmdShowOpt"};               ///< 13 optimizer strategy screen
    ToolButton cmdShowOpt4{this, "cmdShowOpt4"};             ///< 14 optimizer options screen
    ToolButton cmdShowOpt2{this, "cmdShowOpt2"};             ///< 15 optimizer stops screen
    ToolButton cmdShowOpt5{this, "cmdShowOpt5"};             ///< 16 "Buy Filters"
    ToolButton cmdShowOpt3{this, "cmdShowOpt3"};             ///< 17 optimizer GA screen
    ToolButton cmdResult{this, "cmdResult"};                 ///< 18 best results
    ToolButton cmdOS{this, "cmdOS"};                         ///< 19 out of sample
    ToolButton cmdTAB{this, "cmdTAB"};                       ///< 20 "Show Kelvidore Screen"

    // Status bar
    Panel pnlStatus{this, "pnlStatus"}; ///< the bar
    Panel pnlAction{this, "pnlAction"}; ///< text of the operation in progress
    Panel pnlMeter{this, "pnlMeter"};   ///< percentage meter 0-100

    /// The menu bar: each menu with its items, in order.
    std::vector<MenuNode> MenuBar();
    /// The tool-bar buttons, left to right.
    std::vector<ToolButton*> ToolBar();
};

} // namespace kv
