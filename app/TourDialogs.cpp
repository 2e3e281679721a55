/*
 * Walks through the lobby's web-service dialogs with simulated taps and compares what the widgets
 * show with the data the client or a second web session holds. Each stop builds one Stop over the
 * shared Client, whose helpers find a node by path, tap it, pump the client and turn a verdict
 * into a transcript line and a bool. A stop opens its dialog from the lobby, lets pending web
 * requests finish where the dialog depends on them, and then reads the live nodes by tag, type or
 * path. A failing check returns at once, without closing what is still open.
 */
#include "TourDialogs.h"

#include <rapidjson/document.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>

#include "CPlayer.h"
#include "Client.h"
#include "CoreConfig.h"
#include "CoreUi.h"
#include "FullInfoLayer.h"
#include "HttpSign.h"
#include "JsonRead.h"
#include "Screen.h"
#include "Tags.h"
#include "TreeLayer.h"
#include "WebService.h"
#include "WebSession.h"
#include "activityLayer.h"
#include "danLayer.h"
#include "engine/engine.h"
#include "mailLayer.h"
#include "rankLayer.h"
#include "roomLayer.h"
#include "setLayer.h"

namespace app {

namespace {

// How long settle() waits for the pending requests to reach zero. When the time runs out it
// answers false, and the checks after it judge whatever the dialog shows by then.
constexpr double kAnswerSeconds = 10;
// These paths start at the lobby's root node. The entries under Panel_Menu are reached by tapping
// kMenu first, because tap() refuses a node that is not shown.
const char* const kMenu = "Panel_1/Panel_1/Button_6";
const char* const kMenuSettings = "Panel_1/Panel_1/Panel_Menu/Button_16";
const char* const kMenuMail = "Panel_1/Panel_1/Panel_Menu/Button_22";
const char* const kMenuRankings = "Panel_1/Panel_1/Panel_Menu/Button_13";
const char* const kNoticesButton = "Panel_1/Button_7";
const char* const kTreeButton = "Panel_1/Button_17";
const char* const kEggButton = "Panel_1/Button_26";

// A stop's steps and its verdict on the transcript.
class Stop {
public:
    // Keeps the client by reference and the name as a bare pointer, so both have to outlive the
    // Stop; the stops pass string literals.
    Stop(Client& c, const char* name) : c_(c), name_(name) {}

    void say(const std::string& s) { c_.transcript().line(std::string(name_) + ": " + s); }
    // Returns false so that a stop can report and leave in one statement, "return s.fail(...)";
    // done() does the same with true.
    bool fail(const std::string& why) {
        say("FAILED: " + why);
        return false;
    }
    bool done(const std::string& what) {
        say(what);
        return true;
    }

    // Fetches the lobby afresh on each call and clears the notices popup the first time one is
    // found. The flag is set before the tap and also when no popup was open, so the popup that
    // tourNotices opens itself is not closed by a later call. Without a lobby the flag stays
    // unset, and the next call still looks for the popup.
    roomLayer* lobby() {
        roomLayer* l = c_.lobby();
        if (l && !notices_) {
            notices_ = true;
            // The notices open over the lobby on every entry.
            if (engine::Node* n = l->getChildByTag(TAG_ACTIVITIES); n && isShown(n))
                tap(n, "Panel_1/Button_1", "close the notices");
        }
        return l;
    }
    // Finds the node under the given root, checks that it is shown and taps it. A null root or an
    // unknown path ends in the same "cannot tap" line as a hidden node. That line is not yet a
    // verdict: the caller decides whether the stop fails, and some closing taps ignore the result.
    // The short pump lets the client act on the tap before the next lookup.
    bool tap(engine::Node* from, const std::string& path, const std::string& meaning) {
        engine::Node* n = from ? engine::LayoutLoader::findByPath(from, path) : nullptr;
        if (!n || !isShown(n) || !tapNode(n)) {
            say("cannot tap " + path + " (" + meaning + ")");
            return false;
        }
        say("tap " + path + " (" + meaning + ")");
        c_.pump(0.05);
        return true;
    }
    // Goes through lobby(), so the first tap of a stop also clears the notices. With no lobby it
    // answers false and prints nothing.
    bool tapLobby(const std::string& path, const std::string& meaning) {
        roomLayer* l = lobby();
        return l && tap(l->rootNode(), path, meaning);
    }
    // Every web request the client has in flight answered.
    bool settle() {
        // The count belongs to the shared HttpClient, so a request started by another part of the
        // client holds this wait too. It says that nothing is pending, not that the answers were
        // good; the extra pump gives the client another turn before widgets are read.
        const bool ok = c_.pumpUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; },
                                     kAnswerSeconds);
        c_.pump(0.05);
        return ok;
    }
    // Accepts a null parent and answers null for it, so a caller can pass s.lobby() straight in
    // and test one pointer.
    template <class T>
    T* child(engine::Node* parent, int tag) {
        return parent ? parent->getChildByTagAs<T>(tag) : nullptr;
    }
    Client& client() { return c_; }

private:
    Client& c_;
    const char* name_;
    bool notices_ = false;
};

