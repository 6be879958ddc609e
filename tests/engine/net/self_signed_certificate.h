#pragma once

// A throwaway certificate for a TLS server on 127.0.0.1 that no authority vouches for.

#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace engine::test {

struct SelfSignedCertificate {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{nullptr, &EVP_PKEY_free};
  std::unique_ptr<X509, decltype(&X509_free)> certificate{nullptr, &X509_free};
  explicit operator bool() const { return key && certificate; }
};

// A P-256 key and a self-signed certificate for CN and IP 127.0.0.1, valid for a day, so a
// client that checks anything but the issuer would accept it. Empty when anything fails.
inline SelfSignedCertificate MakeSelfSignedCertificate() {
  SelfSignedCertificate made;
  made.key.reset(EVP_EC_gen("P-256"));
  made.certificate.reset(X509_new());
  if (!made) return {};
  X509* certificate = made.certificate.get();
  X509_set_version(certificate, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
  X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
  X509_set_pubkey(certificate, made.key.get());
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(certificate, name);
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* altNames =
      X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
  const bool added = altNames && X509_add_ext(certificate, altNames, -1) == 1;
  X509_EXTENSION_free(altNames);
  if (!added || X509_sign(certificate, made.key.get(), EVP_sha256()) <= 0) return {};
  return made;
}

}  // namespace engine::test
