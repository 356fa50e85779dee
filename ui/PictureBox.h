#pragma once

#include <QImage>
#include <QWidget>

// A hidden holder of a picture over a background colour; it yields the
// combined image, so see-through pixels come out in exactly that colour.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void SetPicture(const QImage& picture, const QColor& background);
    const QImage& Image() const { return image_; }

private:
    QImage image_;
};