// Gives an empty string for a null root, an unknown path or a node that is not text. A comparison
// with a non-empty expected text then fails instead of dereferencing null.
std::string textOf(engine::Node* from, const std::string& path) {
    auto* t = dynamic_cast<engine::TextBase*>(from ? engine::LayoutLoader::findByPath(from, path) : nullptr);
    return t ? t->getString() : std::string();
}

// Drags a slider to a percent with a real touch.
void dragSlider(engine::Slider* slider, int percent) {
    // The touch lands at the given share of the width, at half height: for a slider 200 wide and
    // 20 high, 30 percent is the local point (60, 10), converted to world coordinates for the
    // dispatcher. Began and Ended share that point and touch id 0 with no move between, so the
    // slider has to take its value from where the touch lands.
    const engine::Size size = slider->getContentSize();
    const engine::Vec2 at = slider->convertToWorldSpace(
        engine::Vec2(size.width * static_cast<float>(percent) / 100.f, size.height / 2));
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchTouch(engine::TouchPhase::Began, 0, at);
    events->dispatchTouch(engine::TouchPhase::Ended, 0, at);
}

// The player record's power() is what this tour reports as the VIP level; 0 also stands for no
// record yet.
int ownVip() {
    const base::PlayerInfo* me = CPlayer::getInstance()->Get_PlayerInfo();
    return me ? me->power() : 0;
}
// Used as the sender to look for and as the address the second player writes to; 0 when there is
// no player record.
int ownId() {
    const base::PlayerInfo* me = CPlayer::getInstance()->Get_PlayerInfo();
    return me ? me->account_id() : 0;
}

// Opens the box through the menu and waits for its requests before looking it up by tag. Null
// means a tap failed or no box is there. The box is a child of the lobby, so a pointer from an
// earlier call must not be used once that box is closed; tourMail fetches a new one.
mailLayer* openMail(Stop& s) {
    if (!s.tapLobby(kMenu, "menu") || !s.tapLobby(kMenuMail, "mail"))
        return nullptr;
    s.settle();
    return s.child<mailLayer>(s.lobby(), TAG_MAIL);
}

}  // namespace

int addTourPlayer(webservice::WebService& web, const TourPlayer& player) {
    webservice::NewAccount a;
    a.name = player.name;
    a.password = player.password;
    a.nickname = player.nickname;
    return web.addAccount(a);
}

