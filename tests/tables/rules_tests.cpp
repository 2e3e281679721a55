// The pure rules of the tables, case by case.
#include <gtest/gtest.h>

#include <string>

#include "TableRules.h"
#include "TableState.h"

using namespace TableRules;

// Runs small tables of literal inputs through the functions of TableRules and compares the results
// with answers worked out by hand, with no scene, clock or message feed. Seat ring, button modes,
// buy-in, chip count, chat text and countdown digits are tested apart from each other and share no
// state. The last test fills the message inside a TableState by hand and calls takeTable() before
// it reads the plain fields, because that call copies the figures across.
TEST(TableAmountForm, SwitchesToTenThousandsAboveTheTableLimit) {
    struct Case {
        long long amount;
        // Moves the threshold: without it 1000000 already shortens to 100万, with it 9999999 still
        // prints in full and 10000000 is the first to shorten. Negative amounts stay in digits
        // either way. The remainder is dropped, so 1234567890123 / 10000 prints as 123456789万.
        bool swap;
        const char* text;
    } cases[] = {
        {999999, false, "999999"},
        {1000000, false, "100万"},
        {1000000, true, "1000000"},
        {9999999, true, "9999999"},
        {10000000, true, "1000万"},
        {-2000000, false, "-2000000"},
        {-2000000, true, "-2000000"},
        {0, false, "0"},
        {1234567890123LL, false, "123456789万"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatTableAmount(c.amount, c.swap), c.text) << c.amount << " swap " << c.swap;
}

TEST(SeatRing, OwnSeatAtTheBottomForEveryOwnSeat) {
    // Panel order of the ring: own, +1, +2, +3, +4.
    const char* panels[5] = {"Image_seat_3", "Image_seat_4", "Image_seat_5", "Image_seat_0", "Image_seat_1"};
    // Names and tags belong to the place on screen, so they stay the same for all own seats and
    // just the seat id turns. The tag is not always the number in the name: Image_seat_0 carries 1
    // and Image_seat_1 carries 2.
    const int tags[5] = {3, 4, 5, 1, 2};
    // Row 0 is a filler so that the own seat, counted from 1, indexes directly. Rows wrap from 5
    // to 1: own seat 4 reads 4, 5, 1, 2, 3.
    const int expected[6][5] = {
        {}, {1, 2, 3, 4, 5}, {2, 3, 4, 5, 1}, {3, 4, 5, 1, 2}, {4, 5, 1, 2, 3}, {5, 1, 2, 3, 4}};
    for (int m = 1; m <= 5; ++m) {
        auto ring = seatRing(m);
        ASSERT_EQ(ring.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(ring[i].seatId, expected[m][i]) << "own " << m << " place " << i;
            EXPECT_STREQ(ring[i].panelName, panels[i]);
            EXPECT_EQ(ring[i].panelTag, tags[i]);
        }
    }
    // Multiples of five must give 5 and not 0, which a bare remainder would return.
    EXPECT_EQ(ringSeat(10), 5);
    EXPECT_EQ(ringSeat(6), 1);
}

TEST(ButtonModes, RowsAndRulesByMode) {
    struct Case {
        int mode;
        // Filled by position. The rows show the effect: a true first value takes the look button
        // away, and a second value of ten times the third stops the raise, so 1000 against 100
        // blocks it while 999 does not.
        ButtonInput in;
        Buttons out;  // all-in, follow, raise, look, compare, fold
    } cases[] = {
        {1, {false, 100, 100, 0, 1}, {false, true, true, true, false, true}},
        {2, {false, 100, 100, 0, 1}, {false, false, false, true, false, true}},
        {2, {false, 100, 100, 0, 0}, {false, false, false, false, false, true}},  // nobody bet yet
        {2, {false, 100, 100, 1, 3}, {false, false, false, false, false, true}},  // after the own all-in
        {3, {false, 100, 100, 0, 2}, {true, false, false, true, false, true}},
        {4, {false, 100, 100, 0, 4}, {false, false, false, true, true, true}},
        {6, {false, 100, 100, 0, 4}, {false, false, false, false, false, false}},
        {1, {true, 100, 100, 0, 1}, {false, true, true, false, false, true}},    // looked already
        {1, {false, 1000, 100, 0, 1}, {false, true, false, true, false, true}},  // raise at its top
        {1, {false, 999, 100, 0, 1}, {false, true, true, true, false, true}},
        {6, {true, 1000, 100, 1, 0}, {false, false, false, false, false, false}},  // rules only for 1 to 4
    };
    for (const Case& c : cases) {
        Buttons b;
        ASSERT_TRUE(buttonMode(c.mode, c.in, b)) << c.mode;
        EXPECT_EQ(b.allIn, c.out.allIn) << "mode " << c.mode;
        EXPECT_EQ(b.follow, c.out.follow) << "mode " << c.mode;
        EXPECT_EQ(b.raise, c.out.raise) << "mode " << c.mode;
        EXPECT_EQ(b.look, c.out.look) << "mode " << c.mode;
        EXPECT_EQ(b.compare, c.out.compare) << "mode " << c.mode;
        EXPECT_EQ(b.fold, c.out.fold) << "mode " << c.mode;
    }
    // An unknown mode returns false and leaves the caller's buttons alone. Fold is set to true
    // first so that a stray clearing would show. Mode 6, by contrast, is known and switches all
    // six off.
    Buttons untouched;
    untouched.fold = true;
    for (int mode : {0, 5, 7, -1}) {
        EXPECT_FALSE(buttonMode(mode, {}, untouched));
        EXPECT_TRUE(untouched.fold);
    }
}

TEST(BuyIn, LeadingNumberTimesTenThousandAndNeverWraps) {
    struct Case {
        const char* text;
        bool ok;
        // The limit is that of a signed 32-bit number: 214748 * 10000 = 2147480000 fits,
        // 2147490000 does not. 4294968 is listed because its product, 42949680000, would wrap in
        // 32 bits to a harmless-looking 7040. Text without a leading number, or with a negative
        // one, is accepted as 0.
        int32_t amount;
    } cases[] = {
        {"abc", true, 0},      {"", true, 0},
        {"12", true, 120000},  {" 7x", true, 70000},
        {"-5", true, 0},       {"214748", true, 2147480000},
        {"214749", false, 0},  {"99999999999", false, 0},
        {"4294968", false, 0},
    };
    for (const Case& c : cases) {
        // Starts at -1 so that a successful call which wrote nothing fails even where 0 is
        // expected.
        int32_t amount = -1;
        EXPECT_EQ(buyInAmount(c.text, amount), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(amount, c.amount) << c.text;
        }
    }
}

TEST(ChipCount, FollowsTheUnitAndStaysBounded) {
    EXPECT_EQ(chipCount(300, 100), 3);
    EXPECT_EQ(chipCount(250, 100), 2);
    // 1000000 / 100 would be 10000 chips, so the cap of 15 keeps the pile drawable. A unit of 0
    // yields no chips instead of a division by zero.
    EXPECT_EQ(chipCount(1000000, 100), 15);
    EXPECT_EQ(chipCount(2147483647LL, 1), 15);
    EXPECT_EQ(chipCount(500, 0), 0);
    EXPECT_EQ(chipCount(-500, 100), 0);
    EXPECT_EQ(chipCount(99, 100), 0);
}

TEST(ChatText, CutAtACharacterBoundary) {
    std::string wide;
    // The character takes three bytes in UTF-8, so 341 of them fill 1023 exactly. The one-byte
    // letter in front later leaves room for 340: 1 + 1020 = 1021.
    for (int i = 0; i < 400; ++i) wide += "中";
    EXPECT_EQ(cutChatLine(wide).size(), 1023u);  // 341 whole characters
    const std::string shifted = "a" + wide;
    const std::string cut = cutChatLine(shifted);
    EXPECT_EQ(cut.size(), 1021u);  // the 342nd character would pass 1,023 bytes
    EXPECT_EQ(cut, shifted.substr(0, 1021));
    EXPECT_EQ(cutChatLine("name:hi"), "name:hi");
}

TEST(ChatText, BubbleAndHistorySplits) {
    EXPECT_EQ(bubbleText("name:hello"), "hello");
    EXPECT_EQ(bubbleText("name:a:b"), "a");
    // Empty pieces between colons are skipped and the second piece is the bubble: here the pieces
    // are name and x, while :only has a single piece and so gives no text.
    EXPECT_EQ(bubbleText("name::x"), "x");
    EXPECT_EQ(bubbleText("nocolon"), "");
    EXPECT_EQ(bubbleText(":only"), "");
    std::string name, text;
    splitChatLine("a:b:c", name, text);
    EXPECT_EQ(name, "a");
    EXPECT_EQ(text, "b");
    // Both strings still hold a and b from the call before, so the empty text proves that the
    // split clears what it does not find.
    splitChatLine("lonely", name, text);
    EXPECT_EQ(name, "lonely");
    EXPECT_EQ(text, "");
}

TEST(Countdowns, MinutesAndSecondsAsFourDigits) {
    int d[4];
    clockDigits(754, d);
    // 754 seconds are 12 minutes and 34 seconds, so the digits read 1, 2, 3, 4.
    EXPECT_EQ(d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3], 1234);
    clockDigits(0, d);
    EXPECT_EQ(d[0] + d[1] + d[2] + d[3], 0);
}

