/*
 * Runs a cursor over one pool list, with the differences between lists supplied by a ListEditor.
 * Each handler first reads the cursor through list_editor_cursor, since the other list may have
 * taken room since the last key. Changes go through the pool's functions, and set_cursor then
 * stores the position, prepares a new pair if needed and rebuilds the label. The empty position
 * lies just past the counted entries, so what is stored there must be inserted, not overwritten.
 */
#include "data/list_editor.h"

#include "data/pool_indirect.h"
#include "decimal/bcd_arith.h"

namespace {

int entries(const CalcState& state, const ListEditor& editor) { return pool_entries(state, editor.list); }

// The empty position while a pair is free; otherwise the second field of
// the last entry (or element 0 of a list that has neither).
int last_position(const CalcState& state, const ListEditor& editor) {
    // With 3 entries the last position is 6 while a pair is free and 5 when the pool is full.
    const int n = entries(state, editor);
    if (pool_free_pairs(state) > 0) return 2 * n;
    return n > 0 ? 2 * n - 1 : 0;
}

bool at_empty_position(const CalcState& state, const ListEditor& editor, int position) {
    return position >= 2 * entries(state, editor);
}

// Writes the new entry's pair behind the list when the cursor stands on the
// empty position and a pair is free for it.
void prepare(CalcState& state, const ListEditor& editor, int position) {
    // The count is not raised, so the prepared pair is no entry until list_editor_input inserts
    // it. Without a free pair the writes could not fit.
    if (!at_empty_position(state, editor, position) || pool_free_pairs(state) < 1) return;
    const int n = entries(state, editor);
    pool_set(state, editor.list, 2 * n, editor.new_first);
    pool_set(state, editor.list, 2 * n + 1, editor.new_second);
}

void set_cursor(CalcState& state, const ListEditor& editor, int position) {
    state.data_index = static_cast<std::uint8_t>(position);
    prepare(state, editor, position);
    editor.label(state, position, state.data_label);
}

// The row's value shows, unless a calculation is in progress.
void show_row(CalcState& state) {
    // Showing the row during a calculation would replace the entry state that the waiting operator
    // depends on.
    if (state.op_top == -1) state.entry_state = ENTRY_MENU_VALUE;
}

}  // namespace

// Zero, fractions, negative numbers and dates all fail this test.
bool is_positive_integer(const BcdReal& x) { return x.kind == KIND_POSITIVE && !bcd_is_zero(x) && bcd_is_integer(x); }

