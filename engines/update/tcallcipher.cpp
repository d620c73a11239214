/*
 * Implements the sealing behind TCallCipher with OpenSSL. deriveKey turns the secret into a key by
 * HKDF-SHA256 at construction, and seal and open each run one AES-GCM pass through runGcm, the
 * length of m_key choosing the AES variant. The four public methods differ only in the associated
 * data: a call uses the call label, an answer the answer label followed by the call's 12-byte
 * nonce, which ties the answer to that one call. Failures give an empty array or false, never
 * partial output.
 */
#include "engines/update/tcallcipher.h"

#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

#include <memory>

namespace {

const QByteArray CallLabel("Tarnel LM10 call");
const QByteArray AnswerLabel("Tarnel LM10 answer");
const QByteArray KeyInfo("Tarnel LM10 GetLatestVer");

// The deleters free the OpenSSL contexts on every return path, early failures included.
struct CipherCtxFree
{
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};
struct PkeyCtxFree
{
    void operator()(EVP_PKEY_CTX *c) const { EVP_PKEY_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

// Lengths other than 16, 24 and 32 give nullptr, which stops deriveKey, seal and open alike.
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

QByteArray deriveKey(const QByteArray &secret, int length)
{
    // An unusable length gives an empty key at once, so isValid is false and nothing is ever
    // sealed or opened.
    if (!cipherFor(length))
        return {};
    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr));
    QByteArray key(length, Qt::Uninitialized);
    size_t size = size_t(length);
    // HKDF runs with no salt; any failed step, or an output of another length, leaves an empty
    // key.
    if (!ctx || EVP_PKEY_derive_init(ctx.get()) <= 0 || EVP_PKEY_CTX_set_hkdf_md(ctx.get(), EVP_sha256()) <= 0
        || EVP_PKEY_CTX_set1_hkdf_key(ctx.get(), bytes(secret), int(secret.size())) <= 0
        || EVP_PKEY_CTX_add1_hkdf_info(ctx.get(), bytes(KeyInfo), int(KeyInfo.size())) <= 0
        || EVP_PKEY_derive(ctx.get(), bytes(key), &size) <= 0 || size != size_t(length))
        return {};
    return key;
}

// One AES-GCM pass over length bytes of in into out. Encrypting writes the tag to tag;
// decrypting checks the data against it.
bool runGcm(bool encrypt, const EVP_CIPHER *cipher, const QByteArray &key, const uchar *nonce,
            const QByteArray &aad, const uchar *in, int length, uchar *out, uchar *tag)
{
    const int enc = encrypt ? 1 : 0;
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    int tail = 0;
    // The first init picks the cipher without key or nonce so the IV length can be set to 12
    // before the second init supplies them; the associated data goes in through an update with no
    // output buffer.
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, nullptr, nullptr, enc) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, TCallCipher::NonceSize, nullptr) != 1
        || EVP_CipherInit_ex(ctx.get(), nullptr, nullptr, bytes(key), nonce, enc) != 1
        || EVP_CipherUpdate(ctx.get(), nullptr, &n, bytes(aad), int(aad.size())) != 1
        || EVP_CipherUpdate(ctx.get(), out, &n, in, length) != 1)
        return false;
    // Decryption needs the expected tag before the final step that checks it.
    if (!encrypt && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TCallCipher::TagSize, tag) != 1)
        return false;
    // On decryption the tag is checked here: a changed byte anywhere, or another key, ends it.
    if (EVP_CipherFinal_ex(ctx.get(), out + n, &tail) != 1 || n + tail != length)
        return false;
    // On encryption the tag exists only after the final step, so it is read last.
    return !encrypt || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TCallCipher::TagSize, tag) == 1;
}

} // namespace

TCallCipher::TCallCipher(const QByteArray &secureKey, int keyLength) : m_key(deriveKey(secureKey, keyLength))
{
}

QByteArray TCallCipher::seal(const QByteArray &plain, const QByteArray &aad) const
{
    const EVP_CIPHER *cipher = cipherFor(m_key.size());
    // Plain text is held to 1 << 24 = 16777216 bytes, which keeps the int length passed to runGcm
    // in range.
    if (!cipher || plain.size() > (1 << 24))
        return {};
    // A 5-byte plain text gives 12 + 5 + 16 = 33 bytes: nonce, then body, then the tag written at
    // body + 5.
    QByteArray out(NonceSize + plain.size() + TagSize, Qt::Uninitialized);
    uchar *nonce = bytes(out);
    uchar *body = nonce + NonceSize;
    // A failed random draw gives an empty result, so no message goes out with an unrandomised
    // nonce.
    if (RAND_bytes(nonce, NonceSize) != 1)
        return {};
    if (!runGcm(true, cipher, m_key, nonce, aad, bytes(plain), int(plain.size()), body, body + plain.size()))
        return {};
    return out;
}

bool TCallCipher::open(const QByteArray &sealed, const QByteArray &aad, QByteArray *plain) const
{
    const EVP_CIPHER *cipher = cipherFor(m_key.size());
    // At least 28 bytes are needed; exactly 28 opens to an empty plain text.
    if (!cipher || sealed.size() < NonceSize + TagSize)
        return false;
    const uchar *nonce = bytes(sealed);
    const qsizetype length = sealed.size() - NonceSize - TagSize;
    const uchar *body = nonce + NonceSize;
    // The tag is copied because runGcm takes it through a writable pointer.
    QByteArray tag = sealed.right(TagSize);
    QByteArray out(length, Qt::Uninitialized);
    if (!runGcm(false, cipher, m_key, nonce, aad, body, int(length), bytes(out), bytes(tag)))
        return false;
    *plain = out;
    return true;
}

QByteArray TCallCipher::sealCall(const QByteArray &plain, QByteArray *nonce) const
{
    const QByteArray sealed = seal(plain, CallLabel);
    if (nonce)
        *nonce = sealed.left(NonceSize);
    return sealed;
}

bool TCallCipher::openAnswer(const QByteArray &sealed, const QByteArray &callNonce, QByteArray *plain) const
{
    // A nonce of the wrong size fails before opening, so no shorter associated data is ever tried.
    return callNonce.size() == NonceSize && open(sealed, AnswerLabel + callNonce, plain);
}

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
