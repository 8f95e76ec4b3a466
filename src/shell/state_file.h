#pragma once
// The calculator's memory across runs: the 2048 bytes of CalcState, byte for
// byte, in ZentraState.bin. Written so that a crash or a full disk never
// leaves a damaged file in place of the old one; read so that no file, however
// damaged or foreign, can crash the calculator or send it outside its arrays.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "core/calc_state.h"

// Where the state file lives: "ZentraState.bin" in $APPDATA when that is set
// (Windows), else in $XDG_DATA_HOME/Zentra, else in ~/.local/share/Zentra.
// Empty when none of these can be found. getenv defaults to the process's.
using EnvLookup = std::function<const char*(const char*)>;
std::filesystem::path stateFilePath(const EnvLookup& getenv = {});

enum class StateFileStatus {
    Loaded,     // taken as it was
    Repaired,   // taken; fields out of range were brought back (see repairs)
    NotFound,   // no file, or it cannot be opened: the record is untouched
    WrongSize,  // rejected: not exactly 2048 bytes; the record is untouched
    Foreign,    // rejected: not a calculator record (marker); untouched
};

// Bits of StateFileReport::repairs: which groups of fields were out of range.
enum StateRepair : std::uint32_t {
    REPAIR_MARKER = 1u << 0,       // the one-below marker, raised to the valid one
    REPAIR_STACKS = 1u << 1,       // value_top/op_top/op_stack: both stacks emptied
    REPAIR_EDIT_LINE = 1u << 2,    // digit count, radix position, digits, exponent: cleared
    REPAIR_ENTRY_STATE = 1u << 3,  // entry_state/saved_entry_state: to the menu value (4)
    REPAIR_TEXTS = 1u << 4,        // a text field without NUL: cut at its last byte
    REPAIR_SETTINGS = 1u << 5,     // language, modes, contrast, pending_arith, error, ...: defaults
    REPAIR_DATA_COUNTS = 1u << 6,  // cf_count/stat_count beyond the data area; capacity
    REPAIR_PROGRAMS = 1u << 7,     // program offsets out of order or past the memory: all erased
    REPAIR_PROGRAM_RUN = 1u << 8,  // step, returns, current/selected program out of range
    REPAIR_MENU = 1u << 9,         // menu_item, return_item, data_index
};

struct StateFileReport {
    StateFileStatus status = StateFileStatus::NotFound;
    std::uint32_t repairs = 0;  // StateRepair bits
    bool taken() const {
        return status == StateFileStatus::Loaded || status == StateFileStatus::Repaired;
    }
};

// Checks a record image (bytes of any length) and, when it is taken, copies it
// over state, repairs what is out of range and runs state_after_load. A
// rejected image leaves state untouched.
StateFileReport loadStateImage(const std::uint8_t* bytes, std::size_t size, CalcState& state);
// Reads the file (at most one byte more than a record) and loads it as above.
StateFileReport readStateFile(const std::filesystem::path& path, CalcState& state);

// The file operations the writer uses, so that tests can make any of them
// fail. Each returns false on failure.
class StateFileOps {
public:
    virtual ~StateFileOps() = default;
    virtual bool createFolder(const std::filesystem::path& folder);
    // Creates or truncates path, writes size bytes, flushes them to the disk
    // and closes it.
    virtual bool writeDurably(const std::filesystem::path& path, const void* data,
                              std::size_t size);
    // Puts from in place of to in one step.
    virtual bool replace(const std::filesystem::path& from, const std::filesystem::path& to);
    virtual void remove(const std::filesystem::path& path);
};

// Writes the record: a temporary file beside the target, written and synced,
// then renamed over it. On any failure the old file stays untouched and the
// temporary file is removed.
bool writeStateFile(const std::filesystem::path& path, const CalcState& state);
bool writeStateFile(const std::filesystem::path& path, const CalcState& state, StateFileOps& ops);
