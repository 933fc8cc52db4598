// The one way work from other threads reaches the game: a queue that the frame loop drains on the main thread at a
// fixed point of every frame (right after the clock moves, before anything starts or updates).
//
// Two kinds of entries:
// - Posted work, from any thread: it runs at the next drain, in the order posted.
// - Booked answers, for services that must repeat exactly from a seed (the simulated ad networks): the main thread
//   books a place for a moment of unscaled time; another thread later delivers the answer's work into that place
//   (`Delivery`). The drain that reaches the moment runs the booked places due by then in order of moment and
//   booking, and waits for any whose work has not been delivered yet. So an answer reaches the game at the frame
//   its moment says, whatever the other thread's own timing.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace mg {

class CallbackQueue {
public:
    using Work = std::function<void()>;
    using Ticket = std::uint64_t;

    CallbackQueue();

    // Any thread. Inside a Delivery on this thread the work joins that delivery's booked place instead.
    void Post(Work work);
    // Main thread: a place for an answer due at `due` seconds of unscaled time.
    Ticket Book(double due);

    // Delivers into a booked place: everything posted on this thread while it lives joins the place, which is
    // complete when it ends (even with nothing posted).
    class Delivery {
    public:
        Delivery(CallbackQueue& queue, Ticket ticket);
        ~Delivery();
        Delivery(const Delivery&) = delete;
        Delivery& operator=(const Delivery&) = delete;

    private:
        friend class CallbackQueue;
        CallbackQueue& queue_;
        Ticket ticket_;
        Delivery* outer_;
    };

    // Main thread: runs the work posted so far, then every booked place due by `now` (booked before this drain),
    // waiting for those not yet complete. Work posted or booked while it runs waits for the next drain.
    void Drain(double now);

    bool OnMainThread() const { return std::this_thread::get_id() == mainThread_; }
    // Whether a Delivery into this queue is running on this thread: work for the main thread that comes up now
    // belongs in the delivery's place, not run at once (the browser build delivers on the main thread itself).
    bool Delivering() const;
    // Booked places not yet run (tests).
    std::size_t booked() const;

private:
    struct Place {
        double due;
        std::vector<Work> work;
        bool complete = false;
    };
    void Complete(Ticket ticket);

    mutable std::mutex mutex_;
    std::condition_variable delivered_;
    std::vector<Work> posted_;
    std::map<Ticket, Place> places_;
    Ticket nextTicket_ = 1;
    std::thread::id mainThread_;
};

}  // namespace mg
