/*
 * Loads a skin's picture and, on request, its double-size companion as premultiplied images.
 * Failure is not reported separately: an unreadable picture leaves normal null, and sharp stays
 * null without it.
 */
#include "skin_pictures.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <algorithm>

QString toQString(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

bool SkinPictures::canLoad(const std::filesystem::path& picture) {
    QImageReader reader(toQString(picture));
    // canRead only probes the data, so load can still end with a null image for a file accepted
    // here.
    return reader.canRead();
}

bool SkinPictures::anyHighDpiScreen() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [](QScreen* s) { return s->devicePixelRatio() > 1.0; });
}

SkinPictures SkinPictures::load(const std::filesystem::path& picture, bool wantSharp) {
    SkinPictures pictures;
    const QString path = toQString(picture);
    pictures.normal = QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : "." + info.suffix();
    const QString sharpPath = info.path() + "/" + info.completeBaseName() + "@2x" + suffix;
    if (wantSharp && !pictures.normal.isNull() && QFileInfo::exists(sharpPath)) {
        QImage sharp(sharpPath);
        // A 300 x 200 picture needs exactly 600 x 400 here; an unreadable companion has size 0 x 0
        // and fails too.
        if (sharp.size() == pictures.normal.size() * 2) {
            pictures.sharp = sharp.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            pictures.sharp.setDevicePixelRatio(2.0);
        }
    }
    return pictures;
}
