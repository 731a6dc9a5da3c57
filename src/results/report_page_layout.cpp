/*
 * Formats report columns and carries one printout from font set-up to the end or discard of its
 * document. Lines go through PrintLine, which first starts a page left pending by a full one; it
 * does not count lines itself. CountRecordLine does, and on a full page an unnumbered report
 * breaks at once, while a numbered one only sets a flag, so no page opens unless a line follows.
 * ReportProgress runs beside this: ShowCancelBox clears the cancel flag, Step follows each record,
 * and Finish takes the box and panels away.
 */
#include "results/report_page_layout.h"

#include "forms/frm_main/frm_main_form.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/run_flags.h"
#include "platform/ui/user_interface.h"

#include <string>

namespace kv {

std::string NumberColumn(std::string_view fieldText, std::string_view mask, int width) {
    std::string text;
    try {
        text = FormatMask(Val(fieldText), mask);
    } catch (const RuntimeError&) {
        // An exponent beyond any number: the report goes on with the text as stored.
        const auto first = fieldText.find_first_not_of(' ');
        const auto last = fieldText.find_last_not_of(' ');
        if (first != std::string_view::npos) text = fieldText.substr(first, last - first + 1);
    }
    return ColumnText(text, width);
}

std::string StoredColumn(std::string_view fieldText, int width) {
    return FieldText(fieldText, width);
}

void AppendColumn(std::string& line, std::string_view column) {
    // "12" followed by "345" becomes "12 345"; the added blank moves the rest of the line one
    // place right.
    if (!line.empty() && line.back() != ' ' && !column.empty() && column.front() != ' ')
        line += ' ';
    line += column;
}

std::string ReportFileMessage(const std::string& kind, const std::string& path, int number,
                              const std::string& description) {
    switch (number) {
    case err::FileNotFound:
        return kind + " file not found.  Please check " + path;
    case err::PathNotFound:
        return kind + " path not found.  Please check " + path;
    case err::PermissionDenied:
        return kind + " file in use, please close other application, then print again: " + path;
    default:
        // Other errors are shown by number and description alone, without the kind or the path.
        return ReportPrintMessage(number, description);
    }
}

std::string ReportPrintMessage(int number, const std::string& description) {
    return "An error has occurred.  Error is: " + std::to_string(number) + " " + description;
}

ReportPageLayout::ReportPageLayout(Printer& printer) : printer_(printer) {}

void ReportPageLayout::EndOpenDocument() {
    printer_.EndDoc();
}

void ReportPageLayout::SetUpPrinter() {
    // A printer without this font keeps printing in its own.
    try {
        printer_.SetFont(ReportFontName, ReportFontSize);
    } catch (const RuntimeError&) {
    }
}

std::string ReportPageLine(Long page) {
    const std::string text = "Page " + std::to_string(page);
    // "Page 7" has 6 characters and gets 74 blanks. The sizes are unsigned, so the comparison
    // keeps a longer text from wrapping the difference to a huge count.
    return std::string(80 > text.size() ? 80 - text.size() : 0, ' ') + text;
}

void ReportPageLayout::PrintLine(std::string_view text) {
    BreakPendingPage();
    printer_.PrintLine(std::string(text));
}

void ReportPageLayout::PrintLine(std::string_view first, std::string_view second) {
    std::string line(first);
    line += second;
    PrintLine(line);
}

void ReportPageLayout::PrintEmptyLine() {
    PrintLine(" ");
}

void ReportPageLayout::PrintHeadingLine(std::string_view text) {
    // Printed before it is counted: a pending break inside PrintLine resets the counter, and the
    // heading belongs to the new page's count.
    PrintLine(text);
    // A heading takes a line of the page like any other.
    if (numbered_) ++lineCounter_;
}

void ReportPageLayout::PrintFileTitle(std::string_view title) {
    if (numbered_)
        PrintLine(ReportPageLine(page_));
    else
        PrintEmptyLine();
    PrintEmptyLine();
    PrintLine(title);
    PrintEmptyLine();
}

void ReportPageLayout::CountRecordLine() {
    ++lineCounter_;
    if (lineCounter_ < ReportPageLines) return;
    if (numbered_) {
        pageBreakPending_ = true;
        return;
    }
    printer_.NewPage();
    PrintEmptyLine();
    PrintEmptyLine();
    // From 2, another 54 counted lines bring the counter to 56 and the next break.
    lineCounter_ = ReportNewPageLines;
}

void ReportPageLayout::BreakPendingPage() {
    if (!pageBreakPending_) return;
    // Cleared first, and the lines below go straight to printer_, so the page's own top lines
    // cannot start another break.
    pageBreakPending_ = false;
    printer_.NewPage();
    ++page_;
    printer_.PrintLine(ReportPageLine(page_));
    printer_.PrintLine(" ");
    for (const std::string& line : pageHeadings_) printer_.PrintLine(line);
    // Three headings give 2 + 3 = 5, which leaves 51 counted lines on the page.
    lineCounter_ = static_cast<Integer>(ReportNewPageLines + pageHeadings_.size());
}

void ReportPageLayout::End(bool cancelled) {
    if (cancelled)
        printer_.KillDoc();
    else
        printer_.EndDoc();
}

void ReportPageLayout::DiscardAfterFailure() {
    try {
        printer_.KillDoc();
    } catch (const RuntimeError&) {
    }
}

ReportProgress::ReportProgress(FrmMainForm& frmMain, RunFlags& control, FrmCancel& box,
                               UserInterface& ui)
    : frmMain_(frmMain), control_(control), box_(box), meter_(frmMain, control, box, ui) {}

void ReportProgress::ShowMeter(const std::string& action) {
    frmMain_.pnlMeter.SetFloodPercent(0);
    frmMain_.pnlAction.SetCaption(action);
    frmMain_.pnlMeter.SetVisible(true);
    frmMain_.pnlAction.SetVisible(true);
}

void ReportProgress::ShowCancelBox() {
    // Cleared before the box shows, so a Cancel from earlier work does not stop this print.
    control_.CancelRequested = false;
    box_.lblCancel.SetCaption(ReportCancelText);
    box_.Show();
}

bool ReportProgress::Step(std::uintmax_t bytesRead, std::uintmax_t length) {
    return meter_.Step(bytesRead, length);
}

bool ReportProgress::Cancelled() const {
    return control_.CancelRequested;
}

void ReportProgress::Finish() {
    box_.Unload();
    frmMain_.pnlMeter.SetVisible(false);
    frmMain_.pnlAction.SetVisible(false);
}

} // namespace kv
