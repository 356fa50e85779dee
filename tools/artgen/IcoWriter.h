#pragma once

#include <QList>
#include <QString>

class QImage;

namespace artgen {

// Writes several square images into one .ico file, each as a 256-colour
// bitmap with a 1-bit transparency mask, the form every Windows version
// reads. Qt's own ICO writer stores only a single image per file.
class IcoWriter {
public:
    // Throws std::runtime_error when the file cannot be written.
    static void Write(const QString& path, const QList<QImage>& images);
};

} // namespace artgen
