// Each distribution and its inverse at a central and a far-tail argument,
// and Gamma(100.5), beside a double-precision implementation of the same
// formula (std::erfc, std::lgamma, std::tgamma and short series and
// continued fractions in double) in the same binary. Run:
//   bench_prob --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// Compare each Ours/Double pair within one run: the machines are noisy.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "bcd_tool.h"
#include "bench_decimal_values.h"
#include "prob/distributions.h"
#include "prob/gamma.h"

namespace {

// --- the double-precision baseline ----------------------------------------

namespace dbl {

// erfc is given -z so that the far lower tail keeps its relative precision: at z = -20 it takes a
// large positive argument and returns the tiny value directly, where a subtraction from 1 would
// round to zero.
double ltnd(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

// The same rational approximations of the normal quantile.
double poly(const double* c, int n, double x) {
    double r = c[0];
    for (int i = 1; i <= n; ++i) r = r * x + c[i];
    return r;
}
// As poly, but the leading coefficient 1 is implied and not stored, so n entries give degree n.
// That is why each D table is one entry shorter than its C table.
double poly_monic(const double* c, int n, double x) {
    double r = 1;
    for (int i = 0; i < n; ++i) r = r * x + c[i];
    return r;
}
const double C1[] = {0.00877967942005507, -0.764954496778438, 2.97149367671155,  -4.14498003693375,
                     2.76535991300083,    -0.957045681779427, 0.165921937509796, -0.0114001396988536};
const double D1[] = {-5.30384696460372, 9.90887537525672,  -9.03131865545938,  4.49611850852321,
                     -1.25001692142482, 0.182384072500004, -0.0108863315100642};
const double C2[] = {4.30284975043555, 43.6020945183709, 94.5461332884476,  93.3673565315187,   53.0504647219185,
                     17.7585183628846, 3.64030834013701, 0.369135490017122, 0.0140353027499807, 0.000137714511138096};
const double D2[] = {20.0142510917053, 70.7989396389149,  80.3327726519467,   50.3471512155366,    17.7982013734263,
                     3.84555494495470, 0.399362739018124, 0.0152687068952219, 0.000149870067628668};
const double C3[] = {3.24452572531291,  6.85625648812842,    3.76547934042314,     1.24089330173454,
                     0.174028229279137, 0.00908283420099311, 0.000161787012182278, 7.37740564305450E-7};
const double D3[] = {6.02150948172751,    3.52846385715694,     1.28918531565630,   0.187429014261570,
                     0.00986765592089964, 0.000176045243408426, 8.02828850068854E-7};

// Folds the upper tail onto the lower and restores the sign at the end. For p = 0.3 the central
// formula applies with u = -0.2 and r = 0.04; for p = 1E-100, t is about 21.5, so C3 and D3 are
// used. p must lie strictly between 0 and 1.
double ltnd_inverse(double p) {
    double q = p;
    bool lower = true;
    if (q > 0.864664716763387) q = 1 - q, lower = false;
    if (q > 0.135335283236613) {
        // u carries its own sign, and a q flipped above is too small to get here, so this branch
        // need not look at lower.
        const double u = q - 0.5, r = u * u;
        return 2.50662827463100 * (u + u * r * poly(C1, 7, r) / poly_monic(D1, 7, r));
    }
    const double t = std::sqrt(-2 * std::log(q));
    const double v = 1 / t;
    const double x = t - std::log(t) / t -
                     v * (t < 8 ? poly(C2, 9, v) / poly_monic(D2, 9, v) : poly(C3, 7, v) / poly_monic(D3, 7, v));
    return lower ? -x : x;
}

// P(a, x) by the series, Q(a, x) by the continued fraction, as the engine.
double gamma_q(double a, double x);
double gamma_p(double a, double x) {
    if (x <= 0) return 0;
    // This test and the one in gamma_q exclude each other, so one function hands over to the other
    // at most once. chi2(10, 9) is P(5, 4.5) and stays with the series; chi2(10, 150) is P(5, 75)
    // and becomes 1 - Q.
    if (x > 1 && x > a) return 1 - gamma_q(a, x);
    double n = a, term = 1, sum = 1;
    // The terms are multiplied by x / (a + 1), x / (a + 2) and so on. On this side of the split
    // these factors are below 1, so the sum converges; for a = 5 and x = 4.5 the first is 0.75.
    do {
        n += 1;
        term *= x / n;
        sum += term;
    } while (term / sum > 1e-12);
    // Combined as logarithms, since the power or the gamma function alone could overflow for large
    // a.
    return sum * std::exp(a * std::log(x) - x - std::lgamma(a)) / a;
}
double gamma_q(double a, double x) {
    if (x < 1 || x < a) return 1 - gamma_p(a, x);
    // a0, a1 and b0, b1 are the last two numerators and denominators of the fraction's
    // convergents; each pass derives the next pair from them.
    double a0 = 1, a1 = x + 1, b0 = x, b1 = x * (x + 2 - a), value = a1 / b1;
    for (double n = 1;; n += 1) {
        const double q = x + 2 * n + 2 - a, d = n * (n + 1 - a);
        const double a2 = q * a1 - d * a0, b2 = q * b1 - d * b0;
        a0 = a1, a1 = a2, b0 = b1, b1 = b2;
        const double previous = value;
        if (b2 != 0) value = a2 / b2;
        // The recurrence is linear, so scaling all four by the same factor leaves every later
        // quotient unchanged while it holds off overflow.
        if (std::fabs(a2) > 1e12) a0 *= 1e-12, a1 *= 1e-12, b0 *= 1e-12, b1 *= 1e-12;
        if (std::fabs((previous - value) / value) <= 1e-12) break;
    }
    return value * std::exp(a * std::log(x) - x - std::lgamma(a));
}

// I_x(a, b) by the continued fraction 26.5.8 on the side of the mean that
// keeps it short.
double beta_fraction(double a, double b, double x) {
    // num / den is the current convergent, with the previous pair kept beside it. Each pass takes
    // two steps, one with the odd and one with the even coefficient. After 201 passes without
    // convergence the last value is returned.
    double num_prev = 0, num = 1, den_prev = 1, den = 1, value = 1;
    for (int m = 0; m < 201; ++m) {
        const double odd = -(a + m) * (a + b + m) * x / ((a + 2 * m) * (a + 2 * m + 1));
        double t = num + odd * num_prev;
        num_prev = num, num = t;
        t = den + odd * den_prev;
        den_prev = den, den = t;
        const int k = m + 1;
        const double even = k * (b - k) * x / ((a + 2 * k - 1) * (a + 2 * k));
        t = num + even * num_prev;
        num_prev = num, num = t;
        t = den + even * den_prev;
        den_prev = den, den = t;
        const double previous = value;
        value = num / den;
        if (std::fabs((previous - value) / value) < 3e-12) break;
    }
    return value;
}
double beta(double a, double b, double x) {
    if (x <= 0 || x >= 1) return x <= 0 ? 0 : 1;
    // This factor stays the same when a and b are swapped and x becomes 1 - x, so it serves both
    // branches below.
    const double front =
        std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) + b * std::log1p(-x));
    // Example: student(10, 1.5) gives a = 5, b = 0.5 and x = 10 / 12.25 = 0.816, above the limit 6
    // / 7.5 = 0.8, so the fraction runs on the swapped side at 0.184.
    if (x < (a + 1) / (a + b + 2)) return front * beta_fraction(a, b, x) / a;
    return 1 - front * beta_fraction(b, a, 1 - x) / b;
}

// Quantiles by bisection on a bracket, then Newton with the density, to a
// relative 1E-12: the same work as the engine's searches.
template <class Cdf, class Density>
double invert(Cdf cdf, Density density, double p, double lo, double hi) {
    double x = 0.5 * (lo + hi);
    // cdf must rise with x and the quantile must lie between lo and hi. Bisection narrows the
    // bracket to a thousandth of x and leaves the rest to Newton. The 1e-300 keeps the limit above
    // zero when x is 0, as at the first midpoint of student_inverse.
    for (int i = 0; i < 200 && (hi - lo) > 1e-3 * std::fabs(x) + 1e-300; ++i) {
        x = 0.5 * (lo + hi);
        (cdf(x) < p ? lo : hi) = x;
    }
    // density must be the derivative of cdf, or Newton loses its fast convergence. These steps are
    // no longer held to the bracket.
    for (int i = 0; i < 20; ++i) {
        const double step = (cdf(x) - p) / density(x);
        x -= step;
        if (std::fabs(step) < 1e-12 * std::fabs(x)) break;
    }
    return x;
}

// half is the probability beyond |t| on one side. For negative t it is returned as it is, so
// student(10, -30) keeps its small value without a subtraction from 1.
double student(double nu, double t) {
    const double half = 0.5 * beta(nu / 2, 0.5, nu / (nu + t * t));
    return t < 0 ? half : 1 - half;
}
// Goes through logarithms because the gamma functions themselves leave the range of a double once
// their argument passes about 171.
double student_density(double nu, double t) {
    return std::exp(std::lgamma((nu + 1) / 2) - std::lgamma(nu / 2) - 0.5 * std::log(nu * M_PI) -
                    (nu + 1) / 2 * std::log1p(t * t / nu));
}
double student_inverse(double nu, double p) {
    return invert([nu](double t) { return student(nu, t); }, [nu](double t) { return student_density(nu, t); }, p, -1e6,
                  1e6);
}
double chi2(double nu, double x) { return gamma_p(nu / 2, x / 2); }
double chi2_inverse(double nu, double p) {
    const double a = nu / 2;
    return invert([nu](double x) { return chi2(nu, x); },
                  [a](double x) { return std::exp((a - 1) * std::log(x / 2) - x / 2 - std::lgamma(a)) / 2; }, p, 0,
                  1e4);
}
// The beta function gives the upper tail here, which is then taken from 1. For f(5, 10, 1.2) its
// argument is 10 / (10 + 6) = 0.625.
double f(double n1, double n2, double x) { return 1 - beta(n2 / 2, n1 / 2, n2 / (n2 + n1 * x)); }
double f_inverse(double n1, double n2, double p) {
    const double a = n1 / 2, b = n2 / 2;
    return invert([=](double x) { return f(n1, n2, x); },
                  [=](double x) {
                      return std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(n1 / n2) +
                                      (a - 1) * std::log(x) - (a + b) * std::log1p(n1 * x / n2));
                  },
                  p, 0, 1e6);
}
double binomial(double n, double pi, double k) { return 1 - beta(k + 1, n - k, pi); }

}  // namespace dbl

