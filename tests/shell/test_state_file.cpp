// The state file: round trip, rejected and repaired files, a failed write
// that keeps the old file, the file's location, and random bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "shell/state_file.h"

namespace fs = std::filesystem;

namespace {

// The record of a calculator just started. Zeroing it first gives each byte a defined value, which
// matters because the tests compare whole records with memcmp.
CalcState started() {
    CalcState s{};
    state_start(s);
    return s;
}

// A record with something in every region, as a user leaves it.
CalcState busy_state() {
    // The values must agree with each other, or the reader would repair them and the round trip
    // would fail. The tops are indexes, with -1 for empty, so 1 and 0 mean two values and one
    // operator. Program 0 takes bytes 0 to 2 of the program memory; the other programs are empty
    // and all start at 3, which keeps the offsets in rising order.
    CalcState s = started();
    s.reg_x = packed_small_int(42);
    s.mem[3] = packed_small_int(-7);
    s.cf_count = 3;
    s.stat_count = 4;
    s.value_top = 1;
    s.op_top = 0;
    s.op_stack[0] = operator_byte(Operator::MUL);
    s.entry_state = ENTRY_OPERATOR;
    s.prgm_start[1] = 3;
    for (int i = 2; i <= 10; ++i) s.prgm_start[i] = 3;
    s.prgm_memory[0] = 0x9D;
    s.prgm_memory[1] = 19;
    s.prgm_memory[2] = 40;
    std::strcpy(s.power_on_text, "HELLO");
    s.language = 2;
    s.op_mode = MODE_RPN;
    return s;
}

// The file's content is the record's memory as it stands, so these bytes can be damaged and passed
// on as a file.
std::vector<std::uint8_t> bytes_of(const CalcState& s) {
    std::vector<std::uint8_t> b(sizeof s);
    std::memcpy(b.data(), &s, sizeof s);
    return b;
}

// Each test works in a folder named after it. SetUp removes that folder and does not create it
// again, so the tests start without a state file and the writer has to make the folders itself.
class StateFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 (std::string("zentra-state-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        path = folder / "Zentra" / "ZentraState.bin";
    }
    void TearDown() override { fs::remove_all(folder); }
    // Puts any bytes in the file's place without going through the writer, which is how damaged
    // files are made. The folder has to be created here because SetUp leaves it missing. The
    // temporary stream closes at the end of the statement, before the test reads.
    void writeRaw(const std::vector<std::uint8_t>& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::uint8_t> readRaw() {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path folder, path;
};

}  // namespace

TEST_F(StateFileTest, RoundTripKeepsEveryByteButTheMenuState) {
    CalcState saved = busy_state();
    // These four fields get values other than their defaults so that the reset on loading can be
    // seen.
    saved.current_menu = 7;
    saved.previous_menu = 3;
    saved.menu_item = 2;
    saved.pending_action = 5;
    ASSERT_TRUE(writeStateFile(path, saved));  // creates the Zentra folder
    // The size is part of the format: a file of any other length is rejected when read.
    EXPECT_EQ(fs::file_size(path), 2048u);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator{}), 1);

    CalcState loaded = started();
    const StateFileReport report = readStateFile(path, loaded);
    EXPECT_EQ(report.status, StateFileStatus::Loaded);
    // Putting the menu back to its base is a normal part of loading and is not counted as a
    // repair.
    EXPECT_EQ(report.repairs, 0u);
    EXPECT_EQ(loaded.current_menu, MENU_BASE);
    EXPECT_EQ(loaded.previous_menu, MENU_BASE);
    EXPECT_EQ(loaded.menu_item, 0);
    EXPECT_EQ(loaded.pending_action, ACTION_NONE);
    // Copies the fields that differ by design, so that the memcmp below can cover the whole record
    // at once and a new field is checked without being named here.
    loaded.current_menu = saved.current_menu;
    loaded.previous_menu = saved.previous_menu;
    loaded.menu_item = saved.menu_item;
    loaded.pending_action = saved.pending_action;
    EXPECT_EQ(std::memcmp(&loaded, &saved, sizeof saved), 0);
}

