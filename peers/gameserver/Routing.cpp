// What the game areas see of the server, and the routing of a logged-in account's frames to them.
#include <cstdio>

#include "Base.pb.h"
#include "Commands.h"
#include "ServerImpl.h"

namespace gameserver {

namespace {
// Frames come in through onFrame: login commands are handled on the session itself, and the rest
// need a bound account and go to roomCommand first, then along the modules until one accepts.
// Answers travel back through send, which finds the connection by account. The constructor wires
// the areas together and fixes their order, and newBot and dropBot keep the house in step with the
// bots' purses.
LotteryOptions lotteryOptions(const ServerOptions& o) {
    LotteryOptions l = o.lottery;
    // The server-wide lotterySeconds replaces whatever the lottery's own options held.
    l.betSeconds = o.lotterySeconds;
    return l;
}

// A person hears of each change of his money or points with the figure it came to.
void notifyChange(GameServer::Impl& m, int accountId, int command, int64_t Player::*figure, int64_t delta) {
    // The figure is read from the record now, so callers must change it before they notify. Bots
    // are passed over.
    const Player* p = m.players.find(accountId);
    if (!p || p->bot)
        return;
    base::Int32ValueChange change;
    change.set_current(p->*figure);
    change.set_changed(delta);
    m.send(accountId, command, 0, &change);
}
}  // namespace

GameServer::Impl::Impl(ServerOptions o)
    : opt(std::move(o)),
      clock(opt.clock ? opt.clock : std::make_shared<SteadyClock>()),
      timerQueue(*clock),
      random(opt.seed),
      lottery(*this, lotteryOptions(opt)),
      match(*this, opt.match),
      profiles(*this, opt.profiles),
      economy(*this, profiles),
      missions(*this),
      dice(*this, opt.dice),
      social(*this, opt.social),
      privateRooms(*this),
      net(*this, *clock, timerQueue, opt.limits, [this](const std::string& line) { log(line); }) {
    for (const std::string& n : opt.takenNames) players.reservedNames.insert(n);
    // The economy and the social area report through callbacks, and the missions count the deeds;
    // a new friendship counts for both sides.
    economy.events.purchased = [this](int account) { missions.deed(account, Deed::Purchases); };
    social.friendMade = [this](int a, int b) {
        missions.deed(a, Deed::Friends);
        missions.deed(b, Deed::Friends);
    };
    horse = std::make_unique<HorseRace>(*this, opt.horse);
    slot = std::make_unique<SlotMachine>(*this);
    hundred = std::make_unique<Hundred>(*this, opt.hundred);
    // The list holds plain pointers, so it is filled only after the three areas above are made.
    // The order also decides who hears of a logout first.
    modules = {&profiles, &dice,         horse.get(), slot.get(), &lottery,      &match,
               &social,   &privateRooms, &economy,    &missions,  hundred.get(), &tableCommands};
}

GameServer::Impl::~Impl() {
    // The network stops before any member is destroyed, since its handler calls into them.
    net.stop();
}

void GameServer::Impl::onFrame(Session& s, const Frame& f) {
    switch (f.command) {
        case cmd::LOGIN:
            onLogin(s, f);
            return;
        case cmd::CREATE_PLAYER:
            onCreatePlayer(s, f);
            return;
        case cmd::LOGIN_RE: {
            base::Int32ID id;
            // Only the session's own account can be logged out. The connection stays open, but
            // clearing authed means even creating a player needs a new login.
            if (id.ParsePartialFromArray(f.body.data(), static_cast<int>(f.body.size())) &&
                id.id() == s.account) {
                logout(s);
                s.authed = 0;
            }
            return;
        }
        default:
            break;
    }
    if (s.account == 0) {
        log("command " + std::to_string(f.command) + " before login ignored");
        return;
    }
    // roomCommand uses the player record without testing it, so an account with no record must
    // stop here.
    if (!players.find(s.account))
        return;
    if (roomCommand(s.account, f))
        return;
    for (GameModule* m : modules)
        if (m->handle(s.account, f))
            return;
    log("command " + std::to_string(f.command) + " not handled");
}

void GameServer::Impl::log(const std::string& line) {
    if (opt.log)
        opt.log(line);
    else
        std::fprintf(stderr, "[gameserver] %s\n", line.c_str());
}

Player* GameServer::Impl::newBot(int64_t money) {
    Player* b = players.createBot(money);
    // The purse is paid by the house and returns in dropBot: a bot made with 100000 that loses
    // 30000 gives back 70000, and the difference is with the winners.
    if (b)
        house() -= money;
    return b;
}

void GameServer::Impl::dropBot(int accountId) {
    // The purse has to be read before the record is removed.
    if (const Player* p = players.find(accountId))
        house() += p->money;
    players.remove(accountId);
}

void GameServer::Impl::send(int accountId, int command, int result, const google::protobuf::Message* body) {
    auto it = accountSession.find(accountId);
    // An account without a connection, such as a bot, is skipped quietly, so callers need not
    // check online() first.
    if (it == accountSession.end())
        return;
    net.sendFrame(it->second, command, result, body);
}

void GameServer::Impl::moneyChanged(int accountId, int64_t delta) {
    notifyChange(*this, accountId, cmd::MONEY_CHANGE_NOTIFY, &Player::money, delta);
}

void GameServer::Impl::pointChanged(int accountId, int64_t delta) {
    notifyChange(*this, accountId, cmd::POINT_CHANGE_NOTIFY, &Player::point, delta);
}

void GameServer::Impl::broadcast(int command, int result, const google::protobuf::Message* body) {
    // Reaches bound accounts only; connections still at the login stage hear nothing.
    for (const auto& kv : accountSession) net.sendFrame(kv.second, command, result, body);
}

void GameServer::Impl::handPlayed(int accountId, const Hand& cards, int64_t gain) {
    profiles.handPlayed(accountId, cards, gain);
    missions.handPlayed(accountId, gain);
    economy.handPlayed(accountId);
}

}  // namespace gameserver
