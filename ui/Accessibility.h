// What assistive technology (screen readers over AT-SPI) sees of the card:
// the accessible interfaces of its own controls and the marks that choose
// them. The card's controls are pictures of printed text, so much of what a
// sighted user reads from colour and place has to be said in words here.
#pragma once

#include <QString>

class QObject;
class QWidget;

namespace accessibility {

// Makes the card's controls use the interfaces below; once per program.
void Install();

// Drops what the toolkit made of a control before it was complete.
void Renew(QObject* object);

// The accessible name, and as description the tooltip without the blanks
// that pad it on the screen.
void Describe(QWidget* w, const QString& name);

// Leaves a control out of what assistive technology sees: decoration, a
// shadow that repeats a text, a picture that is never shown.
void Hide(QWidget* w);

// A label that acts as a button: role button, with a press action that
// raises the label's click.
void MakePressable(QWidget* label, const QString& keyBinding);

} // namespace accessibility
