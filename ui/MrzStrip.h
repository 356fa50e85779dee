// The card's machine-readable zone: the frame with the five number boxes
// over the printed lines, their fillers, the evaluation shown on them and on
// the verdict caption, what a screen reader is told of each box's state, and
// the MRZ lines in and out through the clipboard.
#pragma once

#include <QClipboard>
#include <QString>

#include <array>

#include "mrz/Mrz.h"
#include "ui/Frame.h"

class QKeyEvent;

namespace ui {

class Label;
class TextBox;

class MrzStrip : public Frame {
    Q_OBJECT
public:
    explicit MrzStrip(QWidget* parent = nullptr);

    // The verdict's caption and its shadow, which each evaluation writes.
    void ShowVerdictOn(Label* caption, Label* shadow);

    TextBox* tANr() const { return boxes_[0]; }
    TextBox* tGD() const { return boxes_[1]; }
    TextBox* tBD() const { return boxes_[2]; }
    TextBox* tVN() const { return boxes_[3]; }
    TextBox* tPZ() const { return boxes_[4]; }
    // The box the object is, or null for anything else.
    TextBox* BoxOf(const QObject* object) const;

    mrz::MrzFields FieldsOnCard() const;
    // Writes all five and evaluates them as if they had been typed, so a
    // wrong check digit shows red.
    void PutOnCard(const mrz::MrzFields& fields);
    bool IsEmpty() const;
    // Evaluates the five texts, writes back what the evaluation normalised
    // and shows the result.
    void Evaluate();

    // The box's state in words, as its description tells it; empty for
    // anything but one of the five.
    QString StateWordsOf(const QObject* box) const;
    // A key's handling lets events run before the key is done with: what
    // the card looks like meanwhile is no news.
    bool MidKey() const { return midKey_; }

    // Copy (the three printed lines) and paste (MRZ lines fill all five);
    // true where the key was used.
    bool ClipboardKey(const QKeyEvent& key);

Q_SIGNALS:
    // An evaluation is shown.
    void Evaluated();
    // A full box hands the focus on to the next; its character is in.
    void Advancing();
    // The focus went back a box, which lost its last character.
    void SteppedBack();
    void BoxFocused();

protected:
    // A middle click and a box's context menu paste MRZ lines first.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Write(const mrz::MrzFields& fields);
    void Show(const mrz::MrzEvaluation& result);
    void ShowStates(const mrz::MrzEvaluation& result);
    void Advance(std::size_t from);
    void JumpBack(std::size_t from);
    TextBox* PasteTarget(const QObject* object) const;
    bool CopyLines();
    bool PasteLines(const QString& text);
    void PasteInto(TextBox* box, QClipboard::Mode mode);

    std::array<TextBox*, 5> boxes_{}; // in the order of mrz::InputBox
    std::array<Label*, 2> verdict_{};
    // Each box's state in words, as its description tells it.
    std::array<QString, 5> words_;
    bool writing_ = false;
    bool midKey_ = false;
};

} // namespace ui
