// A family's funds are counted from its file, in the data folder the program reads. The
// program lends the checks of the strategy screen that count while it lives, so that every
// door counts a family's funds before its run loads them, as the load will count them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kv {

/// The funds a load of the families of the lstNames lines adds; -1 while unknown.
using FamilyFundCount = std::function<int(const std::vector<std::string>& lines)>;

/// While it lives, the checks count families with `count` (the latest lent of those alive).
class FamilyFundCounting {
public:
    explicit FamilyFundCounting(FamilyFundCount count);
    ~FamilyFundCounting();
    FamilyFundCounting(const FamilyFundCounting&) = delete;
    FamilyFundCounting& operator=(const FamilyFundCounting&) = delete;

private:
    friend int CountFamilyFunds(const std::vector<std::string>& lines);
    FamilyFundCount count_;
};

/// The funds the families of `lines` add to a run; -1 when no count is lent or it fails.
int CountFamilyFunds(const std::vector<std::string>& lines);

} // namespace kv
