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
#include "core/calc_state_repair.h"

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


struct StateFileReport {
    StateFileStatus status = StateFileStatus::NotFound;
    std::uint32_t repairs = 0;  // StateRepair bits
    int numbers_replaced = 0;   // stored numbers that became zero (REPAIR_NUMBERS)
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
