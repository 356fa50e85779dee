// The text floor: the least a Qt program must do to show a line of editable
// text and a button, the two things the card's back view is made of. A bare
// frameless window of the card's size with one QLineEdit holding a document
// number and one QPushButton, in the toolkit's default font and style.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.setWindowTitle(QStringLiteral("Text floor"));
    window.setGeometry(32, 32, 403, 256);
    QLineEdit field(QStringLiteral("L01X00T471"), &window);
    field.setGeometry(68, 164, 121, 20);
    QPushButton button(QStringLiteral("OK"), &window);
    button.setGeometry(296, 32, 61, 21);
    field.setFocus();
    window.show();
    window.raise();
    return app.exec();
}
