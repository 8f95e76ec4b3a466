// "Predictions" of the statistics menu, for "2 Vars" data: the regression
// model, "Pred X" and "Pred Y", and the fitted coefficients with, for the
// six straight-line models, the correlation and covariance. Entering it,
// and every change of model, fits the model, keeps the coefficients in the
// result registers, sets "Pred X" to 0 and predicts "Pred Y" from it. INPUT
// on the model row steps through the seven models; "=" there picks the
// best of the six straight-line fits. "=" on "Pred Y" predicts it from
// "Pred X", on "Pred X" the other way round. The quadratic model has its
// own layout, with "c" and no correlation.
#include <iterator>

#include "apps/stats_menus.h"
#include "menus/menu.h"
#include "stats/reg_fit.h"
#include "stats/reg_predict.h"
#include "keyboard/interruptions.h"

namespace {

// Indexed by regression_model ("aX²+bX+c" with the display's ² glyph).
constexpr const char* MODEL_TEXTS[] = {"a*X+b", "a*ln(X)+b", "b*e^(aX)", "b*X^a", "b*a^X", "a/X+b", "aX\xB2+bX+c"};
static_assert(std::size(MODEL_TEXTS) == REG_MODEL_COUNT);

// The coefficients and the line fits' measures, in results 0..3.
constexpr int A_RESULT = 0;
constexpr int B_RESULT = 1;
constexpr int C_RESULT = 2;  // the quadratic model
constexpr int CORRELATION_RESULT = 2;  // the straight-line models
constexpr int COVARIANCE_RESULT = 3;

RegModel current_model(const CalcState& state) {
    return state.regression_model < REG_MODEL_COUNT ? static_cast<RegModel>(state.regression_model) : REG_LINEAR;
}

const char* model_label(const CalcState& state, int) { return MODEL_TEXTS[current_model(state)]; }

// The stored coefficients, as the rows show them.
RegCoefficients coefficients(const CalcState& state) {
    RegCoefficients k;
    k.a = bcd_unpack(state.results[A_RESULT]);
    k.b = bcd_unpack(state.results[B_RESULT]);
    if (current_model(state) == REG_QUADRATIC) k.c = bcd_unpack(state.results[C_RESULT]);
    return k;
}

// Fits the current model, shows its layout, and predicts Y at X = 0.
void fit(CalcState& state) {
    const StatData data = stat_items(state);
    const RegModel model = current_model(state);
    if (model == REG_QUADRATIC) {
        RegCoefficients k;
        const ErrorCode status = regFitQuadratic(data, k);
        state.results[A_RESULT] = menu_result(k.a, status);
        state.results[B_RESULT] = menu_result(k.b, status);
        state.results[C_RESULT] = menu_result(k.c, status);
        state.current_menu = menu_slot(MenuId::PREDICTIONS_QUADRATIC);
    } else {
        RegLineFit line;
        regFitLine(data, model, line);
        store_result(state, A_RESULT, line.a);
        store_result(state, B_RESULT, line.b);
        store_result(state, CORRELATION_RESULT, line.correlation);
        store_result(state, COVARIANCE_RESULT, line.covariance);
        state.current_menu = menu_slot(MenuId::PREDICTIONS);
    }
    state.pred_x = PACKED_ZERO;
    BcdReal y;
    const ErrorCode status = regPredictY(model, coefficients(state), BCD_ZERO, y);
    state.pred_y = menu_result(y, status);
}

ErrorCode predictions_enter(CalcState& state) {
    if (stat_one_variable(state)) {
        // Nothing to predict from one variable: back to the statistics menu.
        menu_enter(state, MenuId::STATS, false, false);
        return static_cast<ErrorCode>(state.error);
    }
    if (stat_items(state).count < STAT_MIN_ITEMS) return stat_open_editor_instead(state);
    fit(state);
    return ERR_NONE;
}

bool next_model(CalcState& state, int) {
    state.regression_model = static_cast<std::uint8_t>((current_model(state) + 1) % REG_MODEL_COUNT);
    fit(state);
    return false;
}

// "=" on the model row: the straight-line model with the strictly largest
// absolute correlation, the first among equals; no fit at all keeps the
// model and shows why.
bool best_fit(CalcState& state, int) {
    RegModel model = current_model(state);
    RegLineFit line;
    const ErrorCode status = regBestFit(stat_items(state), model, line);
    if (error_is_failure(status)) {
        state.error = status;
        return false;
    }
    state.regression_model = static_cast<std::uint8_t>(model);
    fit(state);
    return true;
}

// A prediction into its register; a failure shows its error and stores nothing.
bool predict(CalcState& state, PackedReal& target, ErrorCode status, const BcdReal& value) {
    if (error_is_failure(status)) {
        state.error = status;
        return false;
    }
    target = bcd_pack(value);
    return true;
}

bool predict_y(CalcState& state, int) {
    BcdReal y;
    const ErrorCode status = regPredictY(current_model(state), coefficients(state), bcd_unpack(state.pred_x), y);
    return predict(state, state.pred_y, status, y);
}

bool predict_x(CalcState& state, int) {
    BcdReal x;
    const ErrorCode status = regPredictX(current_model(state), coefficients(state), bcd_unpack(state.pred_y),
                                         prompting_interruption(state), x);
    return predict(state, state.pred_x, status, x);
}

constexpr MenuRow LINE_ROWS[] = {
    {.label = model_label, .input = next_model, .calculate = best_fit},
    {.text = TextId::PRED_X,
     .variable = MENU_VARIABLE(pred_x),
     .get = get_variable,
     .input = store_x,
     .calculate = predict_x},
    {.text = TextId::PRED_Y,
     .variable = MENU_VARIABLE(pred_y),
     .get = get_variable,
     .input = store_x,
     .calculate = predict_y},
    {.text = TextId::COEFFICIENT_A, .variable = result_variable(A_RESULT), .get = get_variable},
    {.text = TextId::COEFFICIENT_B, .variable = result_variable(B_RESULT), .get = get_variable},
    {.text = TextId::CORRELATION, .variable = result_variable(CORRELATION_RESULT), .get = get_variable},
    {.text = TextId::COVARIANCE, .variable = result_variable(COVARIANCE_RESULT), .get = get_variable},
};

constexpr MenuRow QUADRATIC_ROWS[] = {
    {.label = model_label, .input = next_model},
    LINE_ROWS[1],
    LINE_ROWS[2],
    LINE_ROWS[3],
    LINE_ROWS[4],
    {.text = TextId::COEFFICIENT_C, .variable = result_variable(C_RESULT), .get = get_variable},
};

}  // namespace

const MenuTable PREDICTIONS_MENU{.kind = MenuKind::PREDICTIONS, .on_enter = predictions_enter, .rows = LINE_ROWS};
const MenuTable PREDICTIONS_QUADRATIC_MENU{
    .kind = MenuKind::PREDICTIONS, .on_enter = predictions_enter, .rows = QUADRATIC_ROWS};
