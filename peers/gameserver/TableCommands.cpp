/*
 * Turns a client's table frame into one call on the table where the account sits. A filter first
 * separates table commands from the rest, then the account's table and player record are looked
 * up, and a switch decodes the body where the command carries arguments. The table's own method
 * does the game work; refusals sent from here cover bodies that don't parse and a ready request
 * whose sum the purse can't cover.
 */
#include "TableCommands.h"

#include "Commands.h"
#include "LogicMsg.pb.h"
#include "Profiles.h"
#include "Table.h"

namespace gameserver {

namespace {

// The partial parse fails on malformed bytes but not on absent required fields, so a field the
// client left out reads as its default.
template <class M>
bool parse(const Frame& f, M& msg) {
    return msg.ParsePartialFromArray(f.body.data(), static_cast<int>(f.body.size()));
}

// Must list the same commands as the switch in handle(): one added only here would fall into that
// switch's default and be treated as a money notice.
bool tableCommand(int command) {
    switch (command) {
        case cmd::PLAYER_ENTER_READY:
        case cmd::TABLE_GENZHU:
        case cmd::TABLE_JIAZHU:
        case cmd::TABLE_SUOHA:
        case cmd::TABLE_LOOK:
        case cmd::TABLE_QIPAI:
        case cmd::TABLE_BIPAI:
        case cmd::TABLE_CHAGNGE_CARD:
        case cmd::TABLE_CHAT:
        case cmd::TABLE_GIFT:
        case cmd::TABLE_MONEY_CHANGE:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Returns false only for commands that aren't the table's; a refused or ignored table command
// still counts as handled.
bool TableCommands::handle(int accountId, const Frame& f) {
    if (!tableCommand(f.command))
        return false;
    Table* t = host_.tableOf(accountId);
    const Player* me = host_.player(accountId);
    if (!t || !me) {
        host_.log("table command " + std::to_string(f.command) + " away from a table ignored");
        return true;
    }
    auto refuse = [&](int answer, int code) { host_.send(accountId, answer, code, nullptr); };
    switch (f.command) {
        case cmd::PLAYER_ENTER_READY: {
            logic_msg::TableReady r;
            if (!parse(f, r)) {
                refuse(cmd::PLAYER_ENTER_READY_RESP, kResultRefused);
                return true;
            }
            // The sum is optional and only checked, not passed on to ready(). With 500 coins, 500
            // passes, while 501 or -1 is refused.
            if (r.has_suo() && (r.suo() < 0 || r.suo() > me->money)) {
                refuse(cmd::PLAYER_ENTER_READY_RESP, err::ERROR_MONEY_NOT_ENOUGH);
                return true;
            }
            t->ready(accountId);
            return true;
        }
        case cmd::TABLE_GENZHU:
            t->follow(accountId);
            return true;
        case cmd::TABLE_JIAZHU: {
            logic_msg::TableAdd add;
            if (!parse(f, add)) {
                refuse(cmd::TABLE_JIAZHU_RESP, kResultRefused);
                return true;
            }
            t->raise(accountId, add.coin());
            return true;
        }
        case cmd::TABLE_SUOHA:
            t->allIn(accountId);
            return true;
        case cmd::TABLE_LOOK:
            t->look(accountId);
            return true;
        case cmd::TABLE_QIPAI:
            t->fold(accountId);
            return true;
        case cmd::TABLE_BIPAI: {
            logic_msg::TableBi bi;
            if (!parse(f, bi)) {
                refuse(cmd::TABLE_BIPAI_RESP, kResultRefused);
                return true;
            }
            t->compare(accountId, bi.seat2_id());
            return true;
        }
        case cmd::TABLE_CHAGNGE_CARD: {
            logic_msg::TableChangeCard c;
            if (!parse(f, c)) {
                refuse(cmd::TABLE_CHAGNGE_CARD_RESP, kResultRefused);
                return true;
            }
            t->swapCard(accountId, c.card_id());
            return true;
        }
        case cmd::TABLE_CHAT: {
            logic_msg::TableChatMsgIn c;
            // A chat or gift body that doesn't parse is dropped without an answer, unlike the bets
            // above.
            if (parse(f, c))
                t->chat(accountId, c);
            return true;
        }
        case cmd::TABLE_GIFT: {
            logic_msg::TableGift g;
            if (parse(f, g))
                t->gift(accountId, g.target_seat_id(), g.prop_id());
            return true;
        }
        default:  // TABLE_MONEY_CHANGE
            t->moneyNotice(accountId);
            return true;
    }
}

}  // namespace gameserver
