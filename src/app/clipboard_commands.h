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
    // A number as Copy Number writes it: plain text, marked as this program's
    // own so that pasting it back reads it in the calculator's form whatever
    // the locale.
    virtual bool setNumber(const QString& text) { return setText(text); }
    virtual bool setImage(const QImage& image) = 0;
    // The clipboard's plain text; nothing when it holds none.
    virtual std::optional<QString> text() = 0;
    // The number a Copy Number put there; nothing when the clipboard holds
    // anything else.
    virtual std::optional<QString> number() { return std::nullopt; }
    virtual void close() = 0;
};

// The platform clipboard (QGuiApplication::clipboard()); a write counts as
// failed when the clipboard does not hold it afterwards.
class QtClipboardPort : public ClipboardPort {
public:
    bool open() override;
    bool empty() override;
    bool setText(const QString& text) override;
    bool setNumber(const QString& text) override;
    bool setImage(const QImage& image) override;
    std::optional<QString> text() override;
    std::optional<QString> number() override;
    void close() override {}

    // The format that marks a copied number as the calculator's own.
    static constexpr const char* NUMBER_FORMAT = "application/x-zentra-number";
};

class ClipboardCommands {
public:
    static constexpr const char* CANNOT_OPEN = "Cannot open the Clipboard";
    static constexpr const char* CANNOT_EMPTY = "Cannot empty the Clipboard";
    static constexpr const char* CANNOT_SET = "Unable to set Clipboard data";

    // port nullptr: the platform clipboard.
    ClipboardCommands(QWidget* owner, Emulator& emulator, CVirtualLCD& lcd, ClipboardPort* port = nullptr);

    // The shown number; while an error shows instead, its text (which pastes
    // as no number); nothing when the display shows neither.
    void copyNumber();
    // A calculation in the calculator's own characters ("12+3=") is typed
    // key by key; otherwise the text's first number is keyed as the user's
    // locale writes numbers (a number this program copied in its own form),
    // and a message says when there were more, or none, or one beyond the
    // calculator's range.
    void pasteNumber();
    void copyScreen();

    static constexpr const char* NO_NUMBER = "The clipboard holds no number: nothing was pasted.";

private:
    void fail(const char* message);
    void tell(const QString& message);

    QWidget* owner_;
    Emulator& emulator_;
    CVirtualLCD& lcd_;
    QtClipboardPort platform_;
    ClipboardPort* port_;
};
