// Every layout of resources/ as a player sees it. Each screen is built by its own code, on the parent its
// code opens it on, with the visibility its code gives at first: every visible widget lies inside the
// 960 x 640 screen, and no two visible widgets a player taps overlap. A layout the screens load as a part
// (a row, an effect, a panel) is checked alone: inside its own root's box. A failure names the layout,
// the widgets' paths and their boxes.
#include <dirent.h>

#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BjGameLayer.h"
#include "BjLayer.h"
#include "DaLayer.h"
#include "DiceLayer.h"
#include "DropCoin.h"
#include "FullInfoLayer.h"
#include "HorseLayer.h"
#include "KingLayer.h"
#include "MissionLayer.h"
#include "PrivateLayer.h"
#include "SlotLayer.h"
#include "Tags.h"
#include "TigerLayer.h"
#include "TipsTwo.h"
#include "TreeLayer.h"
#include "WarLayer.h"
#include "activityLayer.h"
#include "cardLayer.h"
#include "danLayer.h"
#include "engine/render/Renderer.h"
#include "fastLayer.h"
#include "friendLayer.h"
#include "gameLayer.h"
#include "lobby/LobbyFixture.h"
#include "loginLayer.h"
#include "mailLayer.h"
#include "pawnLayer.h"
#include "playerInfoLayer.h"
#include "rankLayer.h"
#include "rechargeLayer.h"
#include "setLayer.h"
#include "shopLayer.h"
#include "sslLayer.h"
#include "tbChatLayer.h"
#include "vipLayer.h"
#include "warChatLayer.h"
#include "webviewLayer.h"
#include "xinLayer.h"

