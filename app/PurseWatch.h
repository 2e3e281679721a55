#pragma once
// What a road hears of the server's figures: the watchers of the game roads stand on this one, which
// keeps the purse the server last announced so the road can judge the client's purse against it.
#include <memory>

#include "EventID.h"
#include "engine/engine.h"

namespace app {

class PurseWatch : public engine::Ref, public EventID {
public:
    PurseWatch();
    ~PurseWatch() override;
    void MoneyNotice(const char* body, int length, int result, void* target);

    long long serverPurse = -1;
    int moneyNotices = 0;
};

// The client's own purse as the player model holds it; -1 before the login.
long long ownPurse();

// A watch made with new holds one reference; the pointer drops it when the road is done.
struct ReleaseRef {
    void operator()(engine::Ref* r) const { r->release(); }
};
template <class W>
using WatchPtr = std::unique_ptr<W, ReleaseRef>;
template <class W, class... A>
WatchPtr<W> makeWatch(A&&... args) {
    return WatchPtr<W>(new W(std::forward<A>(args)...));
}

}  // namespace app
