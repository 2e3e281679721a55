#pragma once
// The tour's stops at the lobby's web-service dialogs. Each stop starts in the lobby, does what a player
// does there, prints every step on the transcript with what the servers answered, closes what it
// opened, and answers true only when what the client showed matches those answers.
#include <string>

namespace webservice {
class WebService;
}

namespace app {

class Client;

// The second player the mail stop writes to and reads as, in its own web session.
struct TourPlayer {
    std::string name = "tour-friend";
    std::string password = "tour-friend-pw";
    std::string nickname = "巡游好友";
};

// Adds the second player to an embedded web service; its account id, 0 when it cannot.
int addTourPlayer(webservice::WebService& web, const TourPlayer& player = TourPlayer());

// Both volumes moved in the settings, stored and applied.
bool tourSettings(Client& c);
// A mail between the touring player and a second one, read by its receiver; the read mark sticks.
// From VIP 19 on the touring player writes and the second player reads; below, the mail box offers no
// form, so the second player writes and the touring player reads it in the box. The second player logs
// in with its name and password, or without one is a new guest of the web service (any server).
bool tourMail(Client& c, const TourPlayer* second = nullptr);
// The notices popup: both tabs show what the web service delivered.
bool tourNotices(Client& c);
// The rankings as the service computed them, and a player's popup opened from a row.
bool tourRankings(Client& c);
// The money tree: its state, and a collection when coins have grown (VIP 0 sees the VIP notice only).
bool tourMoneyTree(Client& c);
// The egg board: the winners' ranking and messages.
bool tourEggBoard(Client& c);

}  // namespace app
