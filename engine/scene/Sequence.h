/*
 * Wraps a coroutine in a move-only owner and turns each co_await into a plain wait record.
 * WaitSeconds, WaitUntil and the other wait functions fill a SequenceWait; awaiting the result
 * moves that record into the coroutine's promise, where the holder of the handle can read it to
 * decide when to resume. Nothing here resumes a coroutine: Release gives the handle to whoever
 * will.
 */
#pragma once
// Timed sequences are C++20 coroutines owned by a behaviour:
//
//   Sequence FinalAttack::Attack() {
//       co_await WaitSeconds(1);
//       hit();
//       co_await WaitSeconds(2);
//       LevelDidFailed();
//   }
//   ...
//   StartSequence(Attack());
#include <coroutine>
#include <cstdint>
#include <functional>

namespace eng {

struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

struct SequenceWait {
    enum class Kind { None, Seconds, NextFrame, Until, RealSeconds, Sequence };
    Kind kind = Kind::None;
    double until = 0;          // game or real seconds
    long frame = 0;            // frame the wait began in
    std::function<bool()> predicate;
    uint64_t other = 0;
};

class Sequence {
public:
    struct promise_type {
        SequenceWait wait;
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // Starts suspended, so calling a coroutine function runs none of its body until the handle
        // is first resumed.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Staying suspended at the end keeps the frame alive, so the handle can still be asked
        // whether it is done. Otherwise the frame would free itself and the later destroy() would
        // hit freed memory.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            // The coroutine held so far must go first, or its frame would leak.
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (h_) h_.destroy();
    }
    // After this the caller must destroy the coroutine; the emptied h_ turns the destructor into a
    // no-op.
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    Handle h_;
};

namespace detail {
double SequenceNow();
double SequenceRealNow();
long SequenceFrame();
}  // namespace detail

struct SequenceAwaiter {
    SequenceWait wait;
    // Never ready, so even a wait whose time has already come suspends once.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

// Waits `seconds` of game time; a wait of 0 lasts until the next frame.
inline SequenceAwaiter WaitSeconds(float seconds) {
    SequenceWait w;
    w.kind = SequenceWait::Kind::Seconds;
    // The deadline is absolute and fixed at the call: at game time 12.5, WaitSeconds(2) stores
    // 14.5.
    w.until = detail::SequenceNow() + double(seconds);
    w.frame = detail::SequenceFrame();
    return {std::move(w)};
}
inline SequenceAwaiter NextFrame() {
    SequenceWait w;
    w.kind = SequenceWait::Kind::NextFrame;
    w.frame = detail::SequenceFrame();
    return {std::move(w)};
}
inline SequenceAwaiter WaitUntil(std::function<bool()> predicate) {
    SequenceWait w;
    w.kind = SequenceWait::Kind::Until;
    w.predicate = std::move(predicate);
    w.frame = detail::SequenceFrame();
    return {std::move(w)};
}
inline SequenceAwaiter WaitRealSeconds(float seconds) {
    SequenceWait w;
    w.kind = SequenceWait::Kind::RealSeconds;
    w.until = detail::SequenceRealNow() + double(seconds);
    w.frame = detail::SequenceFrame();
    return {std::move(w)};
}
// Waits until another sequence has finished or was stopped.
inline SequenceAwaiter WaitFor(SequenceHandle other) {
    SequenceWait w;
    w.kind = SequenceWait::Kind::Sequence;
    w.other = other.id;
    w.frame = detail::SequenceFrame();
    return {std::move(w)};
}

}  // namespace eng
