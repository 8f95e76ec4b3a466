// The window's memory on disk: saved on SIGTERM, SIGHUP and SIGINT, in the
// background after a change, at the session manager's request; one state file
// per running window; a damaged file kept aside and named; a failed save said;
// a broken first skin passed over.
#include <QFile>
#include <QSettings>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "app_harness.h"
#include "core/key_codes.h"
#include "shell/state_file.h"
#include "shell/state_file_claim.h"
#include "state_guard.h"

using namespace apptest;

namespace {

class WindowMemory : public WindowFixture {
protected:
    void TearDown() override {
        windows_.clear();
        WindowFixture::TearDown();
    }

    std::string stateFile() const { return (folder_ + "/data/ZentraState.bin").toStdString(); }

    CCorvex_cDlg& open() {
        windows_.push_back(
            std::make_unique<CCorvex_cDlg>(CCorvex_cDlg::Options{{(folder_ + "/skins").toStdString()}, stateFile()}));
        CCorvex_cDlg& dialog = *windows_.back();
        dialog.initDialog();
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        return dialog;
    }

    // Keys typed on the PC keyboard: digits, S for STO, R for RCL.
    static void type(CCorvex_cDlg& dialog, const char* keys) {
        for (const char* k = keys; *k; ++k) QTest::keyClick(&dialog, Qt::Key(*k));
    }

    // Memory n as a state file holds it, read with the shell's reader, and
    // as the running calculator holds it.
    static std::string text(const PackedReal& v) {
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, "%08X%08X", unsigned(v.hi), unsigned(v.lo));
        return buffer;
    }
    static std::string memory(const std::filesystem::path& file, int n) {
        CalcState s{};
        state_start(s);
        if (!readStateFile(file, s).taken()) return "(not taken)";
        return text(s.mem[n]);
    }
    static std::string memoryOf(CCorvex_cDlg& dialog, int n) { return text(dialog.emulator().snapshot().mem[n]); }

    std::vector<std::unique_ptr<CCorvex_cDlg>> windows_;
};

}  // namespace

// The window saves and goes on each of the signals that end a session; the
// next start recalls what was stored.
TEST_F(WindowMemory, EndSignalsSaveTheMemory) {
    for (int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        QFile::remove(QString::fromStdString(stateFile()));
        CCorvex_cDlg& dialog = open();
        type(dialog, "555S3");
        ASSERT_TRUE(waitUntil([&] { return dialog.emulator().snapshot().mem[3].hi != 0; })) << signalNumber;
        const std::string stored = memoryOf(dialog, 3);
        std::raise(signalNumber);
        EXPECT_TRUE(waitUntil([&] { return !dialog.isVisible(); })) << signalNumber;
        EXPECT_EQ(memory(stateFile(), 3), stored) << signalNumber;
        windows_.clear();

        CCorvex_cDlg& next = open();
        EXPECT_EQ(memoryOf(next, 3), stored) << signalNumber;
        windows_.clear();
    }
}

// A change reaches the disk without closing the window, once the calculator
// has been idle; the session manager's request saves at once.
TEST_F(WindowMemory, ChangesAreSavedWhileTheWindowRuns) {
    CCorvex_cDlg& dialog = open();
    type(dialog, "7S4");
    ASSERT_TRUE(waitUntil([&] { return dialog.emulator().snapshot().mem[4].hi != 0; }));
    const std::string stored = memoryOf(dialog, 4);
    EXPECT_TRUE(waitUntil([&] { return memory(stateFile(), 4) == stored; }, 20000));
    EXPECT_TRUE(dialog.isVisible());

    type(dialog, "8S5");
    ASSERT_TRUE(waitUntil([&] { return dialog.emulator().snapshot().mem[5].hi != 0; }));
    dialog.stateGuard().saveForSession();
    EXPECT_EQ(memory(stateFile(), 5), memoryOf(dialog, 5));
}

