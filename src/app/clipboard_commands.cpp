#include "clipboard_commands.h"

#include <QApplication>
#include <QClipboard>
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
    return clipboard->text() == text;
}

bool QtClipboardPort::setImage(const QImage& image) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setImage(image);  // a shared copy: the LCD's next copy never touches it
    const QMimeData* data = clipboard->mimeData();
    return data != nullptr && data->hasImage();
}

std::optional<QString> QtClipboardPort::text() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasText()) return std::nullopt;
    return data->text();
}

ClipboardCommands::ClipboardCommands(QWidget* owner, Emulator& emulator, CVirtualLCD& lcd, ClipboardPort* port)
    : owner_(owner), emulator_(emulator), lcd_(lcd), port_(port ? port : &platform_) {}

void ClipboardCommands::fail(const char* message) {
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), message, QMessageBox::Ok, owner_);
    box.exec();
}

void ClipboardCommands::copyNumber() {
    const QString text = QString::fromStdString(copyNumberText(emulator_));
    if (!port_->open()) return fail(CANNOT_OPEN);
    const char* failure = !port_->empty() ? CANNOT_EMPTY : !port_->setText(text) ? CANNOT_SET : nullptr;
    port_->close();
    if (failure) fail(failure);
}

void ClipboardCommands::pasteNumber() {
    QString text = " ";  // what a clipboard without text types: nothing
    if (!port_->open()) {
        fail(CANNOT_OPEN);
    } else {
        if (std::optional<QString> held = port_->text()) text = *held;
        port_->close();
    }
    pasteText(emulator_, text.toLatin1().toStdString());
}

void ClipboardCommands::copyScreen() {
    if (!port_->open()) return fail(CANNOT_OPEN);
    const char* failure = nullptr;
    if (!port_->empty()) {
        failure = CANNOT_EMPTY;
    } else {
        const QImage image = lcd_.renderCopyImage();
        if (image.isNull() || !port_->setImage(image)) failure = CANNOT_SET;
    }
    port_->close();
    if (failure) fail(failure);
}
