#include "platform/ui/qt_user_interface.h"

#include "platform/runtime/file_bytes.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/title_width_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QUrl>

#include <algorithm>
#include <cctype>

namespace kv {
namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

QString Title(const std::string& title) {
    return title.empty() ? QCoreApplication::applicationName() : Q(title);
}

QStringList NameFilters(const std::string& filter) {
    QStringList out;
    for (const auto& f : QtNameFilters(filter)) out << Q(f);
    return out;
}

FileDialogResult RunFileDialog(QWidget* parent, const FileDialogRequest& request, bool save) {
    QFileDialog dialog(parent, Q(request.title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (save)
        dialog.setFileMode(QFileDialog::AnyFile);
    else if (request.multiSelect)
        dialog.setFileMode(QFileDialog::ExistingFiles);
    else
        dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile
                                                 : QFileDialog::AnyFile);
    const QStringList filters = NameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = request.filterIndex - 1;
        if (index >= 0 && index < filters.size()) dialog.selectNameFilter(filters[index]);
    }
    // Only the descriptions show; the patterns behind them also match other letter cases.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    const std::string suffix = DialogDefaultSuffix(request.defaultExtension);
    if (!suffix.empty()) dialog.setDefaultSuffix(Q(suffix));
    if (!request.initialDirectory.empty()) dialog.setDirectory(Q(request.initialDirectory));
    // An initial name that is only a pattern ("*.DFT") is what the filter already shows.
    if (!request.fileName.empty() && request.fileName.find_first_of("*?") == std::string::npos)
        dialog.selectFile(Q(request.fileName));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    if (dialog.exec() != QDialog::Accepted) return FileDialogResult::Cancelled();
    std::vector<std::string> names;
    for (const QString& f : dialog.selectedFiles()) names.push_back(f.toStdString());
    if (names.empty()) return FileDialogResult::Cancelled();
    return FileDialogResult::ChosenMany(std::move(names));
}

} // namespace

std::vector<std::string> QtNameFilters(const std::string& filter) {
    std::vector<std::string> out;
    for (const auto& f : ParseFileFilter(filter)) {
        // Qt reads a filter's patterns from its last parentheses: list them there, each in
        // its own spelling and in lower and upper case, since file names come in any case.
        std::vector<std::string> patterns;
        auto add = [&](const std::string& p) {
            if (!p.empty() && std::find(patterns.begin(), patterns.end(), p) == patterns.end())
                patterns.push_back(p);
        };
        std::string one;
        for (char c : f.patterns + ";") {
            if (c == ';' || c == ' ') {
                std::string lower = one, upper = one;
                for (char& ch : lower)
                    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                for (char& ch : upper)
                    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                add(one);
                add(lower);
                add(upper);
                one.clear();
            } else {
                one += c;
            }
        }
        std::string joined;
        for (const auto& p : patterns) joined += (joined.empty() ? "" : " ") + p;
        out.push_back(f.description + " (" + joined + ")");
    }
    return out;
}

std::string DialogDefaultSuffix(const std::string& defaultExtension) {
    std::size_t start = 0;
    while (start < defaultExtension.size() &&
           (defaultExtension[start] == '*' || defaultExtension[start] == '.'))
        ++start;
    return defaultExtension.substr(start);
}

// Fixed-font text pages on a QPrinter (a system printer or a PDF file). A line past the
// bottom of the page starts the next page, as a line printer would.
class QtUserInterface::QtPrinter : public Printer {
public:
    QtPrinter(QWidget*& parent) : parent_(parent) {}
    ~QtPrinter() override { KillDoc(); }

    void SetOptions(const QtPrinterOptions& options) { options_ = options; }
    void SetDocumentName(const std::string& name) { documentName_ = name; }

    // The PDF file proposed for the named document.
    QString ProposedPdf() const {
        const QString folder = pdfFolder_.isEmpty() ? QDir::homePath() : pdfFolder_;
        QString name = Q(documentName_.empty() ? std::string("Kelvidore report") : documentName_);
        // A name that is no file name (a slash in a strategy's name) loses those characters.
        name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
        return QDir(folder).filePath(name + QStringLiteral(".pdf"));
    }
    const std::vector<std::vector<std::string>>& LastPages() const { return lastPages_; }