// Moves both sliders by touch, then follows each volume through three places: the percent on the
// slider, the stored setting and the audio engine.
bool tourSettings(Client& c) {
    Stop s(c, "settings");
    if (!s.tapLobby(kMenu, "menu") || !s.tapLobby(kMenuSettings, "settings"))
        return s.fail("the settings did not open");
    setLayer* settings = nullptr;
    // The dialog is found by its type among the lobby's children, not by a tag; if several match,
    // the last child is taken.
    for (engine::Node* n : s.lobby()->getChildren())
        if (auto* found = dynamic_cast<setLayer*>(n))
            settings = found;
    if (!settings)
        return s.fail("no settings dialog on the lobby");
    auto* music = settings->widget<engine::Slider>("Panel_1/Panel_2/Slider_1");
    auto* effect = settings->widget<engine::Slider>("Panel_1/Panel_2/Slider_2");
    if (!music || !effect)
        return s.fail("the dialog has no sliders");
    s.say("music " + std::to_string(music->getPercent()) + "%, effects " +
          std::to_string(effect->getPercent()) + "%");
    // Each target differs from the current percent, so the drag has to change something: music at
    // 30 goes to 40 and from anywhere else to 30, effects at 70 go to 60 and otherwise to 70. A
    // fixed target could already be set, and a slider that ignored the touch would pass.
    const int musicTo = music->getPercent() == 30 ? 40 : 30;
    const int effectTo = effect->getPercent() == 70 ? 60 : 70;
    dragSlider(music, musicTo);
    dragSlider(effect, effectTo);
    auto* stored = engine::Settings::getInstance();
    // The fallback of -1 makes a key that was not stored stand out in the transcript instead of
    // looking like silence.
    const float musicStored = stored->getFloatForKey(setLayer::kMusicKey, -1);
    const float effectStored = stored->getFloatForKey(setLayer::kEffectKey, -1);
    char line[160];
    std::snprintf(line, sizeof line, "moved to music %d%%, effects %d%%: stored %.2f and %.2f",
                  music->getPercent(), effect->getPercent(), musicStored, effectStored);
    s.say(line);
    auto* audio = engine::Audio::getInstance();
    // The percents must match exactly, the volumes within 1e-4 because they are floats. The stored
    // value is checked against volumeOf(target) and the audio engine against the stored value,
    // which ties all three places together.
    if (music->getPercent() != musicTo || effect->getPercent() != effectTo ||
        std::fabs(musicStored - setLayer::volumeOf(musicTo)) > 1e-4f ||
        std::fabs(effectStored - setLayer::volumeOf(effectTo)) > 1e-4f ||
        std::fabs(audio->getBackgroundMusicVolume() - musicStored) > 1e-4f ||
        std::fabs(audio->getEffectsVolume() - effectStored) > 1e-4f)
        return s.fail("the volumes shown, stored and applied differ");
    if (!s.tap(settings->layoutRoot(), "Panel_1/Panel_2/Button_1", "close"))
        return s.fail("the dialog cannot be closed");
    return s.done("both volumes stored and applied");
}

