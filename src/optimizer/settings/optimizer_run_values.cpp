/*
 * Copies the option screens' controls into plain values. TakeRunValues hands each screen to a
 * constructor generated from that screen's field list, which converts control by control. A text's
 * RuntimeError is stored in its TakenBox, so one unreadable box does not stop the taking.
 */
#include "optimizer/settings/optimizer_run_values.h"

#include "optimizer/settings/box_number.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "optimizer/settings/option_screens.h"
#include "platform/runtime/number_text.h"

namespace kv {

TakenBox::TakenBox(const TextBox& box) : TakenBox(box.Text()) {
    const Form* owner = box.Owner();
    name = owner ? owner->Name() + "." + box.Key() : box.Key();
}

// The strict and leading readings have separate try blocks, so a failure in one still lets the
// other run. A failed reading leaves its number at 0 beside the error.
TakenBox::TakenBox(const std::string& text) : text(text) {
    try {
        number = StrictNumber(text);
    } catch (const RuntimeError& e) {
        error = e.Number();
        errorText = e.Description();
    }
    try {
        leading = Val(text);
        lenient = leading;
    } catch (const RuntimeError& e) {
        leadingError = e.Number();
        // Needed only when Val raised; otherwise `lenient` equals `leading`.
        lenient = LenientNumber(text);
    }
}

TakenSwitch::TakenSwitch(const CheckBox& box) : value(box.Value()) {}

TakenChoice::TakenChoice(const OptionButton& button) : value(button.Value()) {}

namespace {

// N comes from the row's type, and `from` must have elements 0 to N - 1.
template <class T, class C, int N> void TakeRow(TakenRow<T, N>& row, const ControlArray<C>& from) {
    for (int i = 0; i < N; ++i) row.items[std::size_t(i)] = T(from[i]);
}

} // namespace

// Each screen's values are taken field by field from its list, so a field is named once.
#define KV_TAKE_ONE(Type, name) name = Type(screen.name);
#define KV_TAKE_ROW(Type, name, n) TakeRow(name, screen.name);

// ROW(TakenBox, txtBuymin, 13) becomes TakeRow(txtBuymin, screen.txtBuymin), so a listed name must
// also be a member of the screen.
#define KV_TAKE_SCREEN(Values, Screen, LIST)                                                       \
    Values::Values(const Screen& screen) {                                                         \
        LIST(KV_TAKE_ONE, KV_TAKE_ROW)                                                             \
    }

KV_TAKE_SCREEN(FrmOptValues, FrmOpt, KV_FRMOPT_VALUES)
KV_TAKE_SCREEN(FrmOpt2Values, FrmOpt2, KV_FRMOPT2_VALUES)
KV_TAKE_SCREEN(FrmOpt3Values, FrmOpt3, KV_FRMOPT3_VALUES)
KV_TAKE_SCREEN(FrmOpt4Values, FrmOpt4, KV_FRMOPT4_VALUES)
KV_TAKE_SCREEN(FrmOpt5Values, FrmOpt5, KV_FRMOPT5_VALUES)

#undef KV_TAKE_SCREEN
#undef KV_TAKE_ONE
#undef KV_TAKE_ROW

OptimizerRunValues TakeRunValues(OptionScreens& screens) {
    // The order must match the members of OptimizerRunValues; each screen converts implicitly to
    // its values.
    return {screens.frmOpt(), screens.frmOpt2(), screens.frmOpt3(), screens.frmOpt4(),
            screens.frmOpt5()};
}

} // namespace kv
