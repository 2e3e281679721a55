/*
 * Creates accounts under rising gids and finds them by gid or by walking the map for a text field.
 * Returned pointers and references stay valid as accounts are added, since std::map does not move
 * its elements.
 */
#include "Accounts.h"

namespace webservice {

Account& AccountStore::create() {
    Account& a = accounts_[nextGid_];
    a.gid = nextGid_++;
    return a;
}

Account* AccountStore::byGid(int gid) {
    auto it = accounts_.find(gid);
    return it == accounts_.end() ? nullptr : &it->second;
}

Account* AccountStore::byName(const std::string& name) {
    return byText(&Account::name, name);
}

Account* AccountStore::byPhone(const std::string& phone) {
    return byText(&Account::phone, phone);
}

Account* AccountStore::byOpenid(const std::string& openid) {
    return byText(&Account::openid, openid);
}

Account* AccountStore::byText(std::string Account::*member, const std::string& value) {
    // Unset fields are empty, so an empty value would otherwise match the first account lacking
    // that field.
    if (value.empty())
        return nullptr;
    for (auto& [gid, a] : accounts_) {
        if (a.*member == value)
            return &a;
    }
    return nullptr;
}

}  // namespace webservice
