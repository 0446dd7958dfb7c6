/*
 * Builds short-lived X.509 certificates in memory with OpenSSL. Both makers fill in a blank
 * certificate, set its issuer, add the extensions and sign last, because the signature covers
 * everything set before it. A server certificate takes its issuer name and key identifier from the
 * authority and is signed with the authority's key, so the authority has to be complete first.
 */
#include "tests/app/platform/TestCertificates.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>

namespace pw::app::test {
namespace {

void addExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    // The context supplies the certificate and issuer that values such as "hash" and "keyid" are
    // worked out from, so the public key must already be set.
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension) {
        X509_add_ext(certificate, extension, -1);
        // X509_add_ext stores a copy, so this one still has to be freed.
        X509_EXTENSION_free(extension);
    }
}

Certificate blank(EVP_PKEY* key, const std::string& commonName, long serial) {
    Certificate certificate(X509_new());
    // The field counts from zero: 2 means version 3, the version that allows extensions.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial);
    // Starts an hour in the past so that a small clock difference does not make the certificate
    // not yet valid; it ends 24 hours from now.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 24 * 3600);
    X509_set_pubkey(certificate.get(), key);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate.get()), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    return certificate;
}

} // namespace

Identity makeAuthority(const std::string& name) {
    Identity authority;
    authority.key.reset(EVP_EC_gen("P-256"));
    authority.certificate = blank(authority.key.get(), name, 1);
    X509* c = authority.certificate.get();
    // Issuer and subject are the same name, which makes the certificate self-issued.
    X509_set_issuer_name(c, X509_get_subject_name(c));
    addExtension(c, c, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(c, c, NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(c, c, NID_subject_key_identifier, "hash");
    X509_sign(c, authority.key.get(), EVP_sha256());
    return authority;
}

Identity makeServer(const Identity& authority, const std::string& names) {
    Identity server;
    server.key.reset(EVP_EC_gen("P-256"));
    server.certificate = blank(server.key.get(), "posewise test server", 2);
    X509* c = server.certificate.get();
    X509* issuer = authority.certificate.get();
    X509_set_issuer_name(c, X509_get_subject_name(issuer));
    addExtension(c, issuer, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(c, issuer, NID_key_usage, "critical,digitalSignature");
    addExtension(c, issuer, NID_ext_key_usage, "serverAuth");
    addExtension(c, issuer, NID_subject_alt_name, names.c_str());
    addExtension(c, issuer, NID_authority_key_identifier, "keyid");
    X509_sign(c, authority.key.get(), EVP_sha256());
    return server;
}

bool writePem(const Certificate& certificate, const std::filesystem::path& file) {
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (!out) return false;
    const bool written = PEM_write_X509(out, certificate.get()) == 1;
    // fclose comes first so that the file is closed even after a failed write. It also flushes, so
    // a full disk may show up only here.
    return std::fclose(out) == 0 && written;
}

} // namespace pw::app::test