    void SetFont(const std::string& name, double size) override {
        font_ = QFont(Q(name));
        font_.setPointSizeF(size > 0 ? size : 10);
        font_.setStyleHint(QFont::TypeWriter);
        font_.setFixedPitch(true);
        if (painter_) {
            painter_->setFont(font_);
            lineHeight_ = QFontMetricsF(font_, printer_.get()).lineSpacing();
        }
    }

    void PrintLine(const std::string& text) override {
        if (!Begin()) return;
        const QFontMetricsF metrics(font_, printer_.get());
        if (y_ + lineHeight_ > pageHeight_ && y_ > 0) NewPage();
        painter_->drawText(QPointF(0, y_ + metrics.ascent()), Q(text));
        y_ += lineHeight_;
        pages_.back().push_back(text);
    }

    void NewPage() override {
        if (!Begin()) return;
        printer_->newPage();
        pages_.emplace_back();
        y_ = 0;
    }

    void EndDoc() override {
        if (painter_) {
            painter_->end();
            lastPages_ = pages_;
        }
        Reset();
    }

    void KillDoc() override {
        if (painter_) {
            printer_->abort();
            painter_->end();
            // A discarded document leaves no half-written file behind.
            if (!options_.pdfPath.empty()) QFile::remove(Q(options_.pdfPath));
        }
        Reset();
    }

private:
    bool Begin() {
        if (painter_) return true;
        if (refused_) return false;
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setDocName(Q(documentName_));
        // A normal margin all round; the reports' lines and pages fit inside it.
        printer_->setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        if (!options_.pdfPath.empty()) {
            printer_->setOutputFormat(QPrinter::PdfFormat);
            printer_->setOutputFileName(Q(options_.pdfPath));
        } else if (options_.askForPrinter) {
            // Printed to a file, the report is named after itself and its strategy.
            printer_->setOutputFileName(ProposedPdf());
            QPrintDialog dialog(printer_.get(), parent_);
            if (dialog.exec() != QDialog::Accepted) {
                refused_ = true; // the rest of this document goes nowhere
                return false;
            }
            if (printer_->outputFormat() == QPrinter::PdfFormat &&
                !printer_->outputFileName().isEmpty())
                pdfFolder_ = QFileInfo(printer_->outputFileName()).absolutePath();
        }
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(printer_.get())) {
            // No printer, or the PDF file cannot be written: a failure, not an empty report.
            // A PDF file is named with why, after the printer's own error text.
            const std::string pdf = printer_->outputFormat() == QPrinter::PdfFormat
                                        ? printer_->outputFileName().toStdString()
                                        : std::string();
            painter_.reset();
            printer_.reset();
            if (pdf.empty()) RaiseError(err::PrinterError);
            throw RuntimeError(err::PrinterError, SaveFailureText(ErrorText(err::PrinterError), pdf,
                                                                  WhyNotWritable(pdf)));
        }
        if (font_.family().isEmpty()) SetFont("Courier New", 10);
        painter_->setFont(font_);
        lineHeight_ = QFontMetricsF(font_, printer_.get()).lineSpacing();
        pageHeight_ = printer_->pageLayout().paintRectPixels(printer_->resolution()).height();
        pages_.assign(1, {});
        y_ = 0;
        return true;
    }

    void Reset() {
        pages_.clear();
        painter_.reset();
        printer_.reset();
        refused_ = false;
        y_ = 0;
    }

    QWidget*& parent_;
    QtPrinterOptions options_;
    std::string documentName_;
    QString pdfFolder_; // where the last PDF went
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    QFont font_;
    double lineHeight_ = 0;
    double pageHeight_ = 0;
    double y_ = 0;
    bool refused_ = false;
    std::vector<std::vector<std::string>> pages_;
    std::vector<std::vector<std::string>> lastPages_;
};

QtUserInterface::QtUserInterface(QWidget* parent, std::string settingsFile)
    : parent_(parent), settingsFile_(std::move(settingsFile)),
      printer_(std::make_unique<QtPrinter>(parent_)) {}

QtUserInterface::~QtUserInterface() = default;

void QtUserInterface::SetParentWidget(QWidget* parent) {
    parent_ = parent;
}

void QtUserInterface::SetPrinterOptions(const QtPrinterOptions& options) {
    printer_->SetOptions(options);
}

void QtUserInterface::SetDocumentName(const std::string& name) {
    printer_->SetDocumentName(name);
}

