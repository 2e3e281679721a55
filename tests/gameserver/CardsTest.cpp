#include "Cards.h"

#include <gtest/gtest.h>

#include <set>

using namespace gameserver;

namespace {
// "AS KH 2D": rank then suit letter (S=1, H=2, C=3, D=4).
Hand parse(const char* text) {
    Hand h{};
    const char* ranks = "..23456789TJQKA";
    for (int i = 0; i < 3; ++i) {
        const char* p = text + i * 3;
        int rank = 0;
        for (int r = 2; r <= 14; ++r)
            if (ranks[r] == p[0])
                rank = r;
        int suit = p[1] == 'S' ? 1 : p[1] == 'H' ? 2 : p[1] == 'C' ? 3 : 4;
        h[i] = Card{suit, rank};
    }
    return h;
}
}  // namespace

TEST(GameServerHandRanking, TypesAsTheWireNumbersThem) {
    struct Case {
        const char* hand;
        int cardType;
    } cases[] = {
        {"2S 7H 9D", 1}, {"9S 9H KD", 2}, {"4S 5H 6D", 4}, {"AS 2H 3D", 4}, {"QS KH AD", 4},
        {"2H 7H 9H", 5}, {"4C 5C 6C", 6}, {"AD 2D 3D", 6}, {"7S 7H 7D", 7}, {"KS AH 2D", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(rankHand(parse(c.hand)).type), c.cardType) << c.hand;
}

TEST(GameServerHandRanking, OrderOfHands) {
    // Each hand beats the one after it.
    const char* ladder[] = {
        "AS AH AD",  // three aces
        "2S 2H 2D",  // lowest three of a kind still beats a straight flush
        "QH KH AH",  // top straight flush
        "AC 2C 3C",  // lowest straight flush
        "AS KS JS",  // flush, ace high
        "AS KS 9S",  // flush, lower second card
        "5D 7D 9D",
        "QS KH AD",  // top straight
        "2S 3H 4D",
        "AS 2H 3D",  // lowest straight
        "AS AH KD",  // pair of aces, king kicker
        "AS AH QD", "KS KH AD", "2S 2H AD",
        "AS KH JD",  // high card
        "AS QH JD", "KS QH 9D", "2S 3H 5D",
    };
    const size_t n = sizeof ladder / sizeof ladder[0];
    for (size_t i = 0; i + 1 < n; ++i) {
        EXPECT_GT(compareHands(parse(ladder[i]), parse(ladder[i + 1])), 0)
            << ladder[i] << " vs " << ladder[i + 1];
        EXPECT_LT(compareHands(parse(ladder[i + 1]), parse(ladder[i])), 0)
            << ladder[i + 1] << " vs " << ladder[i];
    }
    // Suits never break a tie.
    EXPECT_EQ(compareHands(parse("AS KH 9D"), parse("AH KD 9C")), 0);
    EXPECT_EQ(compareHands(parse("4S 5H 6D"), parse("4H 5D 6C")), 0);
}

TEST(GameServerDeck, SeededShuffleIsAFullDeckAndRepeatable) {
    Rng a(42), b(42), c(43);
    Deck d1, d2, d3;
    d1.shuffle(a);
    d2.shuffle(b);
    d3.shuffle(c);
    std::set<std::pair<int, int>> seen;
    bool differs = false;
    while (!d1.empty()) {
        Card x = d1.draw(), y = d2.draw(), z = d3.draw();
        EXPECT_EQ(x, y);
        differs = differs || !(x == z);
        EXPECT_TRUE(x.suit >= 1 && x.suit <= 4 && x.rank >= 2 && x.rank <= 14);
        seen.insert({x.suit, x.rank});
    }
    EXPECT_EQ(seen.size(), 52u);
    EXPECT_TRUE(differs);
}
