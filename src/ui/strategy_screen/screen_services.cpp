/*
 * Splits the wiring of the strategy screen into two calls that forward to the installers of each
 * handler group, so the date and validation handlers can be wired without the data service,
 * settings and main window the second call needs.
 */
#include "ui/strategy_screen/screen_services.h"

#include "ui/strategy_screen/date_fields.h"
#include "ui/strategy_screen/field_validation.h"
#include "ui/strategy_screen/index_fields.h"
#include "ui/strategy_screen/list_tab_handlers.h"
#include "ui/strategy_screen/output_file_options.h"

namespace kv {

void WireFieldHandlers(FrmTab& tab, const MarketData& market, UserInterface& ui) {
    WireDateFields(tab, market, ui);
    WireFieldValidation(tab, market, ui);
}

void WireScreenServices(FrmTab& tab, const ScreenServices& services) {
    WireIndexFields(tab, services.market, services.ui, services.service);
    WireOutputFileOptions(tab, services.ui, services.settings, services.run, &services.frmMain);
    WireListTabHandlers(tab, services);
}

} // namespace kv
