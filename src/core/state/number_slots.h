/*
 * Gives code that must visit the record's numbers, such as repair_numbers, one table to loop over
 * in place of a long list of members. Each entry holds a byte offset and a slot count taken from
 * CalcState itself, and number_field_slots turns an entry into a pointer into a given record.
 * Compile-time checks tie the table to the layout, so the two cannot drift apart unnoticed.
 */
#pragma once
// Every PackedReal of the record, field by field. The fields lie side by
// side from data_area up to data_capacity; the table must cover that stretch
// exactly, in order, so a number field added to the record without its line
// here does not compile.
#include <cstddef>

#include "core/calc_state.h"

// Describes a place in the record's layout and not in one record, so the table can be constexpr
// and serve any CalcState.
struct NumberField {
    const char* name;
    // In bytes from the start of CalcState.
    std::size_t offset;
    int count;  // PackedReal slots
};

// clang-format off
#define ZENTRA_NUMBER_FIELD(field) \
    NumberField { #field, offsetof(CalcState, field), static_cast<int>(sizeof(CalcState::field) / sizeof(PackedReal)) }

// The order must be that of the members in CalcState. An array member needs a single line, as its
// count comes from its size; a plain number gets count 1.
constexpr NumberField NUMBER_FIELDS[] = {
    ZENTRA_NUMBER_FIELD(data_area),        ZENTRA_NUMBER_FIELD(math_argument),
    ZENTRA_NUMBER_FIELD(value_stack),      ZENTRA_NUMBER_FIELD(fix_digits),
    ZENTRA_NUMBER_FIELD(reg_x),            ZENTRA_NUMBER_FIELD(reg_y),
    ZENTRA_NUMBER_FIELD(reg_z),            ZENTRA_NUMBER_FIELD(reg_t),
    ZENTRA_NUMBER_FIELD(mem),              ZENTRA_NUMBER_FIELD(last_x),
    ZENTRA_NUMBER_FIELD(tvm_n),            ZENTRA_NUMBER_FIELD(tvm_iyr),
    ZENTRA_NUMBER_FIELD(tvm_pv),           ZENTRA_NUMBER_FIELD(tvm_pmt),
    ZENTRA_NUMBER_FIELD(tvm_fv),           ZENTRA_NUMBER_FIELD(tvm_pyr),
    ZENTRA_NUMBER_FIELD(tvm_cyr),          ZENTRA_NUMBER_FIELD(amort_periods),
    ZENTRA_NUMBER_FIELD(amort_start),      ZENTRA_NUMBER_FIELD(iconv_eff),
    ZENTRA_NUMBER_FIELD(bond_settlement),  ZENTRA_NUMBER_FIELD(bond_maturity),
    ZENTRA_NUMBER_FIELD(bond_price),       ZENTRA_NUMBER_FIELD(bond_yield),
    ZENTRA_NUMBER_FIELD(bond_cpn),         ZENTRA_NUMBER_FIELD(bond_call),
    ZENTRA_NUMBER_FIELD(date_1),           ZENTRA_NUMBER_FIELD(date_2),
    ZENTRA_NUMBER_FIELD(date_days),        ZENTRA_NUMBER_FIELD(depr_cost),
    ZENTRA_NUMBER_FIELD(depr_salvage),     ZENTRA_NUMBER_FIELD(depr_year),
    ZENTRA_NUMBER_FIELD(depr_life),        ZENTRA_NUMBER_FIELD(depr_start),
    ZENTRA_NUMBER_FIELD(depr_factor),      ZENTRA_NUMBER_FIELD(brk_fixed),
    ZENTRA_NUMBER_FIELD(brk_cost),         ZENTRA_NUMBER_FIELD(brk_price),
    ZENTRA_NUMBER_FIELD(brk_profit),       ZENTRA_NUMBER_FIELD(brk_quantity),
    ZENTRA_NUMBER_FIELD(cf_inv_rate),      ZENTRA_NUMBER_FIELD(cf_per_year),
    ZENTRA_NUMBER_FIELD(cf_safe_rate),     ZENTRA_NUMBER_FIELD(pct_markup_price),
    ZENTRA_NUMBER_FIELD(pct_markup_cost),  ZENTRA_NUMBER_FIELD(pct_old),
    ZENTRA_NUMBER_FIELD(pct_new),          ZENTRA_NUMBER_FIELD(pct_change),
    ZENTRA_NUMBER_FIELD(pct_periods),      ZENTRA_NUMBER_FIELD(pct_total),
    ZENTRA_NUMBER_FIELD(pct_part),         ZENTRA_NUMBER_FIELD(pct_part_total),
    ZENTRA_NUMBER_FIELD(pred_x),           ZENTRA_NUMBER_FIELD(pred_y),
    ZENTRA_NUMBER_FIELD(bs_stock),         ZENTRA_NUMBER_FIELD(bs_strike),
    ZENTRA_NUMBER_FIELD(bs_rate),          ZENTRA_NUMBER_FIELD(bs_time),
    ZENTRA_NUMBER_FIELD(bs_volatility),    ZENTRA_NUMBER_FIELD(bs_dividend),
    ZENTRA_NUMBER_FIELD(results),
};
// clang-format on
#undef ZENTRA_NUMBER_FIELD

constexpr std::size_t NUMBERS_BEGIN = offsetof(CalcState, data_area);
constexpr std::size_t NUMBERS_END = offsetof(CalcState, data_capacity);
// The division leaves no remainder as long as the cover check below holds, since that check walks
// the stretch in whole slots.
constexpr int NUMBER_SLOT_COUNT = static_cast<int>((NUMBERS_END - NUMBERS_BEGIN) / sizeof(PackedReal));

// Walks the table with the offset at which the next field must begin. If a line is left out, the
// following entry starts beyond that offset and the check fails; swapped or repeated lines fail
// the same way.
constexpr bool number_fields_cover_the_numbers() {
    std::size_t at = NUMBERS_BEGIN;
    for (const NumberField& f : NUMBER_FIELDS) {
        if (f.offset != at) return false;
        at += static_cast<std::size_t>(f.count) * sizeof(PackedReal);
    }
    // Catches a missing last line, which no later entry could reveal.
    return at == NUMBERS_END;
}
static_assert(number_fields_cover_the_numbers(), "NUMBER_FIELDS must list every number field, in order");
// Pins the size of the stretch as well: adding a number field or lengthening an array means
// changing this count too, even when the table is right.
static_assert(NUMBER_SLOT_COUNT == 190);

// The first slot of a field of the table.
inline PackedReal* number_field_slots(CalcState& s, const NumberField& f) {
    // The offset counts bytes, so it is added to a byte pointer before the cast. The result points
    // into s itself: writes change the record, and only f.count slots from there belong to the
    // field.
    return reinterpret_cast<PackedReal*>(reinterpret_cast<unsigned char*>(&s) + f.offset);
}
