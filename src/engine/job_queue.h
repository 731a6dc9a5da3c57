// The work of a run's worker threads: jobs handed out in the order the run's thread queued
// them, each outcome taken back by its ticket. A job no longer wanted is dropped before it
// starts, and the thread running one sees that it is no longer wanted. Execute's test cases
// and the optimizer's evaluations both run through it, with WorkerThreads on its stop.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

namespace kv {

template <class Job, class Outcome> class JobQueue {
public:
    using Ticket = std::size_t;

private:
    struct Slot {
        std::optional<Job> Work; ///< until a thread starts it
        std::unique_ptr<Outcome> Done;
        std::atomic<bool> Abandoned{false};
    };

public:
    /// A job as a thread started it.
    class Taken {
    public:
        Ticket Number = 0;
        Job Work;
        /// True when the job is no longer wanted: abandoned, or the threads stop.
        bool Unwanted() const {
            return stop_.stop_requested() || abandoned_->load(std::memory_order_relaxed);
        }

    private:
        friend class JobQueue;
        Taken(Ticket number, Job work, const std::atomic<bool>& abandoned, std::stop_token stop)
            : Number(number), Work(std::move(work)), abandoned_(&abandoned),
              stop_(std::move(stop)) {}
        const std::atomic<bool>* abandoned_; // a deque's elements stay where they are
        std::stop_token stop_;
    };

    /// The one stop of the queue's threads: give it to their WorkerThreads.
    std::stop_source Stop() const { return stop_; }

    // --- the run's thread

    /// Queues `job`; gives its ticket, counting from 0.
    Ticket Queue(Job job) {
        bool wake = false;
        Ticket ticket = 0;
        {
            std::lock_guard lock(mutex_);
            ticket = slots_.size();
            slots_.emplace_back().Work = std::move(job);
            // A busy thread takes the job when it is done, and a thread woken already takes
            // it or wakes the next: only the first of several jobs wakes a thread from here.
            wake = WakeOne();
        }
        if (wake) work_.notify_one();
        return ticket;
    }

    /// Queues a job whose outcome is known already: its ticket gives `outcome` at once.
    Ticket QueueDone(std::unique_ptr<Outcome> outcome) {
        std::lock_guard lock(mutex_);
        slots_.emplace_back().Done = std::move(outcome);
        return slots_.size() - 1;
    }

    /// Every ticket queued so far.
    std::size_t Queued() const {
        std::lock_guard lock(mutex_);
        return slots_.size();
    }

    /// The jobs queued so far from ticket `from` on are no longer wanted: the ones not
    /// started are dropped, the ones under way see it, and none of their tickets is taken.
    /// Gives the outcomes of those that had finished.
    std::vector<std::unique_ptr<Outcome>> Abandon(Ticket from) {
        std::vector<std::unique_ptr<Outcome>> finished;
        std::lock_guard lock(mutex_);
        for (Ticket t = from; t < slots_.size(); ++t) {
            Slot& s = slots_[t];
            s.Abandoned.store(true, std::memory_order_relaxed);
            s.Work.reset();
            if (s.Done) finished.push_back(std::move(s.Done));
        }
        return finished;
    }

    /// Calls `look(outcome)` under the lock when `ticket` has finished and is still wanted, and
    /// gives what it gave; none otherwise. The outcome stays for Take.
    template <class Look>
    auto Peek(Ticket ticket, Look&& look) const
        -> std::optional<decltype(look(std::declval<const Outcome&>()))> {
        std::lock_guard lock(mutex_);
        if (ticket >= slots_.size()) return std::nullopt;
        const Slot& s = slots_[ticket];
        if (s.Abandoned.load(std::memory_order_relaxed) || !s.Done) return std::nullopt;
        return look(*s.Done);
    }

    /// Hands `outcome` to the first job queued and not started for which `fits(job)` holds,
    /// as if a thread had run it; gives `outcome` back when none fits.
    template <class Fits>
    std::unique_ptr<Outcome> Fill(std::unique_ptr<Outcome> outcome, Fits&& fits) {
        {
            std::lock_guard lock(mutex_);
            for (Ticket t = next_; t < slots_.size(); ++t) {
                Slot& s = slots_[t];
                if (!s.Work || s.Abandoned.load(std::memory_order_relaxed) || !fits(*s.Work))
                    continue;
                s.Work.reset();
                s.Done = std::move(outcome);
                break;
            }
        }
        if (outcome) return outcome;
        ready_.notify_all();
        return nullptr;
    }

    /// Waits for the outcome of `ticket`, calling `idle()` (without the lock) every `step`
    /// and whenever Wake is called; stops waiting when it returns false. None when the
    /// ticket was never queued or was abandoned, or idle stopped the wait.
    template <class Idle>
    std::unique_ptr<Outcome> Take(Ticket ticket, std::chrono::milliseconds step, Idle&& idle) {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (ticket >= slots_.size()) return nullptr;
            Slot& s = slots_[ticket];
            if (s.Abandoned.load(std::memory_order_relaxed)) return nullptr;
            if (s.Done) return std::move(s.Done);
            const std::size_t seen = wakes_;
            ready_.wait_for(lock, step, [&] { return s.Done != nullptr || wakes_ != seen; });
            if (s.Done) continue;
            lock.unlock();
            const bool goOn = idle();
            lock.lock();
            if (!goOn) return nullptr;
        }
    }