void list_label_text(char* out, const char* prefix, int number) {
    char digits[12];
    int n = 0;
    unsigned value = number < 0 ? 0u : static_cast<unsigned>(number);
    do {
        // Digits come out lowest first and are copied back in reverse: 12 is held as "21" and
        // written as "12". A negative number is written as 0.
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    int at = 0;
    // Each copy stops one short of the buffer's size, which keeps a place for the closing NUL
    // however long the prefix is.
    for (const char* p = prefix; *p != '\0' && at < DATA_LABEL_SIZE - 1; ++p) out[at++] = *p;
    while (n > 0 && at < DATA_LABEL_SIZE - 1) out[at++] = digits[--n];
    if (at < DATA_LABEL_SIZE - 1) out[at++] = ')';
    out[at] = '\0';
}

int list_editor_cursor(const CalcState& state, const ListEditor& editor) {
    const int last = last_position(state, editor);
    // The cut is not stored; data_index changes only when set_cursor runs.
    return state.data_index > last ? last : state.data_index;
}

ErrorCode list_editor_enter(CalcState& state, const ListEditor& editor) {
    // With no entry and no free pair there is no position for the cursor to stand on.
    if (entries(state, editor) == 0 && pool_free_pairs(state) < 1) return ERR_INSUFFICIENT_MEMORY;
    set_cursor(state, editor, 0);
    return ERR_NONE;
}

bool list_editor_step(CalcState& state, const ListEditor& editor, int direction, bool* repeat) {
    const int last = last_position(state, editor);
    int position = list_editor_cursor(state, editor);
    // Direction 1 steps back and any other value steps forward, both wrapping around. The repeat
    // flag turns false on reaching the end that the cursor was moving toward.
    if (direction == 1) position = position == 0 ? last : position - 1;
    else position = position >= last ? 0 : position + 1;
    set_cursor(state, editor, position);
    show_row(state);
    *repeat = direction == 1 ? position != 0 : position != last;
    return true;
}

PackedReal list_editor_get(const CalcState& state, const ListEditor& editor) {
    const int position = list_editor_cursor(state, editor);
    if (at_empty_position(state, editor, position)) return editor.new_first;
    return pool_get(state, editor.list, position);
}

bool list_editor_input(CalcState& state, const ListEditor& editor) {
    const int position = list_editor_cursor(state, editor);
    const PackedReal x = state.reg_x;
    if (!at_empty_position(state, editor, position)) {
        // Odd positions are second fields, the only ones with a restriction. A refused value
        // leaves the pool and the cursor unchanged.
        if (position % 2 == 1 && editor.second_refused(state, bcd_unpack(x))) return true;
        pool_set(state, editor.list, position, x);
        set_cursor(state, editor, position);
        return false;
    }
    // Storing at position 6 of a list with 3 entries inserts entry 3 with X as its first field and
    // the default as its second. The cursor then moves to 7, which is now a real element.
    const ErrorCode status = pool_insert(state, editor.list, entries(state, editor), x, editor.new_second);
    if (error_is_failure(status)) {
        state.error = status;
        return true;
    }
    set_cursor(state, editor, position + 1);
    return false;
}

const char* list_editor_label(const CalcState& state, const ListEditor& editor) {
    // Built afresh for every drawing, so that it follows the statistics mode
    // even when STO Mode changes it while the editor is open.
    static char text[DATA_LABEL_SIZE];
    // One buffer serves all the editors, so a label must be used before another is asked for.
    editor.label(state, list_editor_cursor(state, editor), text);
    return text;
}

void list_editor_insert(CalcState& state, const ListEditor& editor) {
    const int position = list_editor_cursor(state, editor);
    if (at_empty_position(state, editor, position)) return;
    const ErrorCode status = pool_insert(state, editor.list, position / 2, editor.new_first, editor.new_second);
    if (error_is_failure(status)) {
        state.error = status;
        return;
    }
    // From position 5 the new pair becomes entry 2, and the cursor goes to 4, its first field.
    set_cursor(state, editor, position & ~1);
    show_row(state);
}

void list_editor_delete(CalcState& state, const ListEditor& editor) {
    const int position = list_editor_cursor(state, editor);
    if (at_empty_position(state, editor, position)) return;
    pool_delete(state, editor.list, position / 2);
    // The cursor now stands on the entry that followed. If the last of 3 entries was deleted from
    // position 5, it stands on 4, the empty position, and set_cursor prepares a new pair there.
    set_cursor(state, editor, position & ~1);
    show_row(state);
}

void list_editor_key(CalcState& state, const ListEditor& editor, KeyCode code) {
    // Insert and Del are tested before the RCL and STO flags, so they edit the list even when one
    // of those is set.
    if (code == KEY_INSERT) list_editor_insert(state, editor);
    else if (code == KEY_DEL) list_editor_delete(state, editor);
    else if (flag_test(state, FLAG_RCL | FLAG_STO))
        pool_indirect(state, editor.list, editor.new_first, editor.new_second);
    else menu_enter(state, editor.menu, false, true);
}

ErrorCode list_editor_open_instead(CalcState& state, MenuId entered, MenuId editor) {
    if (state.previous_menu == menu_slot(entered)) state.previous_menu = MENU_BASE;
    menu_enter(state, editor, false, false);
    return static_cast<ErrorCode>(state.error);
}
