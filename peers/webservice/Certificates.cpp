/*
 * Builds a throwaway certificate authority in memory, signs a localhost server certificate with it
 * and writes the PEM files. newCert fills in what both certificates share; makeCertificates then
 * adds issuer, extensions and signature, in that order, because the signature covers everything
 * before it. The smart pointers free keys and certificates on every return path.
 */
#include "Certificates.h"

#include <fcntl.h>
#include <unistd.h>

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>

namespace webservice {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;

// The context names issuer and subject because values such as "hash" and "keyid:always" are
// computed from those certificates' keys and extensions. X509_add_ext stores a copy, so ext is
// freed here whether or not adding worked.
bool addExt(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (ext == nullptr)
        return false;
    bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

bool setSerial(X509* cert) {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        return false;
    // A set top bit would need an extra leading zero byte in DER; clearing it, as in 0xff to 0x7f,
    // keeps the serial within 16 bytes.
    bytes[0] &= 0x7f;  // positive
    BIGNUM* bn = BN_bin2bn(bytes, sizeof bytes, nullptr);
    if (bn == nullptr)
        return false;
    bool ok = BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert)) != nullptr;
    BN_free(bn);
    return ok;
}

// Returns a certificate with serial, dates, subject and public key but no issuer or signature,
// which the caller must add. Null means a checked step failed.
CertPtr newCert(EVP_PKEY* key, const char* commonName, int validDays) {
    CertPtr cert(X509_new());
    if (!cert)
        return nullptr;
    // Version numbers count from zero, so 2 means X.509 v3, the version that allows extensions.
    if (X509_set_version(cert.get(), 2) != 1 || !setSerial(cert.get()))
        return nullptr;
    // Starting an hour in the past lets a client whose clock runs slightly behind accept the
    // certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), static_cast<long>(validDays) * 86400L);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Pelorin test run"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    if (X509_set_pubkey(cert.get(), key) != 1)
        return nullptr;
    return cert;
}

// Writes the certificate if one is given, else the private key, unencrypted.
bool writePem(const std::string& path, mode_t mode, X509* cert, EVP_PKEY* key) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    // Once fdopen succeeds, the stream owns the descriptor and fclose closes it; only a failed
    // fdopen needs the explicit close.
    FILE* f = ::fdopen(fd, "w");
    if (f == nullptr) {
        ::close(fd);
        return false;
    }
    bool ok = cert ? PEM_write_X509(f, cert) == 1
                   : PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    // fclose comes first in the expression so that it runs even after a failed write. Its result
    // counts because buffered data may reach the disk only then.
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}

}  // namespace

bool makeCertificates(const std::string& dir, int validDays, CertificatePaths& out, std::string& error) {
    if (validDays < 1)
        validDays = 1;
    KeyPtr caKey(EVP_EC_gen("P-256"));
    KeyPtr serverKey(EVP_EC_gen("P-256"));
    if (!caKey || !serverKey) {
        error = "key generation failed";
        return false;
    }

    CertPtr ca = newCert(caKey.get(), "Pelorin test CA", validDays);
    // The issuer is its own subject, which makes this the self-signed root. pathlen:0 lets it sign
    // end certificates but no further CA.
    if (!ca || X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get())) != 1 ||
        !addExt(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0") ||
        !addExt(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign") ||
        !addExt(ca.get(), ca.get(), NID_subject_key_identifier, "hash") ||
        X509_sign(ca.get(), caKey.get(), EVP_sha256()) == 0) {
        error = "CA certificate failed";
        return false;
    }

    CertPtr server = newCert(serverKey.get(), "localhost", validDays);
    // The authority key identifier is taken from the CA's subject key identifier, so the CA's
    // extensions must already be in place.
    if (!server || X509_set_issuer_name(server.get(), X509_get_subject_name(ca.get())) != 1 ||
        !addExt(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE") ||
        !addExt(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment") ||
        !addExt(server.get(), ca.get(), NID_ext_key_usage, "serverAuth") ||
        !addExt(server.get(), ca.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1") ||
        !addExt(server.get(), ca.get(), NID_subject_key_identifier, "hash") ||
        !addExt(server.get(), ca.get(), NID_authority_key_identifier, "keyid:always") ||
        X509_sign(server.get(), caKey.get(), EVP_sha256()) == 0) {
        error = "server certificate failed";
        return false;
    }

    CertificatePaths paths;
    paths.caCert = dir + "/ca.pem";
    paths.serverCert = dir + "/server.pem";
    paths.serverKey = dir + "/server-key.pem";
    if (!writePem(paths.caCert, 0644, ca.get(), nullptr) ||
        !writePem(paths.serverCert, 0644, server.get(), nullptr) ||
        !writePem(paths.serverKey, 0600, nullptr, serverKey.get())) {
        error = "cannot write certificates into " + dir;
        return false;
    }
    // Set only once all three files are written, so a failure leaves the caller's paths untouched.
    out = paths;
    return true;
}

}  // namespace webservice
