#include "ui/PictureBox.h"

#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) { hide(); }

void PictureBox::SetPicture(const QImage& picture, const QColor& background) {
    image_ = QImage(picture.size(), QImage::Format_RGB32);
    image_.fill(background);
    QPainter painter(&image_);
    painter.drawImage(0, 0, picture);
    painter.end();
    resize(image_.size());
}
