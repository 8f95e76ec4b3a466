// Writes the default skin: Zentra.skin, its picture Zentra.png and the
// picture at twice the resolution, Zentra@2x.png, which the emulator uses
// on HiDPI screens. Usage: skin-generator <output folder> [--keymap]
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

#include "face_layout.h"
#include "face_painter.h"
#include "lcd_shapes.h"
#include "skin_text.h"

// Exit status is 2 for a missing folder argument, 1 when a shape is missing or a file cannot be
// written, and 0 otherwise.
int main(int argc, char** argv) {
    // Must run before QGuiApplication is built, because the platform plugin is picked in its
    // constructor. The offscreen plugin lets the tool paint on a machine without a display; a
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: skin-generator <output folder> [--keymap]\n");
        return 2;
    }
    if (args.contains("--preview")) {
        // Every LCD pixel lit, on the face and in the copy image: for looking at.
        QImage face = face::paintFace(2);
        QImage copy(face::kLcd.size() * face::kCopyScale, QImage::Format_RGB32);
        const QImage small = face::paintFace(1);
        for (int pass = 0; pass < 2; ++pass) {
            QPainter p(pass == 0 ? &face : &copy);
            if (pass == 0) {
                // Scale comes before translate, so that the offset is in face units and gets
                // doubled too: the LCD's corner (x, y) lands on picture pixel (2x, 2y).
                p.scale(2, 2);
                p.translate(face::kLcd.topLeft());
                p.fillRect(QRect(QPoint(0, 0), face::kLcd.size()), face::lcdBack());
            } else {
                copy.fill(face::lcdBack());
            }
            p.setBrush(face::lcdFore());
            p.setPen(Qt::black);
            for (const auto& s : face::lcdShapes(pass == 0 ? 1 : face::kCopyScale)) {
                if (s.bitmap) {
                    // The target is in face units, which the painter doubles, but the source
                    // rectangle counts pixels of the double-size picture, so its corner and size
                    // are multiplied by 2 here.
                    if (pass == 0)
                        p.drawImage(QRectF(s.target), face::paintFace(2), QRectF(s.source * 2, s.target.size() * 2));
                    else p.drawImage(s.target.topLeft(), small, QRect(s.source, s.target.size()));
                }
                for (const QPolygon& poly : s.polygons) p.drawPolygon(poly, Qt::WindingFill);
            }
        }
        face.save(QDir(args[1]).filePath("preview-face.png"));
        copy.save(QDir(args[1]).filePath("preview-copy.png"));
        return 0;
    }
    if (args.contains("--keymap")) {
        std::fputs(face::keymapMarkdown().toUtf8().constData(), stdout);
        return 0;
    }
    for (int scale : {1, 2}) {
        // Both shape sets are checked before a file is touched, so an LCD pixel with neither a
        // bitmap nor a polygon leaves an existing skin as it was.
        for (const auto& shape : face::lcdShapes(scale == 1 ? 1 : 3)) {
            if (!shape.bitmap && shape.polygons.empty()) {
                std::fprintf(stderr, "skin-generator: an LCD pixel has no shape\n");
                return 1;
            }
        }
    }
    const QDir out(args[1]);
    if (!face::paintFace(1).save(out.filePath("Zentra.png")) ||
        !face::paintFace(2).save(out.filePath("Zentra@2x.png"))) {
        std::fprintf(stderr, "skin-generator: cannot write the pictures\n");
        return 1;
    }
    QFile skin(out.filePath("Zentra.skin"));
    if (!skin.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "skin-generator: cannot write Zentra.skin\n");
        return 1;
    }
    // The skin names its picture without a folder, although the picture was saved under the output
    // folder.
    skin.write(face::skinText("Zentra.png").toUtf8());
    return 0;
}
