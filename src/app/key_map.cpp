/*
 * Paints a translucent plate with key names over each face key that has PC keys bound. setSkin
 * derives the key list and setScale keeps the zoom; both only request a repaint, and paintEvent
 * lays everything out afresh from the two. The widget starts hidden, so its user has to show it.
 */
#include "key_map.h"

#include <QPainter>
#include <QPainterPath>

KeyMapOverlay::KeyMapOverlay(QWidget* face) : QWidget(face) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void KeyMapOverlay::setSkin(const Skin* skin) {
    skin_ = skin;
    // A null skin empties the list: nothing is painted and labelFor finds no key.
    keys_ = skin != nullptr ? faceKeys(*skin) : std::vector<FaceKey>{};
    update();
}

void KeyMapOverlay::setScale(FaceScale scale) {
    scale_ = scale;
    update();
}

QString KeyMapOverlay::labelFor(int code) const {
    for (const FaceKey& key : keys_) {
        if (key.code != code) continue;
        QString text = QString::fromStdString(pcKeyList(key.pcKeys));
        const QString shifted = QString::fromStdString(pcKeyList(key.shiftedPcKeys));
        // The line break goes only between two texts, so a key with just a shifted binding gets no
        // blank first line.
        if (!shifted.isEmpty()) text += (text.isEmpty() ? "" : "\n") + shifted;
        return text;
    }
    return {};
}

void KeyMapOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    // The letters follow the zoom from 11 pixels at 100 %, but at 50 % the floor of 7 takes over
    // to keep them readable.
    font.setPixelSize(qMax(7, scale_.toFace(11)));
    font.setBold(true);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    for (const FaceKey& key : keys_) {
        const QString plain = QString::fromStdString(pcKeyList(key.pcKeys));
        const QString shifted = QString::fromStdString(pcKeyList(key.shiftedPcKeys));
        if (plain.isEmpty() && shifted.isEmpty()) continue;
        const FaceRect r = scale_.keyArea(*key.area);
        const QRectF area(r.left, r.top, r.width, r.height);
        // A dark plate over the key, so the letters read on any picture.
        QPainterPath plate;
        plate.addRoundedRect(area.adjusted(1, 1, -1, -1), 4, 4);
        painter.fillPath(plate, QColor(0, 0, 0, 190));
        const int lines = (plain.isEmpty() ? 0 : 1) + (shifted.isEmpty() ? 0 : 1);
        const qreal lineHeight = metrics.height();
        // Centres the block of one or two lines. With a centre at 40 and a line height of 14, two
        // lines start at 26 and 40, a single one at 33.
        qreal y = area.center().y() - lines * lineHeight / 2;
        if (!plain.isEmpty()) {
            painter.setPen(Qt::white);
            painter.drawText(QRectF(area.left(), y, area.width(), lineHeight), Qt::AlignCenter,
                             metrics.elidedText(plain, Qt::ElideRight, int(area.width()) - 2));
            y += lineHeight;
        }
        if (!shifted.isEmpty()) {
            painter.setPen(QColor(255, 170, 60));  // the shift key's colour
            painter.drawText(QRectF(area.left(), y, area.width(), lineHeight), Qt::AlignCenter,
                             metrics.elidedText(shifted, Qt::ElideRight, int(area.width()) - 2));
        }
    }
}
