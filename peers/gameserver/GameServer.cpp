/*
 * Lets callers on other threads inspect and steer the server through the shared Impl, holding the
 * mutex of its net part while they touch accounts, rules, sessions or the log. Lookups answer with
 * copies, so results stay usable once the lock is gone. Senders queue bytes or mark a session and
 * then wake the network side, while the waiting methods sleep on its condition variable, which
 * releases the mutex meanwhile. Changes to a purse or safe box made here are matched by an
 * opposite change of the house, which keeps the ledger's total steady.
 */
#include "GameServer.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include <google/protobuf/message.h>

#include "ServerImpl.h"

namespace gameserver {

bool serializeBody(const google::protobuf::Message& msg, std::string& out) {
    size_t size = msg.ByteSizeLong();
    // Tested before out is touched, so an oversized message leaves it as it was.
    if (size > kMaxBodySize)
        return false;
    out.assign(size, '\0');
    return size == 0 || msg.SerializePartialToArray(&out[0], static_cast<int>(size));
}

ScriptAction ScriptAction::reply(int32_t command, int32_t result, const std::string& body) {
    ScriptAction a;
    a.kind = Kind::Reply;
    a.frame.command = command;
    a.frame.result = result;
    a.frame.body = body;
    return a;
}

ScriptAction ScriptAction::reply(int32_t command, int32_t result, const google::protobuf::Message& body) {
    std::string bytes;
    // When the message does not fit a frame, bytes stays empty and the reply carries no body.
    serializeBody(body, bytes);
    return reply(command, result, bytes);
}

ScriptAction ScriptAction::raw(std::string bytes) {
    ScriptAction a;
    a.kind = Kind::Raw;
    a.bytes = std::move(bytes);
    return a;
}

ScriptAction ScriptAction::close() {
    ScriptAction a;
    a.kind = Kind::Close;
    return a;
}

ScriptAction ScriptAction::reset() {
    ScriptAction a;
    a.kind = Kind::Reset;
    return a;
}

GameServer::GameServer(ServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

GameServer::~GameServer() {
    stop();
}

bool GameServer::start() {
    Impl& m = *impl_;
    {
        // The lock covers only this block and is released before net.start(). A server already
        // running counts as started and keeps its port and start time.
        std::lock_guard<std::mutex> lock(m.net.mutex);
        if (m.net.running())
            return true;
        m.startMicros = m.clock->nowMicros();
    }
    return m.net.start(m.opt.port);
}

void GameServer::stop() {
    Impl& m = *impl_;
    m.net.stop();
    // Taken only after net.stop() has returned. Tables and the account maps are emptied; player
    // accounts, profiles and scripted rules are not cleared here.
    std::lock_guard<std::mutex> lock(m.net.mutex);
    m.tables.clear();
    m.accountSession.clear();
    m.accountTable.clear();
}

uint16_t GameServer::port() const {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    return impl_->net.port();
}

Clock& GameServer::clock() {
    return *impl_->clock;
}

void GameServer::reportHundredRounds(uint16_t port, const std::string& key) {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    impl_->hundred->reporter().setTarget(port, key);
}

size_t GameServer::hundredReports() const {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    return impl_->hundred->reporter().handled();
}

bool GameServer::addPlayer(int accountId, const std::string& name, int64_t money) {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    if (!impl_->players.create(accountId, name, 1, money))
        return false;
    // Paid only once the player has been created: 5000 coins in the new purse are 5000 less for
    // the house, so the total does not move.
    impl_->house() -= money;
    return true;
}

std::optional<Player> GameServer::player(int accountId) const {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    const Player* p = impl_->players.find(accountId);
    if (!p)
        return std::nullopt;
    // The copy is made under the lock, so the caller can read it while the server goes on changing
    // the player.
    return *p;
}

void GameServer::setMoney(int accountId, int64_t money) {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    if (Player* p = impl_->players.find(accountId)) {
        // Needs the old purse, so it comes before the assignment: going from 1000 to 4000 takes
        // 3000 from the house, and going back returns 3000.
        impl_->house() -= money - p->money;
        p->money = money;
    }
}

bool GameServer::creditRecharge(int accountId, int64_t coins) {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    if (coins <= 0)
        return false;
    // A known player is credited now. For an unknown account the sums add up under its id, so two
    // orders of 100 wait as 200; both cases answer true.
    if (Player* p = impl_->players.find(accountId))
        impl_->creditRecharge(*p, coins);
    else
        impl_->pendingRecharge[accountId] += coins;
    impl_->net.wakeUp();
    return true;
}

MoneyLedger GameServer::ledger() const {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    return impl_->ledger();
}

int64_t MoneyLedger::total() const {
    // The house may be negative and offsets what it paid out: people 5000, bots 2000, house -7500
    // and 500 held by games make 0.
    int64_t sum = people + bots + house;
    for (const auto& row : held) sum += row.second;
    return sum;
}

void GameServer::fixNextLotteryDraw(const Hand& hand) {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    impl_->lottery.fixNextDraw(hand);
}

Lottery::Draw GameServer::lastLotteryDraw() const {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    return impl_->lottery.lastDraw();
}

int GameServer::lotteryMark() const {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    return impl_->lottery.mark();
}

std::optional<Match::Result> GameServer::lastMatch(int accountId) const {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    const Match::Result* r = impl_->match.lastResult(accountId);
    if (!r)
        return std::nullopt;
    return *r;
}

void GameServer::setVip(int accountId, int vip) {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    if (Player* p = impl_->players.find(accountId))
        p->vip = vip;
}

ProfileRecord GameServer::profile(int accountId) {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    return impl_->profiles.record(accountId);
}

void GameServer::setProfile(int accountId, const ProfileRecord& record) {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    ProfileRecord& r = impl_->profiles.record(accountId);
    // The safe box is the one field settled with the house, and it must be settled before r is
    // overwritten: a box raised from 200 to 500 costs the house 300. The purse belongs to Player
    // and is not touched.
    impl_->house() -= record.box - r.box;
    r = record;
}

void GameServer::setPoint(int accountId, int64_t point) {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    if (Player* p = impl_->players.find(accountId))
        p->point = point;
}

EconomyRecord GameServer::economy(int accountId) {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    return impl_->economy.record(accountId);
}

MissionRecord GameServer::missions(int accountId) {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    return impl_->missions.record(accountId);
}

void GameServer::onCommand(int32_t command, std::vector<ScriptAction> actions, int times, bool alsoHandle) {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    // Rules are appended, so those added earlier for the same command stay ahead of this one.
    impl_->net.rules.push_back(Connections::Rule{command, std::move(actions), times, alsoHandle});
}

void GameServer::clearScripts() {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    impl_->net.rules.clear();
}

std::vector<int> GameServer::connections() const {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    std::vector<int> out;
    // A session marked dead can still be in the map for a while; it is not listed.
    for (const auto& kv : impl_->net.sessions())
        if (!kv.second.dead)
            out.push_back(kv.first);
    return out;
}

int GameServer::waitForConnection(int after, int timeoutMs) {
    std::unique_lock<std::mutex> lock(impl_->net.mutex);
    int found = 0;
    // The condition is tested before sleeping, so a connection that is already there is answered
    // at once. On time-out found is still 0, which is why 0 cannot stand for a connection.
    impl_->net.cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        for (const auto& kv : impl_->net.sessions())
            if (kv.first > after)
                found = kv.first;
        return found != 0;
    });
    return found;
}

