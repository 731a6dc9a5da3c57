// The queue of a run's worker threads: jobs start in the order queued, each outcome is taken
// by its ticket, an abandoned job is dropped or told, and the run's thread is never left
// waiting for an outcome that cannot come.
#include "engine/job_queue.h"
#include "engine/run_threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace kv {
namespace {

using Queue = JobQueue<int, int>;
using namespace std::chrono_literals;

TEST(JobQueue, ThreadsTakeJobsInOrderAndEachOutcomeComesBackByItsTicket) {
    Queue queue;
    std::vector<int> startedBy(200, -1);
    std::vector<std::vector<std::size_t>> started(4);
    WorkerThreads pool(4, queue.Stop(), [&](int k) {
        while (auto taken = queue.Next()) {
            started[k].push_back(taken->Number);
            startedBy[taken->Number] = k;
            queue.Put(taken->Number, std::make_unique<int>(taken->Work * 3));
        }
    });
    ASSERT_EQ(pool.Count(), 4);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(queue.Queue(1000 + i), static_cast<std::size_t>(i));
    for (std::size_t t = 0; t < 200; ++t) {
        const std::unique_ptr<int> out = queue.Take(t, 10ms, [] { return true; });
        ASSERT_TRUE(out) << t;
        EXPECT_EQ(*out, (1000 + static_cast<int>(t)) * 3);
    }
    pool.Stop();
    for (int k : startedBy) EXPECT_NE(k, -1);
    for (const auto& tickets : started) EXPECT_TRUE(std::is_sorted(tickets.begin(), tickets.end()));
}

// Jobs queued in bursts while threads finish others, go to sleep and are woken: a wake that
// reaches a thread which has just gone to sleep with nothing to do must not be spent there
// while a job waits. Each outcome is waited for at most a few seconds.
TEST(JobQueue, EveryJobQueuedWhileThreadsComeAndGoIsTaken) {
    for (int threads : {2, 3, 8}) {
        Queue queue;
        WorkerThreads pool(threads, queue.Stop(), [&](int) {
            while (auto taken = queue.Next()) {
                // Some jobs take a moment, so that threads are busy when the next are queued.
                if (taken->Work % 7 == 0) std::this_thread::yield();
                queue.Put(taken->Number, std::make_unique<int>(taken->Work));
            }
        });
        ASSERT_EQ(pool.Count(), threads);
        std::size_t next = 0;
        for (int burst = 0; burst < 3000; ++burst) {
            const std::size_t from = queue.Queued();
            for (int k = 0; k < 1 + burst % 3; ++k) queue.Queue(static_cast<int>(from) + k);
            for (; next < queue.Queued(); ++next) {
                const auto deadline = std::chrono::steady_clock::now() + 5s;
                const std::unique_ptr<int> out = queue.Take(
                    next, 1ms, [&] { return std::chrono::steady_clock::now() < deadline; });
                ASSERT_TRUE(out) << threads << " threads: job " << next << " never taken";
            }
        }
        pool.Stop();
    }
}

// The worker's side is played by the test's own thread, so every step is seen in turn.
TEST(JobQueue, AnAbandonedJobIsDroppedToldOrGivenBack) {
    Queue queue;
    for (int i = 0; i < 4; ++i) queue.Queue(i);
    std::optional<Queue::Taken> running = queue.Next(); // ticket 0, under way
    std::optional<Queue::Taken> done = queue.Next();    // ticket 1, about to finish
    ASSERT_TRUE(running && done);
    EXPECT_EQ(queue.Put(done->Number, std::make_unique<int>(11)), nullptr);

    // Tickets 1..3 no longer wanted; ticket 0 still is.
    const auto finished = queue.Abandon(1);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(*finished[0], 11);
    EXPECT_FALSE(running->Unwanted());
    EXPECT_TRUE(done->Unwanted());
    EXPECT_EQ(queue.Take(1, 10ms, [] { return true; }), nullptr);
    EXPECT_EQ(queue.Take(3, 10ms, [] { return true; }), nullptr);

    // The jobs not started are gone: the next thread starts the job queued after them.
    queue.Queue(40);
    std::optional<Queue::Taken> next = queue.Next();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->Number, 4u);
    EXPECT_EQ(next->Work, 40);
    EXPECT_FALSE(next->Unwanted());

