#pragma once
// Secrets in the stored settings ("pwd", "usertoken", "resetusertoken", "PhoneTokenCacheToken"): kept
// only in the protected form of the host's key store. Without a key store a secret lives in memory
// for the run and nothing is written.
#include <string>

namespace SecureSettings {
void setSecret(const std::string& key, const std::string& value);
std::string getSecret(const std::string& key, const std::string& def = std::string());
void removeSecret(const std::string& key);
// Forgets the in-memory copies (tests that simulate a restart).
void resetCache();
}  // namespace SecureSettings