// --- the engine ------------------------------------------------------------

// Arguments are parsed once, outside the timing, as zentra-bcd reads them.
BcdReal number(const char* text) {
    BcdReal r;
    // An argument that does not parse stops the program during registration, before anything is
    // timed.
    if (!parse_number(text, r)) std::abort();
    return r;
}

const Interruption kNone{};

// prob_chi2 and its inverse also take an Interruption, for which the type Two has no place; these
// wrappers supply kNone so that both fit pair.
ErrorCode chi2(const BcdReal& nu, const BcdReal& x, BcdReal& r) { return prob_chi2(nu, x, kNone, r); }
ErrorCode chi2_inverse(const BcdReal& nu, const BcdReal& p, BcdReal& r) { return prob_chi2_inverse(nu, p, kNone, r); }

// Keeps the compiler from folding a double baseline: each argument passes
// through memory.
double opaque(double v) {
    // No instruction is emitted, but the operand is declared as read and written, so the compiler
    // must treat v as unknown afterwards.
    asm volatile("" : "+m"(v));
    return v;
}

using One = ErrorCode (*)(const BcdReal&, BcdReal&);
using Two = ErrorCode (*)(const BcdReal&, const BcdReal&, BcdReal&);
using Three = ErrorCode (*)(const BcdReal&, const BcdReal&, const BcdReal&, BcdReal&);

