#pragma once
// A skin's picture as the window shows it: the file itself, and, when a
// companion "<name>@2x.<ext>" of exactly twice the size lies beside it, that
// one for screens with more than one device pixel per logical pixel.
#include <QImage>
#include <QString>
#include <filesystem>

struct SkinPictures {
    QImage normal;  // the picture the skin names; the source of the copy image
    QImage sharp;  // twice the resolution, device pixel ratio 2; may be null

    // The picture to show on a screen of this device pixel ratio.
    const QImage& forRatio(qreal ratio) const { return ratio > 1.0 && !sharp.isNull() ? sharp : normal; }
    // The sharp companion is read only when a screen can use it.
    static SkinPictures load(const std::filesystem::path& picture, bool wantSharp);
    static bool anyHighDpiScreen();
    // Whether Qt can read the file as a picture (the skin loader's check).
    static bool canLoad(const std::filesystem::path& picture);
};

QString toQString(const std::filesystem::path& path);
