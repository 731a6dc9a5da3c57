// The strategy-screen values the ranking measures read on every call, copied once per run.
#pragma once

#include "platform/runtime/types.h"

#include <string>
#include <string_view>

namespace kv {

/// A number typed into a text box, read only when a measure first needs it.
///
/// The text is converted once and the result cached; a text that cannot be read (a
/// non-number under the strict reading, an exponent out of range) raises its run-time error
/// on every read, so a run fails only when it actually reads the box. Assigning a new text
/// forgets the cached value.
class ScreenNumber {
public:
    /// How the text becomes a number.
    enum class Reading {
        LeadingNumber, ///< the number the text starts with, 0 when there is none
        Strict,        ///< the whole text must be a number, else error 13
    };

    /// A box read with `reading`, holding `text`.
    explicit ScreenNumber(Reading reading, std::string text = {});

    /// Takes a new text from the box (keeps the reading, forgets the cached value).
    ScreenNumber& operator=(std::string_view text);

    /// The box's text as it was copied.
    const std::string& Text() const { return text_; }
    /// How the text is read.
    Reading HowRead() const { return reading_; }
    /// The same text read the same way; whether it was read yet does not count.
    bool operator==(const ScreenNumber& other) const {
        return reading_ == other.reading_ && text_ == other.text_;
    }

    /// The number; converts on the first read and raises the conversion's error on every
    /// read of a text that cannot be read.
    double Value() const {
        if (state_ == State::Read) return value_;
        return Convert();
    }

private:
    enum class State { Unread, Read, Failed };
    double Convert() const;

    Reading reading_;
    std::string text_;
    mutable State state_ = State::Unread;
    mutable double value_ = 0;
    mutable int error_ = 0;
};

/// A box read for the number its text starts with (0 when there is none).
struct LeadingNumberBox : ScreenNumber {
    LeadingNumberBox() : ScreenNumber(Reading::LeadingNumber) {}
    using ScreenNumber::operator=;
};

/// A box whose whole text must be a number (else error 13).
struct StrictNumberBox : ScreenNumber {
    StrictNumberBox() : ScreenNumber(Reading::Strict) {}
    using ScreenNumber::operator=;
};

/// The strategy-screen values read by the ranking measures at every call. The engine
/// fills it from the screen's controls once per run; a measure converts a text only when
/// its variant reads it, so a bad text fails only the runs that use it.
struct RankingOptions {
    /// "Use POP": 1 weights gains by their draw-downs.
    Integer chkTrend = 0;
    /// The POP value, the largest draw-down weight (leading number, as a Single).
    ScreenNumber txtTrend{ScreenNumber::Reading::LeadingNumber, "1"};
    /// BOOM minimum in days (strict; an Integer rounding half to even).
    ScreenNumber txtBOmin{ScreenNumber::Reading::Strict, "1"};
    /// BAT minimum in days (strict; an Integer rounding half to even).
    ScreenNumber txtBatmin{ScreenNumber::Reading::Strict, "1"};
    /// "BOOM": 1 anchors gains and slopes at a recent bottom.
    Integer chkBO = 0;
    /// "BAT": 1 anchors the slope at a confirmed breakout (SlopeSlope only).
    Integer chkBat = 0;
    /// "RAT except BAT": 1 corrects the slopes by the last price's distance from the line.
    Integer chkRATS = 0;
    /// "RAT with BAT": 1 corrects slopes fitted from a BAT anchor.
    Integer chkBRats = 0;
    /// "Adjust Strategy Parm1": factor on the buy period (leading number).
    ScreenNumber txtAdjustPct{ScreenNumber::Reading::LeadingNumber, ".5"};
    /// "Adjust Strategy Parm2": factor on the sell period (leading number).
    ScreenNumber txtAdjustPct2{ScreenNumber::Reading::LeadingNumber, ".5"};
    /// "GAM SMA Period": length of the centred average (leading number, rounded).
    ScreenNumber txtSMAPeriod{ScreenNumber::Reading::LeadingNumber, "3"};

    bool operator==(const RankingOptions&) const = default;
};

/// The BOOM minimum, txtBOmin as an Integer (raises 13 for a non-number, 6 out of range).
Integer BoomMinimum(const RankingOptions& options);
/// The BAT minimum, txtBatmin as an Integer (raises 13 for a non-number, 6 out of range).
Integer BatMinimum(const RankingOptions& options);

} // namespace kv