    /// Has the run's thread, waiting in Take, do its idle work now.
    void Wake() {
        {
            std::lock_guard lock(mutex_);
            ++wakes_;
        }
        ready_.notify_all();
    }

    // --- a worker thread

    /// Waits for the next job and starts it; none once the threads stop.
    std::optional<Taken> Next() {
        std::unique_lock lock(mutex_);
        for (;;) {
            while (next_ >= slots_.size() && !stop_.stop_requested()) {
                ++waiting_;
                // A wake under way is spent by whichever thread sees it first, also one that
                // was busy when it was asked for: the wake itself is sent after the lock is
                // let go, and may reach a thread that has just come to wait with nothing to
                // do. Were it spent there unseen, the next job queued would wake nobody.
                work_.wait(lock, stop_.get_token(),
                           [&] { return wakePending_ || next_ < slots_.size(); });
                --waiting_;
                wakePending_ = false;
            }
            if (stop_.stop_requested()) return std::nullopt;
            const Ticket ticket = next_++;
            Slot& s = slots_[ticket];
            // Dropped, or queued with its outcome known.
            if (!s.Work) continue;
            Job work = std::move(*s.Work);
            s.Work.reset();
            // More jobs wait: this thread wakes the next sleeping one, not the run's thread.
            const bool wake = next_ < slots_.size() && WakeOne();
            Taken taken(ticket, std::move(work), s.Abandoned, stop_.get_token());
            lock.unlock();
            if (wake) work_.notify_one();
            return taken;
        }
    }

    /// Hands over the outcome of `ticket`; gives it back when the ticket was abandoned.
    std::unique_ptr<Outcome> Put(Ticket ticket, std::unique_ptr<Outcome> outcome) {
        {
            std::lock_guard lock(mutex_);
            Slot& s = slots_[ticket];
            if (s.Abandoned.load(std::memory_order_relaxed)) return outcome;
            s.Done = std::move(outcome);
        }
        ready_.notify_all();
        return nullptr;
    }

private:
    // Under the lock: whether a sleeping thread is to be woken for a job just queued or left
    // waiting, marking a wake as under way. One wake at a time is enough: the thread that
    // sees it wakes the next when it finds more.
    bool WakeOne() {
        if (waiting_ == 0 || wakePending_) return false;
        wakePending_ = true;
        return true;
    }

    mutable std::mutex mutex_;
    std::condition_variable_any work_; ///< a job was queued (or the threads stop)
    std::condition_variable ready_;    ///< an outcome arrived, or Wake
    std::deque<Slot> slots_;           ///< by ticket
    Ticket next_ = 0;                  ///< the next ticket a thread starts
    std::size_t waiting_ = 0;          ///< threads waiting for a job
    bool wakePending_ = false;         ///< a wake was asked for and no thread has seen it
    std::size_t wakes_ = 0;
    std::stop_source stop_;
};

} // namespace kv
