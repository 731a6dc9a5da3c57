// What the listing tests share: the best-results window's four lists, frmOpt3, the
// saved-strategies file and scripted Top % calls and robustness runs.
#pragma once

#include "optimizer/run/best_list.h"
#include "optimizer/run/ranked_list.h"
#include "optimizer/run/saved_strategies_file.h"
#include "optimizer/settings/frm_opt3.h"
#include "platform/controls/list_box.h"

#include <string>
#include <vector>

namespace kv::test {

// The four lists and the listing's other inputs, with scripted robustness runs.
struct Listing {
    ListBox lstResult2{nullptr, "lstResult2"};
    ListBox lstResults{nullptr, "lstResults"};
    ListBox lstBest2{nullptr, "lstBest2"};
    ListBox lstBest{nullptr, "lstBest"};
    FrmOpt3 frmOpt3;
    SavedStrategiesFile file;
    Integer accepted = 0;
    std::vector<Integer> topPctModes;
    std::vector<Single> factors;
    std::vector<Single> annualReturns; // what the moved runs give, in order
    ListingContext ctx{{lstResult2, lstResults, lstBest2, lstBest},
                       accepted,
                       frmOpt3,
                       file,
                       [this](Integer mode) { topPctModes.push_back(mode); },
                       [this](Single factor) {
                           factors.push_back(factor);
                           const Single a = annualReturns.at(0);
                           annualReturns.erase(annualReturns.begin());
                           return a;
                       }};
    Listing() {
        lstResult2.SetSorted(true);
        lstBest2.SetSorted(true);
    }
    void List(FitnessCriterion c, Single fitness, Single ann = 12, std::string chrom = "0101") {
        ListingValues v;
        v.fitness = fitness;
        v.annualPct = ann;
        v.upi = 1;
        v.mddPct = 5;
        v.switchesPerYear = 2;
        v.generation = 1;
        v.typeCode = "Rank ";
        v.letters = {"NNNNN", "NNN", "NNNNNNNNNN", "NN", "NNNNNNNN", "NN"};
        v.chromosome = std::move(chrom);
        ListAcceptedIndividual(c, v, ctx);
    }
    static std::vector<std::string> Fitnesses(const ListBox& l) {
        std::vector<std::string> out;
        for (int i = 0; i < l.ListCount(); ++i) out.push_back(l.List(i).substr(0, 6));
        return out;
    }
};

using Texts = std::vector<std::string>;

} // namespace kv::test