// Two windows at once each keep their own memory, the second saying why it
// keeps another file; the first file is free again once its window is gone.
TEST_F(WindowMemory, TwoWindowsKeepTwoMemories) {
    CCorvex_cDlg& first = open();
    QString why;
    watchdog_->expect(pressButton(QMessageBox::Ok, &why));
    CCorvex_cDlg& second = open();
    EXPECT_TRUE(why.contains("ZentraState.bin is in use by a running calculator window (process " +
                             QString::number(QCoreApplication::applicationPid()) + ")"))
        << why.toStdString();
    EXPECT_TRUE(why.contains(QString::fromStdString(numberedStateFile(stateFile(), 1).string()))) << why.toStdString();
    EXPECT_EQ(first.stateGuard().file(), std::filesystem::path(stateFile()));
    EXPECT_EQ(second.stateGuard().file(), numberedStateFile(stateFile(), 1));
    type(first, "555S3");
    type(second, "777S3");
    ASSERT_TRUE(waitUntil([&] { return first.emulator().snapshot().mem[3].hi != 0; }));
    ASSERT_TRUE(waitUntil([&] { return second.emulator().snapshot().mem[3].hi != 0; }));
    const std::string five = memoryOf(first, 3), seven = memoryOf(second, 3);
    ASSERT_NE(five, seven);
    first.close();
    second.close();
    EXPECT_EQ(memory(stateFile(), 3), five);
    EXPECT_EQ(memory(numberedStateFile(stateFile(), 1), 3), seven);
    windows_.clear();

    EXPECT_EQ(memoryOf(open(), 3), five);
    watchdog_->expect(pressButton(QMessageBox::Ok));
    EXPECT_EQ(memoryOf(open(), 3), seven);
}

// zentra-cli's claim on a state file and a window's lock exclude each other:
// a window started during the claim takes the next file, and the claim is
// refused on a file a window holds until that window is gone.
TEST_F(WindowMemory, AWindowAndTheCommandLineNeverShareAMemory) {
    QDir().mkpath(folder_ + "/data");
    {
        StateFileClaim claim(stateFile());
        ASSERT_EQ(claim.outcome(), StateFileClaim::Outcome::Claimed);
        QString why;
        watchdog_->expect(pressButton(QMessageBox::Ok, &why));
        EXPECT_EQ(open().stateGuard().file(), numberedStateFile(stateFile(), 1));
        EXPECT_TRUE(why.contains("in use by another zentra-cli (process " +
                                 QString::number(QCoreApplication::applicationPid()) + ")"))
            << why.toStdString();
    }
    EXPECT_FALSE(std::filesystem::exists(stateLockFile(stateFile())));
    EXPECT_EQ(StateFileClaim(numberedStateFile(stateFile(), 1)).outcome(), StateFileClaim::Outcome::Held);
    windows_.clear();
    EXPECT_EQ(StateFileClaim(numberedStateFile(stateFile(), 1)).outcome(), StateFileClaim::Outcome::Claimed);
}

// A state file that cannot be used is kept aside and named in a message box;
// the calculator starts fresh and saves a new file in its place.
TEST_F(WindowMemory, ADamagedStateFileIsKeptAndNamed) {
    QDir().mkpath(folder_ + "/data");
    std::ofstream(stateFile(), std::ios::binary) << std::string(2047, 'x');
    QString text;
    watchdog_->expect(pressButton(QMessageBox::Ok, &text));
    CCorvex_cDlg& dialog = open();
    EXPECT_TRUE(watchdog_->answered());
    const QStringList kept = QDir(folder_ + "/data").entryList({"ZentraState.bin.damaged-*"});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(text.contains(folder_ + "/data/" + kept[0])) << text.toStdString();
    EXPECT_EQ(QFile(folder_ + "/data/" + kept[0]).size(), 2047);
    dialog.close();
    EXPECT_EQ(QFile(QString::fromStdString(stateFile())).size(), 2048);
    EXPECT_EQ(QFile(folder_ + "/data/" + kept[0]).size(), 2047);
}

