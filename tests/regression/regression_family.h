// The family of the fixed market's five funds, as an optimizer run of the program uses it:
// its file in the data folder's FTDEF, the data folder in the settings store and the
// strategy screen ranking it.
#pragma once

#include "marketdata/family_file.h"
#include "regression_program.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace kv::regression {

/// Writes the family file of the five funds to `path`.
inline void WriteRegressionFamily(const std::filesystem::path& path) {
    FamilyFileBuffers b;
    b.FamilyHeader.FamilyName = "REGFAM  ";
    b.FamilyHeader.FamilyTitle = std::string(72, ' ');
    b.FamilyHeader.MemberCount = static_cast<Integer>(Funds.size());
    std::ofstream out(path, std::ios::binary);
    WriteFamilyHeader(out, b);
    for (const std::string& s : Funds) {
        b.FamilyMember.MemberSymbol = s;
        WriteFamilyMember(out, b);
    }
}

/// Sets `p` up to optimize over the family; returns the family file's path.
inline std::filesystem::path PrepareRegressionFamily(RegressionProgram& p) {
    const std::filesystem::path data = p.settings.DataDirectory;
    std::filesystem::create_directories(data / "FTDEF");
    const std::filesystem::path family = data / "FTDEF" / "REGFAM.FAM";
    WriteRegressionFamily(family);
    p.ui.PresetSetting("kelvdor6p", "startup", "directory", data.string());
    p.frmTab.optSelect[0].SetValue(true);
    p.frmTab.lstNames.Clear();
    p.frmTab.lstNames.AddItem("REGFAM   Pinned family");
    return family;
}

} // namespace kv::regression
