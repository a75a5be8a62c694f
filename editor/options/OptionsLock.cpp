/*
 * Guards the options window with a password and supplies the built-in skin with its contrast
 * colour. The shared global OptionenPasswort drives the lock: OptionenSperreOeffnen lets the user
 * through at once on the sentinel, and otherwise hands the typed answer and the stored text to
 * OptionenPasswortStimmt. Zerlegen decides there whether the stored text counts as a digest, to be
 * derived again with its own salt and iteration count, or as clear text. The skin functions keep
 * no state and work on the colour set they return or are given.
 */
#include "editor/options/OptionsLock.h"

#include "editor/core/INI_Schreiben_Lesen.h"
#include "platform/diag/DebugLog.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/VbError.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

// Starts as the sentinel, so the lock stands open until another value is assigned.
std::string OptionenPasswort = kKeinOptionenPasswort;
SkinnFarbenSatz SkinnFarben;

namespace {

constexpr const char* kTag = "pbkdf2-sha256$";
constexpr int kIterationen = 200000;
// What a stored digest may ask for: a damaged or hostile settings file must not make the
// lock hang.
constexpr long kMinIterationen = 1000, kMaxIterationen = 5000000;
constexpr std::size_t kSalzLaenge = 16, kHashLaenge = 32;

std::string Hex(const unsigned char* p, std::size_t n) {
    static const char* ziffern = "0123456789abcdef";
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        s += ziffern[p[i] >> 4];
        s += ziffern[p[i] & 15];
    }
    return s;
}

// Accepts lower-case digits only, as Hex writes them: "4f" gives 4 * 16 + 15 = 79. Empty text
// succeeds with no bytes, so callers check the size; after a failure `out` may hold the bytes read
// so far.
bool AusHex(const std::string& s, std::vector<unsigned char>& out) {
    if (s.size() % 2 != 0) return false;
    auto wert = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    out.clear();
    for (std::size_t i = 0; i < s.size(); i += 2) {
        const int h = wert(s[i]), l = wert(s[i + 1]);
        if (h < 0 || l < 0) return false;
        out.push_back(static_cast<unsigned char>(h * 16 + l));
    }
    return true;
}

struct Digest {
    long iterationen = 0;
    std::vector<unsigned char> salz, hash;
};

// True only for a complete, well-formed digest; on false, `d` may be partly filled and must not be
// used.
bool Zerlegen(const std::string& wert, Digest& d) {
    const std::string tag = kTag;
    if (wert.compare(0, tag.size(), tag) != 0) return false;
    const std::string rest = wert.substr(tag.size());
    const auto a = rest.find('$');
    // At most eight digits keep the number within a 32-bit long before the range check; "200000$"
    // gives a = 6.
    if (a == std::string::npos || a == 0 || a > 8) return false;
    const auto b = rest.find('$', a + 1);
    if (b == std::string::npos) return false;
    for (std::size_t i = 0; i < a; ++i)
        if (rest[i] < '0' || rest[i] > '9') return false;
    d.iterationen = std::strtol(rest.substr(0, a).c_str(), nullptr, 10);
    if (d.iterationen < kMinIterationen || d.iterationen > kMaxIterationen) return false;
    if (!AusHex(rest.substr(a + 1, b - a - 1), d.salz) || d.salz.size() < 8 || d.salz.size() > 64) return false;
    // The exact length matters: OptionenPasswortStimmt compares that many bytes without checking
    // again.
    return AusHex(rest.substr(b + 1), d.hash) && d.hash.size() == kHashLaenge;
}

std::array<unsigned char, kHashLaenge> Ableiten(const std::string& passwort, const std::vector<unsigned char>& salz,
                                                long iterationen) {
    std::array<unsigned char, kHashLaenge> out{};
    if (PKCS5_PBKDF2_HMAC(passwort.data(), static_cast<int>(passwort.size()), salz.data(), static_cast<int>(salz.size()),
                          static_cast<int>(iterationen), EVP_sha256(), static_cast<int>(out.size()), out.data()) != 1)
        vb::Raise(5, "OptionsLock", "The password hash failed");
    return out;
}

std::array<unsigned char, SHA256_DIGEST_LENGTH> Sha256(const std::string& s) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> out{};
    SHA256(reinterpret_cast<const unsigned char*>(s.data()), s.size(), out.data());
    return out;
}

} // namespace