TEST_F(StateFileTest, MissingFileLeavesTheRecord) {
    CalcState s = busy_state();
    const CalcState before = s;
    // A file that does not exist has a status of its own, apart from one that cannot be read or is
    // rejected, and the record keeps the caller's values.
    EXPECT_EQ(readStateFile(path, s).status, StateFileStatus::NotFound);
    // A folder in the file's place cannot be read either.
    fs::create_directories(path);
    // No particular status is asked for here, just that nothing was taken.
    EXPECT_FALSE(readStateFile(path, s).taken());
    EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0);
}

TEST_F(StateFileTest, WrongSizeOrForeignFileIsRejected) {
    const std::vector<std::uint8_t> good = bytes_of(busy_state());
    std::vector<std::uint8_t> foreign = good;
    // Changes one bit of the marker at the start of the record; the size stays right, so the
    // marker alone must cause the rejection.
    foreign[0] ^= 0x40;
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        StateFileStatus status;
    } cases[] = {
        {"empty", {}, StateFileStatus::WrongSize},
        {"100 bytes", std::vector<std::uint8_t>(good.begin(), good.begin() + 100), StateFileStatus::WrongSize},
        {"2047 bytes", std::vector<std::uint8_t>(good.begin(), good.end() - 1), StateFileStatus::WrongSize},
        {"2049 bytes", longer, StateFileStatus::WrongSize},
        {"wrong marker", foreign, StateFileStatus::Foreign},
        {"all zero", std::vector<std::uint8_t>(2048, 0), StateFileStatus::Foreign},
    };
    // The sizes lie one byte on either side of 2048 as well as far from it. The file of zeros has
    // the right size and still fails, because zero is not the marker.
    for (const auto& c : cases) {
        writeRaw(c.bytes);
        CalcState s = started();
        const CalcState before = s;
        const StateFileReport report = readStateFile(path, s);
        EXPECT_EQ(report.status, c.status) << c.what;
        EXPECT_FALSE(report.taken()) << c.what;
        // A rejected file must not leave a half-read record: the caller goes on with the one it
        // had, byte for byte.
        EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0) << c.what;
    }
}

TEST_F(StateFileTest, MarkerOneBelowIsRaised) {
    CalcState saved = busy_state();
    // One value below the current marker is still accepted, in contrast to the flipped bit above,
    // and is raised on loading. The rest of the record is kept.
    saved.validity_marker = STATE_VALID_MARKER - 1;
    writeRaw(bytes_of(saved));
    CalcState s = started();
    const StateFileReport report = readStateFile(path, s);
    EXPECT_EQ(report.status, StateFileStatus::Repaired);
    // The constant is cast so that both sides of the comparison are unsigned and of the same type.
    EXPECT_EQ(report.repairs, static_cast<std::uint32_t>(REPAIR_MARKER));
    EXPECT_EQ(s.validity_marker, STATE_VALID_MARKER);
    EXPECT_EQ(s.mem[3].lo, saved.mem[3].lo);
    EXPECT_EQ(s.mem[3].hi, saved.mem[3].hi);
}

