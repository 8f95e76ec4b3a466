// Keys that belong to the window rather than to the calculator: Ctrl, Alt
// and Meta chords (shortcuts, the menus' access keys, the Edit commands) and
// F10, which opens the menu bar.
#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include "corvex_dlg.h"
#include "shell/emulator.h"
#include "shell/key_labels.h"

namespace {

constexpr int COPY_NUMBER = 32800;
constexpr int PASTE_NUMBER = 32801;
constexpr int COPY_SCREEN = 32783;

bool isModifierKey(int key) {
    return key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta || key == Qt::Key_Super_L ||
           key == Qt::Key_Super_R;
}

int modifierBits(Qt::KeyboardModifiers m) {
    return (m.testFlag(Qt::ControlModifier) ? KEY_MOD_CTRL : 0) | (m.testFlag(Qt::AltModifier) ? KEY_MOD_ALT : 0) |
           (m.testFlag(Qt::MetaModifier) ? KEY_MOD_META : 0);
}

// Puts an access key ("&") on the first letter of each text that no earlier
// text of the same menu took, when the text has none yet.
void addAccessKeys(const QList<QAction*>& actions) {
    QSet<QChar> taken;
    for (QAction* a : actions) {
        const QString t = a->text();
        const qsizetype amp = t.indexOf('&');
        if (amp >= 0 && amp + 1 < t.size()) taken.insert(t[amp + 1].toLower());
    }
    for (QAction* a : actions) {
        QString t = a->text();
        if (a->isSeparator() || t.isEmpty() || t.contains('&')) continue;
        for (qsizetype i = 0; i < t.size(); ++i) {
            const QChar c = t[i].toLower();
            if (!c.isLetter() || taken.contains(c)) continue;
            taken.insert(c);
            a->setText(t.insert(i, '&'));
            break;
        }
    }
}

}  // namespace

void CCorvex_cDlg::clickKey(int code) {
    if (pressState_ != PRESS_NONE) return;
    emulator_->pressKey(code);
    emulator_->releaseKey(code);
}

bool CCorvex_cDlg::isWindowKey(const QKeyEvent& event) const {
    const int value = keyValueOf(event);
    const bool bound = value != 0 && lookupKeyboard(skin_, value, false) != nullptr;
    if (isModifierKey(event.key())) return !bound;
    // A chord with Ctrl, Alt or Meta is the window's unless the skin binds it.
    return modifierBits(event.modifiers()) != 0 && !bound;
}

bool CCorvex_cDlg::opensMenuBar(const QKeyEvent& event) {
    if (event.key() != Qt::Key_F10 || modifierBits(event.modifiers()) != 0 || titleBarHidden_) return false;
    if (lookupKeyboard(skin_, keyValueOf(event), false) != nullptr) return false;
    const QList<QAction*> menus = menuBar()->actions();
    if (menus.isEmpty()) return false;
    menuBar()->setFocus(Qt::MenuBarFocusReason);
    menuBar()->setActiveAction(menus.front());
    return true;
}

void CCorvex_cDlg::addMenuKeys() {
    addAccessKeys(menuBar()->actions());
    for (QAction* top : menuBar()->actions()) {
        QMenu* menu = top->menu();
        if (menu != nullptr && menu != skinsMenu_) addAccessKeys(menu->actions());
    }
    addAccessKeys(contextMenu_->actions());
    const struct {
        int command;
        QKeySequence keys;
    } shortcuts[] = {
        {COPY_NUMBER, QKeySequence::Copy},
        {PASTE_NUMBER, QKeySequence::Paste},
        {COPY_SCREEN, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
    };
    for (const auto& s : shortcuts) {
        if (QAction* action = findCommand(s.command)) {
            action->setShortcut(s.keys);
            addAction(action);  // also while the menu bar is hidden
        }
    }
}
