// Hosts the calculator window on the offscreen platform for a test client
// written in Python (socket_client_test.py): starts the client with the
// socket's path, clicks keys when it asks ("click <code>" on its standard
// output, answered with "clicked"), and exits with the client's exit code;
// 77 (skipped) when there is no Python.
#include <QFileInfo>
#include <QProcess>
#include <cstdio>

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

    QProcess client;
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(&client, &QProcess::readyReadStandardOutput, [&] {
        while (client.canReadLine()) {
            const QByteArray line = client.readLine().trimmed();
            if (line.startsWith("click ")) {
                const int code = line.mid(6).toInt();
                for (const KeyArea& a : dialog.skin().keyAreas) {
                    if (a.code != code) continue;
                    QTest::mouseClick(dialog.face(), Qt::LeftButton, Qt::NoModifier,
                                      QPoint((a.left + a.right) / 2, (a.top + a.bottom) / 2));
                    break;
                }
                client.write("clicked\n");
            } else {
                std::printf("%s\n", line.constData());
                std::fflush(stdout);
            }
        }
    });
    int exitCode = 1;
    QObject::connect(&client, &QProcess::finished, [&](int code, QProcess::ExitStatus status) {
        exitCode = status == QProcess::NormalExit ? code : 1;
        QApplication::quit();
    });
    client.start(argv[1], {argv[2], "--socket", socket, "--zentra", argv[3]});
    if (!client.waitForStarted()) return 1;
    QApplication::exec();
    return exitCode;
}
