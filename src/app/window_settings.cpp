/*
 * Keeps the window's settings as texts in a QSettings store and reads them back, with defaults for
 * missing values. Loading returns the position as stored; clampSavedPosition() is a separate step
 * because it needs the window's size.
 */
#include "window_settings.h"

#include <QSettings>

namespace {

constexpr int MAX_SETTING_TEXT = 7;  // the registry's 8-byte buffer and its NUL
constexpr int MAX_SKIN_NAME = 259;

QSettings openSettings() { return QSettings("Quillmark", "Zentra"); }

}  // namespace

std::optional<int> settingInteger(const QVariant& value) {
    if (!value.isValid()) return std::nullopt;
    const QString text = value.toString();
    // Blanks and the sign count too. With at most 7 characters the value cannot pass 9999999, so
    // the sum below cannot overflow.
    if (text.size() > MAX_SETTING_TEXT) return std::nullopt;
    // Leading blanks, a sign, digits; whatever follows is ignored.
    int i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    bool negative = false;
    // One sign is taken: "-12ab" gives -12, while "--5" stops at the second sign and gives 0.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long result = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') result = result * 10 + (text[i++].unicode() - '0');
    return int(negative ? -result : result);
}

std::optional<WindowSettings> loadWindowSettings() {
    QSettings store = openSettings();
    // An empty store is told apart from one with missing keys, which get their defaults below.
    if (store.allKeys().isEmpty()) return std::nullopt;
    WindowSettings settings;
    settings.position =
        QPoint(settingInteger(store.value("left")).value_or(0), settingInteger(store.value("top")).value_or(0));
    settings.titleBarHidden = settingInteger(store.value("Titlebar")).value_or(0) != 0;
    settings.skin = store.value("Skin").toString().left(MAX_SKIN_NAME);
    settings.zoomPercent = settingInteger(store.value("Zoom")).value_or(100);
    settings.alwaysOnTop = settingInteger(store.value("AlwaysOnTop")).value_or(0) != 0;
    return settings;
}

void saveWindowSettings(const WindowSettings& settings) {
    QSettings store = openSettings();
    store.setValue("left", QString::number(settings.position.x()));
    store.setValue("top", QString::number(settings.position.y()));
    store.setValue("Titlebar", QString::number(settings.titleBarHidden ? 1 : 0));
    store.setValue("Skin", settings.skin);
    store.setValue("Zoom", QString::number(settings.zoomPercent));
    store.setValue("AlwaysOnTop", QString::number(settings.alwaysOnTop ? 1 : 0));
    store.sync();
}

QPoint clampSavedPosition(QPoint saved, int clientWidth, int clientHeight) {
    // Each axis is judged alone: with a width of 300, x = -300 stays and -301 becomes 0. Large
    // positive values are kept.
    return QPoint(saved.x() < -clientWidth ? 0 : saved.x(), saved.y() < -clientHeight ? 0 : saved.y());
}
