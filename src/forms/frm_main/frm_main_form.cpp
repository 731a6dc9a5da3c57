/*
 * Labels the main window's controls and describes how they are arranged. The controls are members
 * of the form, initialised in the header, so they exist before the constructor body sets their
 * captions and tool tips. The arrangement is kept apart from the labels: MenuBar and ToolBar
 * return newly built lists of pointers to those same members. The form keeps ownership, so the
 * pointers hold only as long as the form does.
 */
#include "forms/frm_main/frm_main_form.h"

namespace kv {

FrmMainForm::FrmMainForm() : Form("frmMain") {
    SetCaption("Kelvidore");
    struct Cap {
        // A reference, so that SetCaption reaches the form's own item and not a copy of it.
        MenuItem& item;
        const char* caption;
    };
    // The order of this table has no effect on the menus, which take theirs from MenuBar. A new
    // menu item needs its member in the header, a caption here and a node there.
    for (const Cap& c : {
             // The first entry names its type so that the loop can deduce the list's element type;
             // the bare braces after it then convert to the same type. In a caption, "&" marks the
             // next letter as the access key, which should differ within one menu: under Print,
             // "&Summary" takes S and "S&trategy" takes T.
             Cap{mnuFile, "&File"},
             {mnuFileOpen, "&Open defaults"},
             {mnuFileSave, "&Save Defaults"},
             {mnuFileSaveAs, "Save Defaults As"},
             {mnuFilePrint, "&Print"},
             {mnuFilePrintDetail, "&Detail"},
             {mnuFilePrintSummary, "&Summary"},
             {mnuFilePrintStrategy, "S&trategy"},
             {mnuFileSep1, "-"},
             {mnuFilePreferences, "&Preferences"},
             {mnuFileSep2, "-"},
             {mnuFileExit, "Exit"},
             {mnuFunction, "F&unction"},
             {mnuFunctionExecute, "&Execute"},
             {mnuFunctionRank, "Fund &Rank"},
             {mnuFunctionSort, "&Sort Summary"},
             {mnuVexil, "&Pro Functions"},
             {mnuVexilExecute, "E&xecute DI Vud"},
             {mnuVexilSaveDFT, "Save &Kelvidore DFTs"},
             {mnuVexilSaveParam, "Save DI Vud &Parameters"},
             {mnuVexilLoadParam, "&Load DI Vud Parameters"},
             {mnuVexilSaveRestart, "Save DI Vud &Restart File"},
             {mnuVexilLoadRestart, "Load DI Vud Restart &File"},
             {mnuGraph, "G&raph"},
             {mnuGraphAnn, "&Annual %"},
             {mnuGraphUPI, "&UPI"},
             {mnuGraphMDD, "&MDD"},
             {mnuGraphRobust, "&Robustness"},
             {mnuBatch, "&Batch"},
             {mnuBatchRun, "&Run"},
             {mnuBatchCreate, "&Create "},
             {mnuBatchUpdate, "&Update"},
             {mnuWindow, "&Window"},
             {mnuWindowCascade, "&Cascade"},
             {mnuwindowTile, "&Tile"},
             {mnuWindowArrange, "&Arrange Icons"},
             {mnuHelp, "&Help"},
             {mnuHelpAbout, "&About"},
         })
        c.item.SetCaption(c.caption);

    struct Tip {
        ToolButton& button;
        const char* tip;
    };
    for (const Tip& t : {
             // Naming the type on the first entry serves the same deduction as in the caption
             // table.
             Tip{cmdExecute, "Kelvidore Execute"},
             {cmdOpenDefaults, "Load DFT File"},
             {cmdSaveDefaults, "Save DFT File"},
             {cmdSaveDefaultsAs, "Save DFT File As"},
             {cmdPrintDetail, "Print Detail"},
             {cmdPrintSummary, "Print Summary"},
             {cmdPrintStrategy, "Print Strategy"},
             {cmdRank, "Show Fund Rank"},
             {cmdSort, "Sort Summary"},
             {cmdVexil, "Execute DI Vud"},
             {cmdcreateDFT, "Create Best Results DFT Files"},
             {cmdPause, "Pause DI Vud Execution"},
             {cmdShowOpt, "Show DI Vud Strategy Screen"},
             {cmdShowOpt4, "Show DI Vud Options Screen"},
             {cmdShowOpt2, "Show DI Vud Stops Screen"},
             {cmdShowOpt5, "Buy Filters"},
             {cmdShowOpt3, "Show DI Vud GA Screen "},
             {cmdResult, "Show DI Vud Results Screen"},
             {cmdOS, "Show DI Vud Out of Sample "},
             {cmdTAB, "Show Kelvidore Screen"},
         })
        t.button.SetToolTipText(t.tip);

    // The status panels appear only while an operation reports through them.
    pnlMeter.SetMeter(true);
    // Just these two panels are hidden; pnlStatus, the bar itself, is left as it is.
    pnlAction.SetVisible(false);
    pnlMeter.SetVisible(false);
}

std::vector<MenuNode> FrmMainForm::MenuBar() {
    // Each node pairs an item with its children, and empty braces mark a plain item. Print sits
    // inside File and has three children of its own, so code that walks the tree has to descend
    // more than one level.
    return {
        {&mnuFile,
         {{&mnuFileOpen, {}},
          {&mnuFileSave, {}},
          {&mnuFileSaveAs, {}},
          {&mnuFilePrint,
           {{&mnuFilePrintDetail, {}}, {&mnuFilePrintSummary, {}}, {&mnuFilePrintStrategy, {}}}},
          {&mnuFileSep1, {}},
          {&mnuFilePreferences, {}},
          {&mnuFileSep2, {}},
          {&mnuFileExit, {}}}},
        {&mnuFunction, {{&mnuFunctionExecute, {}}, {&mnuFunctionRank, {}}, {&mnuFunctionSort, {}}}},
        {&mnuVexil,
         {{&mnuVexilExecute, {}},
          {&mnuVexilSaveDFT, {}},
          {&mnuVexilSaveParam, {}},
          {&mnuVexilLoadParam, {}},
          {&mnuVexilSaveRestart, {}},
          {&mnuVexilLoadRestart, {}}}},
        {&mnuGraph,
         {{&mnuGraphAnn, {}}, {&mnuGraphUPI, {}}, {&mnuGraphMDD, {}}, {&mnuGraphRobust, {}}}},
        {&mnuBatch, {{&mnuBatchRun, {}}, {&mnuBatchCreate, {}}, {&mnuBatchUpdate, {}}}},
        {&mnuWindow, {{&mnuWindowCascade, {}}, {&mnuwindowTile, {}}, {&mnuWindowArrange, {}}}},
        {&mnuHelp, {{&mnuHelpAbout, {}}}},
    };
}

std::vector<ToolButton*> FrmMainForm::ToolBar() {
    // Position comes from this list and not from the names: the cmdShowOpt buttons run plain, 4,
    // 2, 5, 3. The tool tips in the constructor are tied to the buttons by reference, so
    // reordering here cannot mix them up.
    return {&cmdExecute,
            &cmdOpenDefaults,
            &cmdSaveDefaults,
            &cmdSaveDefaultsAs,
            &cmdPrintDetail,
            &cmdPrintSummary,
            &cmdPrintStrategy,
            &cmdRank,
            &cmdSort,
            &cmdVexil,
            &cmdcreateDFT,
            &cmdPause,
            &cmdShowOpt,
            &cmdShowOpt4,
            &cmdShowOpt2,
            &cmdShowOpt5,
            &cmdShowOpt3,
            &cmdResult,
            &cmdOS,
            &cmdTAB};
}

} // namespace kv
