// What a worker thread of a run meets where the run would reach the person or the program's
// windows: the work goes back to the run's own thread, which meets the same thing there.
#pragma once

#include "platform/dataservice/data_service_api.h"
#include "platform/ui/user_interface.h"

namespace kv {

/// Thrown on a worker thread for work that needs the run's own thread: a message, a dialog,
/// anything the windows answer.
struct NeedsRunThread {};
/// Thrown on a worker thread for work that is no longer wanted (Cancel, a stopped run).
struct NoLongerWanted {};

/// The person as a worker thread sees them: every call goes back to the run's thread. With
/// `eventsPass`, a turn of the event loop is a no-op instead (the run's thread keeps the
/// windows live) and the program is never taken as ending.
class NoPerson : public UserInterface {
public:
    explicit NoPerson(bool eventsPass = false) : eventsPass_(eventsPass) {}
    MessageAnswer ShowMessageBox(const MessageBoxRequest&) override { throw NeedsRunThread{}; }
    std::optional<std::string> ShowInputBox(const InputBoxRequest&) override {
        throw NeedsRunThread{};
    }
    FileDialogResult ShowOpenFileDialog(const FileDialogRequest&) override {
        throw NeedsRunThread{};
    }
    FileDialogResult ShowSaveFileDialog(const FileDialogRequest&) override {
        throw NeedsRunThread{};
    }
    void SoundBeep() override { throw NeedsRunThread{}; }
    Printer& GetPrinter() override { throw NeedsRunThread{}; }
    std::string GetSetting(const std::string&, const std::string&, const std::string&) override {
        throw NeedsRunThread{};
    }
    void SaveSetting(const std::string&, const std::string&, const std::string&,
                     const std::string&) override {
        throw NeedsRunThread{};
    }
    void DeleteSetting(const std::string&, const std::string&, const std::string&) override {
        throw NeedsRunThread{};
    }
    bool OpenWithShell(const std::string&) override { throw NeedsRunThread{}; }
    void RunEvents() override {
        if (!eventsPass_) throw NeedsRunThread{};
    }
    void RunEventsWithoutInput() override { RunEvents(); }
    void EndTheProgram(int) override { throw NeedsRunThread{}; }
    bool ProgramEnding() const override {
        if (!eventsPass_) throw NeedsRunThread{};
        return false;
    }

private:
    bool eventsPass_;
};

/// The data service as a worker thread sees it: every call goes back to the run's thread,
/// which alone talks to the service.
class NoService : public DataServiceApi {
public:
    Long FTopen() override { throw NeedsRunThread{}; }
    Long FTrebuildSymbols() override { throw NeedsRunThread{}; }
    void FTclose() override { throw NeedsRunThread{}; }
    Long FTgetPathSize() override { throw NeedsRunThread{}; }
    Long FTgetFTDir(std::string&) override { throw NeedsRunThread{}; }
    Integer FTgetMaxDays() override { throw NeedsRunThread{}; }
    Integer FTgetMaxNumDays() override { throw NeedsRunThread{}; }
    Long FTgetJulian(Long) override { throw NeedsRunThread{}; }
    Long FTgetIssue(std::string_view, std::span<Single>) override { throw NeedsRunThread{}; }
    Long FTgetStartDateBySym(std::string_view) override { throw NeedsRunThread{}; }
    Long LastPriceDayBySym(std::string_view) const override { throw NeedsRunThread{}; }
    std::string IssueProblem(std::string_view) const override { throw NeedsRunThread{}; }
    Integer FTisFTIssue(std::string_view) override { throw NeedsRunThread{}; }
    Long FTgetSymSize() override { throw NeedsRunThread{}; }
    Long FTgetNameSize() override { throw NeedsRunThread{}; }
    Long FTgetIssueName(std::string_view, std::string&) override { throw NeedsRunThread{}; }
    Long FTgetIssueIter() override { throw NeedsRunThread{}; }
    Integer FTissueNext(Long, std::string&) override { throw NeedsRunThread{}; }
    Long FTcloseIssueIter(Long) override { throw NeedsRunThread{}; }
};

} // namespace kv
