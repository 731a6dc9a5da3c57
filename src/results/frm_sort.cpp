#include "results/frm_sort.h"

namespace kv {

FrmSort::FrmSort() : Form("frmSort") {
    SetCaption("Kelvidore Sort");
    fraSort.SetCaption("Sort Order");
    OptSort[0].SetCaption("Ascending Order");
    OptSort[1].SetCaption("Descending Order");
    OptSortGroup.Add(OptSort[0]);
    OptSortGroup.Add(OptSort[1]);
    cboSort.SetStyle(ComboBox::DropDownList);
    lblSort.SetCaption("Sort Field:");
    cmdSort.SetCaption("Sort");
    cmdCancel.SetCaption("Cancel");
}

void FrmSort::Design() {
    OptSort[0].SetValue(false);
    OptSort[1].SetValue(false);
    cboSort.Clear();
}

void FrmSort::Load() {
    if (loaded_) return;
    Design();
    loaded_ = true;
    // The frame takes no focus, so the first option gets it, and with it the selection.
    OptSort[0].SetValue(true);
}

void FrmSort::Show() {
    Load();
    if (Shown) Shown();
}

void FrmSort::Unload() {
    if (!loaded_) return;
    loaded_ = false;
    Design();
    if (Unloaded) Unloaded();
}

} // namespace kv
