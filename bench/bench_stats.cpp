// The statistics engine on a full pool of 50 points, each beside a double
// implementation of the same formulas in this binary. Run:
//   bench_stats --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// and compare the median of each Bcd/Double pair within one run. The Key*
// benchmarks are what one key press computes: entering a result menu, a
// model step (fit and Pred Y), the best fit, a Pred X of the quadratic model.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "bench_decimal_values.h"
#include "stats/reg_fit.h"
#include "stats/reg_predict.h"
#include "stats/stat_quartiles.h"
#include "stats/stat_summary.h"

namespace {

constexpr int kPoints = 50;
constexpr int kSlots = 100;

// Positive data roughly following Y = 3·X^0.7, so that every model fits:
// X from 1 to 100, Y with 5 % noise, both with 12 digits, as BcdReal in
// the pool and as the nearest doubles.
struct Data {
    PackedReal pool[kSlots];
    double x[kPoints], y[kPoints];
    StatData view() const { return statData(pool, kSlots, kPoints); }
};

// v rounded to 12 digits, as a BcdReal and as the double of that value.
BcdReal twelve_digits(double v, double& back) {
    char text[40];
    std::snprintf(text, sizeof text, "%.11e", v);  // d.dddddddddddde±xx
    back = std::strtod(text, nullptr);
    std::uint64_t m = static_cast<std::uint64_t>(text[0] - '0');
    for (int i = 2; i < 13; ++i) m = m << 4 | static_cast<std::uint64_t>(text[i] - '0');
    BcdReal r{KIND_POSITIVE, static_cast<std::int32_t>(std::atoi(text + 14)), 0, 0};
    bcd_set_mantissa(r, m << 12);
    return r;
}

const Data& data() {
    static const Data* d = [] {
        auto* v = new Data;
        std::mt19937_64 rng(20261215);
        std::uniform_real_distribution<double> xs(1, 100), noise(0.95, 1.05);
        for (int k = 0; k < kPoints; ++k) {
            const BcdReal x = twelve_digits(xs(rng), v->x[k]);
            const BcdReal y = twelve_digits(3 * std::pow(v->x[k], 0.7) * noise(rng), v->y[k]);
            v->pool[statFirstSlot(kSlots, k)] = bcd_pack(x);
            v->pool[statSecondSlot(kSlots, k)] = bcd_pack(y);
        }
        return v;
    }();
    return *d;
}

// ---------------------------------------------------------------- doubles:
// the same formulas (two passes with the mean's correction, the model
// transforms, the shifted normal equations with partial pivoting).

struct DoubleSummary {
    double n, sum, squares, mean, ssd, pop_var, pop_sd, var, sd, se;
};

DoubleSummary double_summary(const double* q, int n) {
    DoubleSummary s{};
    s.n = n;
    for (int k = 0; k < n; ++k) s.sum += q[k];
    s.mean = s.sum / n;
    double drift = 0;
    for (int k = 0; k < n; ++k) {
        const double d = s.mean - q[k];
        s.squares += q[k] * q[k];
        s.ssd += d * d;
        drift += d;
    }
    s.ssd = std::max(0.0, s.ssd - drift * drift / n);
    s.pop_var = s.ssd / n;
    s.pop_sd = std::sqrt(s.pop_var);
    s.var = s.ssd / (n - 1);
    s.sd = std::sqrt(s.var);
    s.se = s.sd / std::sqrt(n);
    return s;
}

struct DoubleFit {
    double s, t, a, b, r, cov;
};

DoubleFit double_line(int model, const double* x, const double* y, int n) {
    double u[kPoints], v[kPoints];
    int m = 0;
    for (int k = 0; k < n; ++k) {
        const double uk = model == 1 || model == 3 ? std::log(x[k]) : model == 5 ? 1 / x[k] : x[k];
        const double vk = model >= 2 && model <= 4 ? std::log(y[k]) : y[k];
        if (!std::isfinite(uk) || !std::isfinite(vk)) continue;
        u[m] = uk;
        v[m++] = vk;
    }
    const DoubleSummary su = double_summary(u, m), sv = double_summary(v, m);
    double suv = 0, du_sum = 0, dv_sum = 0;
    for (int k = 0; k < m; ++k) {
        const double du = u[k] - su.mean, dv = v[k] - sv.mean;
        suv += du * dv;
        du_sum += du;
        dv_sum += dv;
    }
    suv -= du_sum * dv_sum / m;
    DoubleFit f;
    f.cov = suv / (m - 1);
    f.r = suv / std::sqrt(su.ssd * sv.ssd);
    f.s = suv / su.ssd;
    f.t = sv.mean - f.s * su.mean;
    f.a = model == 4 ? std::exp(f.s) : f.s;
    f.b = model >= 2 && model <= 4 ? std::exp(f.t) : f.t;
    return f;
}

struct DoubleQuad {
    double a, b, c;
};

DoubleQuad double_quadratic(const double* x, const double* y, int n) {
    double h = 0;
    for (int k = 0; k < n; ++k) h += x[k];
    h /= n;
    double power[5] = {}, moment[3] = {};
    for (int k = 0; k < n; ++k) {
        const double xs = x[k] - h;
        double xk = 1, yx = y[k];
        for (int p = 0; p < 5; ++p) {
            power[p] += xk;
            if (p < 3) {
                moment[p] += yx;
                yx *= xs;
            }
            xk *= xs;
        }
    }
    double m[3][4];
    for (int j = 0; j < 3; ++j) {
        for (int k = 0; k < 3; ++k) m[j][k] = power[j + k];
        m[j][3] = moment[j];
    }
    for (int col = 0; col < 3; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 3; ++row)
            if (std::fabs(m[row][col]) > std::fabs(m[pivot][col])) pivot = row;
        for (int k = 0; k < 4; ++k) std::swap(m[col][k], m[pivot][k]);
        for (int row = col + 1; row < 3; ++row) {
            const double f = m[row][col] / m[col][col];
            for (int k = col; k < 4; ++k) m[row][k] -= f * m[col][k];
        }
    }
    double p[3];
    for (int row = 2; row >= 0; --row) {
        double rest = m[row][3];
        for (int k = row + 1; k < 3; ++k) rest -= m[row][k] * p[k];
        p[row] = rest / m[row][row];
    }
    return DoubleQuad{p[2], p[1] - 2 * p[2] * h, (p[2] * h - p[1]) * h + p[0]};
}

