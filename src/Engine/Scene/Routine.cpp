/*
 * Runs coroutines in steps, each tied to an owner object and optionally a node. Start runs a
 * routine up to its first wait and lists it; ResumeAll then steps the listed routines whose wait
 * is over. A routine and those it awaits share one entry, whose Leaf is the innermost and whose
 * Wait is the pending condition. Stopping just sets Finished, and the coroutine frames are freed
 * once the entry has left the list and nobody else holds it.
 */
#include "Engine/Scene/Routine.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Scene/Node.hpp"

#include <vector>

namespace Engine {

namespace Detail {
struct RoutineEntry {
    Routine::Handle Root;
    // The innermost routine running: the one whose wait is pending.
    Routine::Handle Leaf;
    Ref<Object> Owner;
    Ref<Node> OwnerNode;
    bool HasNode = false;
    WaitCondition Wait;
    std::int64_t LastFrame = -1;
    bool Finished = false;

    // Destroys Root alone: a nested routine belongs to the Routine object it was awaited through,
    // and Leaf is just a view of it.
    ~RoutineEntry() {
        if (Root)
            Root.destroy();
    }
};
} // namespace Detail

namespace {
std::vector<std::shared_ptr<Detail::RoutineEntry>>& Entries() {
    static std::vector<std::shared_ptr<Detail::RoutineEntry>> entries;
    return entries;
}

bool OwnerGone(const Detail::RoutineEntry& entry) {
    return !entry.Owner.IsLive() || (entry.HasNode && !entry.OwnerNode.IsLive());
}

bool Ready(const WaitCondition& wait) {
    switch (wait.Type) {
    case WaitCondition::Kind::NextFrame: return true;
    case WaitCondition::Kind::Frames: return Time::FrameCount() >= wait.Frame;
    // The small tolerance keeps rounding in the time sum from costing an extra frame.
    case WaitCondition::Kind::ScaledSeconds: return Time::Now() >= wait.Until - 1e-9;
    case WaitCondition::Kind::RealSeconds: return Time::RealNow() >= wait.Until - 1e-9;
    case WaitCondition::Kind::Predicate: return !wait.Done || wait.Done();
    }
    return true;
}

// Resumes the innermost routine; whenever one ends, resumes the routine that awaited it, until one waits again.
void Step(Detail::RoutineEntry& entry) {
    entry.LastFrame = Time::FrameCount();
    entry.Leaf.resume();
    while (!entry.Finished) {
        // Read anew each round, since a resumed parent may have awaited another routine and moved
        // Leaf.
        Routine::Handle leaf = entry.Leaf;
        if (!leaf.done())
            return;
        Routine::Handle parent = leaf.promise().Continuation;
        if (!parent) {
            entry.Finished = true;
            return;
        }
        entry.Leaf = parent;
        parent.resume(); // ends the awaiting expression, which frees the finished routine
    }
}
} // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine failed: {}", e.what());
    } catch (...) {
        Log::Error("Routine failed.");
    }
    // The whole routine ends, enclosing routines included.
    if (Entry)
        Entry->Finished = true;
    Continuation = {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_)
            handle_.destroy();
        // The source must let go of the handle, or both destructors would destroy the same frame.
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

// Runs the child at once, inside the awaiting routine's step, so a child that never waits costs no
// frame. Returning true keeps the awaiting routine suspended.
bool Routine::await_suspend(Handle awaiting) noexcept {
    auto& child = handle_.promise();
    child.Continuation = awaiting;
    child.Entry = awaiting.promise().Entry;
    if (child.Entry)
        child.Entry->Leaf = handle_;
    handle_.resume();
    if (child.Entry && child.Entry->Finished)
        return true; // it failed: the whole routine ends
    if (!handle_.done())
        return true; // it waits: the scheduler resumes it later
    if (child.Entry)
        child.Entry->Leaf = awaiting;
    return false; // done without waiting: the awaiting routine goes straight on
}

// The handle holds a weak pointer, so this does nothing once the entry is gone. The frame is not
// destroyed here, which lets a routine stop itself while running.
void RoutineHandle::Stop() {
    if (auto entry = entry_.lock())
        entry->Finished = true;
}

