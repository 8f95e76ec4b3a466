#include "skin_pictures.h"

#include <QFileInfo>
#include <QImageReader>

QString toQString(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

bool SkinPictures::canLoad(const std::filesystem::path& picture) {
    QImageReader reader(toQString(picture));
    return reader.canRead();
}

SkinPictures SkinPictures::load(const std::filesystem::path& picture) {
    SkinPictures pictures;
    const QString path = toQString(picture);
    pictures.normal = QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : "." + info.suffix();
    const QString sharpPath = info.path() + "/" + info.completeBaseName() + "@2x" + suffix;
    if (!pictures.normal.isNull() && QFileInfo::exists(sharpPath)) {
        QImage sharp(sharpPath);
        if (sharp.size() == pictures.normal.size() * 2) {
            pictures.sharp = sharp.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            pictures.sharp.setDevicePixelRatio(2.0);
        }
    }
    return pictures;
}
