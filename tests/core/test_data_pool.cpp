// The data pool under stress: both lists grown, cut and edited at every
// position against a plain model of the two lists, "no pair free" exactly
// when the model says the pool is full, and not one byte of the record
// written outside the pool's slots and the two counts.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <random>
#include <vector>

#include "data/data_pool.h"

namespace {

struct Pair {
    PackedReal first;
    PackedReal second;
};

// A value that names where it was made, so that a moved or lost pair shows.
PackedReal tag(int n) { return packed_small_int(n); }

class PoolModel {
public:
    explicit PoolModel(int capacity = DATA_AREA_SLOTS) {
        std::memset(static_cast<void*>(&state), 0xA5, sizeof state);
        state.data_capacity = static_cast<std::uint8_t>(capacity);
        state.cf_count = 0;
        state.stat_count = 0;
        slots = capacity < DATA_AREA_SLOTS ? capacity & ~1 : DATA_AREA_SLOTS;
    }

    std::vector<Pair>& model(PoolList list) { return list == PoolList::CASH_FLOWS ? cash_flows : statistics; }
    int used_pairs() const { return static_cast<int>(cash_flows.size() + statistics.size()); }

    // The slots outside the pool's reach, and every field but the pool and
    // the counts, must keep their bytes.
    void expect_nothing_else_written(const CalcState& before) const {
        const auto* a = reinterpret_cast<const unsigned char*>(&before);
        const auto* b = reinterpret_cast<const unsigned char*>(&state);
        const std::size_t pool_begin = offsetof(CalcState, data_area);
        const std::size_t pool_end = pool_begin + sizeof(PackedReal) * static_cast<std::size_t>(slots);
        for (std::size_t i = 0; i < sizeof state; ++i) {
            if (i >= pool_begin && i < pool_end) continue;
            if (i == offsetof(CalcState, cf_count) || i == offsetof(CalcState, stat_count)) continue;
            ASSERT_EQ(a[i], b[i]) << "byte " << i << " of the record was written";
        }
    }

    void expect_matches() {
        for (PoolList list : {PoolList::CASH_FLOWS, PoolList::STATISTICS}) {
            const std::vector<Pair>& m = model(list);
            ASSERT_EQ(pool_entries(state, list), static_cast<int>(m.size()));
            for (std::size_t k = 0; k < m.size(); ++k) {
                const int e = 2 * static_cast<int>(k);
                ASSERT_TRUE(packed_equal(pool_get(state, list, e), m[k].first)) << "entry " << k;
                ASSERT_TRUE(packed_equal(pool_get(state, list, e + 1), m[k].second)) << "entry " << k;
            }
        }
        ASSERT_EQ(state.cf_count, cash_flows.size());
        ASSERT_EQ(state.stat_count, statistics.size());
        ASSERT_EQ(pool_free_pairs(state), slots / 2 - used_pairs());
    }

    void insert(PoolList list, int entry, int name) {
        const CalcState before = state;
        const ErrorCode status = pool_insert(state, list, entry, tag(name), tag(name + 1));
        if (used_pairs() == slots / 2) {
            ASSERT_EQ(status, ERR_INSUFFICIENT_MEMORY);
            ASSERT_EQ(std::memcmp(&before, &state, sizeof state), 0) << "a refused insert changed the record";
        } else {
            ASSERT_EQ(status, ERR_NONE);
            auto& m = model(list);
            m.insert(m.begin() + entry, Pair{tag(name), tag(name + 1)});
        }
        expect_nothing_else_written(before);
        expect_matches();
    }

    void erase(PoolList list, int entry) {
        const CalcState before = state;
        ASSERT_TRUE(pool_delete(state, list, entry));
        auto& m = model(list);
        m.erase(m.begin() + entry);
        expect_nothing_else_written(before);
        expect_matches();
    }

    static bool packed_equal(PackedReal a, PackedReal b) { return a.lo == b.lo && a.hi == b.hi; }