std::string QtUserInterface::ProposedPdfPath() const {
    return printer_->ProposedPdf().toStdString();
}

const std::vector<std::vector<std::string>>& QtUserInterface::LastPrintedPages() const {
    return printer_->LastPages();
}

namespace {

// The room a box needs besides its text: the frame's title bar, the buttons, the margins
// and spacings between them.
int BoxRoomBesidesText(const QMessageBox& box) {
    const QStyle* style = box.style();
    int buttons = 0;
    for (const QAbstractButton* b : box.buttons())
        buttons = std::max(buttons, b->sizeHint().height());
    return style->pixelMetric(QStyle::PM_TitleBarHeight) + buttons +
           4 * style->pixelMetric(QStyle::PM_LayoutTopMargin) +
           4 * style->pixelMetric(QStyle::PM_LayoutVerticalSpacing);
}

// A text taller than the screen can hold goes into a scrolling text area sized to the
// screen, so that the buttons stay on it.
void FitTextToScreen(QMessageBox& box, const QString& text) {
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    // The widest a message box grows (as QMessageBox itself limits it), less its icon and
    // margins.
    const int boxWidth =
        available.width() <= 1024 ? available.width() : std::min(available.width() - 480, 1000);
    const int textWidthLimit = std::max(200, boxWidth - 160);
    const QFontMetrics metrics(box.font());
    const QRect natural = metrics.boundingRect(QRect(0, 0, textWidthLimit, 1 << 24),
                                               Qt::TextWordWrap | Qt::TextWrapAnywhere, text);
    const int room = BoxRoomBesidesText(box);
    if (natural.height() + room <= available.height()) return;

    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!grid || !label) return;
    // Read-only and scrolling, it wraps a word longer than its width anywhere, and the
    // person can still select and copy the text.
    auto* area = new QPlainTextEdit(&box);
    area->setObjectName(QStringLiteral("messageText"));
    area->setReadOnly(true);
    area->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    area->setPlainText(text);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    area->setPalette(palette);
    const int bar = box.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int frame = 2 * area->frameWidth() + 2 * metrics.averageCharWidth();
    area->setMinimumWidth(std::min(natural.width(), textWidthLimit) + bar + frame);
    area->setMinimumHeight(std::max(100, available.height() - room));
    delete grid->replaceWidget(label, area);
    label->hide();
}

} // namespace

std::unique_ptr<QMessageBox> BuildMessageBox(QWidget* parent, const MessageBoxRequest& request) {
    auto owned = std::make_unique<QMessageBox>(parent);
    QMessageBox& box = *owned;
    box.setWindowTitle(Title(request.title));
    box.setText(Q(request.text));
    switch (request.icon) {
    case MessageIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MessageIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton escape = QMessageBox::Ok;
    switch (request.buttons) {
    case MessageButtons::Ok:
        buttons = QMessageBox::Ok;
        break;
    case MessageButtons::OkCancel:
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    case MessageButtons::YesNo:
        buttons = QMessageBox::Yes | QMessageBox::No;
        escape = QMessageBox::No;
        break;
    case MessageButtons::YesNoCancel:
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    case MessageButtons::RetryCancel:
        buttons = QMessageBox::Retry | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    }
    box.setStandardButtons(buttons);
    box.setEscapeButton(escape);
    // A short text makes a narrow box: it still shows its title whole.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(TitleWidth(&box, box.windowTitle()), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    if (request.defaultAnswer) {
        switch (*request.defaultAnswer) {
        case MessageAnswer::Ok:
            box.setDefaultButton(QMessageBox::Ok);
            break;
        case MessageAnswer::Cancel:
            box.setDefaultButton(QMessageBox::Cancel);
            break;
        case MessageAnswer::Yes:
            box.setDefaultButton(QMessageBox::Yes);
            break;
        case MessageAnswer::No:
            box.setDefaultButton(QMessageBox::No);
            break;
        case MessageAnswer::Retry:
            box.setDefaultButton(QMessageBox::Retry);
            break;
        }
    }
    // Last: the text's place in the box is settled once its icon and buttons are.
    FitTextToScreen(box, Q(request.text));
    return owned;
}

