/*
 * Hands closures from other threads to whichever thread calls Drain, with one mutex guarding the
 * lists and released while closures run, so they may post or book again. A thread-local pointer to
 * the innermost Delivery tells Post which place to fill. Ending a Delivery completes its place and
 * wakes a waiting Drain.
 */
#include "platform/dispatch.h"

#include <algorithm>

namespace mg {

namespace {
// The delivery running on this thread, innermost first.
thread_local CallbackQueue::Delivery* tl_delivery = nullptr;
}  // namespace

CallbackQueue::CallbackQueue() : mainThread_(std::this_thread::get_id()) {}

void CallbackQueue::Post(Work work) {
    if (!work) return;
    std::lock_guard lock(mutex_);
    if (tl_delivery && &tl_delivery->queue_ == this) {
        auto it = places_.find(tl_delivery->ticket_);
        // A place already completed or run takes no more work; the closure then falls through to
        // the general list.
        if (it != places_.end() && !it->second.complete) {
            it->second.work.push_back(std::move(work));
            return;
        }
    }
    posted_.push_back(std::move(work));
}

CallbackQueue::Ticket CallbackQueue::Book(double due) {
    std::lock_guard lock(mutex_);
    Ticket t = nextTicket_++;
    places_.emplace(t, Place{due, {}, false});
    return t;
}

CallbackQueue::Delivery::Delivery(CallbackQueue& queue, Ticket ticket)
    : queue_(queue), ticket_(ticket), outer_(tl_delivery) {
    tl_delivery = this;
}

CallbackQueue::Delivery::~Delivery() {
    // Deliveries nest as a stack, so each must end on the thread that began it, newest first.
    tl_delivery = outer_;
    queue_.Complete(ticket_);
}

void CallbackQueue::Complete(Ticket ticket) {
    {
        std::lock_guard lock(mutex_);
        auto it = places_.find(ticket);
        if (it == places_.end()) return;
        it->second.complete = true;
    }
    delivered_.notify_all();
}

bool CallbackQueue::Delivering() const { return tl_delivery && &tl_delivery->queue_ == this; }

std::size_t CallbackQueue::booked() const {
    std::lock_guard lock(mutex_);
    return places_.size();
}

void CallbackQueue::Drain(double now) {
    std::vector<Work> posted;
    std::vector<std::pair<double, Ticket>> due;
    {
        std::lock_guard lock(mutex_);
        posted.swap(posted_);
        for (auto& [ticket, place] : places_)
            if (place.due <= now) due.emplace_back(place.due, ticket);
    }
    for (auto& w : posted) w();
    // Pairs compare by moment, then ticket: (2.0, 5), (1.5, 7), (2.0, 3) run as tickets 7, 3, 5.
    std::sort(due.begin(), due.end());
    for (auto& entry : due) {
        const Ticket ticket = entry.second;
        std::vector<Work> work;
        {
            std::unique_lock lock(mutex_);
            // Every booked ticket needs a Delivery that ends, or this wait never returns once its
            // moment comes.
            delivered_.wait(lock, [&] {
                auto it = places_.find(ticket);
                return it == places_.end() || it->second.complete;
            });
            auto it = places_.find(ticket);
            if (it == places_.end()) continue;
            work = std::move(it->second.work);
            places_.erase(it);
        }
        for (auto& w : work) w();
    }
}

}  // namespace mg