std::string OptionenPasswortDigest(const std::string& Passwort) {
    std::vector<unsigned char> salz(kSalzLaenge);
    if (RAND_bytes(salz.data(), static_cast<int>(salz.size())) != 1)
        vb::Raise(5, "OptionsLock", "No random salt available");
    const auto hash = Ableiten(Passwort, salz, kIterationen);
    return std::string(kTag) + std::to_string(kIterationen) + "$" + Hex(salz.data(), salz.size()) + "$" +
           Hex(hash.data(), hash.size());
}

bool IstOptionenPasswortDigest(const std::string& Wert) {
    Digest d;
    return Zerlegen(Wert, d);
}

bool OptionenPasswortStimmt(const std::string& Eingabe, const std::string& Gespeichert) {
    Digest d;
    if (Zerlegen(Gespeichert, d)) {
        // Salt and count come from the stored text, not from kIterationen, so changing that
        // constant leaves existing digests usable.
        const auto hash = Ableiten(Eingabe, d.salz, d.iterationen);
        return CRYPTO_memcmp(hash.data(), d.hash.data(), hash.size()) == 0;
    }
    // A clear value of an older settings file: compared through fixed-length hashes, so
    // neither the position of a difference nor the length shows in the time taken.
    const auto a = Sha256(Eingabe), b = Sha256(Gespeichert);
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool OptionenSperreOeffnen() {
    if (OptionenPasswort == kKeinOptionenPasswort) return true;
    const std::string antwort = rt::PasswordBox("Enter password", "Password");
    if (!OptionenPasswortStimmt(antwort, OptionenPasswort)) {
        rt::MsgBox("meep...");
        return false;
    }
    // Only a clear value is converted; unlocking with a digest writes nothing.
    if (!IstOptionenPasswortDigest(OptionenPasswort)) {
        // The clear value leaves memory and the settings file now, not at the next save.
        OptionenPasswort = OptionenPasswortDigest(antwort);
        // A VbError from the write is only logged: the password was right, so the lock still
        // opens, and memory already holds the digest.
        try {
            INI_Schreiben_Lesen::IniWriteString("Optionen", "opener", OptionenPasswort);
        } catch (const vb::VbError& e) {
            diag::Log("Options password: the digest could not be written to the settings file: " + e.Description());
        }
    }
    return true;
}

namespace {
// Red sits in the lowest byte: Rgb(9, 3, 165) is 9 + 768 + 10813440 = 10814217.
constexpr int32_t Rgb(int32_t r, int32_t g, int32_t b) { return r + 256 * g + 65536 * b; }
} // namespace

SkinnFarbenSatz StandardSkinn() {
    SkinnFarbenSatz s;
    s.SkinnFensterHintergrund = s.SkinnTextHintergrund = s.SkinnLstHintergrund = Rgb(80, 80, 80);
    s.SkinnCheckHintergrund = s.SkinnOptHintergrund = Rgb(80, 80, 80);
    s.SkinnCmdSchliessenHintergrund = Rgb(219, 210, 211);
    s.SkinnCmdBuntAn = 0;
    s.SkinnCmdSonstigeHintergrund = Rgb(50, 50, 50);
    s.SkinnCmdSonstigeSchrift = Rgb(200, 200, 200);
    s.SkinnFensterSchrift = s.SkinnTextSchrift = Rgb(220, 220, 220);
    s.SkinnLstSchrift = s.SkinnCheckSchrift = s.SkinnOptSchrift = Rgb(200, 200, 200);
    s.SkinnCmdSchliessenSchrift = Rgb(9, 3, 165);
    s.SkinnFrameBorderstyle = 0;
    return s;
}

int32_t SkinnKontrastFarbe(const SkinnFarbenSatz& s) {
    const double weiss = 16777215.0;
    const double schrift = s.SkinnFensterSchrift;
    // rint rounds half to even in the default rounding mode.
    auto k = static_cast<int32_t>(std::rint(weiss - schrift / 2.0));
    if (k == s.SkinnFensterHintergrund) k = static_cast<int32_t>(std::rint(weiss - schrift / 4.0));
    // Can only apply after the quarter step; if the half step already differed from the
    // background, k is unchanged and this test fails too.
    if (k == s.SkinnFensterHintergrund) k = s.SkinnFensterSchrift;
    return k;
}
