// Layout classes of the screens for cards on the device beyond the
// platform's own: "NavigationBar" and "CardShareListCell".
#pragma once

namespace app {

// Registers them once; later calls do nothing.
void RegisterLocalLayoutClasses();

}  // namespace app
