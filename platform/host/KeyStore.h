#pragma once
// Protects secrets (the remembered password, stored tokens) with the key the host keeps. Without a
// host, or when the host cannot do it, the result is a failure and the caller must not store the
// secret at all: there is no fallback to the clear text.
#include <optional>
#include <string>

namespace host {

class KeyStore {
public:
    // The protected form (printable text), or nothing.
    static std::optional<std::string> protect(const std::string& secret);
    // The secret back, or nothing when the text was not protected under the host's key or was altered.
    static std::optional<std::string> unprotect(const std::string& protectedText);
};

}  // namespace host
