#include "engine/core/Ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

Ref::~Ref() = default;

Ref* Ref::autorelease() {
    ReleasePool::instance().add(this);
    return this;
}

ReleasePool& ReleasePool::instance() {
    static ReleasePool* pool = new ReleasePool();  // never destroyed: nodes may be released at exit
    return *pool;
}

void ReleasePool::add(Ref* object) {
    objects_.push_back(object);
}

void ReleasePool::drain() {
    // Swap so that objects autoreleased by destructors wait for the next drain; both buffers keep
    // their capacity, so a drain of an empty pool allocates nothing.
    draining_.swap(objects_);
    for (size_t i = 0; i < draining_.size(); ++i) draining_[i]->release();
    draining_.clear();
}

bool ReleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
