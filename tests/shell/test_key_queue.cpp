// The key queue, the pressed-key mask and the wake event, alone and under two
// threads.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "shell/key_queue.h"
#include "shell/pressed_keys.h"
#include "shell/wake_event.h"

TEST(KeyQueue, FifteenDeliveredInOrderSixteenthLost) {
    KeyQueue q;
    q.clear();
    for (int i = 0; i < 16; ++i) q.push(100 + i);
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(q.peek(), 100 + i);
        EXPECT_EQ(q.pop(), 100 + i);
    }
    EXPECT_TRUE(q.isEmpty());
    EXPECT_EQ(q.pop(), -1);
}

TEST(KeyQueue, EmptyPeekAndPop) {
    KeyQueue q;
    EXPECT_TRUE(q.isEmpty());
    EXPECT_EQ(q.peek(), -1);
    EXPECT_EQ(q.pop(), -1);
    EXPECT_EQ(q.pop(), -1);
    q.push(7);
    EXPECT_FALSE(q.isEmpty());
    EXPECT_EQ(q.peek(), 7);
    EXPECT_EQ(q.peek(), 7);  // peek leaves it
    EXPECT_EQ(q.pop(), 7);
    EXPECT_EQ(q.peek(), -1);
}

TEST(KeyQueue, StoresTheLowByteAndWrapsAround) {
    KeyQueue q;
    // Walk the indices round the ring several times.
    for (int round = 0; round < 40; ++round) {
        q.push(round);
        q.push(0x100 + 255);  // low byte 255
        q.push(-1);  // low byte 255
        EXPECT_EQ(q.pop(), round);
        EXPECT_EQ(q.pop(), 255);
        EXPECT_EQ(q.pop(), 255);
    }
    // Full after a wrap: still 15.
    for (int i = 0; i < 20; ++i) q.push(i);
    int count = 0;
    while (q.pop() >= 0) ++count;
    EXPECT_EQ(count, 15);

    q.push(1);
    q.clear();
    EXPECT_TRUE(q.isEmpty());
}

// A producer pushes an increasing sequence, retrying when the queue is
// full; the consumer must see every value, in order, exactly once.
TEST(KeyQueue, TwoThreadsDeliverEverythingInOrder) {
    KeyQueue q;
    constexpr int COUNT = 200000;
    std::atomic<int> pushed{0};
    std::thread producer([&] {
        for (int i = 0; i < COUNT; ++i) {
            // The queue drops when full, so wait for room the way a test can:
            // never more than 15 ahead of what the consumer took.
            while (i - pushed.load(std::memory_order_acquire) >= 15) std::this_thread::yield();
            q.push(i & 0xFF);
        }
    });
    int expected = 0;
    while (expected < COUNT) {
        const int code = q.pop();
        if (code < 0) {
            std::this_thread::yield();
            continue;
        }
        ASSERT_EQ(code, expected & 0xFF);
        ++expected;
        pushed.store(expected, std::memory_order_release);
    }
    producer.join();
    EXPECT_TRUE(q.isEmpty());
}

TEST(PressedKeys, OnlyCodesZeroToSixtyThreeHaveABit) {
    PressedKeys keys;
    for (int code : {-1, 64, 100, 201, 1000}) keys.press(code);
    EXPECT_EQ(keys.load(), 0u);
    keys.press(0);
    keys.press(63);
    keys.press(36);
    EXPECT_EQ(keys.load(), (1ull << 0) | (1ull << 63) | (1ull << 36));
    EXPECT_TRUE(keys.isHeld(36));
    keys.release(36);
    keys.release(64);
    EXPECT_FALSE(keys.isHeld(36));
    EXPECT_EQ(keys.load(), (1ull << 0) | (1ull << 63));
    keys.clear();
    EXPECT_EQ(keys.load(), 0u);
}

TEST(WakeEvent, SignalsAreRememberedAndConsumedByOneWait) {
    WakeEvent event;
    EXPECT_FALSE(event.waitFor(std::chrono::milliseconds(1)));  // initially not signalled
    event.signal();
    event.signal();
    event.signal();
    EXPECT_TRUE(event.waitFor(std::chrono::milliseconds(0)));  // returns at once
    EXPECT_FALSE(event.waitFor(std::chrono::milliseconds(1)));  // all three consumed
}

// Ping-pong between two threads: each round's signal must wake the waiter
// even when it comes before the waiter blocks. A lost wake-up hangs the
// test (caught by the generous timeout on each wait).
TEST(WakeEvent, NoLostWakeUpsUnderTwoThreads) {
    WakeEvent to_worker, to_main;
    std::atomic<int> value{0};
    constexpr int ROUNDS = 20000;
    std::atomic<bool> failed{false};
    std::thread worker([&] {
        for (int i = 0; i < ROUNDS; ++i) {
            if (!to_worker.waitFor(std::chrono::seconds(10))) {
                failed = true;
                return;
            }
            value.fetch_add(1, std::memory_order_relaxed);
            to_main.signal();
        }
    });
    for (int i = 0; i < ROUNDS && !failed; ++i) {
        to_worker.signal();
        ASSERT_TRUE(to_main.waitFor(std::chrono::seconds(10))) << "round " << i;
        ASSERT_EQ(value.load(std::memory_order_relaxed), i + 1);
    }
    worker.join();
    EXPECT_FALSE(failed);
}

// The calculator thread's pattern: a producer publishes data and signals; a
// consumer drains and then waits. Whatever was published before a signal is
// seen after the wait that the signal ends.
TEST(WakeEvent, ProducerDataIsSeenAfterTheWake) {
    KeyQueue q;
    WakeEvent wake;
    constexpr int KEYS = 50000;
    std::atomic<int> taken{0};
    std::thread consumer([&] {
        int next = 0;
        while (next < KEYS) {
            for (int code = q.pop(); code >= 0; code = q.pop()) {
                EXPECT_EQ(code, next & 0xFF);
                ++next;
            }
            taken.store(next, std::memory_order_release);
            if (next < KEYS && !wake.waitFor(std::chrono::seconds(10))) {
                ADD_FAILURE() << "lost wake-up after " << next;
                return;
            }
        }
    });
    for (int i = 0; i < KEYS; ++i) {
        while (i - taken.load(std::memory_order_acquire) >= 15) std::this_thread::yield();
        q.push(i & 0xFF);
        wake.signal();
    }
    consumer.join();
    EXPECT_EQ(taken.load(), KEYS);
}
