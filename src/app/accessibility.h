#pragma once
// The face for screen readers (QAccessible): the display is a text element
// named "Display" whose value is what it shows, in words; each key of the
// picture is a button named by its function that presses the key when
// activated. A value-changed event goes out when the shown content changes,
// never for a cursor blink or a scroll step.
#include <QObject>
#include <QString>
#include <functional>

class CVirtualLCD;
class FaceView;
struct Skin;

namespace accessibility {

// What the face needs: the skin's keys and a way to press one.
struct FaceKeys {
    const Skin* skin = nullptr;
    std::function<void(int code)> click;  // press and release
};

// Makes the display's and the face's interfaces. Once per process.
void install();
// The face's keys, for its buttons.
void setFaceKeys(FaceView* face, FaceKeys keys);
// The display's value; sends the value-changed event when it differs from
// the last one and someone listens (a screen reader, or anyone who has asked
// for the display's interface).
void setDisplayValue(CVirtualLCD* lcd, const QString& value);
QString displayValue(const CVirtualLCD* lcd);
// Told of every value-changed event as it goes out to QAccessible (which
// passes it on only while a screen reader's bridge is active).
void setEventObserver(std::function<void(const QString& value)> observer);
// Whether working out the display's words is worth it.
bool listening();

}  // namespace accessibility
