// The window as a desktop program: screen readers, the key map and tooltips,
// keys that belong to the window (Ctrl, Alt, Meta, F10), the Reset question's
// safe default, Always on Top.
#include <QAccessible>
#include <QAction>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QFileInfo>
#include <QSettings>

#include "accessibility.h"
#include "app_harness.h"
#include "core/key_codes.h"
#include "key_map.h"
#include "state_guard.h"

using namespace apptest;

namespace {

class DesktopTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        open();
    }

    bool showsNumber(const std::string& prefix) {
        return waitUntil([&] { return bottomText(dialog_->emulator()).rfind(prefix, 0) == 0; });
    }
};

QAccessibleInterface* findByName(QAccessibleInterface* root, const QString& name) {
    if (root == nullptr) return nullptr;
    if (root->text(QAccessible::Name) == name) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface* found = findByName(root->child(i), name)) return found;
    return nullptr;
}

TEST_F(DesktopTest, TheDisplayIsReadAndTheKeysArePressedThroughAccessibility) {
    // (Qt hands the events to a bridge only while one is active, never on
    // the offscreen platform: the test sees them as they go out.)
    std::vector<QString> events;
    accessibility::setEventObserver([&events](const QString& value) { events.push_back(value); });
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(dialog_.get());
    QAccessibleInterface* display = findByName(window, "Display");
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->object(), dialog_->lcd());

    // The keys are buttons named by their function; pressing one keys it.
    for (const char* name : {"1", "2", "Equals"}) {
        QAccessibleInterface* key = findByName(window, name);
        ASSERT_NE(key, nullptr) << name;
        EXPECT_EQ(key->role(), QAccessible::Button);
        ASSERT_NE(key->actionInterface(), nullptr);
        key->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    ASSERT_TRUE(showsNumber("12.00"));
    EXPECT_TRUE(waitUntil([&] { return display->text(QAccessible::Value) == "12.00"; }))
        << display->text(QAccessible::Value).toStdString();
    QTest::qWait(200);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "12.00");
    for (std::size_t i = 1; i < events.size(); ++i) EXPECT_NE(events[i], events[i - 1]) << "one event per change";

    // A number being keyed blinks its cursor: no event for that.
    QTest::keyClick(dialog_.get(), Qt::Key_7);
    ASSERT_TRUE(waitUntil([&] { return !events.empty() && events.back().startsWith("7"); }));
    const std::size_t before = events.size();
    QTest::qWait(1200);  // two blinks
    EXPECT_EQ(events.size(), before);

    accessibility::setEventObserver(nullptr);
}