// Each damaged field is brought back into range, and only its group is
// touched: the rest of the record comes from the file.
TEST(StateFileRepair, FieldsOutOfRange) {
    using Damage = void (*)(CalcState&);
    using Check = bool (*)(const CalcState&);
    // Each case damages a field, names the repair it expects and checks the result. The lambdas
    // capture nothing and so convert to plain function pointers. A group is reset as a whole: a
    // bad value_top also empties the operator stack and puts entry_state back to ENTRY_RESULT,
    // because a waiting operator without its stack would make no sense.
    const struct {
        const char* what;
        Damage damage;
        std::uint32_t repair;
        Check check;
    } cases[] = {
        {"value_top 13", [](CalcState& s) { s.value_top = 13; }, REPAIR_STACKS,
         [](const CalcState& s) { return s.value_top == -1 && s.op_top == -1 && s.entry_state == ENTRY_RESULT; }},
        {"op_top -2", [](CalcState& s) { s.op_top = -2; }, REPAIR_STACKS,
         [](const CalcState& s) { return s.value_top == -1 && s.op_top == -1; }},
        {"operator 200 on the stack", [](CalcState& s) { s.op_stack[0] = 200; }, REPAIR_STACKS,
         [](const CalcState& s) { return s.op_top == -1; }},
        {"edit digits 13", [](CalcState& s) { s.edit_digit_count = 13; }, REPAIR_EDIT_LINE,
         [](const CalcState& s) { return s.edit_digit_count == 0 && s.edit_fraction_digits == EDIT_NO_RADIX; }},
        {"edit digit 0xA",
         [](CalcState& s) {
             // The mantissa holds one decimal digit in each four bits. With two digits counted,
             // 0x1A has 1 and 0xA, and 0xA is no decimal digit.
             s.edit_digit_count = 2;
             s.edit_mantissa = 0x1A;
         },
         REPAIR_EDIT_LINE, [](const CalcState& s) { return s.edit_mantissa == 0; }},
        {"edit radix after the digits",
         [](CalcState& s) {
             // Both digits are valid here; it is the combination that cannot be, with 3 for the
             // fraction against 2 digits in all. The fields have to be checked against each other
             // as well as one by one.
             s.edit_digit_count = 2;
             s.edit_mantissa = 0x12;
             s.edit_fraction_digits = 3;
         },
         REPAIR_EDIT_LINE, [](const CalcState& s) { return s.edit_digit_count == 0; }},
        {"edit exponent 500", [](CalcState& s) { s.edit_exponent = 500; }, REPAIR_EDIT_LINE,
         [](const CalcState& s) { return s.edit_exponent == 0; }},
        {"entry_state 9",
         [](CalcState& s) {
             // The two entry states share one repair bit, and both go back to 4.
             s.entry_state = 9;
             s.saved_entry_state = 77;
         },
         REPAIR_ENTRY_STATE, [](const CalcState& s) { return s.entry_state == 4 && s.saved_entry_state == 4; }},
        {"texts without NUL",
         [](CalcState& s) {
             // Fills the arrays to the last byte so that no terminator is left; reading such a
             // text as a string would run on into the next field.
             std::memset(s.top_text, 'A', sizeof s.top_text);
             std::memset(s.power_on_text, 'B', sizeof s.power_on_text);
         },
         REPAIR_TEXTS, [](const CalcState& s) { return s.top_text[0] == '\0' && s.power_on_text[0] == '\0'; }},
        {"settings",
         [](CalcState& s) {
             // Several of these lie just past their limit, such as language 5 where 4 is the
             // highest. All of them are reported under a single bit.
             s.language = 5;
             s.op_mode = 3;
             s.angle_mode = 2;
             s.contrast = 0;
             s.pending_arith = 2;
             s.error = 45;
             s.depr_method = 6;
             s.stat_mode = 4;
             s.regression_model = 7;
             s.fix_digits = packed_small_int(12);
         },
         REPAIR_SETTINGS,
         [](const CalcState& s) {
             // The replacements are defaults and not simply zeros: contrast becomes 5, angle_mode
             // 1, pending_arith 255 and the fixed digits 2.
             return s.language == 0 && s.op_mode == 0 && s.angle_mode == 1 && s.contrast == 5 &&
                    s.pending_arith == 255 && s.error == 0 && s.depr_method == 0 && s.stat_mode == 0 &&
                    s.regression_model == 0 && fix_digits_get(s) == 2;
         }},
        {"counts beyond the data area",
         [](CalcState& s) {
             // Both counts share one area, and each entry takes two places: 2 * (30 + 30) = 120 is
             // more than the 100 there are. The cash flows keep their 30 and the statistics are
             // cut to 20, which fills the area exactly.
             s.cf_count = 30;
             s.stat_count = 30;
         },
         REPAIR_DATA_COUNTS, [](const CalcState& s) { return s.cf_count == 30 && s.stat_count == 20; }},
        {"data capacity",
         [](CalcState& s) {
             // The capacity has to be put right before the counts, since they are measured against
             // it. It returns to 100, the 200 cash flows are cut to 50, and as 2 * 50 = 100 leaves
             // no room, the statistics drop to 0.
             s.data_capacity = 255;
             s.cf_count = 200;
         },
         REPAIR_DATA_COUNTS,
         [](const CalcState& s) { return s.data_capacity == 100 && s.cf_count == 50 && s.stat_count == 0; }},
        {"program offsets past the memory", [](CalcState& s) { s.prgm_start[10] = 292; }, REPAIR_PROGRAMS,
         [](const CalcState& s) {
             // One bad offset clears all programs, because the offsets mark where each program
             // begins and ends, and a wrong one leaves its neighbours' limits in doubt. The next
             // case is the same with offsets in range but out of order: 100 at index 4 is followed
             // by 3 at index 5.
             for (auto v : s.prgm_start)
                 if (v != 0) return false;
             return s.prgm_memory[0] == 0 && s.prgm_step == PRGM_STEP_NONE;
         }},
        {"program offsets out of order", [](CalcState& s) { s.prgm_start[4] = 100; }, REPAIR_PROGRAMS,
         [](const CalcState& s) { return s.prgm_start[4] == 0; }},
        {"program counter and returns",
         [](CalcState& s) {
             // These fields tell where a program was running, not what the programs are. They are
             // reset under their own bit and the programs stay, which the check of prgm_start[1]
             // shows.
             s.prgm_step = 400;
             s.prgm_returns[2] = 1000;
             s.prgm_current = 10;
             s.prgm_selected = 200;
         },
         REPAIR_PROGRAM_RUN,
         [](const CalcState& s) {
             return s.prgm_step == PRGM_STEP_NONE && s.prgm_returns[2] == 0 && s.prgm_current == 0 &&
                    s.prgm_selected == 0 && s.prgm_start[1] == 3;
         }},
        {"data_index", [](CalcState& s) { s.data_index = 250; }, REPAIR_MENU,
         [](const CalcState& s) { return s.data_index == 0; }},
    };
    const CalcState sound = busy_state();
    for (const auto& c : cases) {
        // Starts from the sound record each time, so damage from one case cannot leak into the
        // next.
        CalcState damaged = sound;
        c.damage(damaged);
        const std::vector<std::uint8_t> bytes = bytes_of(damaged);
        CalcState s = started();
        const StateFileReport report = loadStateImage(bytes.data(), bytes.size(), s);
        EXPECT_EQ(report.status, StateFileStatus::Repaired) << c.what;
        // Compares for equality instead of testing one bit, so a repair that spreads to another
        // group fails as well.
        EXPECT_EQ(report.repairs, c.repair) << c.what;
        EXPECT_TRUE(c.check(s)) << c.what;
        // Untouched regions still come from the file.
        EXPECT_EQ(s.reg_x.hi, sound.reg_x.hi) << c.what;
        EXPECT_EQ(std::strcmp(s.bottom_text, sound.bottom_text), 0) << c.what;
    }
    // A sound record of each kind of program state is not "repaired".
    CalcState running = sound;
    // 255 is accepted as the current program although 10 is repaired above, so the range check
    // must make an exception for it. Step 1 lies within the three bytes in use.
    running.prgm_current = 255;
    running.prgm_step = 1;
    const std::vector<std::uint8_t> bytes = bytes_of(running);
    CalcState s = started();
    EXPECT_EQ(loadStateImage(bytes.data(), bytes.size(), s).status, StateFileStatus::Loaded);
}

