/*
 * Builds a small dialog from nested Qt layouts, with the icon beside a column of text lines and an
 * OK button below, and runs it modally until it is dismissed.
 */
#include "about_box.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/build_id.h"

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(TITLE);
    setModal(true);
    auto* icon = new QLabel(this);
    // A null parent is allowed: the icon then comes from the application instead of the parent
    // window.
    const QIcon appIcon = parent ? parent->windowIcon() : QApplication::windowIcon();
    icon->setPixmap(appIcon.pixmap(48, 48));
    auto* text = new QVBoxLayout;
    text->addWidget(new QLabel(DESCRIPTION, this));
    text->addWidget(new QLabel(NOTICE, this));
    version_ = new QLabel(this);
    version_->setObjectName("version");
    version_->setText(QString::fromStdString(aboutVersionLine()));
    text->addWidget(version_);
    // The emulator's own release, beside the calculator's version line.
    auto* release = new QLabel(QString("Zentra emulator %1").arg(ZENTRA_VERSION), this);
    release->setObjectName("release");
    text->addWidget(release);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(text, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // This has to come after the layout is filled, because the size hint is worked out from the
    // layout's contents.
    setFixedSize(sizeHint());
}

void AboutBox::showModal(QWidget* parent) {
    AboutBox box(parent);
    // exec() runs its own event loop and returns once the dialog closes, so the box can live on
    // the stack.
    box.exec();
}
