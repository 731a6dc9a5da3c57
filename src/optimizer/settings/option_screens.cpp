#include "optimizer/settings/option_screens.h"

#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt1_handlers.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt2_handlers.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt3_handlers.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt4_handlers.h"
#include "optimizer/settings/frm_opt5.h"
#include "optimizer/settings/frm_opt5_handlers.h"
#include "optimizer/settings/optimizer_run_values.h"
#include "platform/controls/form.h"
#include "platform/ui/user_interface.h"

namespace kv {

namespace {

// Creates a screen on first reference: design values, wired handlers, then its load (when
// it has one). The screen is in place before the load runs, so a load that refers to its
// own screen finds it.
template <class F, class H, class Load>
F& Open(OptionScreens& screens, std::unique_ptr<F>& form, std::unique_ptr<H>& handlers, Load load) {
    if (!form) {
        form = std::make_unique<F>();
        if (screens.IsBare()) return *form;
        if (screens.ScreenMade) screens.ScreenMade(*form);
        handlers = std::make_unique<H>(screens, *form);
        load(*handlers);
    }
    return *form;
}

} // namespace

OptionScreens::OptionScreens(MarketData& market, DataServiceApi& service, UserInterface& ui,
                             std::string programDirectory)
    : market_(market), service_(service), ui_(ui), programDirectory_(std::move(programDirectory)) {}

OptionScreens::OptionScreens(OptionScreens& like, BareTag)
    : market_(like.market_), service_(like.service_), ui_(like.ui_),
      programDirectory_(like.programDirectory_), bare_(true) {}

OptionScreens::~OptionScreens() = default;

OptionScreens& OptionScreens::BeginRun() {
    run_.reset(new OptionScreens(*this, BareTag{}));
    run_->PutFrom(*this);
    run_->TakeValues();
    checked_.reset(new OptionScreens(*this, BareTag{}));
    checked_->PutFrom(*this);
    MessagesAtCheck = ui_.MessagesShown();
    return *run_;
}

const OptimizerRunValues& OptionScreens::Values() {
    if (taken_) return *taken_;
    if (!fresh_) fresh_ = std::make_unique<OptimizerRunValues>();
    *fresh_ = TakeRunValues(*this);
    return *fresh_;
}

void OptionScreens::TakeValues() {
    // In place: a reader holding the run's values sees the new ones, as it saw the copy's
    // controls change when the edits were put there.
    if (!taken_) taken_ = std::make_unique<OptimizerRunValues>();
    *taken_ = TakeRunValues(*this);
}

void OptionScreens::PutFrom(OptionScreens& from) {
    OptimizerDataDirectory = from.OptimizerDataDirectory;
    PutFormState(frmOpt(), SaveFormState(from.frmOpt()));
    PutFormState(frmOpt2(), SaveFormState(from.frmOpt2()));
    PutFormState(frmOpt3(), SaveFormState(from.frmOpt3()));
    PutFormState(frmOpt4(), SaveFormState(from.frmOpt4()));
    PutFormState(frmOpt5(), SaveFormState(from.frmOpt5()));
}

FrmOpt& OptionScreens::frmOpt() {
    return Open(*this, s1_.form, s1_.handlers, [](FrmOptHandlers& h) { h.Form_Load(); });
}

FrmOpt2& OptionScreens::frmOpt2() {
    return Open(*this, s2_.form, s2_.handlers, [](FrmOpt2Handlers& h) { h.Form_Load(); });
}

FrmOpt3& OptionScreens::frmOpt3() {
    return Open(*this, s3_.form, s3_.handlers, [](FrmOpt3Handlers& h) { h.Form_Load(); });
}

FrmOpt4& OptionScreens::frmOpt4() {
    return Open(*this, s4_.form, s4_.handlers, [](FrmOpt4Handlers& h) { h.Form_Load(); });
}

FrmOpt5& OptionScreens::frmOpt5() {
    // The buy-filter screen has no load step.
    return Open(*this, s5_.form, s5_.handlers, [](FrmOpt5Handlers&) {});
}

bool OptionScreens::IsLoaded(int n) const {
    switch (n) {
    case 1:
        return s1_.form != nullptr;
    case 2:
        return s2_.form != nullptr;
    case 3:
        return s3_.form != nullptr;
    case 4:
        return s4_.form != nullptr;
    case 5:
        return s5_.form != nullptr;
    default:
        return false;
    }
}

void OptionScreens::TakeKeylessTexts() {
    const Form* open[] = {s1_.form.get(), s2_.form.get(), s3_.form.get(), s4_.form.get(),
                          s5_.form.get()};
    for (const Form* f : open)
        if (f) kv::TakeKeylessTexts(*f);
    // A date typed in a shorter form is taken too, whether or not the person left its box.
    if (s1_.form) TakeOptimizerDates(*s1_.form, market_);
}

void OptionScreens::Unload(int n) {
    auto drop = [](auto& s) {
        s.handlers.reset();
        s.form.reset();
    };
    switch (n) {
    case 1:
        drop(s1_);
        break;
    case 2:
        drop(s2_);
        break;
    case 3:
        drop(s3_);
        break;
    case 4:
        drop(s4_);
        break;
    case 5:
        drop(s5_);
        break;
    default:
        break;
    }
}

} // namespace kv
