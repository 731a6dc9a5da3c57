// The strategy file's layout, declared once: each field's offset, type and width (through
// the shared fixed-width record codec), the strategy-screen control it shows in, and how
// the screen's value is encoded. The file codec and the screen transfer both walk it.
#pragma once

#include "platform/runtime/fixed_record.h"
#include "platform/runtime/text_key_map.h"
#include "strategy/strategy_record.h"

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kv {

/// How a field is taken from the strategy screen.
enum class FieldCode {
    C,    ///< check box value: 0 clear, 1 ticked
    O,    ///< option button: -1 selected, else 0
    N,    ///< text box as a whole number, halves to even
    R,    ///< text box as a single-precision number
    P,    ///< text box (a percentage) times 100, stored as a Single
    T,    ///< text box, cut or blank-padded to the width
    L,    ///< list position of the strategy combo
    S,    ///< from the current line of a list (family code, money-market symbol)
    Z,    ///< written as 0 from the screen; set by the optimizer's decoder
    Spare ///< never read or set; written as the record holds it
};

/// The storage of one field element inside a record.
using FieldRef = std::variant<Integer*, Single*, std::string*>;

/// One value of the layout (an array field gives one entry per element).
struct StrategyField {
    std::string name;                    ///< "BuyRangeMin", "TrailingStopDays(1)"
    std::string field;                   ///< the record member's name ("TrailingStopDays")
    int element = -1;                    ///< element index, -1 for a plain field
    int offset = 0;                      ///< byte offset in the file
    FieldType type = FieldType::Integer; ///< stored type
    int width = 0;                       ///< bytes taken (2, 4 or the text's width)
    FieldCode code = FieldCode::Spare;   ///< how the screen's value is encoded
    std::string control; ///< key of the strategy-screen control ("txtSL0day(1)"); "" for none
    std::function<FieldRef(StrategyRecord&)> ref; ///< the element inside a record
};

/// The declared layout: the codec's RecordLayout plus each value's control and code.
class StrategyFieldTable {
public:
    using R = StrategyRecord;

    /// A 16-bit integer field.
    StrategyFieldTable& Int(const std::string& name, Integer R::*m, FieldCode code,
                            const std::string& control = {});
    /// A single-precision field.
    StrategyFieldTable& Sng(const std::string& name, Single R::*m, FieldCode code,
                            const std::string& control);
    /// A text field of `width` bytes.
    StrategyFieldTable& Text(const std::string& name, std::string R::*m, int width, FieldCode code,
                             const std::string& control);
    /// An Integer array field; one control key per element.
    template <std::size_t N>
    StrategyFieldTable& IntArray(const std::string& name, std::array<Integer, N> R::*m,
                                 FieldCode code, const std::vector<std::string>& controls) {
        const std::size_t first = layout_.Fields().size();
        layout_.IntArray(name, m);
        for (std::size_t i = 0; i < N; ++i)
            Push(first + i, name, int(i), code, controls.at(i),
                 [m, i](R& r) -> FieldRef { return &(r.*m)[i]; });
        return *this;
    }
    /// A Single array field.
    template <std::size_t N>
    StrategyFieldTable& SngArray(const std::string& name, std::array<Single, N> R::*m,
                                 FieldCode code, const std::vector<std::string>& controls) {
        const std::size_t first = layout_.Fields().size();
        layout_.SngArray(name, m);
        for (std::size_t i = 0; i < N; ++i)
            Push(first + i, name, int(i), code, controls.at(i),
                 [m, i](R& r) -> FieldRef { return &(r.*m)[i]; });
        return *this;
    }
    /// A text array field, `width` bytes per element.
    template <std::size_t N>
    StrategyFieldTable& TextArray(const std::string& name, std::array<std::string, N> R::*m,
                                  int width, FieldCode code,
                                  const std::vector<std::string>& controls) {
        const std::size_t first = layout_.Fields().size();
        layout_.TextArray(name, m, width);
        for (std::size_t i = 0; i < N; ++i)
            Push(first + i, name, int(i), code, controls.at(i),
                 [m, i](R& r) -> FieldRef { return &(r.*m)[i]; });
        return *this;
    }

    /// The codec's view of the layout.
    const RecordLayout<StrategyRecord>& Layout() const { return layout_; }
    /// Every value in file order.
    const std::vector<StrategyField>& Fields() const { return fields_; }
    /// The value named `name` ("AdjDays(2)"), or nullptr.
    const StrategyField* Find(std::string_view name) const;
    /// The value named `name`; a misspelt name is a programming error (std::logic_error).
    const StrategyField& At(std::string_view name) const;

private:
    // Adds the codec's entry `info` (just declared) with its element, code and control.
    void Push(std::size_t info, const std::string& field, int element, FieldCode code,
              const std::string& control, std::function<FieldRef(R&)> ref);
    RecordLayout<StrategyRecord> layout_;
    std::vector<StrategyField> fields_;
    TextKeyMap<std::size_t> byName_; ///< the first value of each name
};

/// The strategy file's layout (built once).
const StrategyFieldTable& StrategyFields();

/// Keys "name(0)".."name(count-1)" of a control array's elements.
std::vector<std::string> ControlKeys(const std::string& name, int count);

} // namespace kv
