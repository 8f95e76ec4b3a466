// Start-up of the installed program, as a user meets it: from starting the
// process to the first frame in its window. The tree is installed once
// (cmake --install into a scratch prefix); each start gets a fresh process
// with its own settings and memory folders, and is ended by SIGTERM once its
// first frame is reported (ZENTRA_REPORT_FIRST_FRAME). Runs on the offscreen
// platform unless a display is set.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Each timed start covers a whole child process: the clock runs from just before posix_spawn until
// the parent reads the first-frame line from the child's standard output. main sets the scratch
// folder before any benchmark runs, because the installed program and the child's home both live
// below it. The install runs through a child process of its own, outside the timed part. The
// benchmark then spawns, waits, stops and reaps one program at a time, so no two starts overlap.
extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path scratch;

// Runs a program without a shell; its exit status, or -1.
int runQuietly(std::vector<std::string> args) {
    // argv borrows the strings' own buffers, so args must stay unchanged until the spawn returns.
    // posix_spawn does no PATH search, so args[0] must be a path.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output is dropped; error messages from the install still reach the terminal.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    // A child ended by a signal has no exit status and also gives -1.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

fs::path installedProgram() {
    // The static runs the install once for all repetitions. A failed install is remembered too, as
    // an empty path.
    static const fs::path program = [] {
        const fs::path prefix = scratch / "prefix";
        if (runQuietly({ZENTRA_CMAKE_COMMAND, "--install", ZENTRA_BUILD_DIR, "--prefix", prefix.string()}) != 0)
            return fs::path();
        return prefix / "bin" / "zentra";
    }();
    return program;
}

std::vector<std::string> childEnvironment() {
    const fs::path home = scratch / "home";
    fs::create_directories(home / "run");
    // The XDG rules require a runtime folder that only its owner can enter.
    chmod((home / "run").c_str(), 0700);
    std::vector<std::string> env = {
        "HOME=" + home.string(),
        "XDG_CONFIG_HOME=" + (home / "config").string(),
        "XDG_DATA_HOME=" + (home / "data").string(),
        "XDG_RUNTIME_DIR=" + (home / "run").string(),
        "ZENTRA_REPORT_FIRST_FRAME=1",
    };
    // The child's environment is built from nothing, so a variable missing from this list does not
    // reach it.
    for (const char* name : {"PATH", "DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    }
    if (std::getenv("DISPLAY") == nullptr && std::getenv("QT_QPA_PLATFORM") == nullptr)
        env.push_back("QT_QPA_PLATFORM=offscreen");
    return env;
}

// Waits for the child's first-frame line; false after `timeout` without it.
bool awaitFirstFrame(int fd, std::chrono::milliseconds timeout) {
    // One fixed deadline covers all the reads; output that trickles in does not extend it.
    const auto end = std::chrono::steady_clock::now() + timeout;
    std::string seen;
    char buffer[256];
    // The text is gathered because a read may split it, as in "first fr" and then "ame".
    while (seen.find("first frame") == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, int(left.count())) <= 0) return false;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // Zero means end of file: the child closed its output or exited, so waiting longer is
        // useless.
        if (n <= 0) return false;
        seen.append(buffer, std::size_t(n));
    }
    return true;
}

void BM_InstalledStartToFirstFrame(benchmark::State& state) {
    const fs::path program = installedProgram();
    if (program.empty() || !fs::exists(program)) {
        state.SkipWithError("could not install the program (build it first)");
        return;
    }
    std::vector<std::string> env = childEnvironment();
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};
    for (auto _ : state) {
        int out[2];
        // Close-on-exec keeps both pipe ends out of the child; only the dup2 copy on its standard
        // output survives.
        if (pipe2(out, O_CLOEXEC) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its write end, or a child that dies early would never produce end
        // of file and the wait would last the full 20 seconds.
        close(out[1]);
        const bool framed = spawned == 0 && awaitFirstFrame(out[0], std::chrono::seconds(20));
        // Taken before the signal and waitpid, so shutdown is not counted.
        const auto elapsed = std::chrono::steady_clock::now() - start;
        close(out[0]);
        if (spawned == 0) {
            kill(pid, SIGTERM);  // ends as a desktop logout does: the memory is saved
            int status = 0;
            waitpid(pid, &status, 0);
        }
        if (!framed) {
            state.SkipWithError("the program showed no frame");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    }
}
// One start per repetition makes the reported statistics describe the spread over 15 separate
// starts.
BENCHMARK(BM_InstalledStartToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15);

}  // namespace

int main(int argc, char** argv) {
    // mkdtemp replaces the X's in place, so this must be a writable array.
    char folder[] = "/tmp/zentra-start-XXXXXX";
    if (mkdtemp(folder) == nullptr) return 1;
    scratch = folder;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    // The error_code form does not throw, so a failed clean-up leaves the exit status at 0.
    fs::remove_all(scratch, ignored);
    return 0;
}
