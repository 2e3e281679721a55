#pragma once
// A web-service session of its own beside the client's, as another device of a player would hold: it
// logs in with a name and password or as a new guest, and signs every request the way the client does.
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "HttpSign.h"

namespace app {

class Client;
struct TourPlayer;

class WebSession {
public:
    explicit WebSession(Client& c);

    // With the player's name and password, or as a new guest of the service without a player.
    bool login(const TourPlayer* p, std::string& error);
    int gid() const { return gid_; }
    const std::string& nickname() const { return nickname_; }
    // The game server the login answer names, and the token its login takes.
    const std::string& token() const { return token_; }
    const std::string& serverAddress() const { return servip_; }
    int serverPort() const { return servport_; }
    int serverId() const { return servid_; }

    // The mails from players: (id, from id, content, status).
    struct Mail {
        int id = 0, from = 0, status = 0;
        std::string content;
    };
    bool userMails(std::vector<Mail>& out, std::string& error);
    bool read(int mailId, std::string& error);
    bool send(int to, const std::string& text, std::string& error);
    // The request's address, signed as the client signs: its channel, version and device groups.
    std::string signedUrl(const std::string& path, const HttpSign::Params& own) const;

private:
    HttpSign::Params mine() const;
    bool call(const std::string& path, const HttpSign::Params& own, const std::string* body,
              rapidjson::Document& answer, std::string& error);

    Client& c_;
    std::string base_;
    int gid_ = 0;
    std::string token_;
    std::string nickname_;
    std::string servip_;
    int servport_ = 0;
    int servid_ = 0;
};

}  // namespace app
