#pragma once
// Object is the base of everything that the scene tree owns (nodes and components). Ref<T> is the only way to keep a
// pointer to one across frames: it reads as none once its target has been destroyed.

#include <cstdint>
#include <memory>
#include <type_traits>

namespace Engine {

namespace Detail {
// Shared between an object and the Refs to it. The object clears `Alive` in its destructor.
struct LifeToken {
    bool Alive = true;
};
} // namespace Detail

class Object {
public:
    Object() : token_(std::make_shared<Detail::LifeToken>()), id_(NextId()) {}
    virtual ~Object() { token_->Alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // A process-wide number, unique for the life of the process; handy as a tween or log key.
    std::uint64_t InstanceId() const { return id_; }

    // True from the moment destruction was asked until the object is gone at the end of the frame.
    bool IsDestroying() const { return destroying_; }

protected:
    bool destroying_ = false;

private:
    template <class T>
    friend class Ref;
    static std::uint64_t NextId();

    std::shared_ptr<Detail::LifeToken> token_;
    std::uint64_t id_;
};

// A weak reference to an Object (or anything derived from it). Cheap to copy; main thread only.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target)
            token_ = static_cast<const Object*>(target)->token_;
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return token_ && token_->Alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Alive and not yet asked to be destroyed.
    bool IsLive() const {
        T* target = Get();
        return target && !static_cast<const Object*>(target)->IsDestroying();
    }
    void Reset() {
        token_.reset();
        ptr_ = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    std::shared_ptr<const Detail::LifeToken> token_;
    T* ptr_ = nullptr;
};

} // namespace Engine
