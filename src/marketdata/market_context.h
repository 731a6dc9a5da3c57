// What the list fillers and the fund loaders work on, handed over by their caller.
#pragma once

#include "marketdata/market_data.h"

#include <filesystem>

namespace kv {

class DataServiceApi;
class UserInterface;
class FrmTab;
class Panel;
struct RunFlags;

/// The market, the service, the person, the strategy screen's lists, the main window's
/// status panels, the run words and the data folder.
struct MarketContext {
    MarketData& market;                  ///< calendar and price table
    DataServiceApi& service;             ///< prices, symbols and names
    UserInterface& ui;                   ///< message boxes and program end
    FrmTab& tab;                         ///< lstNames, lstIndex and their labels
    Panel& pnlAction;                    ///< main window: what is being loaded
    Panel& pnlMeter;                     ///< main window: percentage meter
    RunFlags& run;                       ///< FamilyNotFound
    std::filesystem::path dataDirectory; ///< the service's data folder, base of the family folders
};

} // namespace kv
