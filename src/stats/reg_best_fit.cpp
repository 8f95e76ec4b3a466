// Each transformed column (ln X, ln Y, 1/X) is formed once and shared by
// the models that use it.
#include "decimal/bcd_arith.h"
#include "reg_line.h"

ErrorCode regBestFit(const StatData& data, RegModel& model, RegLineFit& fit) {
    StatPairs items, uv;
    stat_unpack(data, items);
    RegColumns columns;
    columns.items = &items;
    RegLineFit candidate;
    ErrorCode first_error = ERR_NONE;
    bool found = false;
    BcdReal best_r = BCD_ZERO;
    for (int i = 0; i < REG_LINE_MODEL_COUNT; ++i) {
        const RegModel m = static_cast<RegModel>(i);
        reg_line_data(columns, m, uv);
        const ErrorCode e = reg_fit_transformed(uv, items.count, m, candidate);
        if (error_is_failure(e)) {
            if (i == 0) first_error = e;
            continue;
        }
        BcdReal r = candidate.correlation.value;
        bcd_abs(r);
        if (!found || bcd_less(best_r, r)) {
            found = true;
            best_r = r;
            model = m;
            fit = candidate;
        }
    }
    return found ? ERR_NONE : first_error;
}
