#pragma once

namespace mdlInterfase {

// Qt's own texts (the buttons of message and input boxes, the menus of text
// boxes) in Spanish, like every other text the programs show. Without the
// translation files they stay in English.
void TraducirTextosQt();

} // namespace mdlInterfase
