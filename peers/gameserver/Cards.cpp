/*
 * Ranks three-card hands, draws repeatable random numbers and deals from a shuffled deck.
 * compareHands ranks both hands with rankHand and compares type first, then keys; Deck::shuffle
 * takes its swaps from Rng, so one seed and one order of calls give the same cards.
 */
#include "Cards.h"

#include <algorithm>

namespace gameserver {

HandRank rankHand(const Hand& hand) {
    std::array<int, 3> r{hand[0].rank, hand[1].rank, hand[2].rank};
    std::sort(r.begin(), r.end(), [](int a, int b) { return a > b; });
    bool flush = hand[0].suit == hand[1].suit && hand[1].suit == hand[2].suit;
    HandRank out;
    if (r[0] == r[1] && r[1] == r[2]) {
        out.type = HandType::ThreeOfAKind;
        out.keys = {r[0], 0, 0};
        return out;
    }
    bool straight = false;
    int high = r[0];
    if (r[0] == r[1] + 1 && r[1] == r[2] + 1) {
        straight = true;
    } else if (r[0] == 14 && r[1] == 3 && r[2] == 2) {
        straight = true;  // A-2-3 is the lowest straight
        // The ace counts low here: A-2-3 gets key 3 and loses to 4-3-2 with key 4.
        high = 3;
    }
    // Tested before the plain flush, or a straight flush would be ranked as a Flush.
    if (straight) {
        out.type = flush ? HandType::StraightFlush : HandType::Straight;
        out.keys = {high, 0, 0};
        return out;
    }
    if (flush) {
        out.type = HandType::Flush;
        out.keys = r;
        return out;
    }
    if (r[0] == r[1] || r[1] == r[2]) {
        // In sorted order the middle card belongs to the pair: 9-5-5 gives pair 5, kicker 9.
        int pair = r[1];
        int kicker = r[0] == r[1] ? r[2] : r[0];
        out.type = HandType::Pair;
        out.keys = {pair, kicker, 0};
        return out;
    }
    out.type = HandType::HighCard;
    out.keys = r;
    return out;
}

int compareHands(const Hand& a, const Hand& b) {
    HandRank ra = rankHand(a);
    HandRank rb = rankHand(b);
    if (ra.type != rb.type)
        return static_cast<int>(ra.type) < static_cast<int>(rb.type) ? -1 : 1;
    for (size_t i = 0; i < ra.keys.size(); ++i)
        if (ra.keys[i] != rb.keys[i])
            return ra.keys[i] < rb.keys[i] ? -1 : 1;
    return 0;
}

uint64_t Rng::next() {
    // splitmix64
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t Rng::below(uint64_t bound) {
    if (bound == 0)
        return 0;
    // The limit is a multiple of bound, and draws at or above it are repeated, so the remainder
    // favours no value. For bound 10 the top six 64-bit values are redrawn.
    uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t v;
    do {
        v = next();
    } while (v >= limit);
    return v % bound;
}

void Deck::shuffle(Rng& rng) {
    cards_.clear();
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank) cards_.push_back(Card{suit, rank});
    // Fisher-Yates from the back: card i swaps with one of 0..i, itself included.
    for (size_t i = cards_.size() - 1; i > 0; --i) std::swap(cards_[i], cards_[rng.below(i + 1)]);
}

Card Deck::draw() {
    Card c = cards_.back();
    cards_.pop_back();
    return c;
}

}  // namespace gameserver
