// What the chromosome tests share: the four option screens the gene table reads, set to
// a known state, and a family file written byte by byte.
#pragma once

#include "optimizer/chromosome/gene_table.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kv::test {

/// Element indexes of a three-way choice.
inline constexpr int ChoiceYes = 0;
inline constexpr int ChoiceNo = 1;
inline constexpr int ChoiceOptimize = 2;

/// The screens the gene table is built from.
struct GeneScreens {
    FrmOpt o1;
    FrmOpt2 o2;
    FrmOpt4 o4;
    FrmOpt5 o5;

    GeneTableScreens Refs() const { return {o1, o2, o4, o5}; }

    /// Every check box of the four screens' gene groups.
    std::vector<CheckBox*> GroupBoxes() {
        return {&o4.chkCorr,       &o4.chkPOP,       &o4.chkDraven,      &o2.chKLoss,
                &o2.chkParabolic,  &o2.chkKasedev,   &o2.chkDynamic,     &o2.chkEMA,
                &o5.chkBuy,        &o2.chkSell,      &o1.chkOptFamily,   &o2.chkLoss2,
                &o2.chkParabolic2, &o2.chkKaseDev2,  &o2.chkDynamic2,    &o2.chkEMA2,
                &o2.chkSell2,      &o2.chkAMA,       &o2.chkAMA2,        &o2.chkRSI,
                &o2.chkRSI2,       &o5.chkEMABuy,    &o5.chkParaBuy,     &o5.chkRSIBuy,
                &o5.chkCorrBuy,    &o5.chkCorrForce, &o5.chkBetaBuy,     &o5.chkBetaForce,
                &o2.chkEMACross,   &o2.chkEMACross2, &o5.chkEMACrossBuy, &o5.chkTLBuy,
                &o2.chkTL,         &o2.chkTL2};
    }

    /// Every three-way choice of the gene groups.
    std::vector<ControlArray<OptionButton>*> Choices() {
        return {&o4.optEXmmkt, &o4.optAdjust, &o4.OptBO,   &o2.OptAdj0, &o2.optAdj1, &o5.optAdj2,
                &o5.optAdj3,   &o4.optLogTL,  &o4.optRATS, &o4.optBat,  &o4.optBRATS};
    }

    /// Every optional group off: boxes unchecked, choices on "No", no signal file.
    void AllOff() {
        for (CheckBox* b : GroupBoxes()) b->SetValue(0);
        for (auto* c : Choices()) (*c)[ChoiceNo].SetValue(true);
        o4.txtSignal.SetText("");
    }

    /// Every optional group on except the family: boxes checked (the force boxes left
    /// off), choices on "Optimize", a signal file named.
    void AllOnButFamily() {
        for (CheckBox* b : GroupBoxes()) b->SetValue(1);
        o1.chkOptFamily.SetValue(0);
        o5.chkCorrForce.SetValue(0);
        o5.chkBetaForce.SetValue(0);
        for (auto* c : Choices()) (*c)[ChoiceOptimize].SetValue(true);
        o4.txtSignal.SetText("/data/signal.sig");
    }
};

/// A family file: the 116-byte header (code, title, member count, 34 reserved bytes) and
/// one 19-byte record per symbol (5-character symbol, 14 bytes of data); the header's
/// member count is `claimedCount`, which a damaged file may set apart from the records.
inline void WriteFamilyFile(const std::filesystem::path& path,
                            const std::vector<std::string>& symbols, int claimedCount) {
    std::vector<std::uint8_t> bytes;
    auto text = [&](const std::string& s, std::size_t width) {
        for (std::size_t i = 0; i < width; ++i)
            bytes.push_back(i < s.size() ? static_cast<std::uint8_t>(s[i]) : ' ');
    };
    text("TESTFAM", 8);
    text("A family of test funds", 72);
    const auto count = static_cast<std::uint16_t>(static_cast<std::int16_t>(claimedCount));
    bytes.push_back(static_cast<std::uint8_t>(count & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(count >> 8));
    bytes.insert(bytes.end(), 34, 0);
    for (const std::string& s : symbols) {
        text(s, 5);
        bytes.insert(bytes.end(), 14, 7);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

/// A family file whose header counts exactly its members.
inline void WriteFamilyFile(const std::filesystem::path& path,
                            const std::vector<std::string>& symbols) {
    WriteFamilyFile(path, symbols, static_cast<int>(symbols.size()));
}

/// A fresh, empty folder under the system's temporary folder, named for the running test.
inline std::filesystem::path TestFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto folder = std::filesystem::temp_directory_path() / "kv_chromosome_tests" /
                        (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace kv::test
