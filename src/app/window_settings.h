#pragma once
// The window's own settings: position, title-bar choice and skin, kept with
// QSettings("Quillmark", "Zentra") (the registry on Windows, a config file
// elsewhere). Values are written as strings and read from strings or numbers.
#include <QPoint>
#include <QString>
#include <QVariant>
#include <optional>

struct WindowSettings {
    QPoint position;  // "left", "top": 0 when missing
    bool titleBarHidden = false;  // "Titlebar": a non-zero integer hides it
    QString skin;  // "Skin": empty when missing
    int zoomPercent = 100;  // "Zoom": 50..400
    bool alwaysOnTop = false;  // "AlwaysOnTop"
};

// An integer setting read as the registry reads it: a text of at most 7
// characters (8 or more counts as missing), taken as a leading decimal
// integer ("12ab" is 12, "ab" is 0). nullopt when missing.
std::optional<int> settingInteger(const QVariant& value);

// nullopt when no setting exists at all (the key is missing).
std::optional<WindowSettings> loadWindowSettings();
void saveWindowSettings(const WindowSettings& settings);

// A saved position may lie anywhere; one left of minus the window's width
// (or above minus its height) is brought back to 0.
QPoint clampSavedPosition(QPoint saved, int clientWidth, int clientHeight);