namespace {

// Fails the chosen step of the write; can write half the data before failing.
class FailingOps : public StateFileOps {
public:
    // The default None lets each call through to the real file operations, so the same class
    // serves for the write that succeeds.
    enum Step { None, Folder, Write, HalfWrite, Replace } fail = None;
    std::error_code createFolder(const fs::path& f) override {
        return fail == Folder ? std::make_error_code(std::errc::permission_denied) : StateFileOps::createFolder(f);
    }
    std::error_code writeDurably(const fs::path& p, const void* data, std::size_t size,
                                 const StateFileMode& mode) override {
        // Noted before the step can fail, so that the path is on record for failed writes too.
        written.push_back(p);
        if (fail == Write) return std::make_error_code(std::errc::read_only_file_system);
        if (fail == HalfWrite) {
            // Really writes the first half, so that a partial file exists when the error is
            // returned and the caller has something to clean up. The result of this call is
            // dropped, as the error below stands in for it.
            StateFileOps::writeDurably(p, data, size / 2, mode);
            return std::make_error_code(std::errc::no_space_on_device);  // the disk filled up
        }
        return StateFileOps::writeDurably(p, data, size, mode);
    }
    std::error_code replace(const fs::path& from, const fs::path& to) override {
        // The last step of a write: by now the new file is complete, but the old one still has to
        // be the one in place when this fails.
        return fail == Replace ? std::make_error_code(std::errc::io_error) : StateFileOps::replace(from, to);
    }
    std::vector<fs::path> written;
};

}  // namespace

