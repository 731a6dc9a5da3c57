/*
 * Sets up a screen's controls from its design table and checks that table and controls agree both
 * ways. The row builders make entries with common defaults, which a table then alters by chained
 * calls. ApplyScreenDesign finds each entry's control by key and hands it to Apply, which casts it
 * to the entry's kind and sets its properties. A disagreement ends in Mismatch, which throws, so a
 * wrong table stops the setup of the screen.
 */
#include "optimizer/settings/opt_screen_design.h"

#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"

#include "forms/frm_tab/frm_tab_dialogs.h"
#include "platform/controls/caption_controls.h"
#include "platform/controls/check_box.h"
#include "platform/controls/command_button.h"
#include "platform/controls/option_button.h"
#include "platform/controls/text_box.h"

#include <stdexcept>

namespace kv {

namespace {

[[noreturn]] void Mismatch(const Form& form, const std::string& key, const char* what) {
    throw std::logic_error(form.Name() + " design: " + key + ": " + what);
}

// The cast goes through a pointer because a failed pointer cast gives null, which lets the error
// name the form and the key; a reference cast would throw a bare std::bad_cast.
template <class T> T& As(const Form& form, Control* c, const ControlDesign& d) {
    auto* t = dynamic_cast<T*>(c);
    if (!t) Mismatch(form, d.key, "control is of another kind");
    return *t;
}

void Apply(const Form& form, Control* c, const ControlDesign& d) {
    using K = ControlKind;
    switch (d.kind) {
    case K::TextBox: {
        auto& t = As<TextBox>(form, c, d);
        t.SetText(d.value);
        t.SetLocked(d.locked);
        t.SetMaxLength(d.maxLength);
        break;
    }
    case K::CheckBox: {
        auto& b = As<CheckBox>(form, c, d);
        b.SetCaption(d.value);
        b.SetValue(d.tick);
        break;
    }
    case K::OptionButton: {
        auto& o = As<OptionButton>(form, c, d);
        o.SetCaption(d.value);
        // Only a ticked entry writes the value; an unticked one leaves the button as it is. A
        // check box, by contrast, is given its tick either way.
        if (d.tick) o.SetValue(true);
        break;
    }
    case K::Label:
        As<Label>(form, c, d).SetCaption(d.value);
        break;
    case K::Frame:
        As<Frame>(form, c, d).SetCaption(d.value);
        break;
    case K::CommandButton:
        As<CommandButton>(form, c, d).SetCaption(d.value);
        break;
    // Only the kind is checked here: the cast's result is dropped and the entry's value is not
    // used.
    case K::CommonDialog:
        As<CommonDialog>(form, c, d);
        break;
    default:
        Mismatch(form, d.key, "kind not used on the option screens");
    }
    // These two flags apply to every kind, so they are set once after the switch.
    c->SetVisible(d.visible);
    c->SetEnabled(d.enabled);
}

} // namespace

// The defaults are given by position, so they must be kept in step with the members of
// ControlDesign. Hidden, Locked, Ticked and In change them afterwards, on the row returned here.
DesignRow DesignOf(ControlKind kind, std::string key, std::string value) {
    return DesignRow{ControlDesign{
        std::move(key), kind, WindowLevel, std::move(value), 0, true, true, false, 0, {}}};
}

DesignRow TextBoxRow(std::string key, std::string text) {
    return DesignOf(ControlKind::TextBox, std::move(key), std::move(text));
}

DesignRow LabelRow(std::string key, std::string caption) {
    return DesignOf(ControlKind::Label, std::move(key), std::move(caption));
}

DesignRow CheckBoxRow(std::string key, std::string caption) {
    return DesignOf(ControlKind::CheckBox, std::move(key), std::move(caption));
}

DesignRow OptionButtonRow(std::string key, std::string caption) {
    return DesignOf(ControlKind::OptionButton, std::move(key), std::move(caption));
}

// Element 1 of optAdj3, for example, has the key "optAdj3(1)".
std::string ElementKey(const std::string& name, int i) {
    return name + "(" + std::to_string(i) + ")";
}

void ApplyScreenDesign(Form& form, const ScreenDesign& design) {
    for (const ControlDesign& d : design) {
        Control* c = form.Find(d.key);
        if (!c) Mismatch(form, d.key, "no such control");
        Apply(form, c, d);
    }
    // The first loop catches entries without a control; this one catches controls without an
    // entry. By now every entry has been applied, so a throw here leaves the form already changed.
    for (Control* c : form.Controls())
        if (!FindScreenDesign(design, c->Key())) Mismatch(form, c->Key(), "control has no design");
}

// The key must match exactly, case included, and the first match wins. The pointer leads into the
// table itself, so it is good only while that table lives and is not altered.
const ControlDesign* FindScreenDesign(const ScreenDesign& design, std::string_view key) {
    for (const ControlDesign& d : design)
        if (d.key == key) return &d;
    return nullptr;
}

const ScreenDesign* OptionScreenDesign(int screen) {
    switch (screen) {
    case 1:
        return &FrmOptDesign();
    case 2:
        return &FrmOpt2Design();
    case 3:
        return &FrmOpt3Design();
    case 4:
        return &FrmOpt4Design();
    case 5:
        return &FrmOpt5Design();
    default:
        return nullptr;
    }
}

} // namespace kv
