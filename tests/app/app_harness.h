#pragma once
// What the window's tests share: one QApplication on the offscreen platform
// with scratch folders for everything a user would keep, a copy of the
// default skin in a folder of its own, and a watchdog that fails the test
// when a message box appears that the test did not ask for (it would block
// forever otherwise).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

#include "core/calc_state.h"
#include "corvex_dlg.h"
#include "shell/emulator.h"
#include "virtual_lcd.h"

namespace apptest {

// Scratch folders for the whole test program, made before Qt looks at them.
inline QTemporaryDir& scratch() {
    static QTemporaryDir dir;
    return dir;
}

// Made once and never destroyed: a QApplication torn down among the
// program's static destructors crashes in Qt's own.
inline QApplication& application() {
    static QApplication* app = [] {
        const QString root = scratch().path();
        for (const char* sub : {"config", "data", "runtime"}) QDir(root).mkpath(sub);
        QFile::setPermissions(root + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
        qputenv("XDG_RUNTIME_DIR", (root + "/runtime").toUtf8());
        qunsetenv("APPDATA");
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "zentra-test";
        static char* argv[] = {name, nullptr};
        auto* created = new QApplication(argc, argv);
        QApplication::setApplicationName("Corvex");
        return created;
    }();
    return *app;
}

// The default skin from the source tree.
inline QString sourceSkins() { return QStringLiteral(ZENTRA_SKINS_DIR); }

// Copies the default skin (and its pictures) into folder.
inline void copyDefaultSkin(const QString& folder) {
    QDir().mkpath(folder);
    for (const char* f : {"Zentra.skin", "Zentra.png", "Zentra@2x.png"}) {
        QFile::remove(folder + "/" + f);
        QFile::copy(sourceSkins() + "/" + f, folder + "/" + f);
    }
}

// Fails the running test when a modal dialog shows up unasked; a test that
// expects one hands it to expect(), which answers it.
class ModalWatchdog {
public:
    ModalWatchdog() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { check(); });
        timer_.start();
    }
    // The next modal dialog goes to answer (which must close it).
    void expect(std::function<void(QWidget*)> answer) { answer_ = std::move(answer); }
    bool answered() const { return !answer_; }

private:
    void check() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        if (answer_) {
            auto answer = std::move(answer_);
            answer_ = nullptr;
            answer(modal);
            return;
        }
        auto* box = qobject_cast<QMessageBox*>(modal);
        ADD_FAILURE() << "unexpected modal dialog: " << (box ? box->text().toStdString() : "?");
        modal->close();
    }

    QTimer timer_;
    std::function<void(QWidget*)> answer_;
};

// Clicks the button of a message box whose role is button.
inline std::function<void(QWidget*)> pressButton(QMessageBox::StandardButton button, QString* text = nullptr) {
    return [button, text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        if (text != nullptr) *text = box->text();
        box->button(button)->click();
    };
}

// Spins the event loop until done() or the time runs out.
inline bool waitUntil(const std::function<bool()>& done, int ms = 10000) { return QTest::qWaitFor(done, ms); }

// A window test's ground: a scratch folder named after the test with a copy
// of the default skin, the settings cleared and the modal watchdog running.
// open() shows a window there: skins from that folder, the memory in its
// ZentraState.bin.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        application();
        folder_ = scratch().path() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        QDir(folder_).removeRecursively();
        copyDefaultSkin(folder_ + "/skins");
        QSettings("Quillmark", "Zentra").clear();
        watchdog_ = std::make_unique<ModalWatchdog>();
    }

    void TearDown() override {
        dialog_.reset();
        EXPECT_TRUE(watchdog_->answered()) << "an expected dialog never came";
        watchdog_.reset();
    }

    CCorvex_cDlg::Options windowOptions() const {
        return {{(folder_ + "/skins").toStdString()}, (folder_ + "/ZentraState.bin").toStdString()};
    }

    void openWith(const CCorvex_cDlg::Options& options) {
        dialog_ = std::make_unique<CCorvex_cDlg>(options);
        dialog_->initDialog();
        dialog_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
    }

    void open() { openWith(windowOptions()); }

    void reopen() {
        dialog_->close();
        dialog_.reset();
        open();
    }

    QString folder_;
    std::unique_ptr<ModalWatchdog> watchdog_;
    std::unique_ptr<CCorvex_cDlg> dialog_;
};

inline std::string bottomText(Emulator& e) { return e.snapshot().bottom_text; }
inline std::string topText(Emulator& e) { return e.snapshot().top_text; }

}  // namespace apptest