// One pair: the engine and the double formula on the same arguments.
void pair(const char* name, One ours, double (*dbl)(double), const char* a) {
    const BcdReal x = number(a);
    const double dx = std::atof(a);
    // Both lambdas capture by value because they run from main after this function has returned.
    // In the second one dbl is the function pointer parameter, which hides the namespace of that
    // name.
    benchmark::RegisterBenchmark((std::string(name) + "/Ours").c_str(), [=](benchmark::State& state) {
        for (auto _ : state) {
            BcdReal r;
            keep(ours(x, r));
            keep(r);
        }
    });
    benchmark::RegisterBenchmark((std::string(name) + "/Double").c_str(), [=](benchmark::State& state) {
        for (auto _ : state) keep(dbl(opaque(dx)));
    });
}
void pair(const char* name, Two ours, double (*dbl)(double, double), const char* a, const char* b) {
    const BcdReal x = number(a), y = number(b);
    const double dx = std::atof(a), dy = std::atof(b);
    benchmark::RegisterBenchmark((std::string(name) + "/Ours").c_str(), [=](benchmark::State& state) {
        for (auto _ : state) {
            BcdReal r;
            keep(ours(x, y, r));
            keep(r);
        }
    });
    benchmark::RegisterBenchmark((std::string(name) + "/Double").c_str(), [=](benchmark::State& state) {
        for (auto _ : state) keep(dbl(opaque(dx), opaque(dy)));
    });
}
void pair(const char* name, Three ours, double (*dbl)(double, double, double), const char* a, const char* b,
          const char* c) {
    const BcdReal x = number(a), y = number(b), z = number(c);
    const double dx = std::atof(a), dy = std::atof(b), dz = std::atof(c);
    benchmark::RegisterBenchmark((std::string(name) + "/Ours").c_str(), [=](benchmark::State& state) {
        for (auto _ : state) {
            BcdReal r;
            keep(ours(x, y, z, r));
            keep(r);
        }
    });
    benchmark::RegisterBenchmark((std::string(name) + "/Double").c_str(), [=](benchmark::State& state) {
        for (auto _ : state) keep(dbl(opaque(dx), opaque(dy), opaque(dz)));
    });
}

