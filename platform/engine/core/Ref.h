#pragma once
// Intrusive reference counting. A new object holds one reference; create() functions hand it to the
// release pool (autorelease), which drops it at the end of the frame unless someone retained it.
#include <cassert>
#include <cstddef>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Inline: the receive path holds every handler's target for its call.
    void retain() { ++refCount_; }
    void release() {  // deletes the object when the count reaches zero
        assert(refCount_ > 0);
        if (--refCount_ == 0)
            delete this;
    }
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }

protected:
    Ref() = default;

private:
    unsigned refCount_ = 1;
};

// Objects awaiting their deferred release; drained by the director at the end of every frame.
class ReleasePool {
public:
    static ReleasePool& instance();
    void add(Ref* object);
    // Releases every pooled object once; objects autoreleased during the drain wait for the next drain.
    void drain();
    size_t size() const { return objects_.size(); }
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

// Retains for its lifetime; for callers that keep an unparented node alive.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    explicit RefPtr(T* p) : p_(p) {
        if (p_)
            p_->retain();
    }
    RefPtr(const RefPtr& o) : p_(o.p_) {
        if (p_)
            p_->retain();
    }
    RefPtr& operator=(const RefPtr& o) {
        reset(o.p_);
        return *this;
    }
    ~RefPtr() {
        if (p_)
            p_->release();
    }
    void reset(T* p = nullptr) {
        if (p)
            p->retain();
        if (p_)
            p_->release();
        p_ = p;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

}  // namespace engine