bool RoutineHandle::IsRunning() const {
    auto entry = entry_.lock();
    return entry && !entry->Finished;
}

void WaitCondition::await_suspend(Routine::Handle awaiting) noexcept {
    if (auto* entry = awaiting.promise().Entry) {
        // Moved into the entry, where ResumeAll checks it after this routine has suspended.
        entry->Wait = std::move(*this);
        entry->Leaf = awaiting;
    }
}

// The deadline is fixed when Wait is called, not when it is awaited: Wait(2) called at 10.0 ends
// at 12.0.
WaitCondition Wait(float seconds) {
    return {WaitCondition::Kind::ScaledSeconds, Time::Now() + seconds, 0, {}};
}
WaitCondition WaitReal(float seconds) {
    return {WaitCondition::Kind::RealSeconds, Time::RealNow() + seconds, 0, {}};
}
WaitCondition NextFrame() {
    return {WaitCondition::Kind::NextFrame, 0, 0, {}};
}
// WaitFrames(3) in frame 100 is ready in frame 103. Zero still waits for the next frame, as
// ResumeAll steps an entry once per frame at most.
WaitCondition WaitFrames(int frames) {
    return {WaitCondition::Kind::Frames, 0, Time::FrameCount() + frames, {}};
}
WaitCondition WaitUntil(std::function<bool()> done) {
    return {WaitCondition::Kind::Predicate, 0, 0, std::move(done)};
}
WaitCondition WaitWhile(std::function<bool()> busy) {
    return WaitUntil([busy = std::move(busy)] { return !busy(); });
}

RoutineHandle Routines::Start(const Object& owner, Routine routine, const Node* node) {
    auto entry = std::make_shared<Detail::RoutineEntry>();
    entry->Root = routine.Release();
    if (!entry->Root)
        return {};
    // Must be set before the first step: awaits reach the entry through the promise to store their
    // wait and Leaf.
    entry->Root.promise().Entry = entry.get();
    entry->Leaf = entry->Root;
    entry->Owner = Ref<Object>(const_cast<Object*>(&owner));
    if (node) {
        entry->OwnerNode = Ref<Node>(const_cast<Node*>(node));
        entry->HasNode = true;
    }
    Step(*entry);
    // A routine that ended in its first step is never listed, and the empty handle reports that it
    // is not running.
    if (entry->Finished)
        return {};
    Entries().push_back(entry);
    return RoutineHandle(entry);
}

// Marks without erasing, so a routine may call this while ResumeAll goes through the list.
void Routines::StopAll(const Object& owner) {
    for (auto& entry : Entries())
        if (entry->Owner.Get() == &owner)
            entry->Finished = true;
}

void Routines::ResumeAll() {
    auto& entries = Entries();
    // Routines started during this step join the list but wait for the next frame.
    const std::size_t count = entries.size();
    // Goes by index because a routine started during a step appends to the vector, which may
    // reallocate and invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        auto entry = entries[i]; // keeps it alive if the routine stops itself
        if (entry->Finished || OwnerGone(*entry)) {
            entry->Finished = true;
            continue;
        }
        if (entry->LastFrame == Time::FrameCount())
            continue;
        // An inactive node holds the routine back, but time waits keep their deadline: one that
        // passes meanwhile ends at the first check after the node is active again.
        if (entry->HasNode && !entry->OwnerNode->ActiveInHierarchy())
            continue;
        if (!Ready(entry->Wait))
            continue;
        Step(*entry);
    }
    std::erase_if(entries, [](const auto& entry) { return entry->Finished; });
}

void Routines::EndOrphans() {
    auto& entries = Entries();
    for (auto& entry : entries)
        if (OwnerGone(*entry))
            entry->Finished = true;
    // Move them out first: destroying a coroutine frame runs destructors that may start or stop routines.
    std::vector<std::shared_ptr<Detail::RoutineEntry>> ended;
    for (auto& entry : entries)
        if (entry->Finished)
            ended.push_back(entry);
    std::erase_if(entries, [](const auto& entry) { return entry->Finished; });
    ended.clear();
}

// Includes finished entries that have not been erased yet.
int Routines::Count() {
    return static_cast<int>(Entries().size());
}

} // namespace Engine
