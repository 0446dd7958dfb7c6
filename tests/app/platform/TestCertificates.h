#pragma once
// Certificates made while the tests run: a certificate authority of their own and server
// certificates it signs for chosen names, so that HTTPS can be checked on the loopback address
// without trusting anything of the machine's.

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <filesystem>
#include <memory>
#include <string>

namespace pw::app::test {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Certificate = std::unique_ptr<X509, CertificateFree>;

struct Identity {
    Key key;
    Certificate certificate;
};

/// A self-signed certificate authority named `name`.
Identity makeAuthority(const std::string& name);
/// A server certificate signed by `authority`, for the subject alternative names `names`
/// (for example "IP:127.0.0.1,DNS:localhost").
Identity makeServer(const Identity& authority, const std::string& names);
/// Writes the certificate as PEM; false when the file cannot be written.
bool writePem(const Certificate& certificate, const std::filesystem::path& file);

} // namespace pw::app::test