    CalcState state;
    int slots;
    std::vector<Pair> cash_flows;
    std::vector<Pair> statistics;
};

constexpr PoolList LISTS[] = {PoolList::CASH_FLOWS, PoolList::STATISTICS};

TEST(DataPool, ListsGrowFromTheirOwnEnds) {
    PoolModel p;
    p.insert(PoolList::CASH_FLOWS, 0, 10);
    p.insert(PoolList::STATISTICS, 0, 20);
    EXPECT_EQ(pool_slot(p.state, PoolList::CASH_FLOWS, 0), 0);
    EXPECT_EQ(pool_slot(p.state, PoolList::CASH_FLOWS, 1), 1);
    EXPECT_EQ(pool_slot(p.state, PoolList::STATISTICS, 0), 99);  // X of the first item
    EXPECT_EQ(pool_slot(p.state, PoolList::STATISTICS, 1), 98);
    // The engines' views read the same slots.
    const StatData data = pool_statistics(p.state);
    EXPECT_EQ(data.count, 1);
    EXPECT_EQ(statFirstSlot(data.pool_slots, 0), 99);
    EXPECT_EQ(pool_cash_flows(p.state).groups, 1);
    // Each list reaches up to the other.
    EXPECT_EQ(pool_room(p.state, PoolList::CASH_FLOWS), 98);
    EXPECT_EQ(pool_slot(p.state, PoolList::CASH_FLOWS, 98), -1);
    EXPECT_EQ(pool_slot(p.state, PoolList::STATISTICS, 97), 2);
    EXPECT_EQ(pool_slot(p.state, PoolList::STATISTICS, -1), -1);
}

// Insert and Del at every position of lists of every length, each list
// beside the other at several fillings, up to a full pool and back.
TEST(DataPool, InsertAndDeleteAtEveryPosition) {
    for (PoolList list : LISTS) {
        const PoolList other = list == PoolList::CASH_FLOWS ? PoolList::STATISTICS : PoolList::CASH_FLOWS;
        for (int others : {0, 17, 49}) {
            SCOPED_TRACE(testing::Message() << "list " << static_cast<int>(list) << ", other list " << others);
            PoolModel p;
            for (int k = 0; k < others; ++k) p.insert(other, k, 1000 + 2 * k);
            const int room = 50 - others;
            int name = 0;
            for (int n = 0; n <= room; ++n) {
                // With n entries: insert at each position and delete it again.
                for (int at = 0; at <= n; ++at) {
                    p.insert(list, at, name += 2);
                    if (n < room) p.erase(list, at);
                    if (HasFatalFailure()) return;
                }
                // Past a full pool each insert is refused and the list stays at n.
                if (n == room) {
                    for (int at = 0; at <= n; ++at) p.insert(list, at, name += 2);
                    break;
                }
                p.insert(list, n, name += 2);  // grow by one
            }
            EXPECT_EQ(pool_free_pairs(p.state), 0);
            // Empty it from every position in turn: front, back, middle.
            for (int step = 0; !p.model(list).empty(); ++step) {
                const int n = static_cast<int>(p.model(list).size());
                p.erase(list, (step * 7) % n);
                if (HasFatalFailure()) return;
            }
            EXPECT_FALSE(pool_delete(p.state, list, 0));
        }
    }
}

// Random edits of both lists, a smaller pool included: the model and the
// pool never part, and nothing outside the pool is touched.
TEST(DataPool, RandomEditsOfBothLists) {
    for (int capacity : {DATA_AREA_SLOTS, 60, 7}) {
        SCOPED_TRACE(testing::Message() << "capacity " << capacity);
        PoolModel p(capacity);
        std::mt19937 random(12345u + static_cast<unsigned>(capacity));
        for (int step = 0; step < 20000; ++step) {
            const PoolList list = LISTS[random() % 2];
            const int n = static_cast<int>(p.model(list).size());
            const unsigned what = random() % 8;
            if (what < 4) {
                p.insert(list, static_cast<int>(random() % static_cast<unsigned>(n + 1)), 2 * step);
            } else if (what < 7 && n > 0) {
                p.erase(list, static_cast<int>(random() % static_cast<unsigned>(n)));
            } else {
                const CalcState before = p.state;
                const int entries = static_cast<int>(random() % 8) + n;
                const int needed = entries - n;
                const ErrorCode status = pool_extend(p.state, list, entries, tag(7), tag(8));
                if (needed > pool_free_pairs(before)) {
                    ASSERT_EQ(status, ERR_INSUFFICIENT_MEMORY);
                } else {
                    ASSERT_EQ(status, ERR_NONE);
                    for (int k = n; k < entries; ++k) p.model(list).push_back(Pair{tag(7), tag(8)});
                }
                p.expect_nothing_else_written(before);
                p.expect_matches();
            }
            if (HasFatalFailure()) return;
        }
    }
}

// A record whose counts claim more than the pool holds is read as the pool
// allows, and edits keep within it.
TEST(DataPool, CountsBeyondThePoolAreCut) {
    PoolModel p;
    p.state.cf_count = 200;
    p.state.stat_count = 30;
    EXPECT_EQ(pool_entries(p.state, PoolList::CASH_FLOWS), 50);
    EXPECT_EQ(pool_entries(p.state, PoolList::STATISTICS), 0);
    EXPECT_EQ(pool_free_pairs(p.state), 0);
    EXPECT_EQ(pool_insert(p.state, PoolList::STATISTICS, 0, tag(1), tag(2)), ERR_INSUFFICIENT_MEMORY);
    const CalcState before = p.state;
    EXPECT_TRUE(pool_delete(p.state, PoolList::CASH_FLOWS, 0));
    EXPECT_EQ(p.state.cf_count, 49);
    p.expect_nothing_else_written(before);
    p.state.data_capacity = 250;  // a damaged capacity counts as the record's 100 slots
    EXPECT_EQ(pool_slots(p.state), DATA_AREA_SLOTS);
    EXPECT_EQ(pool_insert(p.state, PoolList::CASH_FLOWS, 0, tag(1), tag(2)), ERR_NONE);
    EXPECT_EQ(pool_insert(p.state, PoolList::STATISTICS, 0, tag(1), tag(2)), ERR_INSUFFICIENT_MEMORY);
}

}  // namespace
