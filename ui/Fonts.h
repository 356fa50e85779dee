#pragma once

namespace ui {

// Makes the card's own faces known and maps the font families the controls
// name onto them. Call once the application object exists, before the first
// control that shows text is made; later calls only repeat the mapping.
void InstallFonts();

} // namespace ui