TEST_F(StateFileTest, FailedWriteKeepsTheOldFileAndSaysWhy) {
    const CalcState old_state = busy_state();
    ASSERT_TRUE(writeStateFile(path, old_state));
    // The old content is kept as bytes, because a failed write must leave the file exactly as it
    // was and not merely readable.
    const std::vector<std::uint8_t> old_bytes = readRaw();

    CalcState new_state = old_state;
    // Makes the new record differ from the old one; otherwise a file that was overwritten by
    // mistake would look unchanged.
    new_state.reg_x = packed_small_int(99);
    const struct {
        FailingOps::Step step;
        std::errc reason;
    } cases[] = {
        {FailingOps::Folder, std::errc::permission_denied},
        {FailingOps::Write, std::errc::read_only_file_system},
        {FailingOps::HalfWrite, std::errc::no_space_on_device},
        {FailingOps::Replace, std::errc::io_error},
    };
    for (const auto& c : cases) {
        FailingOps ops;
        ops.fail = c.step;
        const StateWriteResult result = writeStateFile(path, new_state, ops);
        EXPECT_FALSE(result) << c.step;
        // The reason given by the failing step must reach the caller unchanged, not replaced by a
        // later error from the cleaning up.
        EXPECT_EQ(result.error, std::make_error_code(c.reason)) << c.step;
        EXPECT_EQ(result.describe(path), "cannot write " + path.string() + ": " + result.error.message());
        EXPECT_EQ(readRaw(), old_bytes) << c.step;
        // Never the target itself, and nothing left behind.
        for (const fs::path& p : ops.written) EXPECT_NE(p, path);
        // The one entry is the state file itself. This matters most for HalfWrite and Replace,
        // where a temporary file was really written and has to be removed after the failure.
        EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator{}), 1) << c.step;
    }
    FailingOps ops;
    // The failures before leave nothing in the way of a later write, and this one replaces the old
    // file.
    EXPECT_TRUE(writeStateFile(path, new_state, ops));
    CalcState s = started();
    EXPECT_TRUE(readStateFile(path, s).taken());
    EXPECT_EQ(s.reg_x.hi, new_state.reg_x.hi);
}

TEST_F(StateFileTest, UnwritablePlaceFails) {
    // The folder's place is taken by a file: nothing can be created there.
    fs::create_directories(folder);
    // A plain file named Zentra stands where the folder should be, so creating the folder fails on
    // the real file system, without FailingOps.
    std::ofstream(folder / "Zentra") << "x";
    EXPECT_EQ(writeStateFile(path, busy_state()).error, std::make_error_code(std::errc::not_a_directory));
    // An empty path gets an error of its own. This is what stateFilePath returns when the
    // environment names no place, so the two functions fit together.
    EXPECT_EQ(writeStateFile(fs::path(), busy_state()).error, StateWriteError::NoPath);
}