// Sends one letter in the direction the mail box allows, finds it on the receiver's side, reads it
// and fetches the list again to see the read mark. The branch follows the box's own canSend(); the
// VIP level is just printed.
bool tourMail(Client& c, const TourPlayer* second) {
    Stop s(c, "mail");
    WebSession other(c);
    std::string error;
    if (!other.login(second, error))
        return s.fail("the second player cannot log in: " + error);
    s.say("the second player " + other.nickname() + " (ID " + std::to_string(other.gid()) +
          ") has a session");
    // The time in seconds sets this letter apart from those of earlier runs. Both branches
    // recognise it by its content, so a fixed text could match an old mail that is already marked
    // read.
    const std::string letter =
        "你好，这是巡游的来信 " + std::to_string(static_cast<long long>(std::time(nullptr)));

    mailLayer* box = openMail(s);
    if (!box)
        return s.fail("the mail box did not open");
    if (box->canSend()) {
        s.say("VIP " + std::to_string(ownVip()) + ": the box offers sending");
        if (!s.tap(box->layoutRoot(), "Panel_1/Button_4", "write"))
            return s.fail("no send tab");
        typeInto(box->targetBox(), std::to_string(other.gid()));
        typeInto(box->textBox(), letter);
        if (!s.tap(box->layoutRoot(), "Panel_1/Panel_2/Button_5", "send"))
            return s.fail("no send button");
        s.settle();
        CoreUi::setBusy(false);
        std::vector<WebSession::Mail> mails;
        if (!other.userMails(mails, error))
            return s.fail(error);
        // Content and sender must both match, and the last match wins. The pointer refers into
        // mails and is valid until that vector is filled again.
        const WebSession::Mail* got = nullptr;
        for (const auto& m : mails)
            if (m.content == letter && m.from == ownId())
                got = &m;
        if (!got)
            return s.fail("the second player's list lacks the mail");
        s.say("the second player's list holds it (mail " + std::to_string(got->id) + ", unread)");
        // Copied out because the next userMails() call refills mails and would leave got dangling.
        const int id = got->id;
        // Marks the letter read in the second session, then asks for the list again, so the status
        // of 1 checked below comes from a new answer and not from the copy fetched before reading.
        if (!other.read(id, error) || !other.userMails(mails, error))
            return s.fail(error);
        for (const auto& m : mails)
            if (m.id == id && m.status == 1) {
                s.tap(box->layoutRoot(), "Panel_1/Button_1", "close the box");
                return s.done("read there; a fresh list still marks it read");
            }
        return s.fail("the read mark did not stick");
    }

    // The open box loaded its list before the letter existed. It is closed here and opened again
    // after the second player has sent, so that the new list can contain the letter.
    s.say("VIP " + std::to_string(ownVip()) + ": the box offers no form, so the second player writes");
    s.tap(box->layoutRoot(), "Panel_1/Button_1", "close the box");
    if (!other.send(ownId(), letter, error))
        return s.fail(error);
    box = openMail(s);
    if (!box || !s.tap(box->layoutRoot(), "Panel_1/Button_2", "mails from players"))
        return s.fail("the players' tab did not open");
    auto* list = box->widget<engine::ListView>("Panel_1/ListView_1");
    // The position in this vector is used as the row number in the list view, so both must keep
    // the same order; the text of the reading panel confirms the right row later.
    const std::vector<_MailInfo> mails = CPlayer::getInstance()->GetMailInfo(1);
    int index = -1;
    for (size_t i = 0; i < mails.size(); ++i)
        if (mails[i].content == letter)
            index = static_cast<int>(i);
    // Stops when the list widget is missing, the letter did not arrive, or the view has fewer rows
    // than the data, before the index is used on either.
    if (!list || index < 0 || static_cast<size_t>(index) >= list->getItemCount())
        return s.fail("the box does not list the mail");
    const int id = mails[static_cast<size_t>(index)].id;
    s.say("the box lists it from " + textOf(list->getItem(index), "Text_3"));
    // Scrolls the row into reach of the tap. With 5 mails, index 2 gives 100 * 2 / 4 = 50 percent;
    // a single mail takes 0, which avoids dividing by zero.
    list->jumpToPercentVertical(
        mails.size() > 1 ? 100.f * static_cast<float>(index) / static_cast<float>(mails.size() - 1) : 0.f);
    if (!tapNode(list->getItem(index)))
        return s.fail("the row cannot be chosen");
    s.settle();
    if (textOf(box->layoutRoot(), "Panel_1/Panel_huodong/Text_content") != letter)
        return s.fail("the reading panel does not show the mail");
    s.say("read in the box");
    s.tap(box->layoutRoot(), "Panel_1/Button_1", "close the box");
    // Opening the box again loads the list anew, so the mark is looked for in what comes back
    // after the reading. The mail is matched by its id this time.
    box = openMail(s);
    if (!box)
        return s.fail("the mail box did not open again");
    for (const _MailInfo& m : CPlayer::getInstance()->GetMailInfo(1))
        if (m.id == id && m.status == 1) {
            s.tap(box->layoutRoot(), "Panel_1/Button_1", "close the box");
            return s.done("opened again, the list marks it read");
        }
    return s.fail("the read mark did not stick");
}

bool tourNotices(Client& c) {
    Stop s(c, "notices");
    roomLayer* lobby = s.lobby();
    if (!lobby || !s.tapLobby(kNoticesButton, "notices"))
        return s.fail("the notices did not open");
    auto* popup = s.child<activityLayer>(lobby, TAG_ACTIVITIES);
    if (!popup)
        return s.fail("no notices popup at its tag");
    auto* list = popup->widget<engine::ListView>("Panel_1/ListView_1");
    // The row count must equal the number of activities the popup holds. Zero of both passes, and
    // the transcript line then leaves out the first title, since there is no element 0 to read.
    const size_t activities = popup->activities().size();
    if (!list || list->getItemCount() != activities)
        return s.fail("the activity tab does not list the delivered activities");
    s.say(std::to_string(activities) + " activit" + (activities == 1 ? "y" : "ies") +
          (activities ? ", the first: " + popup->activities()[0].title : ""));
    if (!s.tap(popup->layoutRoot(), "Panel_1/Button_2", "notice tab"))
        return s.fail("no notice tab");
    // Both tabs fill the same list view, so the row count is compared after the tab has been
    // tapped. With no notices the title check is skipped, which also keeps notices()[0] from being
    // read.
    const size_t notices = popup->notices().size();
    if (list->getItemCount() != notices)
        return s.fail("the notice tab does not list the delivered notices");
    if (notices &&
        textOf(popup->layoutRoot(), "Panel_1/Panel_gonggao/ScrollView_1/Text_4") != popup->notices()[0].title)
        return s.fail("the first notice is not shown");
    s.say(std::to_string(notices) + " notice(s)" +
          (notices ? ", the first: " + popup->notices()[0].title : ""));
    if (!s.tap(popup->layoutRoot(), "Panel_1/Button_1", "close"))
        return s.fail("the popup cannot be closed");
    return s.done("both tabs match the service's lists");
}

