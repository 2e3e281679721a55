#pragma once
// Cards, the deck and the ranking of three-card hands.
#include <array>
#include <cstdint>
#include <vector>

namespace gameserver {

// suit 1..4 (the wire's `type`), rank 2..14 (the wire's `num`, ace high).
struct Card {
    int suit = 0;
    int rank = 0;
    bool operator==(const Card& o) const { return suit == o.suit && rank == o.rank; }
};

using Hand = std::array<Card, 3>;

// Hand categories in ascending strength; the values are the wire's `card_type`.
enum class HandType : int {
    HighCard = 1,
    Pair = 2,
    Straight = 4,
    Flush = 5,
    StraightFlush = 6,
    ThreeOfAKind = 7,
};

struct HandRank {
    HandType type = HandType::HighCard;
    // Ranks that break ties between hands of one type, most significant first.
    std::array<int, 3> keys{};
};

HandRank rankHand(const Hand& hand);
// >0 when a beats b, <0 when b beats a, 0 for equal strength (suits never break ties).
int compareHands(const Hand& a, const Hand& b);

// Small deterministic generator (the same sequence on every platform for one seed).
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next();
    // Uniform in [0, bound); bound 0 gives 0.
    uint64_t below(uint64_t bound);

private:
    uint64_t state_;
};

class Deck {
public:
    // A full shuffled deck of 52 cards.
    void shuffle(Rng& rng);
    bool empty() const { return cards_.empty(); }
    int left() const { return static_cast<int>(cards_.size()); }
    // Precondition: not empty.
    Card draw();

private:
    std::vector<Card> cards_;
};

}  // namespace gameserver