MessageAnswer QtUserInterface::ShowMessageBox(const MessageBoxRequest& request) {
    const std::unique_ptr<QMessageBox> owned = BuildMessageBox(parent_, request);
    QMessageBox& box = *owned;
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Retry:
        return MessageAnswer::Retry;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        return request.buttons == MessageButtons::Ok      ? MessageAnswer::Ok
               : request.buttons == MessageButtons::YesNo ? MessageAnswer::No
                                                          : MessageAnswer::Cancel;
    }
}

std::optional<std::string> QtUserInterface::ShowInputBox(const InputBoxRequest& request) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, Title(request.title), Q(request.prompt),
                                               QLineEdit::Normal, Q(request.defaultText), &ok);
    if (!ok) return std::nullopt;
    return text.toStdString();
}

FileDialogResult QtUserInterface::ShowOpenFileDialog(const FileDialogRequest& request) {
    return RunFileDialog(parent_, request, false);
}

FileDialogResult QtUserInterface::ShowSaveFileDialog(const FileDialogRequest& request) {
    return RunFileDialog(parent_, request, true);
}

void QtUserInterface::SoundBeep() {
    QApplication::beep();
}

Printer& QtUserInterface::GetPrinter() {
    return *printer_;
}

namespace {

// The settings store: the native per-user store under "Kelvidore/<application>", or one INI
// file with a group per application when a file is given (tests, portable use).
std::unique_ptr<QSettings> OpenSettings(const std::string& file, const std::string& application) {
    if (!file.empty()) return std::make_unique<QSettings>(Q(file), QSettings::IniFormat);
    return std::make_unique<QSettings>(QStringLiteral("Kelvidore"), Q(application));
}

QString Key(const std::string& file, const std::string& application, const std::string& section,
            const std::string& key) {
    QString path = Q(section) + "/" + Q(key);
    return file.empty() ? path : Q(application) + "/" + path;
}

} // namespace

std::string QtUserInterface::GetSetting(const std::string& application, const std::string& section,
                                        const std::string& key) {
    const auto settings = OpenSettings(settingsFile_, application);
    return settings->value(Key(settingsFile_, application, section, key)).toString().toStdString();
}

void QtUserInterface::SaveSetting(const std::string& application, const std::string& section,
                                  const std::string& key, const std::string& value) {
    const auto settings = OpenSettings(settingsFile_, application);
    settings->setValue(Key(settingsFile_, application, section, key), Q(value));
    settings->sync();
    TellUnsavedSettings(*settings);
}

void QtUserInterface::DeleteSetting(const std::string& application, const std::string& section,
                                    const std::string& key) {
    const auto settings = OpenSettings(settingsFile_, application);
    QString path = Key(settingsFile_, application, section, key);
    if (key.empty()) path.chop(1); // the whole section
    settings->remove(path);
    settings->sync();
    TellUnsavedSettings(*settings);
}

void QtUserInterface::TellUnsavedSettings(const QSettings& settings) {
    if (settings.status() == QSettings::NoError || settingsFailTold_) return;
    // Told once a session: the preferences' OK saves several keys into the one file.
    settingsFailTold_ = true;
    const std::string file = settings.fileName().toStdString();
    MsgBox(SaveFailureText(SettingsNotSavedText, file, WhyNotReplaceable(file)), MessageButtons::Ok,
           MessageIcon::Exclamation);
}

bool QtUserInterface::OpenWithShell(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(Q(path)));
}

void QtUserInterface::RunEvents() {
    QCoreApplication::processEvents();
    lastTurn_ = std::chrono::steady_clock::now();
}

void QtUserInterface::RunEventsInRun() {
    // A frame at 25 per second: every turn repaints what changed and lays out long lists
    // again, and an optimizer asking after each evaluation spent most of its time there.
    constexpr auto Frame = std::chrono::milliseconds(40);
    if (std::chrono::steady_clock::now() - lastTurn_ < Frame) return;
    RunEvents();
}

void QtUserInterface::RunEventsWithoutInput() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtUserInterface::EndTheProgram(int exitCode) {
    ending_ = true;
    // No window is asked to close (its close handlers might ask questions); the windows go
    // when the event loop has stopped and the program returns from it.
    // exit() stops a running event loop; the queued call also stops one that has not
    // started yet (the program may end during its start-up).
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    QCoreApplication::exit(exitCode);
    QMetaObject::invokeMethod(
        app, [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}

} // namespace kv
