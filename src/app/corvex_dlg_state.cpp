// Open State and Save State As: a state file per client or course, with the
// same checks as the state file of the start and the same atomic write, and
// the last file used opened again at the next start.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>

#include "corvex_dlg.h"
#include "shell/emulator.h"
#include "shell/state_file.h"
#include "shell/state_keeper.h"
#include "state_file_lock.h"
#include "state_guard.h"

namespace {

const char* const LAST_STATE_FILE = "StateFile";

// Gives the reason as a clause with no capital or full stop, because openStateFile sets it after
// "cannot be opened:" in its message. A status without a case of its own gets the general wording.
QString why(const StateFileReport& report) {
    switch (report.status) {
        case StateFileStatus::NotFound: return "it does not exist";
        case StateFileStatus::WrongSize:
            return QString("it holds %1 bytes, not the 2048 of a calculator's memory").arg(report.fileSize);
        case StateFileStatus::Foreign: return "it is not a Zentra calculator's memory";
        case StateFileStatus::Unreadable:
            return QString("it cannot be read (%1)")
                .arg(QString::fromStdString(std::generic_category().message(report.error)));
        case StateFileStatus::NotRegular: return "it is not a regular file";
        default: return "it cannot be used";
    }
}

// The file's own lock, or null when another window holds it.
std::unique_ptr<QLockFile> lockFor(const std::filesystem::path& file) {
    auto lock = std::make_unique<QLockFile>(QString::fromStdString(file.string() + ".lock"));
    // Age alone never makes a lock stale here, so a window left open for days keeps its file.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) return lock;
    // Null must mean only that the lock is held elsewhere, since both callers then refuse the
    // file. Any other error, such as a folder that cannot be written, yields an object holding no
    // lock, and the caller goes on without one.
    if (lock->error() != QLockFile::LockFailedError)
        return std::make_unique<QLockFile>(QString());  // no lock possible here
    return nullptr;
}

}  // namespace

std::filesystem::path lastStateFile() {
    const QString path = QSettings("Quillmark", "Zentra").value(LAST_STATE_FILE).toString();
    // A remembered file that has since been moved or deleted counts as none; the setting itself
    // stays.
    if (path.isEmpty() || !QFileInfo::exists(path)) return {};
    return path.toStdString();
}

// buildViewMenu calls this before addMenuKeys, so the two new items get access keys along with the
// rest of their menu.
void CCorvex_cDlg::buildStateCommands() {
    QMenu* calculator = menuBar()->actions().value(0)->menu();
    if (calculator == nullptr) return;
    const QList<QAction*> items = calculator->actions();
    // After Reset.
    QAction* before = items.size() > 2 ? items[2] : nullptr;
    auto* open = new QAction("Open State...", calculator);
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, [this] {
        const QString path =
            QFileDialog::getOpenFileName(this, "Open State", QString(), "Zentra state (*.bin);;All files (*)");
        if (!path.isEmpty()) openStateFile(path);
    });
    auto* save = new QAction("Save State As...", calculator);
    save->setShortcut(QKeySequence::SaveAs);
    connect(save, &QAction::triggered, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, "Save State As", QString(), "Zentra state (*.bin)");
        if (!path.isEmpty()) saveStateFileAs(path);
    });
    // Both go in front of the same item, so Open ends up above Save; when that item is null they
    // are appended.
    calculator->insertAction(before, open);
    calculator->insertAction(before, save);
    addAction(open);
    addAction(save);
}

bool CCorvex_cDlg::openStateFile(const QString& path) {
    const std::filesystem::path file = path.toStdString();
    auto fail = [this, &path](const QString& reason) {
        QMessageBox::warning(
            this, QApplication::applicationName(),
            QString("The state file %1 cannot be opened: %2.\nThe calculator is unchanged.").arg(path, reason));
        return false;
    };
    // Reading the file in use again would put whatever was last written there over the memory
    // shown now.
    if (file == guard_->file()) return true;
    // Locked before it is read: no other window writes it in between.
    std::unique_ptr<QLockFile> lock = lockFor(file);
    if (!lock) return fail("another Zentra window uses it");
    // Read into a local copy, so an unusable file never touches the calculator.
    CalcState loaded{};
    const StateFileReport report = readStateFile(file, loaded);
    if (!report.taken()) return fail(why(report));
    // The memory shown now is replaced only once its own file holds it.
    const StateWriteResult kept = guard_->saveNow();
    if (!kept) {
        return fail(QString("the memory shown now could not be saved first (%1)")
                        .arg(QString::fromStdString(kept.describe(guard_->file()))));
    }
    // The guard takes the new file and its lock before the memory changes, so the loaded memory is
    // never in place while the guard still has the old file.
    guard_->switchTo(file, std::move(lock));
    emulator_->runExclusive([&loaded](CalcState& state) {
        state = loaded;
        // Set after the copy, which overwrites the whole state, flags included.
        flag_set(state, FLAG_HOSTED);
    });
    emulator_->refreshDisplay();
    QSettings("Quillmark", "Zentra").setValue(LAST_STATE_FILE, path);
    return true;
}

bool CCorvex_cDlg::saveStateFileAs(const QString& path) {
    const std::filesystem::path file = path.toStdString();
    if (file == guard_->file()) {
        guard_->saveForSession();
        return true;
    }
    std::unique_ptr<QLockFile> lock = lockFor(file);
    if (!lock) {
        QMessageBox::warning(this, QApplication::applicationName(),
                             QString("The state file %1 is used by another Zentra window.").arg(path));
        return false;
    }
    // Written before the switch: if this fails, the guard and the remembered path stay with the
    // previous file, and the new lock is dropped on return.
    const StateWriteResult result = emulator_->saveState(file);
    if (!result) {
        QMessageBox::warning(this, QApplication::applicationName(),
                             QString("The calculator's memory could not be saved: %1.")
                                 .arg(QString::fromStdString(result.describe(file))));
        return false;
    }
    guard_->switchTo(file, std::move(lock));
    QSettings("Quillmark", "Zentra").setValue(LAST_STATE_FILE, path);
    return true;
}
