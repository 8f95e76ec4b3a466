#pragma once
// The list editors of the data pool (cash flows and statistics): a menu of
// one row that shows the element under the cursor (data_index, an element
// number of the list) and stores X into it.
//
// The cursor steps through the entries' two fields in turn. Past the last
// entry lies the empty position: the first field of an entry not yet in the
// list, reachable only while a pair is free. Moving onto it prepares the
// new entry's pair in the pool; storing into it appends the entry and moves
// the cursor on to its second field. Insert puts a new entry at the cursor
// and Del removes the one there; both leave the cursor on the first field.
// A cursor that the pool has left behind (the other list took the last free
// pair) is read as the last position it may reach.
#include "core/key_codes.h"
#include "data/data_pool.h"
#include "menus/menu.h"

struct ListEditor {
    PoolList list;
    MenuId menu;
    // A new entry's two values.
    PackedReal new_first;
    PackedReal new_second;
    // True when the value may not stand in an entry's second field.
    bool (*second_refused)(const CalcState& state, const BcdReal& value);
    // The label of an element, at most DATA_LABEL_SIZE - 1 characters.
    void (*label)(const CalcState& state, int element, char* out);
};

// A whole number above zero (the counts and frequencies of the lists).
bool is_positive_integer(const BcdReal& x);
// prefix followed by number and ")", cut to DATA_LABEL_SIZE - 1 characters.
void list_label_text(char* out, const char* prefix, int number);

// The cursor as the editor reads it: data_index cut to the last reachable
// position.
int list_editor_cursor(const CalcState& state, const ListEditor& editor);

// The menu's handlers. Entering puts the cursor on element 0; with an empty
// list and no free pair it fails with ERR_INSUFFICIENT_MEMORY.
ErrorCode list_editor_enter(CalcState& state, const ListEditor& editor);
bool list_editor_step(CalcState& state, const ListEditor& editor, int direction, bool* repeat);
PackedReal list_editor_get(const CalcState& state, const ListEditor& editor);
bool list_editor_input(CalcState& state, const ListEditor& editor);  // true: refused
// The label of the element under the cursor; valid until the next call.
const char* list_editor_label(const CalcState& state, const ListEditor& editor);
void list_editor_insert(CalcState& state, const ListEditor& editor);
void list_editor_delete(CalcState& state, const ListEditor& editor);

// The list's key: after RCL or STO it recalls or stores an element through
// Mem 0 (pool_indirect); otherwise it opens the editor. Insert and Del,
// which reach it while the editor is current, insert and delete.
void list_editor_key(CalcState& state, const ListEditor& editor, KeyCode code);

// For a menu whose on_enter finds its list too short: opens the editor in
// its place and returns what the editor's entry reported. A menu left for
// the editor while it was being returned to is no longer returned to, so
// that ON in the editor cannot lead back into it.
ErrorCode list_editor_open_instead(CalcState& state, MenuId entered, MenuId editor);

// The menu of a list editor: its handlers bound to one ListEditor, and the
// table of its one row.
template <const ListEditor& Editor>
struct ListEditorMenu {
    static ErrorCode enter(CalcState& state) { return list_editor_enter(state, Editor); }
    static bool step(CalcState& state, int direction, bool* repeat) {
        return list_editor_step(state, Editor, direction, repeat);
    }
    static const char* label(const CalcState& state, int) { return list_editor_label(state, Editor); }
    static PackedReal get(CalcState& state, int) { return list_editor_get(state, Editor); }
    static bool input(CalcState& state, int) { return list_editor_input(state, Editor); }
    static void key(CalcState& state, KeyCode code) { list_editor_key(state, Editor, code); }

    static constexpr MenuRow ROWS[] = {{.label = label, .get = get, .input = input}};

    // The list's key, Insert and Del reach key.
    static constexpr MenuTable table(MenuKind kind, std::span<const KeyCode> keys, const MenuReset& reset) {
        return {.kind = kind,
                .on_enter = enter,
                .on_key = step,
                .rows = ROWS,
                .keys = keys,
                .key_action = key,
                .reset = reset};
    }
};
