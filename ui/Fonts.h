#pragma once

// Maps the font families the card's controls name onto fonts this system has.
// Call once, after the application object exists.
void SubstituteFonts();
