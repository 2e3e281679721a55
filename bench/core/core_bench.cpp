// Receive path throughput (cut, dispatch, parse) against a bare parse of the same bodies, and heap
// allocations per idle poll and per send on a real loopback connection. After the benchmarks it prints
// the receive path as a ratio to the bare parse for both read sizes, the two measured in turns within
// one run (median of the rounds), so the ratio holds on a loaded machine too.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "CServerMsg.h"
#include "EventID.h"
#include "GameCmd.pb.h"
#include "LogicMsg.pb.h"
#include "MsgFrame.h"
#include "ScreenBase.h"
#include "engine/core/Log.h"

#include "support/CountingNew.h"

namespace {

constexpr int kGenResp = game_cmd::TABLE_GENZHU_RESP, kStart = game_cmd::TABLE_START_NOTIFY,
              kEnter = game_cmd::TABLE_ENTER_NOTIFY, kChat = game_cmd::TABLE_CHAT_RESP;

struct Mix {
    std::vector<std::pair<int, std::string>> bodies;
    std::string stream;
};

// A hand of table traffic: seat arrivals, the deal, betting answers and chat lines.
const Mix& mix() {
    static Mix m = [] {
        Mix out;
        logic_msg::SeatInfo seat;
        seat.set_seat_id(3);
        seat.set_account_id(100234);
        seat.set_state(11);
        seat.set_coin(1234567);
        seat.set_name("玩家一号");
        seat.set_vip(3);
        logic_msg::TableStartInfo start;
        start.set_banker_id(2);
        start.set_next_id(3);
        start.set_cur_di(100);
        start.set_total(500);
        for (int i = 1; i <= 5; ++i) {
            auto* s = start.add_list_info();
            s->set_seat_id(i);
            s->set_coin_out(100);
            s->set_coin(99999 + i);
        }
        logic_msg::TableHandleInfo handle;
        handle.set_next_id(4);
        handle.set_turn(2);
        handle.set_cur_di(200);
        handle.set_seat_id(3);
        handle.set_coin_out(400);
        handle.set_coin(1234167);
        handle.set_coin_table(2400);
        logic_msg::TableChatMsgIn chat;
        chat.set_aid_from(100234);
        chat.set_seat_id(3);
        chat.set_chat_mark(1);
        chat.set_msg("玩家一号:快点吧，我等到花儿都谢了");
        auto add = [&out](int cmd, const google::protobuf::Message& msg, int times) {
            std::string body;
            msg.SerializePartialToString(&body);
            for (int i = 0; i < times; ++i) {
                out.bodies.emplace_back(cmd, body);
                char header[MsgFrame::kHeaderSize];
                MsgFrame::writeHeader(header, cmd, int(body.size()), 0);
                out.stream.append(header, sizeof header);
                out.stream += body;
            }
        };
        add(kEnter, seat, 2);
        add(kStart, start, 1);
        add(kGenResp, handle, 8);
        add(kChat, chat, 3);
        return out;
    }();
    return m;
}

// The handlers read their bodies as the screens do (ScreenBase::readBody).
class TableHandlers : public engine::Ref, public EventID {
public:
    TableHandlers() {
        registerCmdEvent(kEnter, &TableHandlers::onEnter);
        registerCmdEvent(kStart, &TableHandlers::onStart);
        registerCmdEvent(kGenResp, &TableHandlers::onHandle);
        registerCmdEvent(kChat, &TableHandlers::onChat);
    }
    void onEnter(const char* b, int n, int r, void*) {
        if (r == 0)
            ScreenBase::readBody(b, n, seat);
    }
    void onStart(const char* b, int n, int r, void*) {
        if (r == 0)
            ScreenBase::readBody(b, n, start);
    }
    void onHandle(const char* b, int n, int r, void*) {
        if (r == 0)
            ScreenBase::readBody(b, n, handle);
    }
    void onChat(const char* b, int n, int r, void*) {
        if (r == 0)
            ScreenBase::readBody(b, n, chat);
    }
    logic_msg::SeatInfo seat;
    logic_msg::TableStartInfo start;
    logic_msg::TableHandleInfo handle;
    logic_msg::TableChatMsgIn chat;
};

TableHandlers& handlers() {
    static TableHandlers* h = new TableHandlers();
    return *h;
}

// The table's stream as reads of the given size.
__attribute__((noinline)) void receiveMix(int chunk) {
    const std::string& stream = mix().stream;
    CServerMsg* connection = CServerMsg::getInstance();
    for (size_t at = 0; at < stream.size(); at += size_t(chunk))
        connection->feedBytes(stream.data() + at, int(std::min(stream.size() - at, size_t(chunk))));
}

// The same bodies parsed straight from their strings.
struct BareParser {
    logic_msg::SeatInfo seat;
    logic_msg::TableStartInfo start;
    logic_msg::TableHandleInfo handle;
    logic_msg::TableChatMsgIn chat;
    __attribute__((noinline)) void run() {
        for (const auto& b : mix().bodies) {
            const char* p = b.second.data();
            int n = int(b.second.size());
            switch (b.first) {
                case kEnter:
                    seat.ParseFromArray(p, n);
                    break;
                case kStart:
                    start.ParseFromArray(p, n);
                    break;
                case kGenResp:
                    handle.ParseFromArray(p, n);
                    break;
                default:
                    chat.ParseFromArray(p, n);
                    break;
            }
        }
    }
};

void BM_CutDispatchParse(benchmark::State& state) {
    handlers();
    const int chunk = int(state.range(0));
    for (auto _ : state) receiveMix(chunk);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(mix().bodies.size()));
}
BENCHMARK(BM_CutDispatchParse)->Arg(1460)->Arg(64);

