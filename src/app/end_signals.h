#pragma once
// SIGTERM (logout, shutdown, kill), SIGHUP (the terminal went away) and SIGINT
// (Ctrl+C) as a Qt signal on the window thread. The handlers only write the
// signal's number into a pipe; a socket notifier reads it in the event loop,
// where saving is safe. A signal that arrives while nothing listens ends the
// program as it would have without the handlers.
#include <QObject>

class QSocketNotifier;

class EndSignals : public QObject {
    Q_OBJECT
public:
    // The one instance; installs the handlers the first time.
    static EndSignals& instance();

signals:
    void received(int signalNumber);

private:
    EndSignals();
    void readPipe();
    QSocketNotifier* notifier_ = nullptr;
};
