/*
 * Carries end signals from the handler, where little may be called, to the Qt event loop. onSignal
 * writes one byte to a pipe, the notifier wakes readPipe, and that emits received or, with no
 * listener, restores the default action and raises the signal again. The pipe is global because a
 * handler gets no object pointer, and it has to exist before the handlers are installed. On
 * Windows nothing is installed and received is not emitted.
 */
#include "end_signals.h"

#include <QMetaMethod>
#include <QSocketNotifier>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#endif

namespace {

#ifndef _WIN32
int g_pipe[2] = {-1, -1};

void onSignal(int signalNumber) {
    // The interrupted code may be about to read errno, which write can change.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a wake-up; nothing more is needed.
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

constexpr int END_SIGNALS[] = {SIGTERM, SIGHUP, SIGINT};
#endif

}  // namespace

EndSignals& EndSignals::instance() {
    static EndSignals* const one = new EndSignals;  // lives as long as the process
    return *one;
}

EndSignals::EndSignals() {
#ifndef _WIN32
    // Non-blocking at both ends: a full pipe cannot stall the handler, and the loop in readPipe
    // stops once the pipe is empty. Without a pipe no handler is installed.
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndSignals::readPipe);
    for (int signalNumber : END_SIGNALS) {
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(signalNumber, &action, nullptr);
    }
#endif
}

void EndSignals::readPipe() {
#ifndef _WIN32
    unsigned char byte = 0;
    while (::read(g_pipe[0], &byte, 1) == 1) {
        const int signalNumber = byte;
        if (isSignalConnected(QMetaMethod::fromSignal(&EndSignals::received))) {
            emit received(signalNumber);
        } else {
            // Nobody to save anything: the default action, as without us.
            struct sigaction action {};
            action.sa_handler = SIG_DFL;
            sigemptyset(&action.sa_mask);
            ::sigaction(signalNumber, &action, nullptr);
            ::raise(signalNumber);
        }
    }
#endif
}
