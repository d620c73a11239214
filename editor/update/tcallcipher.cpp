/*
 * Seals and opens messages with AES-GCM under a key that HKDF-SHA256 derives from the given
 * secret, for a call and its answer. A sealed message is the random nonce, then the ciphertext (as
 * long as the plain text), then the tag. Calls and answers are authenticated under different
 * labels, and an answer also under its call's nonce, so an answer opens only against the call it
 * replies to. A key length other than 16, 24 or 32 bytes leaves the key empty, and then every seal
 * returns empty and every open fails.
 */
#include "editor/update/tcallcipher.h"

#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

#include <memory>

namespace {

// The two labels are additional authenticated data that keep the directions apart: a sealed call
// never opens as an answer. KeyInfo is the HKDF info string.
const QByteArray CallLabel("Tarnel LM10 call");
const QByteArray AnswerLabel("Tarnel LM10 answer");
const QByteArray KeyInfo("Tarnel LM10 GetLatestVer");

struct CipherCtxFree
{
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};
struct PkeyCtxFree
{
    void operator()(EVP_PKEY_CTX *c) const { EVP_PKEY_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

// Maps a key length in bytes to its AES-GCM variant. Any other length gives nullptr, which
// deriveKey, seal and open all treat as failure.
const EVP_CIPHER *cipherFor(qsizetype keyLength)
{
    switch (keyLength) {
    case 16: return EVP_aes_128_gcm();
    case 24: return EVP_aes_192_gcm();
    case 32: return EVP_aes_256_gcm();
    default: return nullptr;
    }
}

const uchar *bytes(const QByteArray &a)
{
    return reinterpret_cast<const uchar *>(a.constData());
}

uchar *bytes(QByteArray &a)
{
    return reinterpret_cast<uchar *>(a.data());
}

// No salt is set, so HKDF runs on the secret and KeyInfo alone. Any failed step, or a length such
// as 20, gives an empty key, and cipherFor(0) then refuses all later work.
QByteArray deriveKey(const QByteArray &secret, int length)
{
    if (!cipherFor(length))
        return {};
    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr));
    QByteArray key(length, Qt::Uninitialized);
    size_t size = size_t(length);
    // The size check rejects a derivation that wrote fewer bytes than asked for.
    if (!ctx || EVP_PKEY_derive_init(ctx.get()) <= 0 || EVP_PKEY_CTX_set_hkdf_md(ctx.get(), EVP_sha256()) <= 0
        || EVP_PKEY_CTX_set1_hkdf_key(ctx.get(), bytes(secret), int(secret.size())) <= 0
        || EVP_PKEY_CTX_add1_hkdf_info(ctx.get(), bytes(KeyInfo), int(KeyInfo.size())) <= 0
        || EVP_PKEY_derive(ctx.get(), bytes(key), &size) <= 0 || size != size_t(length))
        return {};
    return key;
}

} // namespace

TCallCipher::TCallCipher(const QByteArray &secureKey, int keyLength) : m_key(deriveKey(secureKey, keyLength))
{
}

QByteArray TCallCipher::seal(const QByteArray &plain, const QByteArray &aad) const
{
    const EVP_CIPHER *cipher = cipherFor(m_key.size());
    // The cap of 1 << 24 bytes (16 MiB) keeps every size handed to OpenSSL as an int well within
    // range.
    if (!cipher || plain.size() > (1 << 24))
        return {};
    // Example: a 10-byte plain text gives NonceSize + 10 + TagSize bytes, since GCM's ciphertext
    // is exactly as long as its plain text.
    QByteArray out(NonceSize + plain.size() + TagSize, Qt::Uninitialized);
    uchar *nonce = bytes(out);
    uchar *body = nonce + NonceSize;
    // Each seal draws a fresh nonce, so sealing the same text twice gives different output.
    if (RAND_bytes(nonce, NonceSize) != 1)
        return {};
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    int tail = 0;
    // The first init only picks the cipher, so that the nonce length can be set before the key and
    // nonce go in. The AAD is fed with a null output buffer.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), cipher, nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) != 1
        || EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, bytes(m_key), nonce) != 1
        || EVP_EncryptUpdate(ctx.get(), nullptr, &n, bytes(aad), int(aad.size())) != 1
        || EVP_EncryptUpdate(ctx.get(), body, &n, bytes(plain), int(plain.size())) != 1
        || EVP_EncryptFinal_ex(ctx.get(), body + n, &tail) != 1 || n + tail != plain.size()
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TagSize, body + plain.size()) != 1)
        return {};
    return out;
}

bool TCallCipher::open(const QByteArray &sealed, const QByteArray &aad, QByteArray *plain) const
{
    const EVP_CIPHER *cipher = cipherFor(m_key.size());
    // Input too short to hold a nonce and a tag fails before any decryption.
    if (!cipher || sealed.size() < NonceSize + TagSize)
        return false;
    const uchar *nonce = bytes(sealed);
    const qsizetype length = sealed.size() - NonceSize - TagSize;
    const uchar *body = nonce + NonceSize;
    // The tag is the last TagSize bytes and the ciphertext lies between it and the nonce. *plain
    // is written only once the tag has been accepted.
    QByteArray tag = sealed.right(TagSize);
    QByteArray out(length, Qt::Uninitialized);
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    int tail = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), cipher, nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) != 1
        || EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bytes(m_key), nonce) != 1
        || EVP_DecryptUpdate(ctx.get(), nullptr, &n, bytes(aad), int(aad.size())) != 1
        || EVP_DecryptUpdate(ctx.get(), bytes(out), &n, body, int(length)) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TagSize, bytes(tag)) != 1
        // The tag is checked here: a changed byte anywhere, or another key, ends the opening.
        || EVP_DecryptFinal_ex(ctx.get(), bytes(out) + n, &tail) != 1 || n + tail != length)
        return false;
    *plain = out;
    return true;
}

// The call's nonce is handed back so that its answer can be opened against it. If sealing fails,
// both the result and the nonce are empty.
QByteArray TCallCipher::sealCall(const QByteArray &plain, QByteArray *nonce) const
{
    const QByteArray sealed = seal(plain, CallLabel);
    if (nonce)
        *nonce = sealed.left(NonceSize);
    return sealed;
}

// The exact nonce size is required, and the AAD is AnswerLabel followed by that nonce: an answer
// sealed for another call fails its tag check.
bool TCallCipher::openAnswer(const QByteArray &sealed, const QByteArray &callNonce, QByteArray *plain) const
{
    return callNonce.size() == NonceSize && open(sealed, AnswerLabel + callNonce, plain);
}

// The nonce is given back only for a call that opened, for sealAnswer to bind its reply to.
bool TCallCipher::openCall(const QByteArray &sealed, QByteArray *plain, QByteArray *nonce) const
{
    if (!open(sealed, CallLabel, plain))
        return false;
    if (nonce)
        *nonce = sealed.left(NonceSize);
    return true;
}

QByteArray TCallCipher::sealAnswer(const QByteArray &plain, const QByteArray &callNonce) const
{
    if (callNonce.size() != NonceSize)
        return {};
    return seal(plain, AnswerLabel + callNonce);
}
