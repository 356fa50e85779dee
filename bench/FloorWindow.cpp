// The start-up floor: the least a program must do to put a card-sized window
// on the screen the way the card comes up. A borderless, topmost tool window
// of 403 x 256 pixels with rounded corners cut out by a mask, painted in one
// colour. It reads no settings, loads no picture and no font.
#include <QApplication>
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace {

constexpr int kWidth = 403;
constexpr int kHeight = 256;
constexpr int kCorner = 12;

class PlainCard : public QWidget {
public:
    PlainCard() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
        setWindowTitle(QStringLiteral("Floor"));
        setGeometry(32, 32, kWidth, kHeight);
        // Four rounded corners, as the card's colour key leaves them.
        QRegion shape(kCorner, 0, kWidth - 2 * kCorner, kHeight);
        shape += QRegion(0, kCorner, kWidth, kHeight - 2 * kCorner);
        for (const QPoint& at :
             {QPoint(0, 0), QPoint(kWidth - 2 * kCorner, 0), QPoint(0, kHeight - 2 * kCorner),
              QPoint(kWidth - 2 * kCorner, kHeight - 2 * kCorner)})
            shape += QRegion(at.x(), at.y(), 2 * kCorner, 2 * kCorner, QRegion::Ellipse);
        setMask(shape);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xE0, 0xF0, 0xFF));
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    PlainCard card;
    card.show();
    card.raise();
    return app.exec();
}
