// The saved-strategies file: a comma-separated text file of the run's accepted
// individuals, opened afresh when a run starts and closed when it ends.
#pragma once

#include <fstream>
#include <string>
#include <string_view>

namespace kv {

/// The one handle a run writes its saved-strategies lines through.
class SavedStrategiesFile {
public:
    /// Deletes the file at `path`, creates it anew and writes the header line; every
    /// failure is passed over (the file then stays unopened). True when it is open.
    bool Open(const std::string& path);
    /// Appends one line ended by carriage return and line feed; nothing when not open.
    void WriteLine(std::string_view line);
    /// Closes the file (nothing when it is not open).
    void Close();
    /// True while a file is open.
    bool IsOpen() const { return out_.is_open(); }

private:
    std::ofstream out_;
};

} // namespace kv