    // An outcome of an abandoned ticket comes back to the thread that made it.
    queue.Abandon(0);
    EXPECT_TRUE(running->Unwanted());
    const std::unique_ptr<int> back = queue.Put(running->Number, std::make_unique<int>(7));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, 7);
}

TEST(JobQueue, AFinishedOutcomeIsLookedAtWithoutTakingIt) {
    Queue queue;
    for (int i = 0; i < 3; ++i) queue.Queue(i);
    const auto twice = [](const int& out) { return out * 2; };
    std::optional<Queue::Taken> first = queue.Next();
    std::optional<Queue::Taken> second = queue.Next();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(queue.Peek(0, twice), std::nullopt); // under way
    queue.Put(first->Number, std::make_unique<int>(21));
    queue.Put(second->Number, std::make_unique<int>(8));
    EXPECT_EQ(queue.Peek(0, twice), 42);
    EXPECT_EQ(queue.Peek(0, twice), 42);           // still there
    EXPECT_EQ(queue.Peek(2, twice), std::nullopt); // never started
    EXPECT_EQ(queue.Peek(7, twice), std::nullopt); // never queued
    const std::unique_ptr<int> taken = queue.Take(0, 10ms, [] { return true; });
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, 21);
    EXPECT_EQ(queue.Peek(0, twice), std::nullopt); // taken
    queue.Abandon(1);
    EXPECT_EQ(queue.Peek(1, twice), std::nullopt); // no longer wanted
}

TEST(JobQueue, AnOutcomeHandedToAJobNotStartedIsTakenAndNoThreadRunsIt) {
    Queue queue;
    for (int i = 0; i < 4; ++i) queue.Queue(10 + i);
    std::optional<Queue::Taken> first = queue.Next(); // ticket 0, under way
    ASSERT_TRUE(first);
    // Only jobs not started can take it: 10 is under way, 99 is nowhere.
    auto back =
        queue.Fill(std::make_unique<int>(5), [](int job) { return job == 10 || job == 99; });
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, 5);
    EXPECT_EQ(queue.Fill(std::move(back), [](int job) { return job >= 12; }), nullptr);
    const std::unique_ptr<int> taken = queue.Take(2, 10ms, [] { return true; });
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, 5);
    // Threads start the others in order and skip the filled one.
    std::optional<Queue::Taken> second = queue.Next();
    std::optional<Queue::Taken> third = queue.Next();
    ASSERT_TRUE(second && third);
    EXPECT_EQ(second->Number, 1u);
    EXPECT_EQ(third->Number, 3u);
}

TEST(JobQueue, AKnownOutcomeIsTakenAtOnceAndNoThreadRunsIt) {
    Queue queue;
    const auto known = queue.QueueDone(std::make_unique<int>(5));
    queue.Queue(6);
    const std::unique_ptr<int> out = queue.Take(known, 10s, [] { return false; });
    ASSERT_TRUE(out);
    EXPECT_EQ(*out, 5);
    std::optional<Queue::Taken> next = queue.Next();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->Work, 6);
}

TEST(JobQueue, TheWaitingThreadDoesItsIdleWorkAndCanStopWaiting) {
    Queue queue;
    const auto ticket = queue.Queue(1);
    EXPECT_EQ(queue.Take(ticket + 1, 10ms, [] { return true; }), nullptr) << "never queued";

    // Idle work every step until it says stop.
    int turns = 0;
    EXPECT_EQ(queue.Take(ticket, 1ms, [&] { return ++turns < 3; }), nullptr);
    EXPECT_EQ(turns, 3);

    // A wake does the idle work at once, long before the step.
    std::atomic<bool> idled{false};
    std::thread waker([&] {
        std::this_thread::sleep_for(20ms);
        queue.Wake();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(queue.Take(ticket, 60s,
                         [&] {
                             idled = true;
                             return false;
                         }),
              nullptr);
    waker.join();
    EXPECT_TRUE(idled);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
}

TEST(JobQueue, AStopEndsTheThreadsAndTellsTheJobsUnderWay) {
    Queue queue;
    queue.Queue(1);
    std::optional<Queue::Taken> running = queue.Next();
    ASSERT_TRUE(running);
    std::atomic<bool> ended{false};
    WorkerThreads pool(2, queue.Stop(), [&](int) {
        while (queue.Next()) {
        }
        ended = true;
    });
    pool.Stop();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(running->Unwanted());
    EXPECT_FALSE(queue.Next());
}

} // namespace
} // namespace kv
