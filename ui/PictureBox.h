#pragma once

#include <QImage>
#include <QWidget>

namespace ui {

// A hidden holder of a picture over a background colour; it yields the
// combined image, so see-through pixels come out in exactly that colour.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // `sharp`, when given, loads the same picture drawn at twice the size; it
    // is called the first time a screen asks for it.
    void SetPicture(QImage picture, const QColor& background, QImage (*sharp)() = nullptr);
    // The combined image, 32-bit. The box itself may hold it more compactly,
    // so each call makes a new one: keep it only while it is shown.
    QImage Image() const;
    // The combined image as the box holds it: 8-bit with every colour opaque
    // where the picture allows, 32-bit otherwise.
    const QImage& Compact() const { return image_; }
    // Paints the part of Image() that lies in region, the picture's top
    // left at the painter's origin, without making the whole of it. strip
    // is scratch space the caller keeps from one call to the next, so that
    // drawing allocates nothing.
    void Draw(QPainter& painter, const QRegion& region, QImage& strip) const;
    // What a screen with a device pixel ratio above 1 shows: the picture
    // drawn at twice the size (device pixel ratio 2), opaque all over, or
    // Image() when there is none. The window is cut to the outline of
    // Image(), which hides this picture's corners.
    const QImage& Sharp() const;

private:
    QImage image_;
    QImage (*loadSharp_)() = nullptr;
    mutable QImage sharp_;
};

} // namespace ui
