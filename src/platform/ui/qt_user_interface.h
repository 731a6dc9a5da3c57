// The Qt implementation of the seams: QMessageBox, QInputDialog, QFileDialog, QPrinter
// (system printers or PDF), QSettings, QDesktopServices and the application's event loop.
#pragma once

#include "platform/ui/user_interface.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class QMessageBox;
class QSettings;
class QWidget;

namespace kv {

/// Where the printer's documents go.
struct QtPrinterOptions {
    std::string pdfPath;       ///< non-empty: print to this PDF file instead of a printer
    bool askForPrinter = true; ///< show the print dialog when a document starts
};

/// Qt name filters for a "Text (*.txt)|*.txt|All (*.*)|*.*" filter string: each
/// description followed by its patterns in parentheses, in their own, lower and upper case.
std::vector<std::string> QtNameFilters(const std::string& filter);

/// The suffix Qt adds to a typed name without extension: "*.DFT", ".DFT" and "DFT" give "DFT".
std::string DialogDefaultSuffix(const std::string& defaultExtension);

/// The message box of `request`, built but not shown. A text taller than the screen can
/// hold stands in a scrolling area, so that the box and its buttons fit on the screen.
std::unique_ptr<QMessageBox> BuildMessageBox(QWidget* parent, const MessageBoxRequest& request);

/// The seams over Qt Widgets. The application object must exist while it is used.
class QtUserInterface : public UserInterface {
public:
    /// Seams whose dialogs are children of `parent` (may be null); settings go to the
    /// native per-user store unless `settingsFile` names an INI file to use instead.
    explicit QtUserInterface(QWidget* parent = nullptr, std::string settingsFile = {});
    ~QtUserInterface() override;

    /// The window dialogs are centred on.
    void SetParentWidget(QWidget* parent);
    /// Sets where printed documents go.
    void SetPrinterOptions(const QtPrinterOptions& options);
    /// Names the next printed document: its title, and the PDF file the print dialog
    /// proposes (in the folder a PDF was last written to, else the home folder).
    void SetDocumentName(const std::string& name);
    /// The PDF file the print dialog proposes for the named document.
    std::string ProposedPdfPath() const;
    /// The text of the last document ended with EndDoc, page by page (for checking a
    /// printout without reading the PDF back).
    const std::vector<std::vector<std::string>>& LastPrintedPages() const;

    MessageAnswer ShowMessageBox(const MessageBoxRequest& request) override;
    std::optional<std::string> ShowInputBox(const InputBoxRequest& request) override;
    FileDialogResult ShowOpenFileDialog(const FileDialogRequest& request) override;
    FileDialogResult ShowSaveFileDialog(const FileDialogRequest& request) override;
    void SoundBeep() override;
    Printer& GetPrinter() override;
    std::string GetSetting(const std::string& application, const std::string& section,
                           const std::string& key) override;
    void SaveSetting(const std::string& application, const std::string& section,
                     const std::string& key, const std::string& value) override;
    void DeleteSetting(const std::string& application, const std::string& section,
                       const std::string& key) override;
    bool OpenWithShell(const std::string& path) override;
    void RunEvents() override;
    void RunEventsWithoutInput() override;
    void RunEventsInRun() override;
    void EndTheProgram(int exitCode) override;
    bool ProgramEnding() const override { return ending_; }

    /// What a settings store that could not be written is told with.
    static constexpr const char* SettingsNotSavedText = "Settings not saved";

private:
    class QtPrinter;
    /// The first failed write of the settings store this session, named with why.
    void TellUnsavedSettings(const QSettings& settings);
    bool settingsFailTold_ = false;
    QWidget* parent_;
    std::string settingsFile_;
    std::unique_ptr<QtPrinter> printer_;
    bool ending_ = false;
    std::chrono::steady_clock::time_point lastTurn_{}; ///< the event loop's last full turn
};

} // namespace kv