bool GameServer::waitForClosed(int connection, int timeoutMs) {
    std::unique_lock<std::mutex> lock(impl_->net.mutex);
    // Waits until the session has left the map, not merely until it is marked closing or dead. An
    // id that was never there counts as closed at once.
    return impl_->net.cv.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                  [&] { return impl_->net.sessions().count(connection) == 0; });
}

void GameServer::push(int connection, const Frame& frame) {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    std::string bytes = encodeFrame(frame.command, frame.result, frame.body);
    // The same bytes are queued for each target, so the frame is encoded once, outside the loop.
    // They are only queued here; wakeUp() prompts the sending.
    impl_->net.forTargets(connection, [&](Session& s) { impl_->net.queueBytes(s, bytes); });
    impl_->net.wakeUp();
}

void GameServer::push(int connection, int32_t command, int32_t result,
                      const google::protobuf::Message& body) {
    Frame f;
    f.command = command;
    f.result = result;
    serializeBody(body, f.body);
    // Called without the lock, because the other push() takes it itself and a std::mutex must not
    // be locked twice by one thread.
    push(connection, f);
}

void GameServer::sendRaw(int connection, const std::string& bytes) {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    impl_->net.forTargets(connection, [&](Session& s) { impl_->net.queueBytes(s, bytes); });
    impl_->net.wakeUp();
}

