// Layout classes the application's table screens and cells use beyond the
// platform's own: "TableView" (plain, with "rowHeight", and "dataSource" /
// "delegate" naming "owner" or "root", which must be a screen or view that
// is such a source or delegate), "NavigationBar", and "CardShareListCell".
#pragma once

namespace app {

// Registers them once; later calls do nothing.
void RegisterTableLayoutClasses();

}  // namespace app
