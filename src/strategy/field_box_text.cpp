#include "strategy/field_box_text.h"

#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace kv {

namespace {

// The percentage a hundredfold Single stands for, as the box shows it.
Single Hundredth(Single x) {
    return StoreSingle(double(x) / 100.0);
}

} // namespace

Single HundredfoldSingle(double percent) {
    const Single held = StoreSingle(percent);
    const std::string shown = GeneralTextSingle(held);
    const Single product = StoreSingle(percent * 100.0);
    // Not every Single is the hundredth of one: a neighbour showing the same 7 digits serves.
    for (const bool exact : {true, false}) {
        const auto fits = [&](Single x) {
            return std::isfinite(x) &&
                   (exact ? Hundredth(x) == held : GeneralTextSingle(Hundredth(x)) == shown);
        };
        if (fits(product)) return product;
        Single up = product, down = product;
        for (int step = 0; step < 4; ++step) {
            up = std::nextafter(up, std::numeric_limits<Single>::infinity());
            if (fits(up)) return up;
            down = std::nextafter(down, -std::numeric_limits<Single>::infinity());
            if (fits(down)) return down;
        }
    }
    return product;
}

std::string FieldBoxText(const StrategyField& field, StrategyRecord& record) {
    const FieldRef ref = field.ref(record);
    switch (field.code) {
    case FieldCode::N:
        return std::to_string(*std::get<Integer*>(ref));
    case FieldCode::R:
        return GeneralTextSingleExact(*std::get<Single*>(ref));
    case FieldCode::P: {
        // The box holds the percentage itself, the file a hundred times it. The text shown
        // saves back as a hundredfold Single of the same hundredth, so a save and an opening
        // again show the same.
        const auto saves = [](double percent) {
            try {
                return Hundredth(HundredfoldSingle(percent));
            } catch (const RuntimeError&) {
                return std::numeric_limits<Single>::quiet_NaN();
            }
        };
        const Single shown = Hundredth(*std::get<Single*>(ref));
        return GeneralTextSingleWhere(shown, [&](double v) { return saves(v) == shown; });
    }
    default:
        throw std::logic_error("strategy field " + field.name + " holds no number of a box");
    }
}

} // namespace kv
