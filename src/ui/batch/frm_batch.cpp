/*
 * Gives the batch editor's controls their starting look and returns them to an empty state when
 * the window is unloaded, so the next load starts afresh.
 */
#include "ui/batch/frm_batch.h"

namespace kv {

FrmBatch::FrmBatch() : Form("frmBatch") {
    SetCaption("Kelvidore Batch");
    cmdAdd.SetCaption("Add");
    cmdRemove.SetCaption("Remove");
    cmdSave.SetCaption("Save");
    cmdCancel.SetCaption("Cancel");
    chkBatch.SetCaption("Save Results File");
    ChkSummary.SetCaption("Include Summary");
    chkDetail.SetCaption("Include Detail");
    chkRank.SetCaption("Include Rank List");
    lblDetail.SetCaption("(Must create detail file on output files tab)");
    drvBatch.SetStyle(ComboBox::DropDownList);
    fileBatch.SetMultiSelect(0);
    lstBatch.SetMultiSelect(2);
    TxtBatch.SetLocked(true);
    TxtBatch.SetVisible(false);
}

void FrmBatch::ResetToDesign() {
    for (CheckBox* c : {&chkBatch, &ChkSummary, &chkDetail, &chkRank}) c->SetValue(0);
    TxtBatch.SetText("");
    TxtBatch.SetVisible(false);
    lstBatch.Clear();
    drvBatch.Clear();
    DirBatch.Clear();
    fileBatch.Clear();
    // The handlers skip refilling when the drive or folder equals the remembered one, so these
    // must be emptied along with the lists or the next load could leave them blank.
    DriveBatch.clear();
    DirBatchPath.clear();
    DirBatchLinePaths.clear();
    fileBatchPath.clear();
}

} // namespace kv
