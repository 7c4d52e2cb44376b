#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

namespace orvanta {

// SHA-256 through OpenSSL's EVP interface, which uses the processor's SHA instructions where it
// has them (about five times the speed of QCryptographicHash on this kind of machine). Every
// hash of a data file, photo, archive entry or batch goes through here.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void add(QByteArrayView bytes);
    void add(const char* data, qsizetype size) { add(QByteArrayView(data, size)); }
    // The 32 raw bytes of the digest; the hasher starts over afterwards.
    QByteArray result();

    static QByteArray hash(QByteArrayView bytes);
    static QByteArray hashHex(QByteArrayView bytes) { return hash(bytes).toHex(); }

private:
    struct Context;
    std::unique_ptr<Context> m_context;
};

} // namespace orvanta
