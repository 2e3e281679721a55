/*
 * Copies the table figures out of tableInfo, which must be filled first. currentBet starts equal
 * to baseBet; fields not assigned here keep their values.
 */
#include "TableState.h"

void TableState::takeTable() {
    tableState = tableInfo.state();
    mySeatId = tableInfo.my_seat_id();
    tableId = tableInfo.table_id();
    readyCount = tableInfo.ready_num();
    playerCount = tableInfo.player_num();
    baseBet = tableInfo.di();
    currentBet = tableInfo.di();
    compareTurns = tableInfo.bi_turn();
    maxTurns = tableInfo.max_turn();
    turnNumber = tableInfo.turn();
    turnSeatId = tableInfo.next_id();
    potTotal = tableInfo.total();
}
