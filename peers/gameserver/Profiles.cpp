/*
 * Serves the personal side of an account: name and sex, safe box, inventory, gifts, cars, best
 * hand and kick cards. A command enters through handle, which passes it to one handler; that
 * handler checks the whole request before it changes anything, then answers through the host.
 * State is split in two: the host owns the Player with purse, name and VIP level, while a
 * ProfileRecord made on first use holds the rest. Outgoing player messages are therefore filled in
 * two steps, base fields from the host and then fields from the record.
 */
#include "Profiles.h"

#include <algorithm>
#include <climits>

#include "Base.pb.h"
#include "DB.pb.h"
#include "GameCmd.pb.h"
#include "LogicMsg.pb.h"

namespace gameserver {

namespace {

constexpr int kParamError = 3;  // the protocol's general "bad request"
constexpr int kNoPlayer = 7;
// Also the answer to a deposit that the safe box has no room for.
constexpr int kNoMoney = 9;

template <class M>
bool parse(const Frame& f, M& msg) {
    // Missing required fields do not fail the parse, so each handler tests the values it depends
    // on.
    return msg.ParsePartialFromArray(f.body.data(), static_cast<int>(f.body.size()));
}

// Leaves the message empty when no hand has been recorded yet.
void fillBest(db::DBMaxCardInfo& out, const ProfileRecord& r) {
    if (!r.hasBestHand)
        return;
    // Sorts a copy from the highest rank down, so the stored hand keeps its own order.
    Hand h = r.bestHand;
    std::sort(h.begin(), h.end(), [](const Card& a, const Card& b) { return a.rank > b.rank; });
    out.set_win_money(r.bestWin);
    out.set_num_1(h[0].rank);
    out.set_type_1(h[0].suit);
    out.set_num_2(h[1].rank);
    out.set_type_2(h[1].suit);
    out.set_num_3(h[2].rank);
    out.set_type_3(h[2].suit);
    out.set_max_type(static_cast<int>(rankHand(h).type));
}

const char* itemName(int id) {
    switch (id) {
        case 1:
            return "鲜花";
        case 2:
            return "钻戒";
        case 6:
            return "城堡";
        case 11:
            return "仙草";
        default:
            return "礼物";
    }
}

// Entry ids of the inventory: the account in the high half, the item in the low one.
int64_t entryId(int account, int item) {
    // Account 5 with item 2 gives 5 * 4294967296 + 2 = 21474836482. The casts to uint32_t matter:
    // a negative item widened directly would fill the high half with ones and wipe out the
    // account.
    return (int64_t(uint32_t(account)) << 32) | uint32_t(item);
}

}  // namespace

Profiles::Profiles(ProfileHost& host, ProfileRules rules) : host_(host), rules_(std::move(rules)) {}

int64_t Profiles::boxTotal() const {
    int64_t coins = 0;
    for (const auto& kv : records_) coins += kv.second.box;
    return coins;
}

// Creates the record with the starting stock on first access, for whatever id it is given.
// Handlers that take an id from a request look the player up first, so that unknown ids leave no
// records behind.
ProfileRecord& Profiles::record(int accountId) {
    auto it = records_.find(accountId);
    if (it != records_.end())
        return it->second;
    ProfileRecord& r = records_[accountId];
    r.renameCards = rules_.renameCards;
    r.kickCards = rules_.kickCards;
    // The starting items are copied into this record, so later changes to it do not touch the
    // rules.
    r.items = rules_.startItems;
    // Cars are numbered from 1 and stored from 0, so start car 3 sets slot 2. A number outside 1
    // to kCarCount means no car at the start.
    if (rules_.startCar >= 1 && rules_.startCar <= kCarCount)
        r.cars[static_cast<size_t>(rules_.startCar - 1)] = 1;
    return r;
}

void Profiles::fillInfo(base::PlayerInfo& info, int accountId) {
    const ProfileRecord& r = record(accountId);
    // The narrowing loses nothing for coins that came in through toBox, which keeps the box within
    // 32 bits.
    info.set_point_box(static_cast<int32_t>(r.box));
    info.set_sign(r.sign);
    info.set_tel(r.tel);
}

void Profiles::fillFlag(base::PlayerFlag& flag, int accountId) {
    flag.set_car_id(record(accountId).carInUse);
}

// Keeps the strongest hand of a real player; bots get no record from here. bestWin is what that
// hand earned, not the largest gain ever, and an equal hand later on does not replace it.
void Profiles::handPlayed(int accountId, const Hand& cards, int64_t gain) {
    const Player* p = host_.player(accountId);
    if (!p || p->bot)
        return;
    ProfileRecord& r = record(accountId);
    if (!r.hasBestHand || compareHands(cards, r.bestHand) > 0) {
        r.hasBestHand = true;
        r.bestHand = cards;
        r.bestWin = gain;
    }
}

// Returning true means the command belongs here, even if the handler refused it; false lets the
// server try the next area.
bool Profiles::handle(int account, const Frame& f) {
    switch (f.command) {
        case game_cmd::CHANGE_NAME:
            changeName(account, f);
            return true;
        case game_cmd::CHANGE_SEX:
            changeSex(account, f);
            return true;
        case game_cmd::GET_PLAYER_MAXCARD:
            maxCard(account, f);
            return true;
        case game_cmd::GET_PLAYER_FULL_INFO:
            fullInfo(account, f);
            return true;
        case game_cmd::MONEY_TO_BOX:
            toBox(account, f, true);
            return true;
        case game_cmd::MONEY_TO_BOX_GET:
            toBox(account, f, false);
            return true;
        case game_cmd::ITEM_GET_LIST:
            itemList(account, f);
            return true;
        case game_cmd::ITEM_EXCHANGE:
            exchange(account, f);
            return true;
        case game_cmd::CAR_INFO_GET:
            carInfo(account);
            return true;
        case game_cmd::CAR_USE:
            carUse(account, f);
            return true;
        case game_cmd::ITEM_GIVING:
            giving(account, f);
            return true;
        case game_cmd::TABLE_KICK:
            kick(account, f);
            return true;
        default:
            return false;
    }
}

// Changes one figure of the player, chosen by member pointer, and then reports the difference, so
// the host already finds the new value when it is called. There is no balance check: callers must
// make sure a negative delta is covered.
void Profiles::move(Player& p, int64_t Player::*figure, int64_t delta) {
    p.*figure += delta;
    if (figure == &Player::point)
        host_.pointChanged(p.accountId, delta);
    else
        host_.moneyChanged(p.accountId, delta);
}

// Slot 0 of the array is car_1 on the wire, and so on up to slot 10 for car_11.
void Profiles::fillCars(db::DBCarInfo& out, int account) {
    out.set_account_id(account);
    const auto& c = record(account).cars;
    out.set_car_1(c[0]);
    out.set_car_2(c[1]);
    out.set_car_3(c[2]);
    out.set_car_4(c[3]);
    out.set_car_5(c[4]);
    out.set_car_6(c[5]);
    out.set_car_7(c[6]);
    out.set_car_8(c[7]);
    out.set_car_9(c[8]);
    out.set_car_10(c[9]);
    out.set_car_11(c[10]);
}

void Profiles::fillWhole(base::PlayerInfo& info, const Player& p) {
    host_.fillBaseInfo(info, p);
    fillInfo(info, p.accountId);
}

void Profiles::fillWhole(base::PlayerFlag& flag, const Player& p) {
    host_.fillBaseFlag(flag, p);
    fillFlag(flag, p.accountId);
}

// The message type picks the matching fillWhole overload, so flag and info share one path. Nothing
// is sent when the account has no player.
template <class Whole>
void Profiles::sendWhole(int account, int command) {
    const Player* p = host_.player(account);
    if (!p)
        return;
    Whole whole;
    fillWhole(whole, *p);
    host_.send(account, command, 0, &whole);
}

void Profiles::flagChanged(int account) {
    sendWhole<base::PlayerFlag>(account, game_cmd::PLAYER_FLAG_CHANGE_NOTIFY);
}

void Profiles::sendFlag(int account, int command) {
    sendWhole<base::PlayerFlag>(account, command);
}

void Profiles::infoChanged(int account) {
    sendWhole<base::PlayerInfo>(account, game_cmd::PLAYER_INFO_CHANGE_NOTIFY);
}

// [name, phone text, signature, sex] from the profile editor, or [name] alone from the lobby's rename
// dialog (its sex follows in CHANGE_SEX); a new name costs a rename card, the texts and the sex do not.
void Profiles::changeName(int account, const Frame& f) {
    base::StringArray req;
    Player* me = host_.player(account);
    // Two or three texts are refused because the full form reads indexes 1 to 3; texts after the
    // fourth are ignored.
    if (!me || !parse(f, req) || (req.array_size() != 1 && req.array_size() < 4)) {
        host_.send(account, game_cmd::CHANGE_NAME_RESP, kParamError, nullptr);
        return;
    }
    const bool nameOnly = req.array_size() == 1;
    const std::string& name = req.array(0);
    // The test of nameOnly must come first: it keeps indexes 1 to 3 from being read when the
    // request holds just a name. The limits of 32 and 64 count bytes, not characters.
    const bool textsValid = nameOnly || (req.array(1).size() <= 32 && req.array(2).size() <= 64 &&
                                         (req.array(3) == "0" || req.array(3) == "1"));
    if (!validPlayerName(name) || !textsValid) {
        host_.send(account, game_cmd::CHANGE_NAME_RESP, kResultNameInvalid, nullptr);
        return;
    }
    ProfileRecord& r = record(account);
    // An unchanged name skips the name test and the card. Without this, saving only a new
    // signature would fail, as the player's own name counts as taken.
    const bool renamed = name != me->name;
    if (renamed) {
        if (host_.nameTaken(name)) {
            host_.send(account, game_cmd::CHANGE_NAME_RESP, kResultNameTaken, nullptr);
            return;
        }
        if (r.renameCards <= 0) {
            host_.send(account, game_cmd::CHANGE_NAME_RESP, kResultNoRenameCard, nullptr);
            return;
        }
        // The card is spent only here, after the last check that can refuse the request.
        --r.renameCards;
        me->name = name;
    }
    if (!nameOnly) {
        r.tel = req.array(1);
        r.sign = req.array(2);
        me->sex = req.array(3) == "1" ? 1 : 0;
    }
    host_.log("account " + std::to_string(account) + " profile saved" + (renamed ? " with a new name" : ""));
    // The notice first: the answer makes the profile redraw from the record the notice brought.
    infoChanged(account);
    host_.send(account, game_cmd::CHANGE_NAME_RESP, 0, nullptr);
}

// A bad request gets no answer at all; a good one is confirmed by the info notice alone.
void Profiles::changeSex(int account, const Frame& f) {
    base::Int32IDValue req;
    Player* me = host_.player(account);
    if (!me || !parse(f, req) || req.id() != account || (req.value() != 0 && req.value() != 1))
        return;
    me->sex = req.value();
    infoChanged(account);
}

void Profiles::maxCard(int account, const Frame& f) {
    base::Int32ID req;
    // Any existing player may be asked about. The lookup comes before record(), which would
    // otherwise create an entry for an unknown id.
    if (!parse(f, req) || !host_.player(req.id())) {
        host_.send(account, game_cmd::GET_PLAYER_MAXCARD_RESP, kNoPlayer, nullptr);
        return;
    }
    db::DBMaxCardInfo out;
    fillBest(out, record(req.id()));
    host_.send(account, game_cmd::GET_PLAYER_MAXCARD_RESP, 0, &out);
}

void Profiles::fullInfo(int account, const Frame& f) {
    base::Int32ID req;
    // A body that does not parse and an id without a player share one answer, since both leave the
    // pointer null.
    const Player* other = parse(f, req) ? host_.player(req.id()) : nullptr;
    if (!other) {
        host_.send(account, game_cmd::GET_PLAYER_FULL_INFO_RESP, kNoPlayer, nullptr);
        return;
    }
    logic_msg::PlayerFullInfo out;
    host_.fillBaseInfo(*out.mutable_info(), *other);
    fillInfo(*out.mutable_info(), other->accountId);
    host_.fillBaseFlag(*out.mutable_flag(), *other);
    fillFlag(*out.mutable_flag(), other->accountId);
    const ProfileRecord& r = record(other->accountId);
    fillCars(*out.mutable_carinfo(), other->accountId);
    fillBest(*out.mutable_cardinfo(), r);
    host_.send(account, game_cmd::GET_PLAYER_FULL_INFO_RESP, 0, &out);
}

// Coins between the purse and the safe box; the box holds at most what its 32-bit field can carry.
void Profiles::toBox(int account, const Frame& f, bool deposit) {
    const int answer = deposit ? game_cmd::MONEY_TO_BOX_RESP : game_cmd::MONEY_TO_BOX_GET_RESP;
    base::Int64ID req;
    Player* me = host_.player(account);
    if (!me || !parse(f, req) || req.id() <= 0) {
        host_.send(account, answer, kParamError, nullptr);
        return;
    }
    ProfileRecord& r = record(account);
    const int64_t coins = req.id();
    // A deposit needs the coins in the purse and room in the box. With 2147483000 in the box, 647
    // more fit and 648 are refused. The limit is tested by subtraction, so a huge request cannot
    // overflow a sum.
    if (deposit ? (coins > me->money || coins > INT32_MAX - r.box) : coins > r.box) {
        host_.send(account, answer, kNoMoney, nullptr);
        return;
    }
    // The sign is the purse's point of view: a deposit of 100 gives -100, so the purse loses 100
    // and the box, which subtracts the delta, gains 100. Purse and box together keep the same
    // total.
    const int64_t delta = deposit ? -coins : coins;
    r.box -= delta;
    host_.log("account " + std::to_string(account) + (deposit ? " put " : " took ") + std::to_string(coins) +
              " coins " + (deposit ? "into" : "out of") + " the safe box");
    moveMoney(*me, delta);
    infoChanged(account);
    host_.send(account, answer, 0, nullptr);
}

void Profiles::itemList(int account, const Frame& f) {
    logic_msg::ItemGetList req;
    if (!parse(f, req)) {
        host_.send(account, game_cmd::ITEM_GET_LIST_RESP, kParamError, nullptr);
        return;
    }
    // An id of 0 asks for the sender's own inventory.
    const int whose = req.id_hero() == 0 ? account : req.id_hero();
    if (!host_.player(whose)) {
        host_.send(account, game_cmd::ITEM_GET_LIST_RESP, kNoPlayer, nullptr);
        return;
    }
    logic_msg::ItemGetListResp out;
    out.set_id_hero(whose);
    auto* list = out.mutable_item_list();
    // Items pawned down to nothing still appear here with a count of 0, because exchange lowers
    // the count and leaves the entry in place.
    for (const auto& kv : record(whose).items) {
        base::ItemInfo* item = list->add_list();
        item->set_id(entryId(whose, kv.first));
        item->set_account_id(whose);
        item->set_item_id(kv.first);
        item->set_item_num(kv.second);
        item->set_name(itemName(kv.first));
    }
    host_.send(account, game_cmd::ITEM_GET_LIST_RESP, 0, &out);
}

// The pawnshop: [entry id, item, count] of own flowers, rings or castles for coins.
void Profiles::exchange(int account, const Frame& f) {
    base::Int32Array req;
    Player* me = host_.player(account);
    if (!me || !parse(f, req) || req.array_size() < 3) {
        host_.send(account, game_cmd::ITEM_EXCHANGE_RESP, kParamError, nullptr);
        return;
    }
    // The array carries 32-bit numbers, so an entry id arrives without its account half. For item
    // 2 the low half is 2, and that is what the entry is compared with below.
    const int entry = req.array(0), item = req.array(1), count = req.array(2);
    ProfileRecord& r = record(account);
    auto owned = r.items.find(item);
    // A price of 0 means the item cannot be pawned, whether it is another kind of item or the
    // rules set its price to 0.
    const int64_t price = item == kItemFlower   ? rules_.flowerPrice
                          : item == kItemRing   ? rules_.ringPrice
                          : item == kItemCastle ? rules_.castlePrice
                                                : 0;
    // The ownership test stands before the count test, which reads through the iterator and needs
    // it to be valid.
    if (price == 0 || uint32_t(entry) != uint32_t(entryId(account, item)) || owned == r.items.end() ||
        count <= 0 || count > owned->second) {
        host_.send(account, game_cmd::ITEM_EXCHANGE_RESP, kParamError, nullptr);
        return;
    }
    owned->second -= count;
    // The house buys the items back; a price above the gift's would let giving and pawning make coins.
    auto gift = rules_.giftPrice.find(item);
    // With a pawn price of 100 and a gift price of 80 each piece brings 80, so three bring 240. An
    // item without a gift price is bought at the full pawn price.
    const int64_t unit = gift == rules_.giftPrice.end() ? price : std::min(price, gift->second);
    const int64_t coins = unit * count;
    base::Int32Array out;
    out.add_array(item);
    out.add_array(count);
    // Only the figure shown in the answer is capped to 32 bits; the player is paid the full
    // amount.
    out.add_array(static_cast<int32_t>(std::min<int64_t>(coins, INT32_MAX)));
    houseMoney(*me, coins);
    host_.send(account, game_cmd::ITEM_EXCHANGE_RESP, 0, &out);
}

void Profiles::carInfo(int account) {
    db::DBCarInfo out;
    fillCars(out, account);
    host_.send(account, game_cmd::CAR_INFO_RESP, 0, &out);
}

void Profiles::carUse(int account, const Frame& f) {
    base::Int32IDValue req;
    Player* me = host_.player(account);
    // The range test must pass before the car number, less one, is used as an array index.
    if (!me || !parse(f, req) || req.id() != account || req.value() < 1 || req.value() > kCarCount) {
        host_.send(account, game_cmd::CAR_USE_RESP, kParamError, nullptr);
        return;
    }
    ProfileRecord& r = record(account);
    // Only a slot holding exactly 1 counts as an owned car; other values are refused like a bad
    // request.
    if (r.cars[static_cast<size_t>(req.value() - 1)] != 1) {
        host_.send(account, game_cmd::CAR_USE_RESP, kParamError, nullptr);
        return;
    }
    // The choice is stored before the flag is built, so the answer already shows the new car.
    r.carInUse = req.value();
    base::PlayerFlag flag;
    host_.fillBaseFlag(flag, *me);
    fillFlag(flag, account);
    host_.send(account, game_cmd::CAR_USE_RESP, 0, &flag);
}

// A gift: fairy grass (item 11) hands coins over and needs VIP 1; the other gifts go to the receiver's
// inventory and may turn out lucky, paying the receiver. The answer is [lucky win, receiver, item, count].
void Profiles::giving(int account, const Frame& f) {
    // The sender named in the gift must be the account of the connection, so nobody can give in
    // another player's name.
    logic_msg::GiftGiving g;
    Player* me = host_.player(account);
    if (!me || !parse(f, g) || g.aid_from() != account) {
        host_.send(account, game_cmd::ITEM_GIVING_RESP, kParamError, nullptr);
        return;
    }
    Player* to = host_.player(g.aid_to());
    if (!to) {
        host_.send(account, game_cmd::ITEM_GIVING_RESP, kNoPlayer, nullptr);
        return;
    }
    const int num = g.num(), prop = g.props_id();
    // May be the end iterator for fairy grass, which is why only the branch for the other gifts
    // reads the price through it.
    auto price = rules_.giftPrice.find(prop);
    // A gift is paid by its sender. Items may go to oneself (the own profile's gift panel buys them so);
    // coins to oneself are no gift.
    if (num <= 0 || num > 1000000 ||
        (prop != kItemFairyGrass && (num != 1 || price == rules_.giftPrice.end()))) {
        host_.send(account, game_cmd::ITEM_GIVING_RESP, kParamError, nullptr);
        return;
    }
    int64_t win = 0;
    if (prop == kItemFairyGrass) {
        if (me->vip < 1) {
            host_.send(account, game_cmd::ITEM_GIVING_RESP, kResultNeedVip, nullptr);
            return;
        }
        // Widened before multiplying, since up to 1000000 pieces times the unit could exceed 32
        // bits.
        const int64_t coins = int64_t(num) * rules_.fairyGrassUnit;
        // Both pointers come from the host's lookup, so equal pointers mean a gift to oneself.
        if (to == me) {
            host_.send(account, game_cmd::ITEM_GIVING_RESP, kParamError, nullptr);
            return;
        }
        if (coins > me->money) {
            host_.send(account, game_cmd::ITEM_GIVING_RESP, kNoMoney, nullptr);
            return;
        }
        // The coins go from one purse to the other, so the total stays the same. Bought gifts
        // below are paid to the house instead.
        moveMoney(*me, -coins);
        moveMoney(*to, coins);
    } else {
        if (price->second > me->money) {
            host_.send(account, game_cmd::ITEM_GIVING_RESP, kNoMoney, nullptr);
            return;
        }
        houseMoney(*me, -price->second);
        // A first gift of its kind starts from 0, as the map creates the missing entry.
        record(to->accountId).items[prop] += num;
        // A luckyPercent of 5 wins on draws 0 to 4. At 0 or less the generator is not called at
        // all.
        if (rules_.luckyPercent > 0 && int(host_.rng().below(100)) < rules_.luckyPercent)
            win = std::clamp<int64_t>(rules_.luckyWin, 0, INT32_MAX);
    }
    base::Int32Array out;
    out.add_array(static_cast<int32_t>(win));
    out.add_array(to->accountId);
    out.add_array(prop);
    out.add_array(num);
    host_.send(account, game_cmd::ITEM_GIVING_RESP, 0, &out);
    // The sender's answer goes out first; then the receiver is paid and told. The win was clamped
    // to 32 bits above, so the casts in both messages keep its value.
    if (win > 0) {
        houseMoney(*to, win);
        logic_msg::GiftPrize prize;
        prize.set_aid_from(account);
        prize.set_name_from(me->name);
        prize.set_props_id(prop);
        prize.set_props_name(itemName(prop));
        prize.set_win(static_cast<int32_t>(win));
        host_.send(to->accountId, game_cmd::ITEM_GIVING_WIN_NOTICE, 0, &prize);
    }
}

// A kick acts on the seats the server knows: the target must sit at the kicker's table. It costs a kick
// card and cannot remove a player of a higher VIP level.
void Profiles::kick(int account, const Frame& f) {
    logic_msg::FriendKick req;
    Player* me = host_.player(account);
    Table* table = host_.tableOf(account);
    if (!me || !parse(f, req) || !table) {
        host_.send(account, game_cmd::TABLE_KICK_RESP, kParamError, nullptr);
        return;
    }
    // The target is named by account or, failing that, by seat number, which is turned into the
    // account sitting there.
    int target = req.has_target_account_id() ? req.target_account_id() : table->accountAt(req.target_id());
    const int seat = table->seatOf(target);
    Player* victim = host_.player(target);
    // Table and host must agree that the target sits here. Kicking oneself gets the same answer as
    // a missing player.
    if (target == account || seat == 0 || !victim || host_.tableOf(target) != table) {
        host_.send(account, game_cmd::TABLE_KICK_RESP, kNoPlayer, nullptr);
        return;
    }
    // At a private room only its owner kicks, whatever the screen shows.
    const int owner = host_.privateOwner(table->tableId());
    // Owner 0 means the table is not a private room's, so any seated player may go on to the next
    // checks.
    if (owner != 0 && owner != account) {
        host_.send(account, game_cmd::TABLE_KICK_RESP, kResultNotOwner, nullptr);
        return;
    }
    ProfileRecord& r = record(account);
    // Only a strictly higher level protects: a VIP 2 player can kick another VIP 2 but not a VIP
    // 3.
    if (victim->vip > me->vip) {
        host_.send(account, game_cmd::TABLE_KICK_RESP, kResultKickVip, nullptr);
        return;
    }
    if (r.kickCards <= 0) {
        host_.send(account, game_cmd::TABLE_KICK_RESP, kResultNoKickCard, nullptr);
        return;
    }
    // The card is spent once every check has passed, so a refused kick costs nothing.
    --r.kickCards;
    host_.send(account, game_cmd::TABLE_KICK_RESP, 0, nullptr);
    base::StringArray notice;
    notice.add_array("1");
    notice.add_array(std::to_string(seat));
    notice.add_array(me->name);
    // Everyone at the table is told while the target still has the seat, so the target gets the
    // notice too.
    for (int s = 1; s <= 5; ++s)
        if (int a = table->accountAt(s))
            host_.send(a, game_cmd::TABLE_KICK_NOTIFY, 0, &notice);
    host_.log("account " + std::to_string(account) + " kicked " + std::to_string(target) + " from seat " +
              std::to_string(seat));
    // Comes last, because removing the target earlier would leave that player out of the loop
    // above.
    host_.removeFromTable(target);
}

}  // namespace gameserver
