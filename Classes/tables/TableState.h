#pragma once
// What a card table knows of its room, its seats and the running hand: a plain record apart from the
// widgets, changed only by the table's handlers and read by everyone else through the table's state().
#include <list>
#include <string>

#include "LogicMsg.pb.h"

struct TableState {
    int roomId = 1;
    int tableId = 0;
    int mySeatId = 0;
    int friendRoomId = 0;
    int friendTableId = 0;
    int bankerSeatId = 0;
    int turnSeatId = 0;
    int tableState = 0;
    int readyCount = 0, playerCount = 0;
    int baseBet = 100;
    int currentBet = 100;
    int compareTurns = 3;
    int maxTurns = 30;
    int turnNumber = 0;
    long long potTotal = 0;
    int compareAllowed = 0;
    int compareTargetSeatId = 0;
    bool choosingCompareTarget = false;
    bool hasLooked = false;
    bool handEnded = false;
    bool settlementShowing = false;
    long long myStakeInHand = 0;
    long long myTableCoins = 0;
    int mySeatState = 10;
    int playersInHand = 0;
    long long allInAmount = 0;
    int allInCalled = 0;
    int profileSeatId = -1, touchedSeatId = -1;
    int readyCountdown = 0;
    int autoReadySeconds = 0;
    int lotteryCountdown = 90;
    int onlineRewardSeconds = 0;
    int arrivalCarId = 0;
    int seatAccountIds[5] = {0, 0, 0, 0, 0};
    int seatSexes[5] = {0, 0, 0, 0, 0};
    int seatVipLevels[5] = {0, 0, 0, 0, 0};
    // Seats out of the current hand (sat it out, folded, lost a compare): never a compare target.
    bool seatOutOfHand[5] = {false, false, false, false, false};
    // compareAllowed when the own compare went out, given back when the server refuses it.
    int compareAsked = 0;

    std::list<std::string> chatLog;
    logic_msg::TableInfo tableInfo;
    logic_msg::CardInfoList myCards;
    logic_msg::PlayerResultInfoList handResult;

    // The figures of a table the server has just seated us at (tableInfo); the seats start empty.
    void takeTable();
    // Whether the own table coins cover the current bet.
    bool coversBet() const { return myTableCoins >= currentBet; }
    void markOutOfHand(int seatId) {
        if (seatId >= 1 && seatId <= 5)
            seatOutOfHand[seatId - 1] = true;
    }
    int sexOf(int seatId) const { return seatId >= 1 && seatId <= 5 ? seatSexes[seatId - 1] : 0; }
};
