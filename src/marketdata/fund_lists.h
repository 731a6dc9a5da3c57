// Filling the strategy screen's fund lists: the families of the family folders in
// lstNames, and every issue of the data service in lstIndex (and lstNames).
#pragma once

#include "marketdata/market_context.h"

#include <string>

namespace kv {

/// A family's line in lstNames: the file's base name up to its first ".", cut or padded
/// to 8 characters, in upper case; a blank; the 72-character title.
std::string FamilyLine(const std::string& fileName, const std::string& familyTitle);

/// Refills lstNames with every family of the three family folders (a folder that does not
/// exist lists nothing), and with `withIssues` refills lstIndex with every issue, showing
/// progress in pnlAction and pnlMeter. A family folder or file that cannot be read shows
/// which folder the service must have and ends the program: then false. A family file
/// shorter than a header and an issue no run can load (see WalkIssueLines) are not listed;
/// with `withIssues` (the start-up's fill) one message names them with why.
bool LoadFamilyList(MarketContext& context, bool withIssues);

/// Refills lstNames and lstIndex with every issue of the data service a run can load; one
/// message names those it cannot, with why.
void LoadFundList(MarketContext& context);

} // namespace kv
