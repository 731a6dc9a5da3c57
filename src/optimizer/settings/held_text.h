// A box held at another text while a check weighs it, its own rule waiting, and put back as
// it was when the hold goes.
#pragma once

#include "platform/controls/text_box.h"

#include <functional>
#include <string>
#include <utility>

namespace kv {

class HeldText {
public:
    HeldText(TextBox& box, const std::string& text)
        : box_(box), kept_(box.Text()), change_(std::move(box.Change)) {
        box_.Change = nullptr;
        box_.SetText(text);
    }
    ~HeldText() {
        box_.SetText(kept_);
        box_.Change = std::move(change_);
    }
    HeldText(const HeldText&) = delete;
    HeldText& operator=(const HeldText&) = delete;

private:
    TextBox& box_;
    std::string kept_;
    std::function<void()> change_;
};

} // namespace kv
