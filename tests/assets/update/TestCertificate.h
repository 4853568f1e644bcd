/// A self-signed certificate for 127.0.0.1, made afresh, so that a test can serve the secure web scheme on
/// loopback and trust only that.
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "support/TempFolder.h"

namespace Zorlo::Testing {

// Paths only: the files lie in the folder given to MakeTestCertificate.
struct TestCertificate {
    std::string certificateFile;
    std::string keyFile;
};

// Throws std::runtime_error as soon as a step fails, so a returned pair of files is complete.
inline TestCertificate MakeTestCertificate(const TempFolder& folder) {
    const auto check = [](bool ok) {
        if (!ok)
            throw std::runtime_error("Could not make the test certificate");
    };
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    check(key && certificate);
    X509* const cert = certificate.get();
    constexpr long kDay = 24 * 3600;
    // X.509 counts versions from zero, so 2 means version 3, the first with extensions. A day's
    // margin on both sides allows for clocks that differ.
    check(X509_set_version(cert, 2) && ASN1_INTEGER_set(X509_get_serialNumber(cert), 1) &&
          X509_gmtime_adj(X509_getm_notBefore(cert), -kDay) &&
          X509_gmtime_adj(X509_getm_notAfter(cert), kDay) && X509_set_pubkey(cert, key.get()));
    // Points into the certificate, which keeps ownership. Using it as the issuer too makes the
    // certificate self-signed.
    X509_NAME* const name = X509_get_subject_name(cert);
    check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                     reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0) &&
          X509_set_issuer_name(cert, name));
    X509V3_CTX context;
    // X509V3_set_ctx leaves the database field alone, so this has to clear it.
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    // A client that connects to an IP address looks for it among the alternative names. CA:TRUE
    // lets the certificate act as its own issuer.
    for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                     std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* const extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        check(extension && X509_add_ext(cert, extension, -1));
        // X509_add_ext added a copy, so this one is still ours to free.
        X509_EXTENSION_free(extension);
    }
    // Comes after every other change, since the signature covers them all.
    check(X509_sign(cert, key.get(), EVP_sha256()) > 0);

    const TestCertificate files{folder / "certificate.pem", folder / "key.pem"};
    const auto write = [&](const std::string& path, const auto& writer) {
        // Closing at the end of each call flushes the file before its path is handed out.
        const std::unique_ptr<FILE, decltype(&fclose)> file(fopen(path.c_str(), "w"), fclose);
        check(file && writer(file.get()));
    };
    write(files.certificateFile, [&](FILE* file) { return PEM_write_X509(file, cert) == 1; });
    // No cipher is given, so the key is stored unencrypted and loads without a password.
    write(files.keyFile, [&](FILE* file) {
        return PEM_write_PrivateKey(file, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    });
    return files;
}

}  // namespace Zorlo::Testing
