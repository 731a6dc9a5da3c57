/*
 * Holds screen text as typed and converts it on demand, keeping the number or the error number
 * until new text is assigned.
 */
#include "indicators/ranking_options.h"

#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"

#include <utility>

namespace kv {

ScreenNumber::ScreenNumber(Reading reading, std::string text)
    : reading_(reading), text_(std::move(text)) {}

// Resetting the state makes the next conversion read the new text instead of repeating the old
// outcome.
ScreenNumber& ScreenNumber::operator=(std::string_view text) {
    text_.assign(text);
    state_ = State::Unread;
    value_ = 0;
    error_ = 0;
    return *this;
}

double ScreenNumber::Convert() const {
    if (state_ == State::Unread) {
        try {
            value_ = reading_ == Reading::Strict ? StrictNumber(text_) : Val(text_);
            state_ = State::Read;
            return value_;
        } catch (const RuntimeError& e) {
            // Later calls skip the parsing and raise this same number again.
            error_ = e.Number();
            state_ = State::Failed;
        }
    }
    RaiseError(error_);
}

// Unreadable text fails here, when a measure asks, not on assignment.
Integer BoomMinimum(const RankingOptions& options) {
    return CInt(options.txtBOmin.Value());
}

Integer BatMinimum(const RankingOptions& options) {
    return CInt(options.txtBatmin.Value());
}

} // namespace kv