int double_best(const double* x, const double* y, int n) {
    int best = -1;
    double best_r = 0;
    for (int model = 0; model < 6; ++model) {
        const double r = std::fabs(double_line(model, x, y, n).r);
        if (best < 0 || r > best_r) best = model, best_r = r;
    }
    return best;
}

// ---------------------------------------------------------------- pairs

void BcdFitLine(benchmark::State& state) {
    const StatData d = data().view();
    const auto model = static_cast<RegModel>(state.range(0));
    for (auto _ : state) {
        RegLineFit f;
        keep(regFitLine(d, model, f));
        keep(f);
    }
}
void DoubleFitLine(benchmark::State& state) {
    const Data& d = data();
    const int model = static_cast<int>(state.range(0));
    for (auto _ : state) keep(double_line(model, d.x, d.y, kPoints));
}
BENCHMARK(BcdFitLine)->DenseRange(0, 5);
BENCHMARK(DoubleFitLine)->DenseRange(0, 5);

void BcdFitQuadratic(benchmark::State& state) {
    const StatData d = data().view();
    for (auto _ : state) {
        RegCoefficients k;
        keep(regFitQuadratic(d, k));
        keep(k);
    }
}
void DoubleFitQuadratic(benchmark::State& state) {
    const Data& d = data();
    for (auto _ : state) keep(double_quadratic(d.x, d.y, kPoints));
}
BENCHMARK(BcdFitQuadratic);
BENCHMARK(DoubleFitQuadratic);

void BcdBestFit(benchmark::State& state) {
    const StatData d = data().view();
    for (auto _ : state) {
        RegModel model = REG_LINEAR;
        RegLineFit f;
        keep(regBestFit(d, model, f));
        keep(f);
    }
}
void DoubleBestFit(benchmark::State& state) {
    const Data& d = data();
    for (auto _ : state) keep(double_best(d.x, d.y, kPoints));
}
BENCHMARK(BcdBestFit);
BENCHMARK(DoubleBestFit);

