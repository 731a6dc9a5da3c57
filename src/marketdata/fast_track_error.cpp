/*
 * Puts a failed data-service call into words for the person. Negative status codes are mapped to
 * fixed names, and problems of one issue's price file are asked of the service. The text builders
 * only return strings; ShowFastTrackError alone opens a box and can end the program.
 */
#include "marketdata/fast_track_error.h"

#include "platform/dataservice/data_service_api.h"
#include "platform/ui/user_interface.h"

namespace kv {

std::string GetFastTrackErrorText(Long status) {
    switch (status) {
    case -1:
        return "unable to open database file";
    case -2:
        return "database file corrupt";
    case -3:
        return "bad INI file";
    case -4:
        return "bad symbols file";
    case -5:
        return "no such issue";
    case -6:
        return "issue corrupt";
    case -7:
        return "symbols file-database mismatch";
    case -8:
        return "index out of bounds";
    case -20:
        return "no price up to today";
    case -99:
        return "general failure";
    case -999:
        return "system failure";
    default:
        return "";
    }
}

std::string PriceFileProblemText(const DataServiceApi& service, const std::string& symbol) {
    const std::string problem = service.IssueProblem(symbol);
    // An empty problem is passed on bare, without the file name, so callers can test the result
    // for emptiness.
    return problem.empty() ? problem : "issues/" + symbol + ".csv, " + problem;
}

std::string PriceFetchFailureText(const DataServiceApi& service, const std::string& symbol) {
    std::string text = "Unable to get prices for " + symbol;
    const std::string problem = PriceFileProblemText(service, symbol);
    if (!problem.empty()) text += "\r" + problem;
    return text;
}

void ShowFastTrackError(UserInterface& ui, Long status, const std::string& text, bool fatal) {
    // This comes before the test of fatal, so a status of 0 or more never ends the program.
    if (status >= 0) return;
    ui.MsgBox(text + "\r" + GetFastTrackErrorText(status) + "\r(error " + std::to_string(status) +
                  ")",
              MessageButtons::Ok, MessageIcon::None, "Error");
    if (fatal) ui.EndProgram(1);
}

} // namespace kv
