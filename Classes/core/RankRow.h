#pragma once
// One row of a ranking board, as the lobby's rankings and the hundred-player table's boards read it; the
// value is a number in some boards (64-bit for wealth) and the service's own text in others.
#include <string>

template <class Value>
struct RankRow {
    int gid = 0;
    int rank = 0;
    std::string nick;
    std::string avatar;
    int viplevel = 0;
    Value value{};
};