bool tourRankings(Client& c) {
    Stop s(c, "rankings");
    if (!s.tapLobby(kMenu, "menu") || !s.tapLobby(kMenuRankings, "rankings"))
        return s.fail("the rankings did not open");
    s.settle();
    // This dialog hangs on the root layer, unlike the mail box and the notices, which are children
    // of the lobby.
    auto* rank = s.child<rankLayer>(CoreUi::rootLayer(), TAG_RANKING);
    if (!rank)
        return s.fail("no ranking dialog on the root layer (a privacy notice may wait)");
    const char* names[3] = {"charm", "wealth", "best hand"};
    // The order must agree with names and with rank->list(i): 0 charm, 1 wealth, 2 best hand. The
    // later wealth checks rely on index 1.
    const std::vector<int> rows[3] = {rank->charmRows(), rank->richRows(), rank->maxRows()};
    for (int i = 0; i < 3; ++i) {
        engine::ListView* list = rank->list(i);
        if (!list || list->getItemCount() != rows[i].size())
            return s.fail(std::string("the ") + names[i] + " list does not show the answer's rows");
        std::string line = std::string(names[i]) + ": " + std::to_string(rows[i].size()) + " row(s)";
        if (!rows[i].empty())
            line += ", first " + textOf(list->getItem(0), "Text_nick") + " " +
                    textOf(list->getItem(0), "Text_value");
        s.say(line);
    }
    const std::vector<RankRichList> wealth = rank->getRichdata();
    // Compares each wealth row with its raw value passed through the dialog's own valueText(), so
    // the texts match in format as well as in amount.
    for (size_t i = 0; i < wealth.size(); ++i)
        if (textOf(rank->list(1)->getItem(static_cast<ssize_t>(i)), "Text_value") !=
            rankLayer::valueText(wealth[i].value))
            return s.fail("a wealth row shows another value");
    if (!s.tap(rank->layoutRoot() ? rank->layoutRoot() : rank->getChildByTag(rankLayer::kLayoutTag),
               "Panel_1/Button_Rich", "wealth tab"))
        return s.fail("no wealth tab");
    engine::ListView* list = rank->list(1);
    if (list && list->getItemCount() > 0) {
        // The row's tag carries the player's account id. It is compared with the id the popup was
        // opened for; a tag of 0 or less names no player, and the comparison is skipped.
        engine::Widget* row = list->getItem(0);
        list->jumpToTop();
        if (!tapNode(row))
            return s.fail("the first wealth row cannot be tapped");
        c.pump(0.1);
        auto* popup = rank->getChildByTagAs<FullInfoLayer>(rankLayer::kPopupTag);
        if (row->getTag() > 0 && (!popup || popup->opening().targetAccountId != row->getTag()))
            return s.fail("the row opened no popup of its player");
        s.say("the first row opened the popup of ID " + std::to_string(row->getTag()));
        // Taken away directly so that it does not lie over the dialog when Close is tapped.
        if (popup)
            popup->removeFromParent();
    }
    if (!s.tap(rank->getChildByTag(rankLayer::kLayoutTag), "Panel_1/Button_Close", "close"))
        return s.fail("the dialog cannot be closed");
    return s.done("the three lists match the service's answers");
}

