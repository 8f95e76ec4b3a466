// What the user is told about the state file found at start-up.
#include <string>

#include "shell/state_file.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace {

const char* fileTypeName(unsigned type) {
#ifdef _WIN32
    (void)type;
    return "not a regular file";
#else
    // readStateFileBytes has already masked the mode with S_IFMT, so the value compares directly
    // with these constants.
    switch (type) {
        case S_IFIFO: return "a FIFO (named pipe)";
        case S_IFDIR: return "a folder";
        case S_IFCHR: return "a character device";
        case S_IFBLK: return "a block device";
        case S_IFSOCK: return "a socket";
        default: return "not a regular file";
    }
#endif
}

std::string errnoText(int error) { return std::generic_category().message(error); }

const std::string NOT_SAVED = " It is left as it is, and the calculator's memory will not be saved this time.";

std::string repairedNotice(const StateFileReport& report, const std::string& file) {
    std::string text = "The calculator's memory file " + file + " was damaged and has been repaired";
    if (report.numbers_replaced > 0)
        text += " (stored numbers set to 0: " + std::to_string(report.numbers_replaced) + ")";
    text += ".";
    // Tested first because openStateFile tries no copy of another user's file behind a link:
    // keptAs is then empty without any failure, and the last return would report one.
    if (!report.linkedTo.empty() && !report.ownFile) return text + " It belongs to another user." + NOT_SAVED;
    if (!report.keptAs.empty()) return text + " The file as it was is kept as " + report.keptAs.string() + ".";
    return text + " It could not be kept aside (" + errnoText(report.error) + ")." + NOT_SAVED;
}

}  // namespace

// Returns the text for the user, or an empty string when there is nothing to tell. It relies on
// openStateFile having filled keptAs or, when keeping the file aside failed, error.
std::string stateFileNotice(const StateFileReport& report, const fs::path& path) {
    const std::string file = path.string();
    const std::string linked = report.linkedTo.empty() ? std::string() : report.linkedTo.string();
    std::string why;
    switch (report.status) {
        case StateFileStatus::NotFound: return {};
        case StateFileStatus::Loaded:
        case StateFileStatus::Repaired:
            // Damage comes before the check for another user's file, since repairedNotice covers
            // that case itself.
            if (report.damaged()) return repairedNotice(report, file);
            if (!report.linkedTo.empty() && !report.ownFile)
                return "The calculator's memory file " + file + " is a link to " + linked +
                       ", a memory of another user: it is read, but left as it is, and the calculator's memory "
                       "will not be saved this time.";
            return {};
        // The reason is in refusal here, not in error: the whole error code is kept so that its
        // own category supplies the message.
        case StateFileStatus::RefusedLink:
            return "The calculator's memory file " + file + " is not used: " + report.refusal.message() +
                   ". The calculator starts with a cleared memory, which will not be saved this time.";
        // Here error is a plain errno value; a chain of too many links arrives as ELOOP.
        case StateFileStatus::Unreadable:
            return "The calculator's memory file " + file + " cannot be read: " + errnoText(report.error) + "." +
                   NOT_SAVED;
        case StateFileStatus::NotRegular:
            return file + " is not a regular file but " + fileTypeName(report.fileType) + "." + NOT_SAVED;
        // fileSize is the size the file system gave, not the count of bytes read, which stops one
        // past a record: a 5000-byte file is reported as 5000.
        case StateFileStatus::WrongSize:
            why = "it holds " + std::to_string(report.fileSize) + " bytes where a memory holds " +
                  std::to_string(sizeof(CalcState));
            break;
        case StateFileStatus::Foreign: why = "it is not a memory of this calculator"; break;
    }
    // Only WrongSize and Foreign get here, as the other cases return.
    std::string text = "The calculator's memory file " + file + " cannot be used: " + why + ".";
    // openStateFile moves nothing behind a link, so keptAs is empty here; without this earlier
    // return the last one would blame a move that was never tried.
    if (!report.linkedTo.empty())
        return text + " It is a link to " + linked +
               ", and through a link nothing but a calculator memory of your own is ever moved or replaced." +
               NOT_SAVED;
    if (!report.keptAs.empty())
        return text + " It was kept as " + report.keptAs.string() +
               ", and the calculator starts with a cleared memory.";
    return text + " It could not be kept aside (" + errnoText(report.error) + ")." + NOT_SAVED;
}
