/*
 * Checks what a person types into the index, factor and merged-system boxes as the focus leaves
 * them. Symbols are looked up in the data service, and an unknown one is reported, then its box is
 * emptied and given the focus again. The weight of a ticked system is brought into 0 to 100, and
 * two ticked systems may not weigh more than 100 together. The two factor boxes pass their text
 * and their look-back term to the start-day rule instead. WireIndexFields makes one handler object
 * that all the installed closures share.
 */
#include "ui/strategy_screen/index_fields.h"

#include "forms/frm_tab/frm_tab.h"
#include "marketdata/fund_prices.h"
#include "platform/dataservice/data_service_api.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/upper_case.h"
#include "platform/ui/user_interface.h"
#include "ui/strategy_screen/field_start_terms.h"
#include "ui/strategy_screen/guarded_box_handler.h"
#include "ui/strategy_screen/start_day_rules.h"

#include <cctype>
#include <memory>

namespace kv {

namespace {

constexpr const char* NotFastTrack = " is not a FastTrack fund";

} // namespace

IndexFieldHandlers::IndexFieldHandlers(FrmTab& tab, const MarketData& market, UserInterface& ui,
                                       DataServiceApi& service)
    : t_(tab), market_(market), ui_(ui), service_(service) {}

// Fills `*symbol` whether or not the lookup succeeds, because the callers quote it in their
// message; the pointer must not be null. A box holding " abc " is looked up as "ABC" and keeps its
// own text as typed.
bool IndexFieldHandlers::KnownSymbol(const TextBox& box, std::string* symbol) {
    *symbol = UpperCase(TrimBlanks(box.Text()));
    // The service answers -1 for an issue it holds, so the test is for exactly that value.
    return service_.FTisFTIssue(*symbol) == -1;
}

void IndexFieldHandlers::CheckIndex(TextBox& box) {
    std::string symbol;
    if (KnownSymbol(box, &symbol)) return;
    ui_.MsgBox(symbol + NotFastTrack);
    box.SetText("");
    box.SetFocus();
}

void IndexFieldHandlers::txtAdjustIndex_LostFocus() {
    CheckIndex(t_.txtAdjustIndex);
}

void IndexFieldHandlers::txtAdjustIndex2_LostFocus() {
    CheckIndex(t_.txtAdjustIndex2);
}

void IndexFieldHandlers::txtAdjustIndex3_LostFocus() {
    CheckIndex(t_.txtAdjustIndex3);
}

void IndexFieldHandlers::txtAlphaIndex_LostFocus() {
    CheckIndex(t_.txtAlphaIndex);
}

void IndexFieldHandlers::txtAdjustPct_LostFocus() {
    // The box, its text and the term number belong together: 1 goes with this box, 2 with
    // txtAdjustPct2.
    RaiseStartDayFor(t_, market_, &ui_, t_.txtAdjustPct, AdjustPctFieldTerm(t_, 1),
                     t_.txtAdjustPct.Text());
}

void IndexFieldHandlers::txtAdjustPct2_LostFocus() {
    RaiseStartDayFor(t_, market_, &ui_, t_.txtAdjustPct2, AdjustPctFieldTerm(t_, 2),
                     t_.txtAdjustPct2.Text());
}

// Any number other than 1 selects system 2. A refused name is removed but the system stays ticked,
// so the same check runs again when the box is next left.
void IndexFieldHandlers::CheckSystemName(int system) {
    CheckBox& on = system == 1 ? t_.chkSys1 : t_.chkSys2;
    TextBox& name = system == 1 ? t_.txtSys1Name : t_.txtSys2Name;
    const std::string label = "System " + std::to_string(system) + " Name ";
    // A system that is not ticked may hold any name, even an unknown one.
    if (on.Value() != 1) return;
    if (name.Text().empty()) {
        ui_.MsgBox(label + "is not valid");
        name.SetFocus();
        return;
    }
    std::string symbol;
    if (KnownSymbol(name, &symbol)) return;
    ui_.MsgBox(label + symbol + NotFastTrack);
    name.SetText("");
    name.SetFocus();
}

// Corrects the box of `system` only and never writes to the other one. Each test reads the box
// afresh, so it sees what an earlier correction wrote: 150 becomes 100, and if the other ticked
// system weighs 30 the sum of 130 then turns it into 0.
void IndexFieldHandlers::CheckSystemWeight(int system) {
    CheckBox& on = system == 1 ? t_.chkSys1 : t_.chkSys2;
    CheckBox& otherOn = system == 1 ? t_.chkSys2 : t_.chkSys1;
    TextBox& weight = system == 1 ? t_.txtSys1Weight : t_.txtSys2Weight;
    const TextBox& otherWeight = system == 1 ? t_.txtSys2Weight : t_.txtSys1Weight;
    const std::string label = "System " + std::to_string(system) + " weight must be ";
    if (on.Value() == 1) {
        // A negative share of the blend would add to the run's own weight above 100%.
        if (Val(weight.Text()) < 0) {
            ui_.MsgBox(label + "> 0");
            weight.SetText("0");
            weight.SetFocus();
        }
        if (Val(weight.Text()) > 100) {
            ui_.MsgBox(label + "<= 100");
            weight.SetText("100");
            weight.SetFocus();
        }
    }
    // With 60 here and 50 in the other box the sum is 110, so this box drops to 0 and the other
    // keeps 50.
    if (on.Value() == 1 && otherOn.Value() == 1 &&
        Val(weight.Text()) + Val(otherWeight.Text()) > 100) {
        ui_.MsgBox("System 1 weight + System 2 weight must be <= 100");
        weight.SetText("0");
        weight.SetFocus();
    }
}

void IndexFieldHandlers::txtSys1Name_LostFocus() {
    CheckSystemName(1);
}

void IndexFieldHandlers::txtSys2Name_LostFocus() {
    CheckSystemName(2);
}

void IndexFieldHandlers::txtSys1Weight_LostFocus() {
    CheckSystemWeight(1);
}

void IndexFieldHandlers::txtSys2Weight_LostFocus() {
    CheckSystemWeight(2);
}

void IndexFieldHandlers::chkSys1_Click() {
    // When both checks complain, the weight box asks for the focus last. Unticking also comes
    // through here, but both checks then do nothing.
    CheckSystemName(1);
    CheckSystemWeight(1);
}

void IndexFieldHandlers::chkSys2_Click() {
    CheckSystemName(2);
    CheckSystemWeight(2);
}

void WireIndexFields(FrmTab& tab, const MarketData& market, UserInterface& ui,
                     DataServiceApi& service) {
    auto h = std::make_shared<IndexFieldHandlers>(tab, market, ui, service);
    using H = IndexFieldHandlers;
    // `h` is taken by reference here because `leave` is used only inside this function; the stored
    // closure copies the shared pointer, which keeps the handlers alive.
    const auto leave = [&h, &ui, &tab, &market](TextBox& box, void (H::*handler)()) {
        box.LostFocus =
            GuardedBoxHandler(ui, tab, market, box, [h, handler] { ((*h).*handler)(); });
    };
    leave(tab.txtAdjustIndex, &H::txtAdjustIndex_LostFocus);
    leave(tab.txtAdjustIndex2, &H::txtAdjustIndex2_LostFocus);
    leave(tab.txtAdjustIndex3, &H::txtAdjustIndex3_LostFocus);
    leave(tab.txtAlphaIndex, &H::txtAlphaIndex_LostFocus);
    leave(tab.txtAdjustPct, &H::txtAdjustPct_LostFocus);
    leave(tab.txtAdjustPct2, &H::txtAdjustPct2_LostFocus);
    leave(tab.txtSys1Name, &H::txtSys1Name_LostFocus);
    leave(tab.txtSys2Name, &H::txtSys2Name_LostFocus);
    leave(tab.txtSys1Weight, &H::txtSys1Weight_LostFocus);
    leave(tab.txtSys2Weight, &H::txtSys2Weight_LostFocus);
    // A tick has no text box of its own, so null is passed in place of one.
    tab.chkSys1.Click = GuardedScreenHandler(ui, tab, market, nullptr, [h] { h->chkSys1_Click(); });
    tab.chkSys2.Click = GuardedScreenHandler(ui, tab, market, nullptr, [h] { h->chkSys2_Click(); });
}

} // namespace kv
