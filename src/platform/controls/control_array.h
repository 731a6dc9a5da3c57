// A control array: elements of one control type sharing a name, indexed as the window
// indexes them, gaps included.
#pragma once

#include "platform/controls/control.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kv {

/// Elements `name(i)` for each listed index; `arr[i]` on a missing index raises error 340.
template <class T> class ControlArray {
public:
    /// Elements first..last (inclusive).
    ControlArray(Form* owner, const std::string& name, int first, int last) : name_(name) {
        for (int i = first; i <= last; ++i) items_.emplace(i, std::make_unique<T>(owner, name, i));
    }
    /// Elements at exactly these indexes (an array with gaps).
    ControlArray(Form* owner, const std::string& name, std::initializer_list<int> indexes)
        : name_(name) {
        for (int i : indexes) items_.emplace(i, std::make_unique<T>(owner, name, i));
    }

    /// The element at index i.
    T& operator[](int i) const {
        auto it = items_.find(i);
        if (it == items_.end())
            throw ControlError(340,
                               "Control array element '" + std::to_string(i) + "' doesn't exist");
        return *it->second;
    }
    /// True when element i exists.
    bool Exists(int i) const { return items_.count(i) != 0; }
    /// Lowest index.
    int LBound() const { return items_.begin()->first; }
    /// Highest index.
    int UBound() const { return items_.rbegin()->first; }
    /// Number of elements.
    int Count() const { return static_cast<int>(items_.size()); }
    /// The existing indexes, in order.
    std::vector<int> Indexes() const {
        std::vector<int> r;
        for (auto& [i, _] : items_) r.push_back(i);
        return r;
    }
    /// Calls f(index, element) for each element in index order.
    template <class F> void ForEach(F&& f) const {
        for (auto& [i, p] : items_) f(i, *p);
    }
    /// The array's name.
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    std::map<int, std::unique_ptr<T>> items_;
};

} // namespace kv
