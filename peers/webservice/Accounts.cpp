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
  if (name.empty()) return nullptr;
  for (auto& [gid, a] : accounts_) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

Account* AccountStore::byPhone(const std::string& phone) {
  if (phone.empty()) return nullptr;
  for (auto& [gid, a] : accounts_) {
    if (a.phone == phone) return &a;
  }
  return nullptr;
}

Account* AccountStore::byOpenid(const std::string& openid) {
  if (openid.empty()) return nullptr;
  for (auto& [gid, a] : accounts_) {
    if (a.openid == openid) return &a;
  }
  return nullptr;
}

}  // namespace webservice