// A FIFO in the state file's place: said, never read, never replaced.
TEST_F(WindowMemory, AFifoIsLeftAlone) {
    QDir().mkpath(folder_ + "/data");
    ASSERT_EQ(::mkfifo(stateFile().c_str(), 0600), 0);
    // A whole record waits in it, and the writer goes a moment later: a
    // reader that opened it would take the record instead of hanging.
    const int holder = ::open(stateFile().c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(holder, 0);
    CalcState record{};
    state_start(record);
    ASSERT_EQ(::write(holder, &record, sizeof record), static_cast<ssize_t>(sizeof record));
    QTimer::singleShot(300, [holder] { ::close(holder); });
    QString text;
    watchdog_->expect(pressButton(QMessageBox::Ok, &text));
    CCorvex_cDlg& dialog = open();
    EXPECT_TRUE(text.contains("FIFO")) << text.toStdString();
    type(dialog, "5S3");
    dialog.close();
    EXPECT_FALSE(dialog.memoryLost());
    EXPECT_TRUE(std::filesystem::is_fifo(stateFile()));
}

// A save that fails is said, with the system's reason, and the run counts as
// failed.
TEST_F(WindowMemory, AFailedSaveIsSaid) {
    QDir().mkpath(folder_);
    QFile blocker(folder_ + "/data");  // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Nothing typed: no background save can fail first; the last save
    // still writes, as nothing was written yet.
    CCorvex_cDlg& dialog = open();
    QString text;
    watchdog_->expect(pressButton(QMessageBox::Ok, &text));
    dialog.close();
    EXPECT_TRUE(text.contains("could not be saved")) << text.toStdString();
    EXPECT_TRUE(text.contains("Not a directory")) << text.toStdString();
    EXPECT_TRUE(dialog.memoryLost());
}

// Without a saved choice the window opens with the Zentra skin, not with the
// first one by name.
TEST_F(WindowMemory, WithoutASavedSkinTheZentraSkinOpens) {
    ASSERT_TRUE(QFile::copy(folder_ + "/skins/Zentra.skin", folder_ + "/skins/Blue.skin"));
    CCorvex_cDlg& dialog = open();
    EXPECT_EQ(dialog.skin().name, "Zentra");
    // A saved choice without a skin name is no choice either.
    dialog.close();
    QSettings settings("Quillmark", "Zentra");
    settings.setValue("Skin", "");
    settings.sync();
    EXPECT_EQ(open().skin().name, "Zentra");
}

// Without the Zentra skin the first skin found is taken; a broken one is
// named in the message, and the window opens with the next skin that loads.
// A broken skin picked later changes nothing.
TEST_F(WindowMemory, ABrokenFirstSkinGivesWayToTheNextOne) {
    ASSERT_TRUE(QFile::rename(folder_ + "/skins/Zentra.skin", folder_ + "/skins/Zzz.skin"));
    QFile broken(folder_ + "/skins/Aaa.skin");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("# broken\nsize=100000, 100000\n");
    broken.close();
    QString text, detail;
    const auto answer = [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        text = box->text();
        detail = box->informativeText();
        box->button(QMessageBox::Ok)->click();
    };
    watchdog_->expect(answer);
    CCorvex_cDlg& dialog = open();
    EXPECT_EQ(text, "Error while loading skin (2)");
    EXPECT_EQ(detail, "Aaa.skin, line 2");
    EXPECT_EQ(dialog.skin().name, "Zzz");
    EXPECT_EQ(dialog.face()->width(), 420);

    watchdog_->expect(answer);
    EXPECT_FALSE(dialog.applySkin("Aaa"));
    EXPECT_EQ(dialog.skin().name, "Zzz");
    EXPECT_FALSE(dialog.skin().keyAreas.empty());
}

// A program still running when the window ends is stopped as ON stops it
// before the last save, on each way the window ends: what it and the keys
// before it stored is saved, promptly, and nothing is said about a failure.
TEST_F(WindowMemory, AProgramRunningAtTheEndIsStoppedAndTheMemorySaved) {
    constexpr KeyCode LBL = 94, GTO = 90;
    const auto press = [](CCorvex_cDlg& dialog, std::initializer_list<KeyCode> keys) {
        for (KeyCode k : keys) {
            dialog.emulator().pressKey(k);
            dialog.emulator().releaseKey(k);
            dialog.emulator().runExclusive([](CalcState&) {});
        }
    };
    for (const char* end : {"close", "SIGTERM"}) {
        QFile::remove(QString::fromStdString(stateFile()));
        CCorvex_cDlg& dialog = open();
        // Program 0 on the 7 key: Lbl 01, Gto 01, round and round.
        press(dialog,
              {KEY_MACRO, KEY_INPUT, KEY_UP, KEY_7, KEY_DOWN, LBL, KEY_0, KEY_1, GTO, KEY_0, KEY_1, KEY_ON, KEY_ON});
        type(dialog, "555S4");
        ASSERT_TRUE(waitUntil([&] { return dialog.emulator().snapshot().mem[4].hi != 0; })) << end;
        const std::string stored = memoryOf(dialog, 4);
        dialog.emulator().pressKey(KEY_7);
        dialog.emulator().releaseKey(KEY_7);
        ASSERT_TRUE(waitUntil([&] { return flag_test(dialog.emulator().state(), FLAG_RUNNING); })) << end;
        if (std::string(end) == "close") {
            dialog.close();
        } else {
            std::raise(SIGTERM);
            EXPECT_TRUE(waitUntil([&] { return !dialog.isVisible(); })) << end;
        }
        EXPECT_FALSE(dialog.memoryLost()) << end;
        EXPECT_EQ(memory(stateFile(), 4), stored) << end;
        windows_.clear();
    }
}

// A lock file that nobody holds hides nothing: an empty one (a power cut
// right after it was made), garbage, or a live process's number without its
// lock. The window takes the memory it guards, without a word.
TEST_F(WindowMemory, ALockFileNobodyHoldsIsTakenOver) {
    QDir().mkpath(folder_ + "/data");
    CalcState saved{};
    state_start(saved);
    saved.mem[6] = packed_small_int(66);
    for (const std::string& text :
         {std::string(), std::string("garbage\n"), std::to_string(::getpid()) + "\nCorvex\nhost\n"}) {
        ASSERT_TRUE(writeStateFile(stateFile(), saved));
        std::ofstream(stateLockFile(stateFile()).string(), std::ios::trunc) << text;
        CCorvex_cDlg& dialog = open();
        EXPECT_EQ(dialog.stateGuard().file(), std::filesystem::path(stateFile())) << text;
        EXPECT_EQ(memoryOf(dialog, 6), WindowMemory::text(saved.mem[6])) << text;
        windows_.clear();
    }
}

// A memory file repaired at the start is said in the window, and the file as
// it was is kept beside it before any save goes over it.
TEST_F(WindowMemory, ARepairedFileIsKeptAndSaid) {
    QDir().mkpath(folder_ + "/data");
    CalcState damaged{};
    state_start(damaged);
    damaged.mem[2] = packed_small_int(5);
    std::string bytes(reinterpret_cast<const char*>(&damaged), sizeof damaged);
    const std::size_t mem3 = offsetof(CalcState, mem) + 3 * sizeof(PackedReal);
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(mem3),
              bytes.begin() + static_cast<std::ptrdiff_t>(mem3 + sizeof(PackedReal)), '\0');
    bytes[mem3 + 7] = 0x0A;  // no number
    std::ofstream(stateFile(), std::ios::binary) << bytes;
    QString text;
    watchdog_->expect(pressButton(QMessageBox::Ok, &text));
    CCorvex_cDlg& dialog = open();
    EXPECT_TRUE(watchdog_->answered());
    const QStringList kept = QDir(folder_ + "/data").entryList({"ZentraState.bin.damaged-*"});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(text.contains("repaired")) << text.toStdString();
    EXPECT_TRUE(text.contains(folder_ + "/data/" + kept[0])) << text.toStdString();
    type(dialog, "7S5");
    dialog.close();
    QFile copy(folder_ + "/data/" + kept[0]);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll().toStdString(), bytes);
    EXPECT_FALSE(dialog.memoryLost());
}

// The window's memory file is the user's own link to the user's notes: the
// notes are never moved aside or replaced, and the window says why the
// memory is not saved.
TEST_F(WindowMemory, ALinkToTheUsersNotesLeavesThemAlone) {
    QDir().mkpath(folder_ + "/data");
    const std::string notes = (folder_ + "/notes.txt").toStdString();
    std::ofstream(notes) << "my notes\n";
    std::filesystem::create_symlink(notes, stateFile());
    for (int run = 0; run < 2; ++run) {
        QString text;
        watchdog_->expect(pressButton(QMessageBox::Ok, &text));
        CCorvex_cDlg& dialog = open();
        EXPECT_TRUE(text.contains("a link to " + QString::fromStdString(notes))) << text.toStdString();
        type(dialog, "5S3");
        dialog.close();
        EXPECT_FALSE(dialog.memoryLost());
        windows_.clear();
    }
    std::ifstream in(notes);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "my notes\n");
    EXPECT_TRUE(std::filesystem::is_symlink(stateFile()));
    EXPECT_TRUE(QDir(folder_).entryList({"notes.txt.*"}).isEmpty());
    EXPECT_TRUE(QDir(folder_ + "/data").entryList({"ZentraState.bin.*"}).isEmpty());
}
