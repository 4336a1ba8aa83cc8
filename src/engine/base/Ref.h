#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/base/ObjectHeap.h"

namespace vantor2d {

class Ref;

// Side data that a higher floor hangs on an engine object. It is destroyed when the object's last reference goes,
// before any of the object's own destructors run.
class RefAttachment {
public:
    virtual ~RefAttachment() = default;
};

// Base of all reference-counted engine objects. They live on the heap, belong to the frame thread, and start with one
// reference, which makeRef hands to a RefPtr. They die only through their last release.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // Objects live in the object heap. The storage of one may outlive it, holding its liveness record.
    static void* operator new(size_t size) { return objectHeap::allocate(size); }
    static void* operator new(size_t size, const std::nothrow_t& /*nothrow*/) noexcept {
        try {
            return objectHeap::allocate(size);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    static void* operator new(size_t size, std::align_val_t alignment) = delete;
    // Only for a constructor that throws: objects die through their last release.
    static void operator delete(void* storage) noexcept { objectHeap::release(storage); }
    static void operator delete(void* storage, const std::nothrow_t& /*nothrow*/) noexcept {
        objectHeap::release(storage);
    }

    void retain() { ++referenceCount_; }
    void release() {
        if (--referenceCount_ == 0) destroy();
    }
    // Gives one reference to the autorelease pool, which releases it when the frame ends.
    void autorelease();
    uint64_t getReferenceCount() const { return referenceCount_; }

    RefAttachment* getAttachment() const { return attachment_.get(); }
    void setAttachment(std::unique_ptr<RefAttachment> attachment) { attachment_ = std::move(attachment); }

    static size_t getLiveCount();

protected:
    Ref();
    virtual ~Ref();

private:
    template <class T>
    friend class WeakPtr;

    // What the object's weak pointers share. It lies in the object, beside the count, so that a weak pointer's check
    // reads the line that using the object reads anyway. When the object dies while weak pointers remain, its storage
    // stays, holding only this record, until the last of them goes.
    struct Lifeline {
        static constexpr uint32_t kAlive = 0;
        static constexpr uint32_t kDying = 1;

        uint32_t holders = 0;
        // Once the object is gone, how far the record lies from the start of the storage that it keeps.
        uint32_t state = kAlive;

        bool isAlive() const { return state == kAlive; }
    };

    Lifeline* holdLifeline() {
        ++lifeline_.holders;
        return &lifeline_;
    }
    static void dropLifeline(Lifeline* lifeline) noexcept;
    void destroy() noexcept;
    // Destroys the object, and gives back its storage unless weak pointers hold its record.
    void dispose() noexcept;

    uint64_t referenceCount_ = 1;
    Lifeline lifeline_;
    std::unique_ptr<RefAttachment> attachment_;
};

// Releases all that was autoreleased, including what those releases autorelease. Called when a frame ends.
void drainAutoreleasePool();

// Sets a step that runs each time the pool has been drained. No engine operation is under way then.
void setAfterDrainStep(void (*step)());

// The owning handle of an engine object. Assignment takes the new reference before it gives up the old one.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : object_(object) {
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(other.detach()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(RefPtr<U> other) : object_(other.detach()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    // Takes over a reference that the caller owns.
    static RefPtr adopt(T* object) {
        RefPtr result;
        result.object_ = object;
        return result;
    }

    // Hands the reference to the caller.
    [[nodiscard]] T* detach() { return std::exchange(object_, nullptr); }

    // Hands the reference to the autorelease pool.
    T* autorelease() && {
        if (object_) object_->autorelease();
        return detach();
    }

    void reset() {
        if (T* object = detach()) object->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const RefPtr&) const = default;
    bool operator==(const T* object) const { return object_ == object; }

private:
    T* object_ = nullptr;
};

// A pointer that does not own, and reads as null once its object has died.
template <class T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(T* object) : object_(object), lifeline_(object ? object->holdLifeline() : nullptr) {}
    WeakPtr(const WeakPtr& other) : object_(other.object_), lifeline_(other.lifeline_) {
        if (lifeline_) ++getLifeline()->holders;
    }
    ~WeakPtr() { Ref::dropLifeline(lifeline_); }

    WeakPtr& operator=(WeakPtr other) noexcept {
        std::swap(object_, other.object_);
        std::swap(lifeline_, other.lifeline_);
        return *this;
    }

    T* get() const { return lifeline_ && getLifeline()->isAlive() ? object_ : nullptr; }
    RefPtr<T> lock() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    // The record outlives the object that it lay in.
    Ref::Lifeline* getLifeline() const { return std::launder(lifeline_); }

    T* object_ = nullptr;
    Ref::Lifeline* lifeline_ = nullptr;
};

template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    static_assert(alignof(T) <= alignof(std::max_align_t), "engine objects are aligned as the C++ heap aligns");
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

// Constructs an object and runs its init(). Null when that fails.
template <class T, class... Args>
RefPtr<T> makeInitialized(Args&&... args) {
    auto object = makeRef<T>(std::forward<Args>(args)...);
    return object->init() ? object : nullptr;
}

// The one class check: dynamic_cast to a class or an interface, with the answer remembered for each dynamic type.
template <class T>
T* refCast(Ref* object) {
    if constexpr (std::is_same_v<T, Ref>) {
        return object;
    } else {
        struct Answer {
            const std::type_info* type;
            int32_t offset;
            bool matches;
        };
        constexpr size_t kSlots = 31;
        static constinit Answer answers[kSlots] = {};

        if (!object) return nullptr;
        const std::type_info* type = &typeid(*object);
        auto* address = reinterpret_cast<char*>(object);
        Answer& answer = answers[static_cast<uint32_t>(reinterpret_cast<uintptr_t>(type)) % kSlots];
        if (answer.type != type) [[unlikely]] {
            auto* target = reinterpret_cast<char*>(dynamic_cast<T*>(object));
            answer = {type, static_cast<int32_t>(target ? target - address : 0), target != nullptr};
        }
        return answer.matches ? reinterpret_cast<T*>(address + answer.offset) : nullptr;
    }
}

}  // namespace vantor2d
