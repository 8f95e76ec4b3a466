// The display texts: one block of consecutive zero-terminated English
// strings (text id -n is the n-th), and per language a block holding only
// the translated texts with a presence mask saying which ids they are.
#include "texts/texts.h"

#include <array>
#include <cstdint>

#include "core/calc_state.h"
#include "texts/texts_languages.h"
#include "decimal/error_code.h"

namespace {

// Bytes above 127 are the display's own characters: 0x81 x-bar, 0x82 y-bar,
// 0x83 root, 0x85 sigma, 0x87 pi, 0x8D arrow, 0xB2 superscript 2, 0xB4
// superscript -1; the accented letters are ISO 8859-1. Literals are split
// after every escape so that no following letter joins the hex number.
// clang-format off
constexpr char ENGLISH_BLOCK[] =
    /*   -1 */ "\0"
    /*   -2 */ "Ans 1\0"
    /*   -3 */ "Ans 2\0"
    /*   -4 */ "Ans 3\0"
    /*   -5 */ "Ans 4\0"
    /*   -6 */ "Mem 1\0"
    /*   -7 */ "Mem 2\0"
    /*   -8 */ "Mem 3\0"
    /*   -9 */ "Mem 4\0"
    /*  -10 */ "Mem 5\0"
    /*  -11 */ "Mem 6\0"
    /*  -12 */ "Mem 7\0"
    /*  -13 */ "Mem 8\0"
    /*  -14 */ "Mem 9\0"
    /*  -15 */ "Mem 0\0"
    /*  -16 */ "Cash Flow\0"
    /*  -17 */ "Stats\0"
    /*  -18 */ "Prgm\0"
    /*  -19 */ "Memory\0"
    /*  -20 */ "TVM\0"
    /*  -21 */ "IConv\0"
    /*  -22 */ "Bond\0"
    /*  -23 */ "Date\0"
    /*  -24 */ "Depreciation\0"
    /*  -25 */ "BrkEven\0"
    /*  -26 */ "%Calc\0"
    /*  -27 */ "Mem. 0-9\0"
    /*  -28 */ "All\0"
    /*  -29 */ "Del.CF?\0"
    /*  -30 */ "Del.Data?\0"
    /*  -31 */ "Del.Prgm?\0"
    /*  -32 */ "TVMclr P/YR=\0"
    /*  -33 */ "IConv. Reset\0"
    /*  -34 */ "Bond Reset\0"
    /*  -35 */ "Date Reset\0"
    /*  -36 */ "Depreciation Reset\0"
    /*  -37 */ "Breakeven Reset\0"
    /*  -38 */ "Memory Reset\0"
    /*  -39 */ "Del.All?\0"
    /*  -40 */ "%Calc Reset\0"
    /*  -41 */ "All Reset\0"
    /*  -42 */ "Mode\0"
    /*  -43 */ "ON\x8D" "Stop\0"
    /*  -44 */ "Hyperbolic\0"
    /*  -45 */ "Probability\0"
    /*  -46 */ "Trigonometry\0"
    /*  -47 */ "LTND (Lower Tail Norm. Dist.)\0"
    /*  -48 */ "LTND\xB4" " (Inverse LTND)\0"
    /*  -49 */ "Chi\xB2" "\0"
    /*  -50 */ "Chi\xB2" "\xB4" "\0"
    /*  -51 */ "Student\0"
    /*  -52 */ "Student\xB4" "\0"
    /*  -53 */ "F-Distribution\0"
    /*  -54 */ "F\xB4" "-Distribution\0"
    /*  -55 */ "Binomial\0"
    /*  -56 */ "SIN\xB4" "\0"
    /*  -57 */ "COS\xB4" "\0"
    /*  -58 */ "TAN\xB4" "\0"
    /*  -59 */ "SINH\0"
    /*  -60 */ "COSH\0"
    /*  -61 */ "TANH\0"
    /*  -62 */ "SINH\xB4" "\0"
    /*  -63 */ "COSH\xB4" "\0"
    /*  -64 */ "TANH\xB4" "\0"
    /*  -65 */ "ABS\0"
    /*  -66 */ "LOG\0"
    /*  -67 */ "IP\0"
    /*  -68 */ "FP\0"
    /*  -69 */ "RCL\0"
    /*  -70 */ "STO\0"
    /*  -71 */ "/\0"
    /*  -72 */ "*\0"
    /*  -73 */ "+\0"
    /*  -74 */ "-\0"
    /*  -75 */ "\x87" "\0"
    /*  -76 */ "SIN\0"
    /*  -77 */ "COS\0"
    /*  -78 */ "TAN\0"
    /*  -79 */ "LN\0"
    /*  -80 */ "e^x\0"
    /*  -81 */ "X\xB2" "\0"
    /*  -82 */ "\x83" "\0"
    /*  -83 */ "Random\0"
    /*  -84 */ "!\0"
    /*  -85 */ "y^x\0"
    /*  -86 */ "1/x\0"
    /*  -87 */ "nPr\0"
    /*  -88 */ "nCr\0"
    /*  -89 */ "%\0"
    /*  -90 */ "N =\0"
    /*  -91 */ "I/YR =\0"
    /*  -92 */ "PV =\0"
    /*  -93 */ "PMT =\0"
    /*  -94 */ "FV =\0"
    /*  -95 */ "P/YR =\0"
    /*  -96 */ "Date 1\0"
    /*  -97 */ "Date 2\0"
    /*  -98 */ "Days Between\0"
    /*  -99 */ "Total\0"
    /* -100 */ "IRR%\0"
    /* -101 */ "Inv. I%\0"
    /* -102 */ "Safe I%\0"
    /* -103 */ "MIRR%\0"
    /* -104 */ "FMRR%\0"
    /* -105 */ "#CF/Yr\0"
    /* -106 */ "Net PV\0"
    /* -107 */ "Net FV\0"
    /* -108 */ "Net US\0"
    /* -109 */ "Payback\0"
    /* -110 */ "Discounted Payback\0"
    /* -111 */ "Nom. %\0"
    /* -112 */ "Eff. %\0"
    /* -113 */ "P/YR\0"
    /* -114 */ "C/YR\0"
    /* -115 */ "Fixed\0"
    /* -116 */ "Cost\0"
    /* -117 */ "Price\0"
    /* -118 */ "Profit\0"
    /* -119 */ "Quantity\0"
    /* -120 */ "Mkup. %P\0"
    /* -121 */ "Mkup. %C\0"
    /* -122 */ "Old\0"
    /* -123 */ "New\0"
    /* -124 */ "%Change\0"
    /* -125 */ "Nb Periods\0"
    /* -126 */ "Part\0"
    /* -127 */ "Part %Tot.\0"
    /* -128 */ "Descriptive\0"
    /* -129 */ "Predictions\0"
    /* -130 */ "Sums\0"
    /* -131 */ "Nb Item\0"
    /* -132 */ "\x81" "\x1F" "Mean\0"
    /* -133 */ "\x82" " Mean\0"
    /* -134 */ "X Std. Dev\0"
    /* -135 */ "Y Std. Dev\0"
    /* -136 */ "X Population Dev\0"
    /* -137 */ "Y Population Dev\0"
    /* -138 */ "Slope\0"
    /* -139 */ "Y Intercept\0"
    /* -140 */ "Correlation\0"
    /* -141 */ "Pred X\0"
    /* -142 */ "Pred Y\0"
    /* -143 */ "Covariance\0"
    /* -144 */ "S.E.Samp.X\0"
    /* -145 */ "S.E.Samp.Y\0"
    /* -146 */ "\x85" " X\0"
    /* -147 */ "\x85" " Y\0"
    /* -148 */ "\x85" " X\xB2" "\0"
    /* -149 */ "\x85" " Y\xB2" "\0"
    /* -150 */ "\x85" " XY\0"
    /* -151 */ "X Min\0"
    /* -152 */ "X Q1\0"
    /* -153 */ "X Median\0"
    /* -154 */ "X Q3\0"
    /* -155 */ "X Max\0"
    /* -156 */ "Y Min\0"
    /* -157 */ "Y Q1\0"
    /* -158 */ "Y Median\0"
    /* -159 */ "Y Q3\0"
    /* -160 */ "Y Max\0"
    /* -161 */ "Quartiles\0"
    /* -162 */ "Settlement Date\0"
    /* -163 */ "Maturity Date\0"
    /* -164 */ "CPN%\0"
    /* -165 */ "Call\0"
    /* -166 */ "Yield %\0"
    /* -167 */ "Price\0"
    /* -168 */ "Accrued\0"
    /* -169 */ "Mod. Duration\0"
    /* -170 */ "Macaulay D.\0"
    /* -171 */ "Life\0"
    /* -172 */ "Start\0"
    /* -173 */ "Salvage\0"
    /* -174 */ "Factor\0"
    /* -175 */ "Year\0"
    /* -176 */ "R.Book Value\0"
    /* -177 */ "R.Depreciable Value\0"
    /* -178 */ "Balance\0"
    /* -179 */ "Principal\0"
    /* -180 */ "Interest\0"
    /* -181 */ "\0"
    /* -182 */ "\0"
    /* -183 */ "\0"
    /* -184 */ "\0"
    /* -185 */ "\0"
    /* -186 */ "\0"
    /* -187 */ "FIX\0"
    /* -188 */ "Radian\0"
    /* -189 */ "Degree\0"
    /* -190 */ "Chain\0"
    /* -191 */ "Algebraic\0"
    /* -192 */ "RPN\0"
    /* -193 */ "mm.ddyyyy\0"
    /* -194 */ "dd.mmyyyy\0"
    /* -195 */ "Actual\0"
    /* -196 */ "Cal.360\0"
    /* -197 */ "Annual\0"
    /* -198 */ "Semi-Annual\0"
    /* -199 */ "TVM Canada\0"
    /* -200 */ "TVM Standard\0"
    /* -201 */ "English\0"
    /* -202 */ "Fran\xE7" "ais\0"
    /* -203 */ "Deutsch\0"
    /* -204 */ "Espa\xF1" "ol\0"
    /* -205 */ "\0"
    /* -206 */ "\0"
    /* -207 */ "Tst Screen\0"
    /* -208 */ "Tst Keyboard\0"
    /* -209 */ "SW Version\0"
    /* -210 */ "Checksum\0"
    /* -211 */ "Zentra by Quillmark\0"
    /* -212 */ "Tst Battery\0"
    /* -213 */ "Fact Test Mode\0"
    /* -214 */ "Slow Clk\0"
    /* -215 */ "Serial\0"
    /* -216 */ "a\0"
    /* -217 */ "b\0"
    /* -218 */ "c\0"
    /* -219 */ "d\0"
    /* -220 */ "Stock Price\0"
    /* -221 */ "Strike Price\0"
    /* -222 */ "Risk Free%\0"
    /* -223 */ "Time to Maturity\0"
    /* -224 */ "Volatility %\0"
    /* -225 */ "Dividend%\0"
    /* -226 */ "Call Price\0"
    /* -227 */ "Put Price\0"
    /* -228 */ "Black-Sholes\0"
    /* -229 */ "\0"
    /* -230 */ "\0"
    // -231 ... -273: the "ER:" texts of error codes 2 ... 44, which live with
    // the error codes; their places here stay empty.
    "\0\0\0\0\0\0\0\0\0\0" "\0\0\0\0\0\0\0\0\0\0" "\0\0\0\0\0\0\0\0\0\0"
    "\0\0\0\0\0\0\0\0\0\0" "\0\0\0"
    /* -274 */ "\0";
// clang-format on

constexpr int FIRST_ERROR_TEXT = 231;  // text_index of error code 2's text
constexpr int LAST_ERROR_TEXT = 273;  // ... and of error code 44's
static_assert(FIRST_ERROR_TEXT == text_index(text_error_id(2)) &&
              LAST_ERROR_TEXT == text_index(text_error_id(ERR_LAST_WITH_TEXT)));

// Start of each string in a block of count consecutive zero-terminated strings.
template <int Count, std::size_t N>
constexpr std::array<std::uint16_t, Count> string_starts(const char (&block)[N]) {
    std::array<std::uint16_t, Count> starts{};
    std::size_t at = 0;
    for (int i = 0; i < Count; ++i) {
        starts[i] = static_cast<std::uint16_t>(at);
        while (block[at] != '\0') ++at;
        ++at;
    }
    return starts;
}

constexpr int count_strings(const char* block, std::size_t size) {
    int n = 0;
    for (std::size_t i = 0; i < size; ++i)
        if (block[i] == '\0') ++n;
    return n;
}
// The literal's own terminating NUL follows the last string's.
static_assert(count_strings(ENGLISH_BLOCK, sizeof ENGLISH_BLOCK) == TEXT_COUNT + 1,
              "the English block must hold exactly 274 texts");

constexpr auto ENGLISH_STARTS = string_starts<TEXT_COUNT>(ENGLISH_BLOCK);

// Display languages by the value of CalcState::language (texts_fr.cpp,
// texts_de.cpp, texts_es.cpp); 4 is a language whose mask has no bit set,
// and every other value reads English.
constexpr TextLanguage NO_TRANSLATIONS{{}, nullptr};
constexpr const TextLanguage* LANGUAGES[] = {
    nullptr,  // 0 English
    &TEXTS_FRENCH,  // 1 French
    &TEXTS_GERMAN,  // 2 German
    &TEXTS_SPANISH,  // 3 Spanish
    &NO_TRANSLATIONS,  // 4
};

bool in_table(TextId id) { return text_index(id) >= 1 && text_index(id) <= TEXT_COUNT; }

}  // namespace

