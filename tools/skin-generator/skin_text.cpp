/*
 * Turns the face layout into two texts: the skin file and the Markdown table of PC keys. Both walk
 * the same keys() and shortcuts() lists, so a change to the layout reaches the skin and the table
 * together. skinText writes the picture and screen settings first, then the key areas, then the
 * LCD shapes at window scale and at copy scale. The helpers format one value each and keep no
 * state; the text is built in memory and the caller writes it out.
 */
#include "skin_text.h"

#include <QStringList>
#include <QTextStream>

#include "face_layout.h"
#include "face_painter.h"
#include "lcd_shapes.h"

namespace face {
namespace {

// An empty list gives "{}", so a key without a PC key still has its braces.
QString keyboardValues(const std::vector<int>& values) {
    QStringList parts;
    for (int v : values) parts << QString::number(v);
    return "{" + parts.join(", ") + "}";
}

// Writes corners, not a size. QRect::right() is left + width - 1, so the last pixel is included:
// an 8 by 8 area at -20, -20 becomes "-20, -20, -13, -13".
QString rectText(const QRect& r) {
    return QString("%1, %2, %3, %4").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

// The number written is the shape's position in the vector, so the order in which lcdShapes
// returns the shapes decides which LCD pixel each line describes. The keyword brings its own "=".
void writeShapes(QTextStream& out, const char* keyword, const std::vector<PixelShape>& shapes) {
    for (size_t p = 0; p < shapes.size(); ++p) {
        const PixelShape& s = shapes[p];
        if (s.bitmap) {
            // A minus sign before the number marks a bitmap shape: with "poly=", index 5 gives
            // "poly=-5". The sign is written as text because index 0 needs it as well, and the
            // number -0 would print as "0". Unlike rectText, this writes width and height,
            // followed by the corner of the source area.
            out << keyword << "-" << p << " " << s.target.left() << ", " << s.target.top() << ", " << s.target.width()
                << ", " << s.target.height() << ", " << s.source.x() << ", " << s.source.y() << "\n";
            continue;
        }
        out << keyword << p;
        // A shape may have several polygons; each gets its own pair of braces on the same line.
        for (const QPolygon& poly : s.polygons) {
            QStringList pts;
            for (const QPoint& pt : poly) pts << QString("%1,%2").arg(pt.x()).arg(pt.y());
            out << " {" << pts.join(", ") << "}";
        }
        out << "\n";
    }
}

// Undoes the +1000 that stands for Shift before looking up the name: 1065 gives k = 65, which is
// 'A', and so "Shift+A". Function keys count from 0x6F, so 0x70 is "F1".
QString vkName(int vk) {
    const bool shift = vk >= 1000;
    const int k = shift ? vk - 1000 : vk;
    QString name;
    // Virtual-key codes of digits and letters equal their ASCII codes, so the code itself is the
    // character.
    if ((k >= '0' && k <= '9') || (k >= 'A' && k <= 'Z')) name = QChar(k);
    else if (k >= 0x60 && k <= 0x69) name = QString("Numpad %1").arg(k - 0x60);
    else if (k >= 0x70 && k <= 0x7B) name = QString("F%1").arg(k - 0x6F);
    else {
        switch (k) {
            case 0x08: name = "Backspace"; break;
            case 0x09: name = "Tab"; break;
            case 0x0D: name = "Enter"; break;
            case 0x1B: name = "Escape"; break;
            case 0x21: name = "Page Up"; break;
            case 0x22: name = "Page Down"; break;
            case 0x26: name = "Up"; break;
            case 0x28: name = "Down"; break;
            case 0x2D: name = "Insert"; break;
            case 0x2E: name = "Delete"; break;
            case 0x6A: name = "Numpad *"; break;
            case 0x6B: name = "Numpad +"; break;
            case 0x6D: name = "Numpad -"; break;
            case 0x6E: name = "Numpad ."; break;
            case 0x6F: name = "Numpad /"; break;
            case 0xBB: name = "="; break;
            case 0xBC: name = ","; break;
            case 0xBD: name = "-"; break;
            case 0xBE: name = "."; break;
            case 0xBF: name = "/"; break;
            // A code without a name here still gets a readable entry, in decimal: 0x25 becomes "VK
            // 37".
            default: name = QString("VK %1").arg(k);
        }
    }
    return shift ? "Shift+" + name : name;
}

// The backquotes make Markdown show characters such as * literally.
QString joinKeys(const std::vector<int>& values) {
    QStringList names;
    for (int v : values) names << "`" + vkName(v) + "`";
    return names.join(", ");
}

}  // namespace

// The picture name goes into the text unchanged, so it has to be the name the caller saved the
// picture under.
QString skinText(const QString& pictureName) {
    QString text;
    QTextStream out(&text);
    out << "# Zentra, the default face. Written by tools/skin-generator: change the\n"
           "# generator, not this file.\n";
    out << "picture=" << pictureName << "\n";
    out << "size=" << kWidth << ", " << kHeight << "\n";
    out << "screen=" << kLcd.left() << ", " << kLcd.top() << ", " << kLcd.width() << ", " << kLcd.height() << "\n";
    out << "SCREEN=" << kLcd.width() * kCopyScale << ", " << kLcd.height() * kCopyScale << "\n";
    // Padding to six digits keeps leading zeros, which a plain hexadecimal number drops: 0xFF is
    // written as "0000FF".
    out << "screenfore=" << QString::number(kLcdFore, 16).toUpper().rightJustified(6, '0') << "\n";
    out << "screenback=" << QString::number(kLcdBack, 16).toUpper().rightJustified(6, '0') << "\n";
    QStringList border;
    for (const QPoint& p : bodyOutline()) border << QString("%1,%2").arg(p.x()).arg(p.y());
    out << "border=" << border.join(", ") << "\n";

    out << "\n# Keys: code, left, top, right, bottom {PC keys: virtual-key code, +1000 with Shift}\n";
    // The logo is listed as a key with code -1 and no PC keys.
    out << "key=-1, " << rectText(kLogo) << " {}\n";
    for (const Key& k : keys())
        out << "key=" << k.code << ", " << rectText(keyRect(k.code)) << " " << keyboardValues(k.pcKeys) << "\n";
    out << "# Shifted functions and chords from the PC keyboard; the key they belong\n"
           "# to shows pressed. Chords have no face: their areas lie off the window.\n";
    for (const Shortcut& s : shortcuts()) {
        // A negative onKey means that no face key belongs to the shortcut; 0 still counts as a key
        // code.
        const QRect r = s.onKey >= 0 ? keyRect(s.onKey) : QRect(-20, -20, 8, 8);
        out << "key=" << s.code << ", " << rectText(r) << " " << keyboardValues(s.pcKeys) << "\n";
    }

    out << "\n# LCD pixels in the window (poly=) and in the copy image (POLY=)\n";
    writeShapes(out, "poly=", lcdShapes(1));
    // The scale must be the one used for SCREEN= above, or the shapes would not fit the copy
    // image.
    writeShapes(out, "POLY=", lcdShapes(kCopyScale));
    return text;
}

QString keymapMarkdown() {
    QString text;
    QTextStream out(&text);
    out << "| PC key | calculator key |\n|---|---|\n";
    // Keys without a PC key are left out of the table. A "|" in a label is escaped because it
    // would otherwise end the table cell.
    for (const Key& k : keys())
        if (!k.pcKeys.empty())
            out << "| " << joinKeys(k.pcKeys) << " | " << QString(k.label).replace("|", "\\|") << " |\n";
    for (const Shortcut& s : shortcuts()) out << "| " << joinKeys(s.pcKeys) << " | " << s.what << " |\n";
    return text;
}

}  // namespace face