// std::tgamma is overloaded; this wrapper has the one signature that pair expects.
double gamma_double(double x) { return std::tgamma(x); }
double gamma_via_lgamma(double x) { return std::exp(std::lgamma(x)); }

void register_all() {
    pair("ltnd_central", prob_ltnd, dbl::ltnd, "0.5");
    pair("ltnd_tail", prob_ltnd, dbl::ltnd, "-20");
    pair("ltnd_inverse_central", prob_ltnd_inverse, dbl::ltnd_inverse, "0.3");
    pair("ltnd_inverse_tail", prob_ltnd_inverse, dbl::ltnd_inverse, "1E-100");
    pair("student_central", prob_student, dbl::student, "10", "1.5");
    pair("student_tail", prob_student, dbl::student, "10", "-30");
    pair("student_inverse_central", prob_student_inverse, dbl::student_inverse, "10", "0.6");
    pair("student_inverse_tail", prob_student_inverse, dbl::student_inverse, "10", "1E-10");
    pair("chi2_central", chi2, dbl::chi2, "10", "9");
    pair("chi2_tail", chi2, dbl::chi2, "10", "150");
    pair("chi2_inverse_central", chi2_inverse, dbl::chi2_inverse, "10", "0.5");
    pair("chi2_inverse_tail", chi2_inverse, dbl::chi2_inverse, "10", "0.999999999");
    pair("f_central", prob_f, dbl::f, "5", "10", "1.2");
    pair("f_tail", prob_f, dbl::f, "5", "10", "1000");
    pair("f_inverse_central", prob_f_inverse, dbl::f_inverse, "5", "10", "0.5");
    pair("f_inverse_tail", prob_f_inverse, dbl::f_inverse, "5", "10", "0.999999");
    pair("binomial_central", prob_binomial, dbl::binomial, "50", "0.3", "15");
    pair("binomial_tail", prob_binomial, dbl::binomial, "1000", "0.5", "400");
    // The slowest paths: the longest continued fraction accepted (near 800
    // steps at the peak of shapes near 5E6), and a fraction that fails its
    // 1000 steps on one side before settling on the other.
    pair("binomial_1E7_at_mean", prob_binomial, dbl::binomial, "1E7", "0.5", "5E6");
    pair("student_1E9_both_sides", prob_student, dbl::student, "1E9", "3");
    // Both gamma pairs time the same engine function; only the double baseline differs, direct in
    // one and through the logarithm in the other.
    pair("gamma_100.5", gamma_function, gamma_double, "100.5");
    pair("gamma_100.5_via_lgamma", gamma_function, gamma_via_lgamma, "100.5");
}

}  // namespace

int main(int argc, char** argv) {
    register_all();
    benchmark::Initialize(&argc, argv);
    // Initialize takes out the flags it knows, so anything left over is a mistake and ends the
    // program before a long run starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