const char* text_english(TextId id) {
    if (!in_table(id)) return "";
    const int n = text_index(id);
    if (n >= FIRST_ERROR_TEXT && n <= LAST_ERROR_TEXT) return error_message(n - text_index(TEXT_ERROR_BEFORE_FIRST));
    return ENGLISH_BLOCK + ENGLISH_STARTS[n - 1];
}

const char* text_translation(const TextLanguage& language, TextId id) {
    if (!in_table(id) || language.block == nullptr) return nullptr;
    const int bit = text_index(id) - 1;
    if (((language.mask[bit / 8] >> (bit % 8)) & 1) == 0) return nullptr;
    int k = 0;  // translations before this one
    for (int b = 0; b < bit; ++b)
        if ((language.mask[b / 8] >> (b % 8)) & 1) ++k;
    const char* s = language.block;
    for (; k > 0; --k)
        while (*s++ != '\0') {
        }
    return s;
}

const char* text_lookup(const CalcState& state, TextId id) {
    const int n = sizeof LANGUAGES / sizeof LANGUAGES[0];
    if (state.language < n && LANGUAGES[state.language] != nullptr) {
        const char* translated = text_translation(*LANGUAGES[state.language], id);
        if (translated != nullptr) return translated;
    }
    return text_english(id);
}

void set_message(CalcState& state, TextId id) {
    set_message(state, id == TextId::NONE ? nullptr : text_lookup(state, id));
}

void set_message(CalcState& state, const char* text) {
    if (text == nullptr) text = "";
    state_set_text(state.message, MESSAGE_SIZE, text);
}
