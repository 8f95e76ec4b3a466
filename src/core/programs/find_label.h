#pragma once
// The step "Lbl n" a jump, a call or the editor's "Go> " goes to.
struct CalcState;

// The byte position of the first step "Lbl " n, searched step by step from
// program 0 to program 9, or only in prgm_current; -1 when there is none.
int find_label(const CalcState& state, int n, bool in_current_program);
