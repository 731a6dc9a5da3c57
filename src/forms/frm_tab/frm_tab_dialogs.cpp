/*
 * Keeps the names of one folder's files that fit a wildcard pattern and hands them out by index
 * from 0. Setting a folder or pattern rebuilds the list at once: bare file names are tested
 * against the pattern's parts, sorted without regard to case, and the change is notified last,
 * when the list is complete.
 */
#include "forms/frm_tab/frm_tab_dialogs.h"

#include "platform/runtime/runtime_error.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace kv {

namespace {

char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// Classic wildcard match with backtracking over the last "*".
bool MatchOne(const std::string& name, const std::string& pat) {
    std::size_t n = 0, p = 0, star = std::string::npos, mark = 0;
    while (n < name.size()) {
        if (p < pat.size() && (pat[p] == '?' || Upper(pat[p]) == Upper(name[n]))) {
            ++n;
            ++p;
        } else if (p < pat.size() && pat[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string::npos) {
            // The last star takes in one more character and the pattern after it starts again. For
            // "A.B.C" against "*.C" the first "." fits but "B" does not, so mark moves on until
            // the second "." and "C" fit.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pat.size() && pat[p] == '*') ++p;
    return p == pat.size();
}

} // namespace

bool FileListBox::Matches(const std::string& name, const std::string& pattern) {
    std::size_t start = 0;
    // With <= an empty pattern is still tested once, as an empty part. "*.A;*.B" has parts at 0
    // and 4; start then becomes 8, past the size of 7, and ends the loop.
    while (start <= pattern.size()) {
        std::size_t end = pattern.find(';', start);
        if (end == std::string::npos) end = pattern.size();
        std::string one = pattern.substr(start, end - start);
        // "*.*" lists every file, also those without an extension.
        if (one == "*.*" || MatchOne(name, one)) return true;
        start = end + 1;
    }
    return false;
}

void FileListBox::SetPath(const std::string& p) {
    path_ = p;
    Refresh();
}

void FileListBox::SetPattern(const std::string& p) {
    pattern_ = p;
    Refresh();
}

void FileListBox::Refresh() {
    files_.clear();
    if (path_.empty()) {
        Notify(Aspect::Items);
        return;
    }
    std::error_code ec;
    std::filesystem::directory_iterator it(path_, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // An error code of its own lets an entry whose type cannot be read be skipped without
        // ending the whole listing.
        std::error_code fec;
        if (!it->is_regular_file(fec)) continue;
        std::string name = it->path().filename().string();
        if (Matches(name, pattern_)) files_.push_back(name);
    }
    std::sort(files_.begin(), files_.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return Upper(x) < Upper(y); });
    });
    Notify(Aspect::Items);
}

const std::string& FileListBox::List(int i) const {
    if (i < 0 || i >= ListCount()) throw RuntimeError(381, "Invalid property array index");
    return files_[static_cast<std::size_t>(i)];
}

} // namespace kv