// The table's state record stands without a scene: a seated table's figures come from the frame, and a
// seat id from a frame outside 1..5 reaches no seat.
TEST(TableStateRecord, TakesTheTableAndIgnoresSeatsOutsideTheRing) {
    TableState st;
    st.tableInfo.set_table_id(42);
    st.tableInfo.set_my_seat_id(3);
    st.tableInfo.set_state(12);
    st.tableInfo.set_di(200);
    st.tableInfo.set_next_id(4);
    st.tableInfo.set_total(1500);
    st.takeTable();
    EXPECT_EQ(st.tableId, 42);
    EXPECT_EQ(st.mySeatId, 3);
    EXPECT_EQ(st.tableState, 12);
    EXPECT_EQ(st.baseBet, 200);
    EXPECT_EQ(st.currentBet, 200);
    EXPECT_EQ(st.turnSeatId, 4);
    EXPECT_EQ(st.potTotal, 1500);
    // Arrays count from 0 and seat ids from 1, so this is seat 5. With a 1 stored there, an
    // outside seat clamped to the last entry would not read as 0.
    st.seatSexes[4] = 1;
    for (int seat : {0, 6, -1, 1 << 30}) {
        st.markOutOfHand(seat);
        EXPECT_EQ(st.sexOf(seat), 0) << seat;
    }
    for (bool out : st.seatOutOfHand) EXPECT_FALSE(out);
    st.markOutOfHand(5);
    EXPECT_TRUE(st.seatOutOfHand[4]);
    EXPECT_EQ(st.sexOf(5), 1);
    st.myTableCoins = 199;
    EXPECT_FALSE(st.coversBet());
    // Coins equal to the bet are enough to cover it.
    st.myTableCoins = 200;
    EXPECT_TRUE(st.coversBet());
}
