/*
 * Copies the calculator's memory to and from disk as raw bytes, with no header or conversion.
 * Reading goes straight into the caller's record, while writing goes through a temporary file that
 * replaces the target only once complete.
 */
#include "state_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "core/calc_state.h"

bool read_state_file(const std::string& path, CalcState& state) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    unsigned char bytes[STATE_SIZE];
    const std::size_t n = std::fread(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    // n is at most STATE_SIZE, so a longer file's extra bytes are ignored.
    std::memcpy(static_cast<void*>(&state), bytes, n);
    return true;
}

bool write_state_file(const std::string& path, const CalcState& state, std::string* why) {
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        *why = std::strerror(errno);
        return false;
    }
    const char* bytes = reinterpret_cast<const char*>(&state);
    std::size_t done = 0;
    bool ok = true;
    while (done < sizeof state) {
        // write may take only part of the data, so the loop resumes at done.
        const ssize_t n = write(fd, bytes + done, sizeof state - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (ok && fsync(fd) != 0) ok = false;
    // Saved now, because close may change errno.
    int error = ok ? 0 : errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        *why = std::strerror(error);
        std::remove(temp.c_str());
    }
    return ok;
}