void BM_BareParse(benchmark::State& state) {
    BareParser bare;
    for (auto _ : state) bare.run();
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(mix().bodies.size()));
}
BENCHMARK(BM_BareParse);

// Nanoseconds per pass of fn, over enough passes to last a few milliseconds.
template <class Fn>
double nanosPerPass(Fn fn, int passes) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < passes; ++i) fn();
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / passes;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The receive path against the bare parse: the three measured in turns, round after round, so that
// a change in the machine's load falls on all of them; medians of the rounds.
void printRatio() {
    constexpr int kRounds = 31, kPasses = 2000;
    handlers();
    BareParser bare;
    for (int i = 0; i < kPasses; ++i) {
        bare.run();
        receiveMix(1460);
        receiveMix(64);
    }
    std::vector<double> bareNs, wideNs, narrowNs;
    long long receiveAllocs = 0;
    for (int r = 0; r < kRounds; ++r) {
        bareNs.push_back(nanosPerPass([&] { bare.run(); }, kPasses));
        const long long before = benchalloc::count();
        wideNs.push_back(nanosPerPass([] { receiveMix(1460); }, kPasses));
        narrowNs.push_back(nanosPerPass([] { receiveMix(64); }, kPasses));
        receiveAllocs += benchalloc::count() - before;
    }
    const double frames = double(kRounds) * kPasses * 2 * double(mix().bodies.size());
    const double allocs = double(receiveAllocs) / frames;
    const double b = median(bareNs), w = median(wideNs), n = median(narrowNs);
    std::printf(
        "receive path (cut + dispatch + parse) vs bare ParseFromArray, %zu frames, median of %d rounds:\n",
        mix().bodies.size(), kRounds);
    std::printf(
        "  bare parse %.0f ns; 1460-byte reads %.0f ns = %.2fx; 64-byte reads %.0f ns = %.2fx; "
        "%.2f allocations per frame\n",
        b, w, w / b, n, n / b, allocs);
}

// A loopback peer that accepts one connection and drains whatever arrives.
struct Sink {
    int listenFd = -1, peerFd = -1;
    int port = 0;
    std::thread drain;
    std::atomic<bool> stop{false};
    Sink() {
        listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listenFd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listenFd, 1);
        socklen_t len = sizeof a;
        ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        drain = std::thread([this] {
            peerFd = ::accept(listenFd, nullptr, nullptr);
            char buf[65536];
            while (!stop && ::recv(peerFd, buf, sizeof buf, 0) > 0) {
            }
        });
    }
    ~Sink() {
        stop = true;
        CServerMsg::getInstance()->disConnect();
        if (peerFd >= 0)
            ::shutdown(peerFd, SHUT_RDWR);
        drain.join();
        ::close(peerFd);
        ::close(listenFd);
    }
};

void BM_IdlePoll(benchmark::State& state) {
    Sink sink;
    CServerMsg* connection = CServerMsg::getInstance();
    if (connection->connect("127.0.0.1", sink.port) != 0) {
        state.SkipWithError("no connection");
        return;
    }
    connection->RecvMsgThread();
    long long before = benchalloc::count();
    for (auto _ : state) connection->RecvMsgThread();
    state.counters["allocs_per_poll"] = double(benchalloc::count() - before) / double(state.iterations());
}
BENCHMARK(BM_IdlePoll);

void BM_Send(benchmark::State& state) {
    Sink sink;
    CServerMsg* connection = CServerMsg::getInstance();
    if (connection->connect("127.0.0.1", sink.port) != 0) {
        state.SkipWithError("no connection");
        return;
    }
    logic_msg::TableGen gen;
    gen.set_room_id(1);
    gen.set_table_id(17);
    gen.set_seat_id(3);
    gen.set_coin(200);
    connection->SendMsg(game_cmd::TABLE_GENZHU, &gen);
    long long before = benchalloc::count();
    for (auto _ : state) connection->SendMsg(game_cmd::TABLE_GENZHU, &gen);
    state.counters["allocs_per_send"] = double(benchalloc::count() - before) / double(state.iterations());
}
BENCHMARK(BM_Send);

}  // namespace

int main(int argc, char** argv) {
    engine::setLogSink([](const std::string&) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatio();
    return 0;
}
