#include "optimizer/run/run_edit_check.h"

#include "optimizer/chromosome/chromosome.h"
#include "optimizer/chromosome/chromosome_operators.h"
#include "optimizer/chromosome/gene_numbers.h"
#include "optimizer/chromosome/gene_table.h"
#include "optimizer/run/run_start_checks.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "optimizer/settings/option_box_limits.h"
#include "optimizer/settings/option_control_titles.h"
#include "optimizer/settings/option_screens.h"
#include "optimizer/settings/option_screens_watch.h"
#include "platform/controls/check_box.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/form.h"
#include "platform/controls/list_box.h"
#include "platform/controls/option_button.h"
#include "platform/controls/text_box.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/unattended_run.h"
#include "platform/ui/user_interface.h"

#include <any>
#include <functional>
#include <vector>

#include <cctype>

namespace kv {

namespace {

std::string WithoutAccessKeys(const std::string& caption) {
    std::string plain;
    for (char ch : caption)
        if (ch != '&') plain += ch;
    return plain;
}

// How a message names the edited control: a box or a switch as its screen shows it.
std::string NameOf(OptionScreens& screens, const Control& c) {
    std::string name;
    if (const auto* box = dynamic_cast<const TextBox*>(&c)) {
        name = OptionBoxName(screens, *box);
    } else {
        for (int n = 1; n <= 5 && name.empty(); ++n)
            if (OptionScreenForm(screens, n).Find(c.Key()) == &c)
                name = OptionControlTitle(n, c.Key()) + " on the " +
                       OptionScreenForm(screens, n).Caption() + " screen";
    }
    if (name.empty()) name = "the switch";
    name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

// What the control holds now that it is back as the run uses it.
std::string KeptOf(const Control& c) {
    if (const auto* box = dynamic_cast<const TextBox*>(&c)) return "keeps \"" + box->Text() + "\"";
    if (const auto* check = dynamic_cast<const CheckBox*>(&c))
        return check->Value() == 1 ? "stays ticked" : "stays unticked";
    if (const auto* option = dynamic_cast<const OptionButton*>(&c)) {
        const OptionButton* chosen = option->Group() ? option->Group()->Selected() : nullptr;
        if (chosen) return "keeps its choice \"" + WithoutAccessKeys(chosen->Caption()) + "\"";
    }
    return "stays as it was";
}

// Start's reason without its advice to start again.
std::string ReasonOf(const std::string& refusal) {
    const std::size_t advice = refusal.rfind("  Please ");
    return advice == std::string::npos ? refusal : refusal.substr(0, advice);
}

} // namespace

std::optional<RunEditRefusal> RunEditRefused(OptionScreens& screens, const ChromosomeState& run) {
    // An option whose genes the run does not carry, or one that drops genes it carries: the
    // run's chromosomes could not be read through the screens.
    bool sameLayout = false;
    try {
        const Integer members = run.GeneTable.IsPresent(gene::FamilyMembers)
                                    ? run.GeneTable[gene::FamilyMembers].BitCount
                                    : 0;
        Integer chromLen = 0;
        const GeneTable now = GeneLayout(GeneTableScreens{screens.frmOpt(), screens.frmOpt2(),
                                                          screens.frmOpt4(), screens.frmOpt5()},
                                         members, chromLen);
        sameLayout = now == run.GeneTable && chromLen == run.ChromLen;
    } catch (const RuntimeError&) {
    }
    if (!sameLayout) return RunEditRefusal{true, {}};
    // Whatever Start refuses: a number the run cannot use, dates, funds, indexes.
    if (const std::optional<std::string> refusal =
            StartRefusal(screens, run.GeneTable, run.ChromLen))
        return RunEditRefusal{false, ReasonOf(*refusal),
                              !AnyStrategyAdmitted({screens.frmOpt(), screens.frmOpt4()})};
    return std::nullopt;
}

namespace {

// What a control holds that a run may read.
std::string ValueOf(const Control& c) {
    if (const auto* t = dynamic_cast<const TextBox*>(&c)) return t->Text();
    if (const auto* b = dynamic_cast<const CheckBox*>(&c)) return std::to_string(b->Value());
    if (const auto* o = dynamic_cast<const OptionButton*>(&c)) return o->Value() ? "1" : "0";
    if (const auto* cb = dynamic_cast<const ComboBox*>(&c))
        return std::to_string(cb->ListIndex()) + "|" + cb->Text();
    if (const auto* l = dynamic_cast<const ListBox*>(&c)) {
        std::string v = std::to_string(l->ListIndex()) + "|" + std::to_string(l->ListCount());
        for (int i = 0; i < l->ListCount(); ++i) v += l->Selected(i) ? "1" : "0";
        return v;
    }
    return {};
}

} // namespace

const Control* FirstDifference(OptionScreens& a, OptionScreens& b) {
    const Control* hidden = nullptr;
    for (int n = 1; n <= 5; ++n) {
        const std::vector<Control*>& x = OptionScreenForm(a, n).Controls();
        const std::vector<Control*>& y = OptionScreenForm(b, n).Controls();
        for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
            if (ValueOf(*x[i]) == ValueOf(*y[i])) continue;
            if (x[i]->Visible()) return x[i];
            if (!hidden) hidden = x[i];
        }
    }
    return hidden;
}

namespace {

// True while the person types in a box of the screens: the value is on its way.
bool TypingUnderWay(OptionScreens& screens) {
    for (int n = 1; n <= 5; ++n)
        for (const Control* c : OptionScreenForm(screens, n).Controls())
            if (const auto* t = dynamic_cast<const TextBox*>(c); t && t->TypingUnderWay())
                return true;
    return false;
}

// The box `c` is, as the screens hold it.
TextBox* BoxOf(OptionScreens& screens, const Control& c) {
    for (int n = 1; n <= 5; ++n)
        if (Control* found = OptionScreenForm(screens, n).Find(c.Key()); found == &c)
            return dynamic_cast<TextBox*>(found);
    return nullptr;
}

// How an edit of the screens came: what its own rules said and what the person gave.
struct EditMade {
    const Control* edited = nullptr; ///< the control the person changed, when known
    long told = 0;                   ///< message boxes a switch's own rules showed
    std::vector<std::string> held;   ///< what a box's own rules said, not shown yet
    std::optional<std::any> given;   ///< the box as the person gave it, before its rules
    std::string givenText;           ///< its text then
};

void CheckEdit(OptionScreens& screens, const ChromosomeState& run, bool paused,
               const EditMade& made) {
    UserInterface& ui = screens.Ui();
    // A box's rules that answered a text the run follows, or no run to judge it: said now.
    auto tell = [&] {
        for (const std::string& text : made.held) ui.MsgBox(text);
    };
    OptionScreens* checked = screens.CheckedValues();
    if (!checked) return tell();
    // The run takes the screens here, through Start's check, and puts them back.
    const OptionScreensWatch taking(screens, false);
    if (TypingUnderWay(screens)) return tell();
    const Control* differs = FirstDifference(screens, *checked);
    std::optional<RunEditRefusal> why;
    if (differs) why = RunEditRefused(screens, run);
    // A box's own rule changed the person's text (a symbol not in the data emptied, a
    // number set to its limit): the run judges the text as the person gave it, as it judges
    // one pasted and taken with no key, and says so in its own words.
    if (made.given) {
        TextBox* box = BoxOf(screens, *made.edited);
        if (box && box->Text() != made.givenText) {
            const std::any answered = box->SaveState();
            box->PutState(*made.given);
            if (std::optional<RunEditRefusal> asGiven = RunEditRefused(screens, run))
                why = std::move(asGiven);
            box->PutState(answered);
        }
    }
    if (!why) {
        if (differs) checked->PutFrom(screens);
        return tell();
    }
    // The control the person changed, when known, before those its rules changed with it.
    const Control* edited = made.edited ? made.edited : differs;
    // The screens' own rules may have changed other boxes too: all five are put back whole.
    screens.PutFrom(*checked);
    // A switch's own rule that refused the edit has told the person.
    if (made.told > 0 || !edited) return;
    ui.MsgBox(RunEditRefusalMessage(screens, *why, *edited, paused), MessageButtons::Ok,
              MessageIcon::Exclamation);
}

} // namespace

void CheckOptionEdits(OptionScreens& screens, const ChromosomeState& run, bool paused,
                      const Control* edited) {
    EditMade made;
    made.edited = edited;
    CheckEdit(screens, run, paused, made);
}

void MakeOptionEdit(OptionScreens& screens, const ChromosomeState& run, bool paused,
                    const Control& edited, const std::function<void()>& edit) {
    UserInterface& ui = screens.Ui();
    EditMade made;
    made.edited = &edited;
    TextBox* box = BoxOf(screens, edited);
    if (!box) {
        const long before = ui.MessagesShown();
        edit();
        made.told = ui.MessagesShown() - before;
        CheckEdit(screens, run, paused, made);
        return;
    }
    // What a box's rules say to its text waits for the run's judgement of that text.
    made.given = box->SaveState();
    made.givenText = box->Text();
    {
        UnattendedRun hold(ui);
        edit();
        for (const UnattendedNote& note : hold.TakeNotes())
            if (note.kind == UnattendedNote::Kind::Message) made.held.push_back(note.text);
    }
    CheckEdit(screens, run, paused, made);
}

bool TakeOptionEdits(OptionScreens& screens, const ChromosomeState& run, bool paused) {
    OptionScreens* values = screens.RunValues();
    if (!values) return false;
    const OptionScreensWatch taking(screens, false);
    // A text pasted or dropped, or a date picked, is complete as it stands: completed as
    // leaving its box completes a typed one, its rules and the run's judgement alike.
    const Control* pasted = nullptr;
    for (int n = 1; n <= 5; ++n)
        for (Control* c : OptionScreenForm(screens, n).Controls())
            if (auto* box = dynamic_cast<TextBox*>(c); box && box->HoldsKeylessText()) {
                if (!pasted) pasted = box;
                box->PersonLeaves();
            }
    CheckOptionEdits(screens, run, paused, pasted);
    OptionScreens& checked = *screens.CheckedValues();
    if (!FirstDifference(checked, *values)) return false;
    values->PutFrom(checked);
    values->TakeValues();
    return true;
}

std::string RunEditRefusalMessage(OptionScreens& screens, const RunEditRefusal& why,
                                  const Control& edited, bool paused) {
    const std::string name = NameOf(screens, edited);
    const bool isBox = dynamic_cast<const TextBox*>(&edited) != nullptr;
    if (why.genes)
        return name + " cannot be changed while the optimizer is " +
               (paused ? "paused" : "running") +
               ": the run's strategies carry the genes of the options as they stood when it "
               "started, so it " +
               KeptOf(edited) + ". It can be changed once the run has ended: " +
               (paused ? "press Stop in the Best Results window."
                       : "press Pause, then Stop in the Best Results window.");
    const std::string now =
        isBox ? "a value that works there can be typed at any time."
        // The last strategy cannot go, whichever switch takes it.
        : why.noStrategy
            ? "a run draws from the strategies ticked on the Optimize Parameters screen, so one "
              "of them, with one of its slope types for a slope strategy, stays ticked while it "
              "goes on: to run fewer, untick them one at a time, keeping the one you want."
            // The boxes a switch brings in are not read while it is off: they take any text.
            : "it can be changed once what is named above holds a value that works, which can "
              "be typed now, while the run goes on.";
    return why.reason + "  " + name + " " + KeptOf(edited) + ", which the run goes on with; " + now;
}

} // namespace kv