// "Descriptive" in "2 Vars": every output of X and of Y.
void BcdSummaryXY(benchmark::State& state) {
    const StatData d = data().view();
    for (auto _ : state) {
        StatSummary sx, sy;
        keep(statSummary(d, STAT_COLUMN_X, STAT_WANT_ALL, sx));
        keep(statSummary(d, STAT_COLUMN_SECOND, STAT_WANT_ALL, sy));
        keep(sx);
        keep(sy);
    }
}
void DoubleSummaryXY(benchmark::State& state) {
    const Data& d = data();
    for (auto _ : state) {
        keep(double_summary(d.x, kPoints));
        keep(double_summary(d.y, kPoints));
    }
}
BENCHMARK(BcdSummaryXY);
BENCHMARK(DoubleSummaryXY);

// "Quartiles" in "2 Vars": the X and the Y column.
void BcdQuartilesXY(benchmark::State& state) {
    const StatData d = data().view();
    for (auto _ : state) {
        StatQuartiles qx, qy;
        keep(statQuartiles(d, STAT_COLUMN_X, qx));
        keep(statQuartiles(d, STAT_COLUMN_SECOND, qy));
        keep(qx);
        keep(qy);
    }
}
void DoubleQuartilesXY(benchmark::State& state) {
    const Data& d = data();
    auto five = [](const double* src) {
        double v[kPoints];
        std::copy(src, src + kPoints, v);
        std::sort(v, v + kPoints);
        const int c = kPoints / 2;  // even count: halves [0, c) and [c, n)
        auto median = [&](int a, int b) {
            const int m = a + (b - a) / 2;
            return (b - a) % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
        };
        return std::array<double, 5>{v[0], median(0, c), median(0, kPoints), median(c, kPoints), v[kPoints - 1]};
    };
    for (auto _ : state) {
        keep(five(d.x));
        keep(five(d.y));
    }
}
BENCHMARK(BcdQuartilesXY);
BENCHMARK(DoubleQuartilesXY);

// ---------------------------------------------------------------- key presses

// Entering "Predictions" or stepping the model: the fit and Pred Y at X = 0
// (model 1 at X = 0 fails by design; the cost is the same).
void KeyPredictionsModel(benchmark::State& state) {
    const StatData d = data().view();
    const auto model = static_cast<RegModel>(state.range(0));
    for (auto _ : state) {
        RegCoefficients k;
        if (model == REG_QUADRATIC) {
            keep(regFitQuadratic(d, k));
        } else {
            RegLineFit f;
            keep(regFitLine(d, model, f));
            k = RegCoefficients{f.a.value, f.b.value, BCD_ZERO};
        }
        BcdReal y;
        keep(regPredictY(model, k, BCD_ZERO, y));
        keep(y);
    }
}
BENCHMARK(KeyPredictionsModel)->DenseRange(0, 6);

// "=" on the model item: the best fit, then Pred Y.
void KeyBestFit(benchmark::State& state) {
    const StatData d = data().view();
    for (auto _ : state) {
        RegModel model = REG_LINEAR;
        RegLineFit f;
        keep(regBestFit(d, model, f));
        BcdReal y;
        keep(regPredictY(model, RegCoefficients{f.a.value, f.b.value, BCD_ZERO}, BCD_ZERO, y));
        keep(y);
    }
}
BENCHMARK(KeyBestFit);

// "=" on "Pred X" under the quadratic model: the root solver.
void KeyPredictXQuadratic(benchmark::State& state) {
    const StatData d = data().view();
    RegCoefficients k;
    regFitQuadratic(d, k);
    BcdReal y;
    double unused;
    regPredictY(REG_QUADRATIC, k, twelve_digits(37.5, unused), y);
    for (auto _ : state) {
        BcdReal x;
        keep(regPredictX(REG_QUADRATIC, k, y, Interruption{}, x));
        keep(x);
    }
}
BENCHMARK(KeyPredictXQuadratic);

}  // namespace

BENCHMARK_MAIN();
