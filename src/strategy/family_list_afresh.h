// The strategy screen's family list read again from the family folders, for a family file
// written since it was filled (the optimizer's working and best families).
#pragma once

namespace kv {

class FrmTab;

/// Chooses the fund option and then the family option, so that the screen's handler lists
/// the family files as they are on disk now.
void ListFamiliesAfresh(FrmTab& frmTab);

} // namespace kv
