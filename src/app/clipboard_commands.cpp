/*
 * Carries out copying and pasting between the calculator and a clipboard port, and supplies the
 * port that works on Qt's clipboard. Once the port is open, a command does its reads or writes and
 * closes it before any message box appears, since a box runs its own event loop. A copy empties
 * the clipboard first, and the step that fails picks the message. Pasting hands the text to
 * planPaste together with the marks to read numbers by, then acts on the kind of plan it gets
 * back.
 */
#include "clipboard_commands.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>

#include "shell/clipboard_keys.h"
#include "shell/emulator.h"
#include "virtual_lcd.h"

bool QtClipboardPort::open() { return QGuiApplication::clipboard() != nullptr; }

bool QtClipboardPort::empty() {
    QGuiApplication::clipboard()->clear();
    return true;
}

bool QtClipboardPort::setText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text);
    // Reading the text back is the test of success, as QClipboard::setText reports no result.
    return clipboard->text() == text;
}

bool QtClipboardPort::setNumber(const QString& text) {
    auto* data = new QMimeData;
    data->setText(text);
    // Both forms travel in one object: other programs find the plain text, while number() looks
    // for this format alone.
    data->setData(NUMBER_FORMAT, text.toUtf8());
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(data);  // the clipboard owns it
    return clipboard->text() == text;
}

bool QtClipboardPort::setImage(const QImage& image) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setImage(image);  // a shared copy: the LCD's next copy never touches it
    const QMimeData* data = clipboard->mimeData();
    // Checks only that a picture is there, not that its pixels match.
    return data != nullptr && data->hasImage();
}

std::optional<QString> QtClipboardPort::text() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasText()) return std::nullopt;
    return data->text();
}

std::optional<QString> QtClipboardPort::number() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasFormat(NUMBER_FORMAT)) return std::nullopt;
    return QString::fromUtf8(data->data(NUMBER_FORMAT));
}

namespace {

// How the user's locale writes numbers.
NumberMarks localeMarks() {
    const QLocale locale;
    const auto first = [](const QString& text) -> char32_t {
        // Counts whole code points, so a mark that needs two UTF-16 units is still one character;
        // an empty or longer mark gives 0.
        const QList<uint> code = text.toUcs4();
        return code.size() == 1 ? code.front() : 0;
    };
    const char32_t decimal = first(locale.decimalPoint());
    const bool grouped = !locale.numberOptions().testFlag(QLocale::OmitGroupSeparator);
    // A missing decimal mark falls back to the point, while a grouping mark of 0 stays 0, as when
    // the locale omits grouping. Usual German settings give a comma and a point.
    return {decimal != 0 ? decimal : U'.', grouped ? first(locale.groupSeparator()) : 0};
}

QString numberText(const PastedNumber& n) { return QString::fromStdString(calculatorText(n)); }

}  // namespace

// A port passed in is not owned and must outlive this object.
ClipboardCommands::ClipboardCommands(QWidget* owner, Emulator& emulator, CVirtualLCD& lcd, ClipboardPort* port)
    : owner_(owner), emulator_(emulator), lcd_(lcd), port_(port ? port : &platform_) {}

void ClipboardCommands::fail(const char* message) {
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), message, QMessageBox::Ok, owner_);
    box.exec();
}

void ClipboardCommands::tell(const QString& message) {
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), message, QMessageBox::Ok, owner_);
    box.exec();
}

void ClipboardCommands::copyNumber() {
    const CopiedText copied = copyDisplayText(emulator_);
    // Checked before the port is opened, so a display with nothing to copy leaves the clipboard's
    // old content alone.
    if (copied.text.empty()) return;  // nothing shows that could be copied
    const QString text = QString::fromStdString(copied.text);
    if (!port_->open()) return fail(CANNOT_OPEN);
    const char* failure = nullptr;
    if (!port_->empty()) {
        failure = CANNOT_EMPTY;
    } else if (!(copied.number ? port_->setNumber(text) : port_->setText(text))) {
        failure = CANNOT_SET;
    }
    port_->close();
    if (failure) fail(failure);
}

void ClipboardCommands::pasteNumber() {
    if (!port_->open()) {
        pasteKeys(emulator_, {});  // a half-keyed number is dropped all the same
        return fail(CANNOT_OPEN);
    }
    const std::optional<QString> own = port_->number();
    // The marked number wins over the plain text; a clipboard with neither is planned as an empty
    // string.
    const QString text = own.value_or(port_->text().value_or(QString()));
    port_->close();
    const PastePlan plan = planPaste(text.toStdString(), own ? CALCULATOR_MARKS : localeMarks());
    switch (plan.kind) {
        case PastePlan::Kind::KEYS: pasteKeys(emulator_, plan.keys); return;
        case PastePlan::Kind::NUMBER:
            pasteKeys(emulator_, plan.keys);
            if (plan.numbers.size() > 1) {
                tell(QString("Pasted %1, the first of the %2 numbers on the clipboard; the others were left out.")
                         .arg(numberText(plan.numbers.front()))
                         .arg(plan.numbers.size()));
            }
            return;
        case PastePlan::Kind::NO_NUMBER: tell(NO_NUMBER); return;
        case PastePlan::Kind::OUT_OF_RANGE:
            tell(QString("%1 lies beyond the calculator's numbers (from 1E-499 to 9.99999999999E499 in size): "
                         "nothing was pasted.")
                     .arg(QString::fromStdString(plan.numbers.front().text)));
            return;
    }
}

void ClipboardCommands::copyScreen() {
    if (!port_->open()) return fail(CANNOT_OPEN);
    const char* failure = nullptr;
    if (!port_->empty()) {
        failure = CANNOT_EMPTY;
    } else {
        const QImage image = lcd_.renderCopyImage();
        // The clipboard is already empty here, so a picture that cannot be drawn leaves it empty.
        if (image.isNull() || !port_->setImage(image)) failure = CANNOT_SET;
    }
    port_->close();
    if (failure) fail(failure);
}
