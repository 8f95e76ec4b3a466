// Keying programs: the program list and its value, the editor's step texts
// and step numbers (in the exponent digits), moving, inserting before a
// step, deleting, binding to keys, labels, text steps and a full memory.
// The list values were worked out by hand from the bytes: length + checksum
// / 1000, the checksum weighting the bytes after the header length - 1 down
// to 1, modulo 256.
#include <string>

#include "scenario.h"

#include "core/display.h"
#include "menus/menu.h"
#include "programs/program_memory.h"

namespace {

// In 2.019 the 2 is the header plus one step byte, and that byte has weight 1, so the checksum 19
// is the byte recorded for 7. A header alone has nothing to weight and gives 1.000, while a
// program never opened has no header and gives 0.000. STO + 5 gives 4 before the point: a header
// and three bytes.
const ScenarioCase LIST[] = {
    {"Macro opens the list on program 0", MODE_CHAIN, "Macro", "Prgm  0", "0.000"},
    {"Down and Up choose the program", MODE_CHAIN, "Macro down down", "Prgm  2", "0.000"},
    {"Up from 0 wraps to 9", MODE_CHAIN, "Macro up", "Prgm  9", nullptr},
    {"Down from 9 wraps to 0", MODE_CHAIN, "Macro up down", "Prgm  0", nullptr},
    {"a program of one step: header and step", MODE_CHAIN, "Macro input 7 ON", "Prgm  0", "2.019"},
    {"STO + 5 is one step of three bytes", MODE_CHAIN, "Macro input STO + 5 ON", "Prgm  0", "4.009"},
    {"the list keeps its three decimals", MODE_CHAIN, "Macro input ON", "Prgm  0", "1.000"},
    {"a first text step names the program", MODE_CHAIN, "Macro input PRINT 1 ON ON", "1", "4.157"},
    {"ON leaves the list", MODE_CHAIN, "5 = Macro ON", "", "5.00"},
    {"SOLVE renames the rows", MODE_CHAIN, "Macro down solve", "Solve 1", nullptr},
    {"held-shift backspace asks", MODE_CHAIN, "Macro input 7 ON @100", "Del.Prgm?", nullptr},
    {"so does Reset", MODE_CHAIN, "Macro input 7 ON Reset", "Del.Prgm?", nullptr},
    {"ON keeps the program", MODE_CHAIN, "Macro input 7 ON @100 ON", "Prgm  0", "2.019"},
};

// E0 is the header and E1 the first step. Once a step is complete its text stays on show while the
// number already names the next place, so 7 appears with E2. An instruction still waiting for a
// register or digits keeps its own number, and it is not in memory yet: after Lbl 3 + the program
// is still 1.000. Tokens such as @115 give a key code directly, here for keys pressed with shift
// held.
const ScenarioCase EDITOR[] = {
    {"a new program's first step is empty", MODE_CHAIN, "Macro input", "___", "E1"},
    {"a keyed step shows, the next number follows", MODE_CHAIN, "Macro input 7", "7", "E2"},
    {"a shifted key is one step", MODE_CHAIN, "Macro input shift 6", "X^2", "E2"},
    {"Up shows the step", MODE_CHAIN, "Macro input 7 8 up", "8", "E2"},
    {"the header of an unbound program", MODE_CHAIN, "Macro input 7 up up", "___", "E0"},
    {"Up from the header goes past the last step", MODE_CHAIN, "Macro input 7 up up up", "___", "E2"},
    {"Down past the last step wraps to step 1", MODE_CHAIN, "Macro input 7 8 down", "7", "E1"},
    {"STO waits for its register", MODE_CHAIN, "Macro input STO", "STO _", "E1"},
    {"STO + waits too", MODE_CHAIN, "Macro input STO +", "STO + _", "E1"},
    {"STO + 5 lists its three keys", MODE_CHAIN, "Macro input STO + 5 up", "STO + 5", "E1"},
    {"RCL N", MODE_CHAIN, "Macro input RCL N up", "RCL N", "E1"},
    {"backspace takes the operator back", MODE_CHAIN, "Macro input STO + <-", "STO _", "E1"},
    {"any other key drops STO", MODE_CHAIN, "Macro input STO sin", "Sin", "E2"},
    {"a label waits for two digits", MODE_CHAIN, "Macro input Lbl", "Lbl __", "E1"},
    {"then one", MODE_CHAIN, "Macro input Gto 4", "Gto 4_", "E1"},
    {"a label step", MODE_CHAIN, "Macro input Call 4 2", "Call42", "E2"},
    {"a digit instruction takes one digit", MODE_CHAIN, "Macro input DSE 3", "DSE 3", "E2"},
    {"Disp", MODE_CHAIN, "Macro input Disp", "Disp_", "E1"},
    {"held-shift digits count as digits", MODE_CHAIN, "Macro input GT @115 @121", "GT 10", "E2"},
    {"backspace takes the first digit back", MODE_CHAIN, "Macro input Lbl 3 <-", "Lbl __", "E1"},
    {"and then the instruction", MODE_CHAIN, "Macro input Lbl <-", "___", "E1"},
    {"a key that is no digit", MODE_CHAIN, "Macro input Lbl 3 +", "!!!", "E1"},
    {"and records nothing", MODE_CHAIN, "Macro input Lbl 3 + ON", "Prgm  0", "1.000"},
    {"the tests", MODE_CHAIN, "Macro input ?<= ?!=", "?\x8B", "E3"},
    {"held-shift Up records Up", MODE_CHAIN, "Macro input @102", "Up", "E2"},
    {"held-shift ON records ON", MODE_CHAIN, "Macro input @120", "ON", "E2"},
    {"codes above PRINT are not steps", MODE_CHAIN, "Macro input solve", "___", "E1"},
    {"ON leaves for the list", MODE_CHAIN, "Macro down input 7 ON", "Prgm  1", "2.019"},
};

// Going up twice from behind 7 8 stands on step 1. Keying 9 there makes 9 step 1 and moves 7 to
// step 2, where the editor stays. The bytes are then 9, 7, 8 with weights 3, 2, 1, so 4.121 checks
// their order as well as their values. Key bindings and labels must be unique across all programs,
// which is why the "Exists!" cases work in two programs. In the Gto Gto case the label is step 2:
// steps are counted, not bytes.
const ScenarioCase EDITING[] = {
    {"a key goes in before the current step", MODE_CHAIN, "Macro input 7 8 up up 9 up", "9", "E1"},
    {"the step it went before follows", MODE_CHAIN, "Macro input 7 8 up up 9", "9", "E2"},
    {"the program's bytes", MODE_CHAIN, "Macro input 7 8 up up 9 ON", "Prgm  0", "4.121"},
    {"backspace deletes the current step", MODE_CHAIN, "Macro input 7 8 up up <-", "8", "E1"},
    {"and nothing past the last one", MODE_CHAIN, "Macro input 7 <- ON", "Prgm  0", "2.019"},
    {"the header binds the program to a key", MODE_CHAIN, "Macro input up 7", "7", "E0"},
    {"a bound program's label is inverted", MODE_CHAIN, "Macro input up 7 ON", "\x01Prgm  0", nullptr},
    {"a held-shift binding", MODE_CHAIN, "Macro input up @111", "SH6", "E0"},
    {"backspace on the header unbinds", MODE_CHAIN, "Macro input up 7 <-", "___", "E0"},
    {"INPUT on the header does nothing", MODE_CHAIN, "Macro input up input", "___", "E0"},
    {"a key bound elsewhere", MODE_CHAIN, "Macro input up 7 ON down input up 7", "Exists!", "E0"},
    {"leaves the header as it was", MODE_CHAIN, "Macro input up 7 ON down input up 7 down up", "___", "E0"},
    {"a label used anywhere", MODE_CHAIN, "Macro down down down input Lbl 0 7 ON down input Lbl 0 7", "Exists!", "E1"},
    {"is not recorded", MODE_CHAIN, "Macro down down down input Lbl 0 7 ON down input Lbl 0 7 ON", "Prgm  4", "1.000"},
    {"Gto twice moves to a label", MODE_CHAIN, "Macro input 1 Lbl 0 5 2 3 Gto Gto 0 5", "Lbl 05", "E2"},
    {"showing where it goes", MODE_CHAIN, "Macro input Gto Gto 0", "Go> 0_", "E1"},
    {"a missing label", MODE_CHAIN, "Macro input 1 Gto Gto 0 9", "!", "E2"},
};

// A new character starts as "a"; two Up and one Down make it "b". A held-shift step moves ten
// codes: from A, 65, to 7, 55. From 0, code 48, two such steps pass 38 and reach the lowest
// character, 32, after six more; the remaining four wrap to 255 and end at 252, which is \xFC. A
// text takes two bytes besides its characters, so "Aa" with the header has length 5.
const ScenarioCase TEXT_STEPS[] = {
    {"PRINT starts a text", MODE_CHAIN, "Macro input PRINT", "A", "E1"},
    {"INPUT adds a character", MODE_CHAIN, "Macro input PRINT input", "Aa", "E1"},
    {"Up and Down change the last one", MODE_CHAIN, "Macro input PRINT input up up down", "Ab", "E1"},
    {"held shift by ten", MODE_CHAIN, "Macro input PRINT @108", "7", "E1"},
    {"the characters skip the control codes", MODE_CHAIN, "Macro input PRINT 0 @108 @108", "\xFC", "E1"},
    {"keys set the last character", MODE_CHAIN, "Macro input PRINT 4 input * input . input chs input =", "4*? =", "E1"},
    {"backspace takes it back", MODE_CHAIN, "Macro input PRINT input 7 <-", "A", "E1"},
    {"a lone character becomes A", MODE_CHAIN, "Macro input PRINT 7 <-", "A", "E1"},
    {"eight characters at most", MODE_CHAIN, "Macro input PRINT input input input input input input input input input",
     "Aaaaaaaa", "E1"},
    {"ON ends the text", MODE_CHAIN, "Macro input PRINT ON", "___", "E2"},
    {"PRINT on a text step edits it", MODE_CHAIN, "Macro input PRINT 7 ON up PRINT input", "7a", "E1"},
    {"the program's bytes", MODE_CHAIN, "Macro input PRINT input ON ON", "Aa", "5.041"},
};

TEST(ProgramEditor, List) { run_scenarios(LIST); }
TEST(ProgramEditor, KeysAndTexts) { run_scenarios(EDITOR); }
TEST(ProgramEditor, Editing) { run_scenarios(EDITING); }
TEST(ProgramEditor, TextSteps) { run_scenarios(TEXT_STEPS); }

// Programs lie one after another, and prgm_start[p] is the offset of program p. Entry 10, one past
// the last program, is the end of the used bytes. An empty program has the same start as the next
// one, so its length is the difference of the two, and each inserted or deleted byte must move all
// later entries.
TEST(ProgramEditor, LaterProgramsMoveWithEveryByte) {
    Scenario s;
    s.keys("Macro down down input 7");
    // Program 2: its header and one step; the programs after it start 2 later.
    EXPECT_EQ(s.state.prgm_start[2], 0);
    EXPECT_EQ(s.state.prgm_start[3], 2);
    EXPECT_EQ(s.state.prgm_start[10], 2);
    s.keys("ON up input STO + 5");
    // Program 1 goes in before it: a header and a step of three bytes.
    EXPECT_EQ(s.state.prgm_start[1], 0);
    EXPECT_EQ(s.state.prgm_start[2], 4);
    // Program 2 now starts at 4 and is still 2 bytes long, so the programs after it start at 4 + 2
    // = 6.
    EXPECT_EQ(s.state.prgm_start[3], 6);
    EXPECT_EQ(s.state.prgm_start[10], 6);
    // The first key leaves the editor, @100 asks for confirmation and INPUT answers it. All starts
    // after program 1 then drop by its 4 bytes.
    s.keys("ON @100 input");  // delete program 1
    EXPECT_EQ(s.state.prgm_start[2], 0);
    EXPECT_EQ(s.state.prgm_start[3], 2);
    EXPECT_EQ(s.state.prgm_start[10], 2);
    EXPECT_EQ(s.state.prgm_memory[2], 0);  // the freed bytes are cleared
    // The list is still on program 1, now empty, hence 0.000. One row down, program 2 shows the
    // value of its single 7, so its bytes came through both moves unchanged.
    s.keys("Macro");
    EXPECT_EQ(s.bottom(), "0.000");
    s.keys("down");
    EXPECT_EQ(s.bottom(), "2.019");
}

TEST(ProgramEditor, EditorIndicatorsShowTextEntryAndTextSteps) {
    Scenario s;
    // Reads the indicator from the image the host was given, not from the state. A display word
    // holds 40 pixels: pixel 85, for example, would be bit 5 of word 2.
    const auto lit = [&](int indicator) {
        const int px = indicator_pixel(indicator);
        return (lcd_word_load(s.host.front, px / 40) >> (px % 40) & 1) != 0;
    };
    s.keys("Macro input PRINT");
    EXPECT_TRUE(lit(IND_INPUT));
    EXPECT_FALSE(lit(IND_CALCULATE));
    // ON ends the text and moves on to the empty step 2; Up goes back to the text step, now shown
    // but not being entered.
    s.keys("ON up");
    EXPECT_FALSE(lit(IND_INPUT));
    EXPECT_TRUE(lit(IND_CALCULATE));
    // Back on the empty step 2, which is no text step, so the indicator goes out.
    s.keys("down");
    EXPECT_FALSE(lit(IND_CALCULATE));
}

// Fills program 0 with one-byte steps until bytes_used bytes are in use.
void fill(Scenario& s, int bytes_used) {
    // Opening the empty program writes its header, which is the first used byte. The loop
    // therefore starts at 1: for 289 bytes it keys 288 steps.
    s.keys("Macro input");
    for (int used = 1; used < bytes_used; ++used) s.keys("7");
    ASSERT_EQ(s.state.prgm_start[10], bytes_used);
}

TEST(ProgramEditor, FullMemory) {
    {
        Scenario s;
        // One byte below the limit of 290 for steps, so that a step of one byte fits and a step of
        // two does not.
        fill(s, 289);
        s.keys("Lbl 0 1");  // two bytes: 291 > 290
        EXPECT_EQ(s.top(), "Ins.Mem");
        // The 288 steps are followed by place 289, and the refused label leaves the editor there
        // with no byte recorded.
        EXPECT_EQ(s.bottom(), "E289");
        EXPECT_EQ(s.state.prgm_start[10], 289);
        s.keys("8");  // one byte fits
        EXPECT_EQ(s.top(), "8");
        EXPECT_EQ(s.state.prgm_start[10], 290);
        // At 290 bytes even a single-byte step is refused, and the end offset must not move.
        s.keys("9");
        EXPECT_EQ(s.top(), "Ins.Mem");
        EXPECT_EQ(s.state.prgm_start[10], 290);
        // No step fits at the end any more: Down skips its place.
        s.keys("up down");
        EXPECT_EQ(s.bottom(), "E1");
        // A text character may use the last byte; not a new text step.
        s.keys("PRINT");
        EXPECT_EQ(s.top(), "Ins.Mem");
        // An empty program cannot get its header.
        s.keys("ON down input");
        EXPECT_EQ(s.top(), "ER: Insufficient Memory");
        // The refused program never opens in the editor; the list stays the current menu.
        EXPECT_TRUE(in_menu(s.state, MenuId::PROGRAM_LIST));
    }
    {
        Scenario s;
        // Chosen so that the text step just fits: PRINT with its first character takes 3 bytes,
        // 287 + 3 = 290, the limit for steps. The second character then uses byte 291.
        fill(s, 287);
        s.keys("PRINT input");
        EXPECT_EQ(s.top(), "Aa");
        EXPECT_EQ(s.state.prgm_start[10], 291);
        // A third character would need byte 292, so it is refused and the end offset stays at 291.
        s.keys("input");
        EXPECT_EQ(s.top(), "Ins.Mem");
        EXPECT_EQ(s.state.prgm_start[10], 291);
    }
}

}  // namespace
