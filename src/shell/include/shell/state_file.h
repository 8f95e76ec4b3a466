#pragma once
// The calculator's memory across runs: the 2048 bytes of CalcState, byte for
// byte, in ZentraState.bin. Written so that a crash, a kill or a full disk
// never leaves a damaged file in place of the old one; read so that no file,
// however damaged or foreign, can crash the calculator or send it outside its
// arrays, and so that a file that cannot be used is never lost: a damaged one
// is kept aside under a dated name, an unreadable or special one is left alone.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "core/calc_state.h"
#include "core/calc_state_repair.h"

// Where the state file lives: "ZentraState.bin" in $APPDATA when that is set
// (Windows), else in $XDG_DATA_HOME/Zentra, else in ~/.local/share/Zentra.
// Empty when none of these can be found. getenv defaults to the process's.
using EnvLookup = std::function<const char*(const char*)>;
std::filesystem::path stateFilePath(const EnvLookup& getenv = {});

// The file of the n-th calculator running at once: n = 0 is first itself,
// n >= 1 the same name with "_n" before its extension (ZentraState_1.bin).
std::filesystem::path numberedStateFile(const std::filesystem::path& first, int n);

enum class StateFileStatus {
    Loaded,  // taken as it was
    Repaired,  // taken; fields out of range were brought back (see repairs)
    NotFound,  // no file: the record is untouched
    WrongSize,  // rejected: not exactly 2048 bytes; the record is untouched
    Foreign,  // rejected: not a calculator record (marker); untouched
    Unreadable,  // it exists but cannot be read (error says why): left alone
    NotRegular,  // a FIFO, folder, device or socket: never opened, left alone
    RefusedLink,  // a link that is not followed (refusal says why): never read, left alone
};

struct StateFileReport {
    StateFileStatus status = StateFileStatus::NotFound;
    std::uint32_t repairs = 0;  // StateRepair bits
    int numbers_replaced = 0;  // stored numbers that became zero (REPAIR_NUMBERS)
    std::uintmax_t fileSize = 0;  // the file's size as found
    unsigned fileType = 0;  // for NotRegular: the st_mode type bits
    int error = 0;  // errno: why it could not be read or kept aside
    std::filesystem::path keptAs;  // where a rejected file was moved, or a copy of a
                                   // damaged one made; empty if neither happened
    std::filesystem::path linkedTo;  // the file a link led to; empty when no link was followed
    bool ownFile = true;  // the file read belongs to the user (what counts behind a link)
    std::error_code refusal;  // RefusedLink: why the link is not followed

    bool taken() const { return status == StateFileStatus::Loaded || status == StateFileStatus::Repaired; }
    bool rejected() const { return status == StateFileStatus::WrongSize || status == StateFileStatus::Foreign; }
    // Taken, but with more repaired than the one-below marker: the file as it
    // was is worth keeping, and the user is told.
    bool damaged() const { return status == StateFileStatus::Repaired && (repairs & ~REPAIR_MARKER) != 0; }
    // Whether a save may put a new record in the file's place: never over a
    // file that could not be read, a special file, a refused link, a rejected
    // or damaged file that could not be kept aside, or, through a link,
    // anything but a memory of the user's own.
    bool mayWrite() const {
        if (status == StateFileStatus::NotFound) return true;
        if (!linkedTo.empty() && !(taken() && ownFile)) return false;
        if (damaged()) return !keptAs.empty();
        return taken() || (rejected() && !keptAs.empty());
    }
};

// Checks a record image (bytes of any length) and, when it is taken, copies it
// over state, repairs what is out of range and runs state_after_load. A
// rejected image leaves state untouched.
StateFileReport loadStateImage(const std::uint8_t* bytes, std::size_t size, CalcState& state);
// Reads the file (at most one byte more than a record) and loads it as above.
// Only a regular file is read; its type is checked on the opened file, which
// is opened without waiting, so a FIFO never blocks. Changes nothing on disk.
StateFileReport readStateFile(const std::filesystem::path& path, CalcState& state);
// readStateFile, then what the next save would destroy is kept: a rejected
// file is moved aside (setAsideStateFile), a copy of a damaged one is made
// beside it as it was before the repair (keepCopyAside). keptAs names it, or
// error says why it could not be kept. A file reached through a link is never
// moved.
StateFileReport openStateFile(const std::filesystem::path& path, CalcState& state,
                              std::time_t now = std::time(nullptr));