void GameServer::sendChunks(int connection, std::vector<std::string> chunks, double gapSeconds) {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    Impl& m = *impl_;
    for (size_t i = 0; i < chunks.size(); ++i) {
        // Copied into the closure, since the chunks vector is gone by the time a delayed write
        // runs. The connection is looked up again at that moment, so one that has closed by then
        // is not reached through a stale reference.
        std::string bytes = chunks[i];
        auto write = [&m, connection, bytes] {
            m.net.forTargets(connection, [&](Session& s) {
                m.net.queueBytes(s, bytes);
                // Flushing after each chunk hands it on separately; merely queued chunks could be
                // joined into one write.
                m.net.flush(s);
            });
        };
        // Delays are counted from now, not from the previous chunk: with a gap of 0.5 three chunks
        // go out at 0, 0.5 and 1.0 seconds.
        if (i == 0)
            write();
        else
            m.timerQueue.after(gapSeconds * static_cast<double>(i), write);
    }
    m.net.wakeUp();
}

void GameServer::closeConnection(int connection) {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    // Only marks the session, which connections() goes on listing until it is dead;
    // resetConnection() marks it dead at once.
    impl_->net.forTargets(connection, [](Session& s) { s.closing = true; });
    impl_->net.wakeUp();
}

void GameServer::resetConnection(int connection) {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    impl_->net.forTargets(connection, [](Session& s) {
        s.reset = true;
        s.dead = true;
    });
    impl_->net.wakeUp();
}

std::vector<ReceivedFrame> GameServer::received() const {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    return std::vector<ReceivedFrame>(impl_->net.receivedLog.begin(), impl_->net.receivedLog.end());
}

std::vector<ReceivedFrame> GameServer::received(size_t skip) const {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    const Connections& net = impl_->net;
    // logBase is the number of the oldest frame still held. With logBase 100 and 50 frames held,
    // skip 120 starts at index 20, skip 30 at 0, and skip 500 is cut to 50 and gives an empty
    // result. The comparison keeps the unsigned subtraction from wrapping.
    const size_t from = skip > net.logBase ? std::min(skip - net.logBase, net.receivedLog.size()) : 0;
    return std::vector<ReceivedFrame>(net.receivedLog.begin() + static_cast<long>(from),
                                      net.receivedLog.end());
}

size_t GameServer::receivedBytes() const {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    return impl_->net.logBytes;
}

size_t GameServer::receivedCount() const {
    std::lock_guard<std::mutex> lock(impl_->net.mutex);
    // Counts frames already dropped from the log too, so the number stays usable as a later skip.
    return impl_->net.logBase + impl_->net.receivedLog.size();
}

bool GameServer::waitForCommand(int32_t command, int timeoutMs, ReceivedFrame* out, size_t skip) {
    std::unique_lock<std::mutex> lock(impl_->net.mutex);
    Impl& m = *impl_;
    return m.net.cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        for (size_t i = 0; i < m.net.receivedLog.size(); ++i) {
            // Frames are compared by their number since the start, not by index, so skip holds
            // even when old frames are dropped during the wait. Taking receivedCount() before
            // triggering a command keeps an earlier one from matching.
            if (m.net.logBase + i < skip)
                continue;
            if (m.net.receivedLog[i].frame.command == command) {
                // Copies the oldest match while the lock is held; on time-out out is left
                // unchanged.
                if (out)
                    *out = m.net.receivedLog[i];
                return true;
            }
        }
        return false;
    });
}

}  // namespace gameserver
