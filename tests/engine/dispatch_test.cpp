// The callback queue: work from other threads reaches the main thread at a drain, and booked answers run at the
// drain that reaches their moment, in order of moment and booking, however late their thread delivers them.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/dispatch.h"

namespace {

using mg::CallbackQueue;

TEST(CallbackQueue, BookedAnswersRunAtTheirMomentInOrderAndTheDrainWaitsForLateOnes) {
    CallbackQueue q;
    std::vector<std::string> ran;
    auto late = q.Book(1.0);
    auto early = q.Book(0.5);
    auto tie = q.Book(1.0);  // the same moment as `late`, booked after it
    auto future = q.Book(2.0);
    auto deliver = [&q, &ran](CallbackQueue::Ticket t, std::string name, int delayMs) {
        return std::thread([&q, &ran, t, name, delayMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            CallbackQueue::Delivery d(q, t);
            q.Post([&ran, name] { ran.push_back(name); });
        });
    };
    // Delivered in the opposite order, `late` long after the drain has started waiting.
    std::vector<std::thread> threads;
    threads.push_back(deliver(future, "future", 0));
    threads.push_back(deliver(tie, "tie", 0));
    threads.push_back(deliver(early, "early", 5));
    threads.push_back(deliver(late, "late", 60));
    q.Post([&ran] { ran.push_back("posted"); });

    q.Drain(0.4);
    EXPECT_EQ(ran, std::vector<std::string>{"posted"});
    q.Drain(1.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"posted", "early", "late", "tie"}));
    for (auto& t : threads) t.join();
    EXPECT_EQ(q.booked(), 1u);
    q.Drain(5);
    EXPECT_EQ(ran.back(), "future");
    EXPECT_EQ(q.booked(), 0u);
}

TEST(CallbackQueue, WorkPostedOrBookedDuringADrainWaitsForTheNext) {
    CallbackQueue q;
    int runs = 0;
    q.Post([&] {
        ++runs;
        q.Post([&] { ++runs; });
        auto t = q.Book(0);
        CallbackQueue::Delivery d(q, t);  // delivered at once, on this thread
        q.Post([&] { ++runs; });
    });
    q.Drain(1);
    EXPECT_EQ(runs, 1);
    q.Drain(1);
    EXPECT_EQ(runs, 3);
}

}  // namespace
