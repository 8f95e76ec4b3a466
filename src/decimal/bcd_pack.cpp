#include "decimal/bcd_arith.h"
#include "bcd_finish.h"

PackedReal bcd_pack(const BcdReal& x) {
    bcd::Raw v{x.kind, x.exponent, bcd::load_m(x)};
    bcd::round12_raw(ERR_NONE, v);  // leaves non-finite values alone
    // kinds 1 and -1 store as nibbles 0 and 9, every other kind as kind + 4
    const std::uint32_t nibble = v.kind == KIND_POSITIVE   ? 0u
                                 : v.kind == KIND_NEGATIVE ? 9u
                                                           : static_cast<std::uint32_t>(v.kind + 4);
    const std::uint64_t word = (static_cast<std::uint64_t>(nibble) << 60) |
                               (v.m & 0x0FFFFFFFFFFFF000ull) |  // D14..D3; D15 is 0 once rounded
                               (static_cast<std::uint32_t>(v.e) & 0xFFFu);
    return PackedReal{static_cast<std::uint32_t>(word), static_cast<std::uint32_t>(word >> 32)};
}

BcdReal bcd_unpack(PackedReal p) {
    const std::uint32_t nibble = p.hi >> 28;
    BcdReal r;
    if (nibble == 0) r.kind = KIND_POSITIVE;
    else if (nibble == 9) r.kind = KIND_NEGATIVE;
    else r.kind = static_cast<std::int32_t>(nibble) - 4;
    r.hi = p.hi & 0x0FFFFFFFu;
    r.lo = p.lo & 0xFFFFF000u;
    const std::int32_t e = static_cast<std::int32_t>(p.lo & 0xFFFu);
    r.exponent = e >= 0x800 ? e - 0x1000 : e;
    return r;
}

PackedReal bcd_pack_result(const BcdReal& x, int status) {
    // Decide on the value as it will be stored: a working result beyond the
    // rounded range becomes an infinity only when it is rounded, and must
    // not slip into storage as one.
    bcd::Raw v{x.kind, x.exponent, bcd::load_m(x)};
    bcd::round12_raw(ERR_NONE, v);
    if (error_is_failure(status) && !bcd::is_finite_kind(v.kind))
        return PackedReal{static_cast<std::uint32_t>(status) & 0xFFFu, 0x40000000u};
    if (!error_is_failure(status) && bcd::is_inf_kind(v.kind))
        return PackedReal{ERR_INF_RESULT, 0x40000000u};
    return bcd_pack(x);
}
