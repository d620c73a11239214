#pragma once

#include <QByteArray>

// The encryption of the update call: AES-GCM (authenticated) under a key derived from the secure
// key shared with the server, with a fresh random nonce for every message. An answer is bound to
// the call it answers: its associated data holds the call's nonce, so an answer recorded from
// another call, or a call sent back as an answer, fails to open.
//
// A sealed message is nonce (12 bytes) | ciphertext | tag (16 bytes). The key is
// HKDF-SHA256(secure key, no salt, info "Tarnel LM10 GetLatestVer", key length bytes).
class TCallCipher
{
public:
    static constexpr const char *SecureKey = "qmw8zr5";
    static constexpr int EncryptionKey = 16; // key length in bytes: AES-128
    static constexpr int NonceSize = 12;
    static constexpr int TagSize = 16;

    // keyLength 16, 24 or 32 (AES-128, -192, -256); anything else seals and opens nothing.
    explicit TCallCipher(const QByteArray &secureKey = SecureKey, int keyLength = EncryptionKey);

    bool isValid() const { return !m_key.isEmpty(); }

    // The client's side. nonce receives the call's nonce, which opening the answer needs.
    // Empty when sealing failed.
    QByteArray sealCall(const QByteArray &plain, QByteArray *nonce) const;
    bool openAnswer(const QByteArray &sealed, const QByteArray &callNonce, QByteArray *plain) const;

    // The server's side, as a server must do it.
    bool openCall(const QByteArray &sealed, QByteArray *plain, QByteArray *nonce) const;
    QByteArray sealAnswer(const QByteArray &plain, const QByteArray &callNonce) const;

private:
    QByteArray seal(const QByteArray &plain, const QByteArray &aad) const;
    bool open(const QByteArray &sealed, const QByteArray &aad, QByteArray *plain) const;

    QByteArray m_key;
};
