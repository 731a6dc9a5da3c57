// The two invisible controls of the strategy screen: the common file dialog's settings
// and a file list box that lists the files of one folder matching a pattern.
#pragma once

#include "platform/controls/control.h"

#include <string>
#include <vector>

namespace kv {

/// The settings of the common file dialog control; the ui seam shows the dialog.
class CommonDialog : public Control {
public:
    using Control::Control;

    /// Flag: ask before an existing file is chosen for replacing (save dialogs).
    static constexpr long OverwritePrompt = 2;
    /// Flag: several files may be selected (open dialogs).
    static constexpr long AllowMultiSelect = 512;

    std::string DialogTitle;  ///< title bar text
    std::string Filter;       ///< "description|pattern|..." pairs
    int FilterIndex = 0;      ///< the pair shown first, from 1
    std::string InitDir;      ///< starting folder
    std::string FileName;     ///< initial name before showing, chosen path after
    std::string DefaultExt;   ///< extension added to a name typed without one
    long Flags = 0;           ///< OverwritePrompt, AllowMultiSelect
    bool CancelError = false; ///< Cancel makes the showing call fail
};

/// A file list box: the names of the files in Path that match Pattern, sorted.
class FileListBox : public Control {
public:
    using Control::Control;

    /// The folder listed.
    const std::string& Path() const { return path_; }
    /// Sets the folder and lists it again.
    void SetPath(const std::string& p);
    /// The pattern, e.g. "*.FAM" ("*" and "?", case-insensitive; ";" separates several).
    const std::string& Pattern() const { return pattern_; }
    /// Sets the pattern and lists again.
    void SetPattern(const std::string& p);
    /// Lists the folder again (no folder, or one that cannot be read, lists nothing).
    void Refresh();
    /// Number of files listed.
    int ListCount() const { return static_cast<int>(files_.size()); }
    /// Name (without folder) of file i; error 381 outside the list.
    const std::string& List(int i) const;
    /// True when `name` matches `pattern` (case-insensitive wildcards).
    static bool Matches(const std::string& name, const std::string& pattern);

private:
    std::string path_;
    std::string pattern_ = "*.*";
    std::vector<std::string> files_;
};

} // namespace kv