namespace {

constexpr float kScreenW = 960, kScreenH = 640;
constexpr float kSlack = 0.5f;  // rounding of positions

struct Box {
    std::string path;
    engine::Rect r;
};

std::string show(const engine::Rect& r) {
    std::ostringstream o;
    o << "[" << r.getMinX() << "," << r.getMinY() << " " << r.size.width << "x" << r.size.height << "]";
    return o.str();
}

engine::Rect worldBox(const engine::Node* n) {
    const engine::Affine m = n->getNodeToWorldTransform();
    const engine::Size& s = n->getContentSize();
    const engine::Vec2 corners[4] = {{0, 0}, {s.width, 0}, {0, s.height}, {s.width, s.height}};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::Vec2& c : corners) {
        const float x = m.a * c.x + m.c * c.y + m.tx, y = m.b * c.x + m.d * c.y + m.ty;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool taps(const engine::Node* n) {
    auto* w = dynamic_cast<const engine::Widget*>(n);
    if (!w || !w->isTouchEnabled() || !w->isEnabled())
        return false;
    return dynamic_cast<const engine::Button*>(n) || dynamic_cast<const engine::CheckBox*>(n) ||
           dynamic_cast<const engine::EditBox*>(n) || dynamic_cast<const engine::Slider*>(n);
}

std::string stepName(const engine::Node* n) {
    if (!n->getName().empty())
        return n->getName();
    return std::string(n->getTypeName()) + "#" + std::to_string(n->getTag());
}

// The visible widgets under root with their world boxes, and the touchable ones. A list's items scroll
// and are clipped by it: the list stands for them.
void collect(const engine::Node* n, const std::string& path, std::vector<Box>& widgets,
             std::vector<Box>& touch) {
    for (const engine::Node* c : n->getChildren()) {
        if (!c->isVisible() || c->getOpacity() == 0)
            continue;
        const std::string p = path.empty() ? stepName(c) : path + "/" + stepName(c);
        const engine::Rect r = worldBox(c);
        const bool sized = r.size.width > 0 && r.size.height > 0;
        if (sized && dynamic_cast<const engine::Widget*>(c)) {
            widgets.push_back({p, r});
            if (taps(c))
                touch.push_back({p, r});
        }
        if (!dynamic_cast<const engine::ScrollView*>(c))
            collect(c, p, widgets, touch);
    }
}

bool inside(const engine::Rect& r, const engine::Rect& area) {
    return r.getMinX() >= area.getMinX() - kSlack && r.getMinY() >= area.getMinY() - kSlack &&
           r.getMaxX() <= area.getMaxX() + kSlack && r.getMaxY() <= area.getMaxY() + kSlack;
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > 1 && h > 1;
}

bool under(const std::string& path, const std::string& ancestor) {
    return path.size() > ancestor.size() && path.compare(0, ancestor.size(), ancestor) == 0 &&
           path[ancestor.size()] == '/';
}

// Widgets a layout places outside its area on purpose, or touchable pairs a screen stacks on purpose:
// {layout, path, second path or ""}. Each says which widget and why.
struct Allowed {
    const char* layout;
    const char* a;
    const char* b;
};
// A path ending in "*" stands for every path it begins.
const Allowed kAllowed[] = {
    // The horse race's track: the screen lays its tiles and the finish post end to end, 800 wide each, and
    // scrolls them past the screen during the race.
    {"horse.csb", "root/Panel_1/Panel#-1/Sprite*", ""},
    // A mission row's claim and go buttons share one place: the missions dialog shows one of the two.
    {"task_item.csb", "Panel_1/Button_1", "Panel_1/Button_2"},
};

bool matches(const std::string& pattern, const std::string& path) {
    if (!pattern.empty() && pattern.back() == '*')
        return path.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return pattern == path;
}

bool allowed(const std::string& layout, const std::string& a, const std::string& b) {
    for (const Allowed& x : kAllowed) {
        if (layout != x.layout)
            continue;
        if ((matches(x.a, a) && matches(x.b, b)) || (matches(x.a, b) && matches(x.b, a)))
            return true;
    }
    return false;
}

// The faults of one built tree: widgets outside area, touchable widgets over each other.
std::vector<std::string> faults(const std::string& layout, const engine::Node* root,
                                const engine::Rect& area) {
    std::vector<Box> widgets, touch;
    collect(root, "", widgets, touch);
    std::vector<std::string> out;
    for (const Box& w : widgets)
        if (!inside(w.r, area) && !allowed(layout, w.path, ""))
            out.push_back(layout + ": " + w.path + " " + show(w.r) + " lies outside " + show(area));
    for (size_t i = 0; i < touch.size(); ++i)
        for (size_t j = i + 1; j < touch.size(); ++j) {
            const Box &a = touch[i], &b = touch[j];
            if (under(b.path, a.path) || under(a.path, b.path) || !overlap(a.r, b.r) ||
                allowed(layout, a.path, b.path))
                continue;
            out.push_back(layout + ": " + a.path + " " + show(a.r) + " overlaps " + b.path + " " + show(b.r));
        }
    return out;
}

// What a screen covers: a full screen hides everything under it, a dialog dims it.
enum class Cover { Full, Dialog, Nothing };

// The screen alone drawn over white; the corners tell what it does to what lies under it.
std::vector<std::string> coverFaults(const std::string& layout, engine::Node* screen, Cover cover) {
    if (cover == Cover::Nothing)
        return {};
    engine::Image img;
    if (!img.initBlank(int(kScreenW), int(kScreenH)))
        return {layout + ": no picture"};
    std::fill(img.data().begin(), img.data().end(), 255);
    engine::render::drawNode(screen, img);
    std::vector<std::string> out;
    // Picture rows run from the top.
    const int corners[4][2] = {{3, 3}, {956, 3}, {3, 636}, {956, 636}};
    for (const auto& c : corners) {
        const size_t at = (size_t(c[1]) * size_t(kScreenW) + size_t(c[0])) * 4;
        const int r = img.getData()[at], g = img.getData()[at + 1], b = img.getData()[at + 2];
        const std::string where = layout + ": the picture's pixel (" + std::to_string(c[0]) + "," +
                                  std::to_string(c[1]) + ") over white is (" + std::to_string(r) + "," +
                                  std::to_string(g) + "," + std::to_string(b) + ")";
        if (cover == Cover::Full && r == 255 && g == 255 && b == 255)
            out.push_back(where + ": the screen has no backdrop");
        if (cover == Cover::Dialog && c[0] == 3 && c[1] == 3 && (r > 200 || r < 40 || r != g || g != b))
            out.push_back(where + ": the dialog does not dim what lies under it");
    }
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

class LayoutCheck : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        engine::HttpClient::getInstance()->setOffline(true);
        lobby = openLobby();
        ASSERT_NE(lobby, nullptr);
    }

    // Opens screen on parent at tag (as its code does), lets it enter and checks it.
    template <class T>
    std::vector<std::string> check(const std::string& layout, Cover cover, engine::Node* parent, int tag,
                                   int z, const std::function<void(T*)>& prepare = nullptr) {
        return checkMade<T>(layout, cover, parent, tag, z, T::create(), prepare);
    }
    template <class T>
    std::vector<std::string> checkMade(const std::string& layout, Cover cover, engine::Node* parent, int tag,
                                       int z, engine::Node* made,
                                       const std::function<void(T*)>& prepare = nullptr) {
        T* screen = dynamic_cast<T*>(made);
        if (!screen)
            return {layout + ": the screen was not created"};
        if (prepare)
            prepare(screen);
        parent->removeChildByTag(tag);
        parent->addChild(screen, z, tag);
        step();
        checked.insert(layout);
        std::vector<std::string> out = faults(layout, screen, engine::Rect(0, 0, kScreenW, kScreenH));
        const auto covered = coverFaults(layout, screen, cover);
        out.insert(out.end(), covered.begin(), covered.end());
        parent->removeChildByTag(tag);
        step();
        return out;
    }

    // A layout the screens load as a part, alone, inside its own root's box (the screen when it has none).
    std::vector<std::string> checkPart(const std::string& layout) {
        engine::Node* node = engine::LayoutLoader::createNode(layout);
        if (!node)
            return {layout + ": not loaded"};
        checked.insert(layout);
        scene()->addChild(node, 1000);
        engine::Rect area = worldBox(node);
        if (!(area.size.width > 0) || !(area.size.height > 0))
            area = engine::Rect(0, 0, kScreenW, kScreenH);
        std::vector<std::string> out = faults(layout, node, area);
        node->removeFromParent();
        return out;
    }

    roomLayer* lobby = nullptr;
    std::set<std::string> checked;
};

TEST_F(LayoutCheck, ScreensKeepTheirWidgetsInsideAndApart) {
    std::vector<std::string> all;
    auto add = [&](std::vector<std::string> v) { all.insert(all.end(), v.begin(), v.end()); };
    all = faults("room30.csb", lobby, engine::Rect(0, 0, kScreenW, kScreenH));
    add(coverFaults("room30.csb", lobby, Cover::Full));
    checked.insert("room30.csb");
    // The root layer makes the login screen itself, as here.
    loginLayer* login = new (std::nothrow) loginLayer();
    ASSERT_TRUE(login && login->init());
    login->autorelease();
    add(checkMade<loginLayer>("login.csb", Cover::Full, root, TAG_LOGIN_SCREEN, Z_LOGIN_SCREEN, login));
    add(check<gameLayer>("Game.csb", Cover::Full, lobby, TAG_TABLE, Z_TABLE,
                         [](gameLayer* t) { t->openRoom(1); }));
    add(check<KingLayer>("Game_qianwang.csb", Cover::Full, lobby, TAG_SWAP_TABLE, Z_TABLE,
                         [](KingLayer* t) { t->openRoom(120); }));
    add(check<WarLayer>("hunderd_2.csb", Cover::Full, lobby, TAG_HUNDRED_TABLE, Z_SCREEN));
    add(check<DiceLayer>("shaizi.csb", Cover::Full, lobby, TAG_DICE, Z_SCREEN));
    add(check<HorseLayer>("horse.csb", Cover::Full, lobby, TAG_HORSE_RACE, Z_SCREEN));
    add(check<SlotLayer>("SlotMachines.csb", Cover::Full, lobby, 9001, Z_SCREEN));
    add(check<TigerLayer>("tiger.csb", Cover::Full, lobby, TAG_TIGER, Z_SCREEN));
    add(check<BjLayer>("bj_main.csb", Cover::Full, lobby, TAG_MATCH_SIGNUP, Z_SCREEN));
    add(check<BjGameLayer>("bj_Game.csb", Cover::Full, lobby, TAG_MATCH_TABLE, Z_SCREEN));
    add(check<sslLayer>("ssl.csb", Cover::Dialog, root, TAG_ROOT_LOTTERY, Z_SCREEN));
    add(check<TipsTwo>("tip.csb", Cover::Dialog, lobby, TAG_EXIT_CONFIRM, Z_CONFIRM_BOX));
    add(check<webviewLayer>("webview.csb", Cover::Full, lobby, TAG_WEB_PAGE, Z_WEB_PAGE));
    add(check<warChatLayer>("chat.csb", Cover::Dialog, lobby, 9002, Z_SCREEN));
    add(check<mailLayer>("mail.csb", Cover::Full, lobby, TAG_MAIL, Z_SCREEN));
    add(check<DropCoin>("coin.csb", Cover::Nothing, lobby, TAG_COIN_OVERLAY, Z_COIN_OVERLAY));
    add(check<cardLayer>("card.csb", Cover::Dialog, lobby, 9003, Z_SCREEN));
    add(check<pawnLayer>("diandang.csb", Cover::Dialog, lobby, 9004, Z_SCREEN));
    add(check<rechargeLayer>("Recharge.csb", Cover::Full, lobby, 9005, Z_SCREEN));
    add(check<fastLayer>("fast_recharge.csb", Cover::Full, lobby, 9006, Z_SCREEN));
    add(check<MissionLayer>("task.csb", Cover::Dialog, lobby, TAG_MISSIONS, Z_SCREEN));
    add(check<shopLayer>("Shop.csb", Cover::Full, lobby, TAG_STORE, Z_SCREEN));
    add(check<rankLayer>("paihangbang.csb", Cover::Full, root, TAG_RANKING, Z_SCREEN));
    add(check<FullInfoLayer>("tbinfo.csb", Cover::Dialog, lobby, 9007, Z_SCREEN));
    add(check<PrivateLayer>("siren.csb", Cover::Full, lobby, TAG_PRIVATE_ROOMS, Z_SCREEN));
    add(check<vipLayer>("vip.csb", Cover::Full, lobby, TAG_VIP, Z_SCREEN));
    add(check<danLayer>("zadan.csb", Cover::Full, lobby, TAG_OFFER_SCREEN, Z_SCREEN));
    // The horn bar is a strip every main screen carries.
    add(check<DaLayer>("Notice.csb", Cover::Nothing, lobby, TAG_HORN_BAR, Z_HORN_BAR));
    add(check<TreeLayer>("tree.csb", Cover::Full, lobby, TAG_MONEY_TREE, Z_SCREEN));
    add(check<setLayer>("set.csb", Cover::Dialog, lobby, 9008, Z_SCREEN));
    add(check<friendLayer>("Friend.csb", Cover::Dialog, lobby, TAG_FRIENDS, Z_SCREEN));
    add(check<activityLayer>("activity.csb", Cover::Full, lobby, TAG_ACTIVITIES, Z_SCREEN));
    add(check<playerInfoLayer>("Myinfo.csb", Cover::Dialog, lobby, TAG_OWN_PROFILE, Z_SCREEN));
    EXPECT_TRUE(all.empty()) << joined(all);
}

TEST_F(LayoutCheck, PartsKeepTheirWidgetsInsideTheirBox) {
    std::vector<std::string> all;
    // Every other layout of resources/ is a part some screen loads.
    const std::set<std::string> screens = {
        "room30.csb",        "login.csb",  "Game.csb",         "Game_qianwang.csb", "hunderd_2.csb",
        "shaizi.csb",        "horse.csb",  "SlotMachines.csb", "tiger.csb",         "bj_main.csb",
        "bj_Game.csb",       "ssl.csb",    "tip.csb",          "webview.csb",       "chat.csb",
        "mail.csb",          "coin.csb",   "card.csb",         "diandang.csb",      "Recharge.csb",
        "fast_recharge.csb", "task.csb",   "Shop.csb",         "paihangbang.csb",   "tbinfo.csb",
        "siren.csb",         "vip.csb",    "zadan.csb",        "Notice.csb",        "tree.csb",
        "set.csb",           "Friend.csb", "activity.csb",     "Myinfo.csb"};
    const std::string dir = std::string(PELORIN_RESOURCE_DIR);
    DIR* d = ::opendir(dir.c_str());
    ASSERT_NE(d, nullptr) << dir;
    std::vector<std::string> files;
    while (dirent* e = ::readdir(d)) {
        const std::string f = e->d_name;
        if (f.size() > 4 && f.compare(f.size() - 4, 4, ".csb") == 0)
            files.push_back(f);
    }
    ::closedir(d);
    ASSERT_GT(files.size(), screens.size());
    for (const std::string& f : files) {
        if (screens.count(f))
            continue;
        auto v = checkPart(f);
        all.insert(all.end(), v.begin(), v.end());
    }
    EXPECT_TRUE(all.empty()) << joined(all);
}

}  // namespace