TEST_F(DesktopTest, KeyMapAndTooltipsNameTheSkinsPcKeys) {
    QAction* keyMap = nullptr;
    for (QAction* a : dialog_->viewMenu()->actions())
        if (a->text().remove('&') == "Key Map") keyMap = a;
    ASSERT_NE(keyMap, nullptr);
    EXPECT_FALSE(dialog_->keyMapShown());
    QTest::keyClick(dialog_.get(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(dialog_->keyMapShown());
    EXPECT_TRUE(keyMap->isChecked());
    auto* overlay = dialog_->face()->findChild<KeyMapOverlay*>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->labelFor(KEY_PV), "V");
    EXPECT_EQ(overlay->labelFor(KEY_1), "1  Num 1");
    EXPECT_EQ(overlay->labelFor(KEY_DIVIDE), "Num /  /\nShift+M") << "the shifted function's keys below";
    EXPECT_EQ(overlay->labelFor(KEY_PERCENT), "%");
    // It is drawn over the picture.
    const QImage shown = dialog_->face()->grab().toImage();
    keyMap->trigger();
    EXPECT_FALSE(dialog_->keyMapShown());
    EXPECT_NE(shown, dialog_->face()->grab().toImage());

    const KeyArea& pv = dialog_->skin().keyAreas[3];
    ASSERT_EQ(pv.code, KEY_PV);
    EXPECT_EQ(dialog_->face()->toolTipAt(QPoint(pv.left + 3, pv.top + 3)), "PV\nShifted: Begin\nPC keys: V");
    EXPECT_TRUE(dialog_->face()->toolTipAt(QPoint(5, 250)).isEmpty()) << "no key there";
}

TEST_F(DesktopTest, ControlAltAndMetaChordsAreTheWindowsNotTheCalculators) {
    // Ctrl+1, Alt+N and Meta+V would key 1, N and PV without the modifier.
    QTest::keyClick(dialog_.get(), Qt::Key_1, Qt::ControlModifier);
    QTest::keyClick(dialog_.get(), Qt::Key_N, Qt::AltModifier);
    QTest::keyClick(dialog_.get(), Qt::Key_V, Qt::MetaModifier);
    QTest::keyClick(dialog_.get(), Qt::Key_Control);
    QTest::qWait(100);
    EXPECT_TRUE(dialog_->emulator().keyQueue().isEmpty());
    EXPECT_EQ(dialog_->emulator().pressedKeys().load(), 0u);
    EXPECT_TRUE(showsNumber("0.00"));
    // The Edit commands carry the usual shortcuts.
    EXPECT_EQ(dialog_->findCommand(32800)->shortcut(), QKeySequence(QKeySequence::Copy));
    EXPECT_EQ(dialog_->findCommand(32801)->shortcut(), QKeySequence(QKeySequence::Paste));
    EXPECT_EQ(dialog_->findCommand(32783)->shortcut(), QKeySequence("Ctrl+Shift+C"));
    // Menus have access keys.
    for (QAction* menu : dialog_->menuBar()->actions())
        EXPECT_TRUE(menu->text().contains('&')) << menu->text().toStdString();
    // Plain keys still type.
    QTest::keyClick(dialog_.get(), Qt::Key_4);
    EXPECT_TRUE(showsNumber("4"));
}

TEST_F(DesktopTest, ASkinMayBindAChordAndF10OpensTheMenus) {
    // Ctrl+Q bound to the 9 key (Q is 81; Ctrl adds 2000).
    QFile skin(folder_ + "/skins/Zentra.skin");
    ASSERT_TRUE(skin.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(skin.readAll());
    skin.close();
    text.replace("key=21, 253, 476, 314, 511 {57, 105}", "key=21, 253, 476, 314, 511 {57, 105, 2081}");
    ASSERT_TRUE(skin.open(QIODevice::WriteOnly | QIODevice::Truncate));
    skin.write(text.toUtf8());
    skin.close();
    ASSERT_TRUE(dialog_->applySkin("Zentra"));
    QTest::keyClick(dialog_.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(showsNumber("9"));

    QTest::keyClick(dialog_.get(), Qt::Key_F10);
    EXPECT_NE(dialog_->menuBar()->activeAction(), nullptr) << "F10 opens the menu bar";
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
}

TEST_F(DesktopTest, EnterAtTheResetQuestionKeepsTheMemory) {
    QTest::keyClick(dialog_.get(), Qt::Key_5);
    ASSERT_TRUE(showsNumber("5"));
    watchdog_->expect([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::No));
        QTest::keyClick(box, Qt::Key_Return);
    });
    dialog_->resetCommand();
    EXPECT_TRUE(showsNumber("5"));
}

TEST_F(DesktopTest, AlwaysOnTopIsRemembered) {
    dialog_->setAlwaysOnTop(true);
    EXPECT_TRUE(dialog_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(dialog_->isVisible());
    dialog_->close();
    EXPECT_EQ(QSettings("Quillmark", "Zentra").value("AlwaysOnTop"), QVariant(QString("1")));
    dialog_ = std::make_unique<CCorvex_cDlg>(
        CCorvex_cDlg::Options{{(folder_ + "/skins").toStdString()}, (folder_ + "/ZentraState.bin").toStdString()});
    dialog_->initDialog();
    EXPECT_TRUE(dialog_->alwaysOnTop());
    EXPECT_TRUE(dialog_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

}  // namespace

namespace {

TEST_F(DesktopTest, StatesSavedAsFilesOpenAgainAndABrokenOneChangesNothing) {
    for (Qt::Key k : {Qt::Key_4, Qt::Key_2, Qt::Key_Return}) QTest::keyClick(dialog_.get(), k);
    ASSERT_TRUE(showsNumber("42.00"));
    const QString a = folder_ + "/client-a.bin", b = folder_ + "/client-b.bin";
    ASSERT_TRUE(dialog_->saveStateFileAs(a));
    EXPECT_EQ(QFileInfo(a).size(), 2048);
    // The memory moves on to b; a keeps what it held when left.
    ASSERT_TRUE(dialog_->saveStateFileAs(b));
    QTest::keyClick(dialog_.get(), Qt::Key_7);
    ASSERT_TRUE(showsNumber("7"));

    // A broken file: named in the message, the calculator unchanged.
    const QString broken = folder_ + "/broken.bin";
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(100, 'x'));
    f.close();
    QString message;
    watchdog_->expect(pressButton(QMessageBox::Ok, &message));
    EXPECT_FALSE(dialog_->openStateFile(broken));
    EXPECT_TRUE(message.contains("broken.bin")) << message.toStdString();
    EXPECT_TRUE(message.contains("100 bytes")) << message.toStdString();
    EXPECT_TRUE(showsNumber("7"));
    EXPECT_EQ(QFileInfo(broken).size(), 100) << "left as it was";

    ASSERT_TRUE(dialog_->openStateFile(a));
    EXPECT_TRUE(showsNumber("42.00"));
    EXPECT_TRUE(watchdog_->answered());

    // The next start opens the last file used; b kept the memory it had.
    dialog_->close();
    dialog_ = std::make_unique<CCorvex_cDlg>(
        CCorvex_cDlg::Options{{(folder_ + "/skins").toStdString()}, (folder_ + "/ZentraState.bin").toStdString()});
    dialog_->initDialog();
    EXPECT_EQ(dialog_->stateGuard().file(), a.toStdString());
    EXPECT_TRUE(showsNumber("42.00"));
    ASSERT_TRUE(dialog_->openStateFile(b));
    EXPECT_TRUE(showsNumber("7"));
}

// Opening another state is refused while the memory shown cannot be saved to
// its own file: it would be lost with nothing said.
TEST_F(DesktopTest, OpenStateKeepsTheMemoryWhoseFileCannotBeWritten) {
    const QString sub = folder_ + "/sub", other = folder_ + "/other.bin";
    QDir().mkpath(sub);
    ASSERT_TRUE(dialog_->saveStateFileAs(other));
    ASSERT_TRUE(dialog_->saveStateFileAs(sub + "/mine.bin"));
    // Its folder replaced by a plain file: no save can reach it.
    ASSERT_TRUE(QDir(sub).removeRecursively());
    QFile blocker(sub);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QTest::keyClick(dialog_.get(), Qt::Key_9);
    ASSERT_TRUE(showsNumber("9"));

    QString message;
    watchdog_->expect(pressButton(QMessageBox::Ok, &message));
    EXPECT_FALSE(dialog_->openStateFile(other));
    EXPECT_TRUE(message.contains("could not be saved first")) << message.toStdString();
    EXPECT_TRUE(showsNumber("9")) << "the memory stays";
    EXPECT_EQ(dialog_->stateGuard().file(), (sub + "/mine.bin").toStdString());

    // The folder back: the save at the end reaches it.
    ASSERT_TRUE(QFile::remove(sub));
    QDir().mkpath(sub);
}

}  // namespace
