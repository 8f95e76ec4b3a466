#include "shell/test_interface.h"

#include "shell/emulator.h"

TestInterface::TestInterface() { pipe_.setWake(&TestInterface::wake, this); }

TestInterface::~TestInterface() {
    stopServing();
    pipe_.setTransport(nullptr);
}

void TestInterface::wake(void* self) {
    if (Emulator* emulator = static_cast<TestInterface*>(self)->emulator_.load(std::memory_order_acquire))
        emulator->wakeCalculator();
}

bool TestInterface::bindLibrary(Emulator& emulator, const std::string& name) {
    emulator_.store(&emulator, std::memory_order_release);
    return library_.bind(name, pipe_);
}

bool TestInterface::startServing(Emulator& emulator, const std::filesystem::path& folder, int preferred) {
    emulator_.store(&emulator, std::memory_order_release);
    if (transport_) return false;  // one start per interface
    auto transport = std::make_unique<UnixSocketTransport>(pipe_.pipeInput(), [this] { wake(this); });
    if (!transport->start(folder, "Zentra", preferred)) {
        error_ = transport->error();
        return false;
    }
    transport_ = std::move(transport);
    pipe_.setTransport(transport_.get());
    return true;
}

void TestInterface::stopServing() {
    // The transport object stays until the end: the calculator thread may
    // still ask it whether a client is there (no) or send to it (nothing).
    if (transport_) transport_->stop();  // its thread wakes nobody from now on
    emulator_.store(nullptr, std::memory_order_release);
}

std::filesystem::path TestInterface::socketPath() const {
    return transport_ && !transport_->path().empty() ? transport_->path() : std::filesystem::path();
}

std::string TestInterface::error() const { return error_; }