bool tourMoneyTree(Client& c) {
    Stop s(c, "money tree");
    roomLayer* lobby = s.lobby();
    if (!lobby || !s.tapLobby(kTreeButton, "money tree"))
        return s.fail("the money tree did not open");
    s.settle();
    auto* tree = s.child<TreeLayer>(lobby, TAG_MONEY_TREE);
    if (!tree)
        return s.fail("no money tree at its tag");
    engine::Node* panel = tree->layoutRoot();
    // At VIP 0 the dialog must not have received a state answer, collecting must be disabled and
    // the notice text visible. Above that, exactly one state answer is expected from one opening.
    if (ownVip() == 0) {
        if (tree->stateAnswers() != 0 || tree->collectButton()->isEnabled() ||
            !isShown(engine::LayoutLoader::findByPath(panel, "Panel_1/Panel_2/Text_2")))
            return s.fail("a VIP-0 player should see the VIP notice only");
        s.say("VIP 0: " + textOf(panel, "Panel_1/Panel_2/Text_2") + "; nothing asked, collecting is off");
    } else {
        if (tree->stateAnswers() != 1)
            return s.fail("no tree state answered");
        // A copy, because collecting changes tree->state() and the amount grown before it is
        // needed for the comparison afterwards.
        const TreeLayer::State state = tree->state();
        s.say("grown " + textOf(panel, "Panel_1/Panel_2/Panel_3/Text_8") + " at speed " +
              textOf(panel, "Panel_1/Panel_2/Panel_3/Text_7") + ", next growth in " +
              std::to_string(state.nexttime) + " s");
        if (textOf(panel, "Panel_1/Panel_2/Panel_3/Text_8") !=
            std::to_string(state.coin) + "/" + std::to_string(state.maxcoin))
            return s.fail("the coins shown differ from the answer");
        // Collecting must pay out everything that had grown and leave nothing: with 120 of 500 the
        // panel reads "120/500", and afterwards getcoin is 120 and coin is 0. With nothing grown,
        // the button has to be disabled instead.
        if (state.coin > 0) {
            if (!s.tap(panel, "Panel_1/Panel_2/Button_1", "collect"))
                return s.fail("collect cannot be pressed");
            s.settle();
            if (tree->harvestAnswers() != 1)
                return s.fail("no collection answered");
            s.say("collected " + std::to_string(tree->state().getcoin) + " coins");
            if (tree->state().getcoin != state.coin || tree->state().coin != 0)
                return s.fail("the collection paid another amount");
        } else if (tree->collectButton()->isEnabled()) {
            return s.fail("collect is offered with nothing grown");
        } else {
            s.say("nothing grown yet: collect is off");
        }
    }
    if (!s.tap(panel, "Panel_1/Panel_2/Button_2", "close"))
        return s.fail("the popup cannot be closed");
    return s.done("the tree shows what the service answered");
}

bool tourEggBoard(Client& c) {
    Stop s(c, "egg board");
    roomLayer* lobby = s.lobby();
    if (!lobby || !s.tapLobby(kEggButton, "egg smashing"))
        return s.fail("the egg board did not open");
    s.settle();
    auto* eggs = s.child<danLayer>(lobby, TAG_OFFER_SCREEN);
    if (!eggs)
        return s.fail("no egg board at its tag");
    auto* list = eggs->widget<engine::ListView>("Panel_1/ListView_1");
    // The ranking needs one row per winner in the answer, and the board, when there is one, one
    // child per message. Any extra child put on the board, such as a decoration, would break that
    // count.
    if (!list || list->getItemCount() != eggs->rankRows())
        return s.fail("the ranking does not show the answer's rows");
    if (eggs->board() && eggs->board()->getChildrenCount() != eggs->messageRows())
        return s.fail("the board does not show the answer's messages");
    s.say(std::to_string(eggs->rankRows()) + " winner(s)" +
          (eggs->rankRows() ? ", first " + eggs->ranks()[0].name + " " + eggs->ranks()[0].msg : "") + "; " +
          std::to_string(eggs->messageRows()) + " message(s)");
    if (!s.tap(eggs->layoutRoot(), "Panel_1/Button_5", "close"))
        return s.fail("the board cannot be closed");
    return s.done("ranking and messages match the service's answers");
}

}  // namespace app