TEST(StateFilePath, FromTheEnvironment) {
    using Env = std::map<std::string, std::string>;
    // Hands the variables over as a lookup function, so the test neither depends on the real
    // environment nor changes it. A missing name gives a null pointer, as getenv does, while a
    // variable that is set but empty gives an empty string; both cases occur below. The pointer
    // stays valid because env outlives the call.
    const auto path_for = [](const Env& env) {
        return stateFilePath([&env](const char* name) -> const char* {
            const auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        });
    };
    const Env all{{"APPDATA", "/roaming"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}};
    // APPDATA comes first when all three are set, and the file lies directly in that folder; the
    // other two places get a Zentra folder in between.
    EXPECT_EQ(path_for(all), fs::path("/roaming") / "ZentraState.bin");
    // An empty variable counts as not set, so the search goes on to XDG_DATA_HOME.
    EXPECT_EQ(path_for({{"APPDATA", ""}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}),
              fs::path("/xdg/Zentra/ZentraState.bin"));
    // A relative XDG_DATA_HOME is ignored.
    EXPECT_EQ(path_for({{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/u"}}),
              fs::path("/home/u/.local/share/Zentra/ZentraState.bin"));
    EXPECT_EQ(path_for({{"HOME", "/home/u"}}), fs::path("/home/u/.local/share/Zentra/ZentraState.bin"));
    // With nothing to go by, the path is empty instead of falling back to the current folder.
    EXPECT_TRUE(path_for({}).empty());
}

// Random records and random bytes never crash the reader; whatever it takes
// is in range afterwards.
TEST(StateFileFuzz, AnyBytesAreRejectedOrRepaired) {
    // Fixed by default; --gtest_random_seed=N explores other inputs.
    std::mt19937_64 rng(2048u + static_cast<unsigned>(::testing::GTEST_FLAG(random_seed)));
    const std::vector<std::uint8_t> good = bytes_of(busy_state());
    int taken = 0;
    for (int round = 0; round < 20000; ++round) {
        std::vector<std::uint8_t> bytes;
        // A quarter of the rounds use random bytes of 0 to 4199 in length, which test the
        // rejection. The rest start from a good record so that they get past the size and the
        // marker and reach the repairs.
        if (round % 4 == 0) {
            bytes.resize(rng() % 4200);
            for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
        } else {
            // Keep the marker, scramble the rest a little or a lot.
            bytes = good;
            // Two rounds in four change up to 20 bytes, which leaves most fields sound; one in
            // four makes 2000 changes, which damages nearly all groups together.
            const int flips = round % 4 == 3 ? 2000 : 1 + static_cast<int>(rng() % 20);
            // The first 8 bytes are left alone because the marker is there; touching them would
            // turn most of these rounds into plain rejections.
            for (int i = 0; i < flips; ++i) bytes[8 + rng() % (bytes.size() - 8)] = static_cast<std::uint8_t>(rng());
        }
        CalcState s = started();
        const StateFileReport report = loadStateImage(bytes.data(), bytes.size(), s);
        if (!report.taken()) continue;
        ++taken;
        // -1 is the lowest value allowed and means an empty stack. The tops are used as indexes,
        // so anything outside these limits would reach beyond the arrays.
        ASSERT_GE(s.value_top, -1);
        ASSERT_LT(s.value_top, VALUE_STACK_SIZE);
        ASSERT_GE(s.op_top, -1);
        ASSERT_LT(s.op_top, OP_STACK_SIZE);
        ASSERT_LE(s.edit_digit_count, EDIT_MAX_DIGITS);
        ASSERT_LE(s.entry_state, ENTRY_MENU_VALUE);
        // The same rule as in the repair cases, two places for each entry, checked against the
        // capacity after its own repair.
        ASSERT_LE(2 * (s.cf_count + s.stat_count), s.data_capacity);
        ASSERT_LE(s.prgm_start[10], PRGM_MEMORY_SIZE);
        // Together with the limit on the last offset, this rising order keeps all eleven offsets
        // inside the program memory.
        for (int i = 0; i < 10; ++i) ASSERT_LE(s.prgm_start[i], s.prgm_start[i + 1]);
        // Each text must have a terminator within its own array, so that string functions stop
        // there.
        ASSERT_NE(std::memchr(s.top_text, 0, sizeof s.top_text), nullptr);
        ASSERT_NE(std::memchr(s.bottom_text, 0, sizeof s.bottom_text), nullptr);
        ASSERT_NE(std::memchr(s.message, 0, sizeof s.message), nullptr);
        ASSERT_NE(std::memchr(s.data_label, 0, sizeof s.data_label), nullptr);
        ASSERT_NE(std::memchr(s.power_on_text, 0, sizeof s.power_on_text), nullptr);
        ASSERT_LE(s.language, 4);
        ASSERT_LE(s.op_mode, MODE_RPN);
    }
    // Guards against a test that proves nothing: if the reader rejected everything, the checks
    // above would never run. 15000 of the 20000 rounds keep size and marker, so well over 10000
    // should be taken.
    EXPECT_GT(taken, 10000);
}