// How many files set aside are kept beside the state file; older ones go.
constexpr int KEPT_REJECTED_FILES = 3;
// Renames the file (never a link's target: the path itself) to
// "<name>.damaged-YYYYMMDD-HHMMSS" beside it (local time of now; "-002",
// "-003"... for more in the same second, so that the names sort by time) and
// removes all but the newest KEPT_REJECTED_FILES of them. Returns the new
// name, or an empty path and error.
std::filesystem::path setAsideStateFile(const std::filesystem::path& path, std::time_t now, std::error_code& error);
// The same for a copy: a new file of that name holding bytes, with the given
// permission bits; path itself stays.
std::filesystem::path keepCopyAside(const std::filesystem::path& path, const void* bytes, std::size_t size,
                                    unsigned permissions, std::time_t now, std::error_code& error);

// What the user should be told about a start from path: which file was kept
// aside, what was repaired, or why the file is left alone and the memory will
// not be saved. Empty when there is nothing to tell (loaded, no file).
std::string stateFileNotice(const StateFileReport& report, const std::filesystem::path& path);

// ---------------------------------------------------------------- writing

// Why a write refused to start, beside the system's own errors.
enum class StateWriteError {
    NoPath = 1,  // no state file location
    NotRegular,  // something else than a regular file is in the file's place
    TooManyLinks,  // a loop of links
    Busy,  // the calculator did not come to rest in time to be copied
    LinkInSharedFolder,  // a link in a folder others may write in: not followed
    LinkOfAnotherUser,  // a link, or its folder, of another user: not followed
    NotOwnMemory,  // a link to something else than a memory of the user's own
};
const std::error_category& stateWriteCategory();
std::error_code make_error_code(StateWriteError e);
template <>
struct std::is_error_code_enum<StateWriteError> : std::true_type {};

// Permissions and owner for a new file that replaces an old one.
struct StateFileMode {
    bool replacing = false;  // an old file is there: copy what follows
    unsigned permissions = 0644;  // its permission bits (a new file: 0644 less the umask)
    unsigned owner = 0, group = 0;
};

// The file operations the writer uses, so that tests can make any of them
// fail. Each returns the system's error, empty on success.
class StateFileOps {
public:
    virtual ~StateFileOps() = default;
    virtual std::error_code createFolder(const std::filesystem::path& folder);
    // Creates path (which must not exist), writes size bytes, gives it mode,
    // flushes it to the disk and closes it.
    virtual std::error_code writeDurably(const std::filesystem::path& path, const void* data, std::size_t size,
                                         const StateFileMode& mode);
    // Puts from in place of to in one step.
    virtual std::error_code replace(const std::filesystem::path& from, const std::filesystem::path& to);
    virtual void remove(const std::filesystem::path& path);
};

struct StateWriteResult {
    std::error_code error;  // empty on success
    std::filesystem::path file;  // the file written: the target of a link
    explicit operator bool() const { return !error; }
    // "cannot write PATH: REASON"
    std::string describe(const std::filesystem::path& path) const;
};

// Writes the record: a temporary file beside the target (a link is followed
// to its target, which is replaced; the link stays), written and synced with
// the old file's permissions, then renamed over it. A link is followed only
// as routeStateFile allows, and only to a memory of the user's own (or to no
// file yet). On any failure the old
// file stays untouched and the temporary file is removed. Temporary files
// that earlier saves of this program left behind (their process is gone, or
// they are old) are removed first.
StateWriteResult writeStateFile(const std::filesystem::path& path, const CalcState& state);
StateWriteResult writeStateFile(const std::filesystem::path& path, const CalcState& state, StateFileOps& ops);

// A program that writes the state file calls this once: a file-size limit
// then makes the write fail with "File too large" instead of killing it.
void ignoreFileSizeSignal();
