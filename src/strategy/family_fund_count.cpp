#include "strategy/family_fund_count.h"

#include <algorithm>
#include <utility>

namespace kv {

namespace {

// The counts lent, the latest last; each leaves when its lender ends, in whatever order.
std::vector<const FamilyFundCounting*>& Lenders() {
    static std::vector<const FamilyFundCounting*> lenders;
    return lenders;
}

} // namespace

FamilyFundCounting::FamilyFundCounting(FamilyFundCount count) : count_(std::move(count)) {
    Lenders().push_back(this);
}

FamilyFundCounting::~FamilyFundCounting() {
    auto& lenders = Lenders();
    lenders.erase(std::remove(lenders.begin(), lenders.end(), this), lenders.end());
}

int CountFamilyFunds(const std::vector<std::string>& lines) {
    const auto& lenders = Lenders();
    if (lenders.empty() || !lenders.back()->count_) return -1;
    return lenders.back()->count_(lines);
}

} // namespace kv
