#pragma once
#include <string>

namespace webservice {

struct CertificatePaths {
    std::string caCert;      // PEM, the file a client is told to trust
    std::string serverCert;  // PEM, for 127.0.0.1 and localhost, signed by the CA
    std::string serverKey;   // PEM, private key of the server certificate (mode 0600)
};

// Makes a fresh CA and a server certificate (EC P-256, SHA-256) valid for validDays from now
// and writes them into dir (which must exist). The CA key is never written: nothing else can be
// signed with it once the run ends. Returns false with a reason on failure.
bool makeCertificates(const std::string& dir, int validDays, CertificatePaths& out, std::string& error);

}  // namespace webservice
