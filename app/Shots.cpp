#include "Shots.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "BjGameLayer.h"
#include "CardTable.h"
#include "Client.h"
#include "DiceLayer.h"
#include "HorseLayer.h"
#include "ScreenBase.h"
#include "SlotLayer.h"
#include "Tags.h"
#include "Tips.h"
#include "TipsTwo.h"
#include "WarLayer.h"
#include "engine/render/Renderer.h"
#include "sslLayer.h"

namespace app {

namespace {

// A screen or dialog is complete once the frame that opened or closed it has run: it is taken then, before
// a road's next tap can change it. A game's phase starts its animations (cards dealt, dice shown) first.
constexpr double kOpenSettle = 0;
constexpr double kPhaseSettle = 0;
constexpr double kCloseSettle = 0;
// The card table's hand end turns the cards and moves the money first; the road stays at the table.
constexpr double kSettlementSettle = 0.5;

// How deep screens open on screens (scene, root layer, lobby, table, a popup's own panel, ...).
constexpr int kMaxDepth = 8;

struct Known {
    const char* type;
    const char* name;
    bool full;
};
// The file-name word of a screen type; any other screen is named by its type without "Layer".
constexpr Known kKnown[] = {
    {"loginLayer", "login", true},
    {"roomLayer", "lobby", true},
    {"gameLayer", "table", true},
    {"KingLayer", "swap-table", true},
    {"WarLayer", "hundred", true},
    {"DiceLayer", "dice", true},
    {"HorseLayer", "horse", true},
    {"SlotLayer", "slot", true},
    {"TigerLayer", "tiger", true},
    {"BjLayer", "match", true},
    {"BjGameLayer", "match-table", true},
    {"sslLayer", "lottery", false},
    {"Tips", "message", false},
    {"TipsTwo", "confirm", false},
    {"activityLayer", "notices", false},
    {"FullInfoLayer", "player-popup", false},
    {"playerInfoLayer", "own-profile", false},
    {"DropCoin", "coin-reward", false},
    {"rankLayer", "ranking", false},
    {"PrivateLayer", "private-rooms", false},
    {"danLayer", "eggs", false},
    {"xinLayer", "first-offer", false},
    {"cardLayer", "cards", false},
    {"TreeLayer", "money-tree", false},
    {"fastLayer", "quick-recharge", false},
    {"webviewLayer", "web-page", false},
    {"tbChatLayer", "table-chat", false},
    {"warChatLayer", "hundred-chat", false},
    {"pawnLayer", "pawnshop", false},
    {"setLayer", "settings", false},
    {"vipLayer", "vip", false},
    {"shopLayer", "shop", false},
    {"rechargeLayer", "recharge", false},
    {"mailLayer", "mail", false},
    {"MissionLayer", "missions", false},
    {"friendLayer", "friends", false},
};
// Dialogs that are plain layouts, not screens: {opener's type, tag, name}.
struct LayoutDialog {
    const char* opener;
    int tag;
    const char* name;
};
const LayoutDialog kLayoutDialogs[] = {
    {"gameLayer", TAG_RESULT_PANEL, "result"},
    {"KingLayer", TAG_RESULT_PANEL, "result"},
    {"roomLayer", TAG_SIGN_IN, "sign-in"},
    {"roomLayer", TAG_RENAME_DIALOG, "rename"},
};
// The horn bar is a strip of every main screen, not a screen of its own.
constexpr const char* kPartOfScreens[] = {"DaLayer"};

std::string wordOf(const std::string& type, bool& full) {
    for (const Known& k : kKnown)
        if (type == k.type) {
            full = k.full;
            return k.name;
        }
    full = false;
    std::string w = type;
    const std::string tail = "Layer";
    if (w.size() > tail.size() && w.compare(w.size() - tail.size(), tail.size(), tail) == 0)
        w.erase(w.size() - tail.size());
    return w.empty() ? "screen" : w;
}

// The phase a game screen shows, as the screen's own state gives it ("" when it has none to take).
std::string phaseOf(engine::Node* screen, int handsEnded) {
    if (dynamic_cast<CardTable*>(screen)) {
        // A hand's end; the count keeps two hands apart.
        return handsEnded > 0 ? "settlement#" + std::to_string(handsEnded) : std::string();
    }
    if (auto* war = dynamic_cast<WarLayer*>(screen)) {
        switch (war->phase()) {
            case 2:
                return "dice";
            case 4:
                return "bets";
            case 6:
                return "settlement";
            default:
                return {};
        }
    }
    if (auto* dice = dynamic_cast<DiceLayer*>(screen)) {
        if (dice->resultCountdown() > 0)
            return "result";
        return dice->state() == 0 ? "bets" : "roll";
    }
    if (auto* horse = dynamic_cast<HorseLayer*>(screen)) {
        switch (horse->state()) {
            case HorseLayer::kRacing:
                return "start";
            case HorseLayer::kResults:
                return "finish";
            default:
                return "bets";
        }
    }
    if (auto* slot = dynamic_cast<SlotLayer*>(screen)) {
        if (slot->bonusRoundsLeft() > 0)
            return "bonus";
        if (!slot->hasAnswer())
            return {};
        // Each answer is a new spin: its number keeps two spins apart.
        return slot->spinning() ? std::string("spinning") : "spin#" + std::to_string(slot->prizeLog().size());
    }
    if (auto* lottery = dynamic_cast<sslLayer*>(screen))
        return lottery->countdown() <= 0 ? "draw" : std::string();
    if (auto* match = dynamic_cast<BjGameLayer*>(screen))
        return match->endInfo().ByteSizeLong() > 0 ? "end" : std::string();
    return {};
}

std::string boxText(engine::Node* screen) {
    engine::RichText* text = nullptr;
    if (auto* tip = dynamic_cast<Tips*>(screen))
        text = tip->getRichText();
    else if (auto* two = dynamic_cast<TipsTwo*>(screen))
        text = two->getRichText();
    return text ? text->getDumpText() : std::string();
}

const LayoutDialog* layoutDialog(const std::string& opener, int tag) {
    for (const LayoutDialog& d : kLayoutDialogs)
        if (d.tag == tag && opener == d.opener)
            return &d;
    return nullptr;
}

void collect(engine::Node* parent, const std::string& path, int depth, int handsEnded,
             std::vector<Shots::Open>& out) {
    if (!parent || depth > kMaxDepth)
        return;
    const std::string opener = parent->getTypeName();
    for (engine::Node* c : parent->getChildren()) {
        if (!c->isVisible())
            continue;
        const std::string key = path + "/" + std::to_string(c->getTag()) + ":";
        if (auto* screen = dynamic_cast<ScreenBase*>(c)) {
            if (std::find_if(std::begin(kPartOfScreens), std::end(kPartOfScreens), [&](const char* t) {
                    return std::string(t) == screen->getTypeName();
                }) != std::end(kPartOfScreens))
                continue;
            Shots::Open o;
            o.key = key + screen->getTypeName();
            o.name = wordOf(screen->getTypeName(), o.full);
            o.content = boxText(screen);
            o.phase = phaseOf(screen, handsEnded);
            out.push_back(o);
            collect(c, o.key, depth + 1, handsEnded, out);
        } else if (const LayoutDialog* d = layoutDialog(opener, c->getTag())) {
            Shots::Open o;
            o.key = key + d->name;
            o.name = d->name;
            out.push_back(o);
        } else if (depth == 0 && c->getTag() == TAG_ROOT_LAYER) {
            collect(c, key + "root", depth + 1, handsEnded, out);
        }
    }
}

std::string label(const std::string& phase) {
    return phase.substr(0, phase.find('#'));
}

}  // namespace

bool writeShot(const std::string& path, std::string& error) {
    const std::string ext = ".png";
    if (path.size() <= ext.size() || path.compare(path.size() - ext.size(), ext.size(), ext) != 0) {
        error = "a shot is a .png file";
        return false;
    }
    if (!engine::render::saveScreenshot(path)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

std::vector<Shots::Open> Shots::openScreens(engine::Node* scene, int handsEnded) {
    std::vector<Open> out;
    collect(scene, "", 0, handsEnded, out);
    return out;
}

void Shots::setDirectory(const std::string& dir) {
    dir_ = dir;
    if (!dir_.empty() && ::mkdir(dir_.c_str(), 0755) != 0 && errno != EEXIST)
        std::fprintf(stderr, "pelorin: cannot make %s\n", dir_.c_str());
}

void Shots::event(const std::string& what, bool numbered, double settleSeconds) {
    char number[32];
    if (numbered) {
        ++main_;
        sub_ = 0;
        std::snprintf(number, sizeof number, "%03d", main_);
    } else {
        ++sub_;
        std::snprintf(number, sizeof number, "%03d.%02d", main_, sub_);
    }
    Pending p;
    p.file = std::string(number) + "-" + what + ".png";
    // Seen after a frame ran: that frame made it (a change made since, by a tap, waits for the next one).
    p.frame = engine::Director::getInstance()->getFrameCount() - (framesRan_ ? 1 : 0);
    p.at = Clock::now() +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settleSeconds));
    pending_.push_back(p);
}

void Shots::take(Client& client, const Pending& p) {
    std::string path = dir_ + (dir_.back() == '/' ? "" : "/") + p.file;
    std::string error;
    if (writeShot(path, error)) {
        ++count_;
        client.transcript().line("shot: " + path);
    } else {
        client.transcript().line("shot failed: " + error);
    }
}

void Shots::takeDue(Client& client, bool all) {
    const unsigned long long frame = engine::Director::getInstance()->getFrameCount();
    const auto now = Clock::now();
    size_t done = 0;
    // In order: a later shot never comes before an earlier one.
    for (; done < pending_.size(); ++done) {
        const Pending& p = pending_[done];
        if (frame <= p.frame || (!all && now < p.at))
            break;
        take(client, p);
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(done));
}

void Shots::look(Client& client) {
    if (!enabled())
        return;
    engine::Scene* scene = client.scene();
    const unsigned long long frame = engine::Director::getInstance()->getFrameCount();
    framesRan_ = frame > lookedAt_;
    lookedAt_ = frame;
    const int hands = client.tableWatch() ? client.tableWatch()->handsEnded() : 0;
    std::vector<Open> now = scene ? openScreens(scene, hands) : std::vector<Open>();
    auto find = [](const std::vector<Open>& list, const std::string& key) -> const Open* {
        for (const Open& o : list)
            if (o.key == key)
                return &o;
        return nullptr;
    };
    // What changed since the last look; a shot still waiting is taken first, as the scene stands now
    // (the frame that made it has run), so none is lost and their order stays.
    bool changed = false;
    auto due = [&](const std::string& what, bool numbered, double settle) {
        if (!changed)
            takeDue(client, true);
        changed = true;
        event(what, numbered, settle);
    };
    for (const Open& was : open_)
        if (!find(now, was.key))
            due(was.name + "-close", false, kCloseSettle);
    for (const Open& o : now) {
        const Open* was = find(open_, o.key);
        if (!was) {
            // The phase it opens in shows on its opening's picture.
            due(o.full ? o.name : o.name + "-open", o.full, kOpenSettle);
            continue;
        }
        if (o.content != was->content && !o.content.empty())
            due(o.name + "-open", false, kOpenSettle);
        if (o.phase != was->phase && !o.phase.empty() && label(o.phase) != "spinning") {
            // The card tables' one phase is named by itself.
            const bool table = o.name == "table" || o.name == "swap-table";
            due(table ? label(o.phase) : o.name + "-" + label(o.phase), true,
                table ? kSettlementSettle : kPhaseSettle);
        }
    }
    open_ = std::move(now);
    takeDue(client, false);
}

void Shots::flush(Client& client) {
    if (!enabled() || pending_.empty() || !client.scene())
        return;
    for (const Pending& p : pending_) take(client, p);
    pending_.clear();
}

}  // namespace app
