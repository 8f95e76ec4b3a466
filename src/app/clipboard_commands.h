#pragma once
// The three clipboard commands of the window: Copy Number (the shown number
// as text), Paste Number (text typed in as keys) and Copy Screen To Clipboard
// (the enlarged display as a picture; also a left click on the display).
// They run on the window thread; a clipboard failure is shown in an
// information box and leaves the calculator as it was.
#include <QImage>
#include <QString>
#include <optional>

class CVirtualLCD;
class Emulator;
class QWidget;

// The clipboard as the commands use it; the window's is the platform's, a
// test may hand in one that fails.
class ClipboardPort {
public:
    virtual ~ClipboardPort() = default;
    virtual bool open() = 0;
    virtual bool empty() = 0;
    virtual bool setText(const QString& text) = 0;
    virtual bool setImage(const QImage& image) = 0;
    // The clipboard's plain text; nothing when it holds none.
    virtual std::optional<QString> text() = 0;
    virtual void close() = 0;
};

// The platform clipboard (QGuiApplication::clipboard()); a write counts as
// failed when the clipboard does not hold it afterwards.
class QtClipboardPort : public ClipboardPort {
public:
    bool open() override;
    bool empty() override;
    bool setText(const QString& text) override;
    bool setImage(const QImage& image) override;
    std::optional<QString> text() override;
    void close() override {}
};

class ClipboardCommands {
public:
    static constexpr const char* CANNOT_OPEN = "Cannot open the Clipboard";
    static constexpr const char* CANNOT_EMPTY = "Cannot empty the Clipboard";
    static constexpr const char* CANNOT_SET = "Unable to set Clipboard data";

    // port nullptr: the platform clipboard.
    ClipboardCommands(QWidget* owner, Emulator& emulator, CVirtualLCD& lcd, ClipboardPort* port = nullptr);

    void copyNumber();
    void pasteNumber();
    void copyScreen();

private:
    void fail(const char* message);

    QWidget* owner_;
    Emulator& emulator_;
    CVirtualLCD& lcd_;
    QtClipboardPort platform_;
    ClipboardPort* port_;
};
