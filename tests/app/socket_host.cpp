// Hosts the calculator window on the offscreen platform for a test client
// written in Python (socket_client_test.py): starts the client with the
// socket's path, clicks keys when it asks ("click <code>" on its standard
// output, answered with "clicked"), and exits with the client's exit code;
// 77 (skipped) when there is no Python.
//
// The client is started with posix_spawn, not QProcess: QProcess forks with
// clone(CLONE_VM), which ThreadSanitizer takes for a fork of this
// multi-threaded process, and the next thread this process starts would
// then end it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>
#include <QSocketNotifier>
#include <cstdio>
#include <string>
#include <vector>

#include "app_harness.h"
#include "test_system.h"

using namespace apptest;

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s PYTHON SCRIPT ZENTRA\n", argv[0]);
        return 2;
    }
    if (!QFileInfo(argv[1]).isExecutable()) {
        std::printf("no %s: skipped\n", argv[1]);
        return 77;
    }
    application();
    const QString folder = scratch().path() + "/host";
    copyDefaultSkin(folder + "/skins");
    CCorvex_cDlg dialog(CCorvex_cDlg::Options{{(folder + "/skins").toStdString()}, {}});
    dialog.initDialog();
    dialog.show();
    const QString socket = QString::fromStdString(dialog.testSystem().testInterface().socketPath().string());
    if (socket.isEmpty()) {
        std::fprintf(stderr, "the window serves no socket\n");
        return 1;
    }

    int toClient[2];
    int fromClient[2];
    if (pipe2(toClient, O_CLOEXEC) != 0 || pipe2(fromClient, O_CLOEXEC) != 0) return 1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toClient[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromClient[1], STDOUT_FILENO);
    std::vector<std::string> words{argv[1], argv[2], "--socket", socket.toStdString(), "--zentra", argv[3]};
    std::vector<char*> args;
    for (std::string& w : words) args.push_back(w.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[1], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toClient[0]);
    ::close(fromClient[1]);
    if (spawned != 0) return 1;

    const auto answer = [&](const char* text) {
        const std::string line = std::string(text) + "\n";
        if (::write(toClient[1], line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            std::fprintf(stderr, "the client does not read its answer\n");
    };
    int exitCode = 1;
    QByteArray pending;
    QSocketNotifier output(fromClient[0], QSocketNotifier::Read);
    QObject::connect(&output, &QSocketNotifier::activated, [&] {
        char chunk[512];
        const ssize_t got = ::read(fromClient[0], chunk, sizeof chunk);
        if (got <= 0) {
            output.setEnabled(false);
            int status = 0;
            waitpid(pid, &status, 0);
            exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
            QApplication::quit();
            return;
        }
        pending.append(chunk, got);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (line.startsWith("click ")) {
                const int code = line.mid(6).toInt();
                for (const KeyArea& a : dialog.skin().keyAreas) {
                    if (a.code != code) continue;
                    QTest::mouseClick(dialog.face(), Qt::LeftButton, Qt::NoModifier,
                                      QPoint((a.left + a.right) / 2, (a.top + a.bottom) / 2));
                    break;
                }
                answer("clicked");
            } else {
                std::printf("%s\n", line.constData());
                std::fflush(stdout);
            }
        }
    });
    QApplication::exec();
    ::close(toClient[1]);
    ::close(fromClient[0]);
    return exitCode;
}
