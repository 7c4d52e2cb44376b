/*
 * Hashes bytes with SHA-256 through one OpenSSL digest context, which the constructor and result()
 * both leave initialised, so that add() can follow either at once.
 */
#include "data/Sha256.h"

#include <openssl/evp.h>

#include <cstdlib>

namespace orvanta {

struct Sha256::Context {
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(md); }
};

namespace {

void startOver(EVP_MD_CTX* md)
{
    // Only an allocation failure inside OpenSSL makes this fail; a hash cannot go on without it.
    if (md == nullptr || EVP_DigestInit_ex(md, EVP_sha256(), nullptr) != 1)
        std::abort();
}

} // namespace

Sha256::Sha256() : m_context(std::make_unique<Context>())
{
    startOver(m_context->md);
}

Sha256::~Sha256() = default;

void Sha256::add(QByteArrayView bytes)
{
    if (!bytes.isEmpty())
        EVP_DigestUpdate(m_context->md, bytes.data(), size_t(bytes.size()));
}

QByteArray Sha256::result()
{
    // EVP_MAX_MD_SIZE leaves room for any digest OpenSSL makes; for SHA-256 length comes back as
    // 32 and the truncation drops the rest.
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_context->md, reinterpret_cast<unsigned char*>(digest.data()), &length);
    digest.truncate(int(length));
    // A finished context takes no more bytes until it is initialised again.
    startOver(m_context->md);
    return digest;
}

QByteArray Sha256::hash(QByteArrayView bytes)
{
    Sha256 hasher;
    hasher.add(bytes);
    return hasher.result();
}

} // namespace orvanta
