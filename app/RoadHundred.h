#pragma once
// --game hundred: the hundred-player table from the lobby, --hands rounds with a door bet and a side bet,
// then a red packet sent and grabbed and a chat line.
namespace app {
class Road;
bool play_hundred(Road& road);
}  // namespace app
