#pragma once
// Hands a new card table the values its opener sets (room id, friend room and table ids, online
// seconds) through the members the table offers, so the lobby builds whichever table class is linked.
#include <type_traits>
#include <utility>

namespace TableOpen {

template <class T, class = void>
struct HasRoomFields : std::false_type {};
template <class T>
struct HasRoomFields<
    T, std::void_t<decltype(std::declval<T&>().roomId = 0), decltype(std::declval<T&>().friendRoomId = 0),
                   decltype(std::declval<T&>().friendTableId = 0)>> : std::true_type {};

template <class T, class = void>
struct HasOnlineTime : std::false_type {};
template <class T>
struct HasOnlineTime<T, std::void_t<decltype(std::declval<T&>().SetOnlineTime(0))>> : std::true_type {};

// False when the table class offers no room members.
template <class T>
bool setRoom(T* table, int roomId, int friendRoomId, int friendTableId) {
    if constexpr (HasRoomFields<T>::value) {
        table->roomId = roomId;
        table->friendRoomId = friendRoomId;
        table->friendTableId = friendTableId;
        return true;
    } else {
        (void)table, (void)roomId, (void)friendRoomId, (void)friendTableId;
        return false;
    }
}

template <class T>
void setOnlineTime(T* table, int seconds) {
    if constexpr (HasOnlineTime<T>::value)
        table->SetOnlineTime(seconds);
    else
        (void)table, (void)seconds;
}

}  // namespace TableOpen
