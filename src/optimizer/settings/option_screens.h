// The optimizer's five option screens as the program holds them: each is created with its
// design values, its handlers wired and its load run the first time anything refers to
// it, and discarded when its window is closed, so the next reference starts afresh.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kv {

class DataServiceApi;
class Form;
class FrmOpt;
class FrmOpt2;
class FrmOpt3;
class FrmOpt4;
class FrmOpt5;
class FrmOptHandlers;
class FrmOpt2Handlers;
class FrmOpt3Handlers;
class FrmOpt4Handlers;
class FrmOpt5Handlers;
class UserInterface;
struct MarketData;
struct OptimizerRunValues;

/// Owner of the option screens' controls and handlers.
class OptionScreens {
public:
    /// Screens over the program's market, data service and person. `programDirectory` is
    /// the program's own folder (the saved-strategies dialog starts there).
    OptionScreens(MarketData& market, DataServiceApi& service, UserInterface& ui,
                  std::string programDirectory);
    ~OptionScreens();
    OptionScreens(const OptionScreens&) = delete;
    OptionScreens& operator=(const OptionScreens&) = delete;

    /// "Optimize Parameters": strategies, periods, dates and universe (loaded on first use).
    FrmOpt& frmOpt();
    /// "Stop Loss Parameters": sell-stop ranges.
    FrmOpt2& frmOpt2();
    /// "Genetic Algorithm Parameters".
    FrmOpt3& frmOpt3();
    /// "Options".
    FrmOpt4& frmOpt4();
    /// "Buy Filters": buy-filter ranges.
    FrmOpt5& frmOpt5();

    /// True while screen `n` (1..5) exists.
    bool IsLoaded(int n) const;
    /// True for a run's values: screens with no handlers, no load and no window.
    bool IsBare() const { return bare_; }
    /// Called with each screen as it is made, before its load runs (the program guards
    /// its commands there).
    std::function<void(Form&)> ScreenMade;
    /// Discards screen `n` (its window was closed): what was entered is lost.
    void Unload(int n);
    /// Each open screen's boxes take a text pasted or dropped there and not taken yet, as a
    /// key release would, and each date box its date (TakeOptimizerDates): a command that
    /// reads the screens uses the values they show.
    void TakeKeylessTexts();

    /// The calendar the screens show dates from.
    MarketData& Market() { return market_; }
    /// The data service the symbol checks and the first screen's load ask.
    DataServiceApi& Service() { return service_; }
    /// Message boxes, file dialogs and the settings store.
    UserInterface& Ui() { return ui_; }
    /// The program's own folder.
    const std::string& ProgramDirectory() const { return programDirectory_; }

    /// The data directory as the settings store keeps it; read by the first screen's load.
    std::string OptimizerDataDirectory;

    /// Brings screen `n`'s window to the front with the focus (set by the view; a handler
    /// that runs the look-back guard gives its own screen the focus back this way).
    std::function<void(int n)> Activate;
    /// Asks for the focus on screen `n`'s window.
    void ActivateScreen(int n) {
        if (Activate) Activate(n);
    }

    /// The values a run under way works with: a copy of the five screens as its check took
    /// them, with no handlers and no window, so nothing the person does reaches the run until
    /// the run takes it. Made when a run starts (BeginRun), gone when it ends; none between.
    OptionScreens* RunValues() { return run_.get(); }
    /// The screens as a run's check last took them: the person's complete edits it will
    /// follow from its next individual on. Made and dropped with RunValues.
    OptionScreens* CheckedValues() { return checked_.get(); }
    /// Takes the five screens as they stand into RunValues and CheckedValues, made afresh.
    OptionScreens& BeginRun();
    /// Drops RunValues and CheckedValues.
    void EndRun() {
        run_.reset();
        checked_.reset();
    }
    /// The numbers and switches a run works with. On a run's values (RunValues), those its
    /// check took; on any other screens, the five screens taken as they stand now.
    const OptimizerRunValues& Values();
    /// Takes the five screens as they stand into Values: called where a run's check takes
    /// them, so Values hold what the check passed until the next check takes them again.
    void TakeValues();
    /// Values as a check took them; null on screens no check took.
    const OptimizerRunValues* TakenValues() const { return taken_.get(); }
    /// Puts every control of the five screens as `from`'s stand, raising no event.
    void PutFrom(OptionScreens& from);

private:
    template <class F, class H> struct Screen {
        std::unique_ptr<F> form;
        std::unique_ptr<H> handlers;
    };

    struct BareTag {};
    OptionScreens(OptionScreens& like, BareTag);

    MarketData& market_;
    DataServiceApi& service_;
    UserInterface& ui_;
    std::string programDirectory_;
    Screen<FrmOpt, FrmOptHandlers> s1_;
    Screen<FrmOpt2, FrmOpt2Handlers> s2_;
    Screen<FrmOpt3, FrmOpt3Handlers> s3_;
    Screen<FrmOpt4, FrmOpt4Handlers> s4_;
    Screen<FrmOpt5, FrmOpt5Handlers> s5_;
    bool bare_ = false;                         ///< screens made with no handlers and no load
    std::unique_ptr<OptionScreens> run_;        ///< a run's values, while one is under way
    std::unique_ptr<OptionScreens> checked_;    ///< the edits its check took since
    std::unique_ptr<OptimizerRunValues> taken_; ///< Values, once a check took them
    std::unique_ptr<OptimizerRunValues> fresh_; ///< Values of screens no check took
};

} // namespace kv
