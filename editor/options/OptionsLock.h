#pragma once
// The options password and the skin colours of the windows. Declared once here.
#include <cstdint>
#include <functional>
#include <string>

// The stored value that means "no options password set".
inline constexpr const char* kKeinOptionenPasswort = "GrindPebbleQuartzMoxie";
// The options password in its stored form: the sentinel above, a digest (below), or the
// password itself as settings files of older versions hold it.
extern std::string OptionenPasswort;

// The stored form of a password: "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>", a
// PBKDF2-HMAC-SHA256 hash with a fresh random salt each time (equal passwords store
// different texts). The tag keeps a digest from ever being compared as typed text.
std::string OptionenPasswortDigest(const std::string& Passwort);
bool IstOptionenPasswortDigest(const std::string& Wert);
// Whether `Eingabe` is the password `Gespeichert` stands for (a digest, or a clear value of
// an older settings file: exact, case-sensitive); the comparison takes the same time
// wherever the texts differ.
bool OptionenPasswortStimmt(const std::string& Eingabe, const std::string& Gespeichert);
// The lock every opener of the options passes first. Open at once with no password set;
// otherwise asks in a masked box ("Enter password", "Password"); a wrong answer, an empty one
// and Cancel show "meep..." and keep it shut. A clear value that unlocks is replaced by its
// digest at once, in memory and in the settings file (section "Optionen", key "opener").
bool OptionenSperreOeffnen();

// The skin: window, text, list, check and option colours (RGB as r + 256 g + 65536 b), the
// close and other buttons, the button-colour switch and the frames' border style.
struct SkinnFarbenSatz {
    int32_t SkinnFensterHintergrund = 0;
    int32_t SkinnFensterSchrift = 0;
    int32_t SkinnTextHintergrund = 0;
    int32_t SkinnTextSchrift = 0;
    int32_t SkinnLstHintergrund = 0;
    int32_t SkinnLstSchrift = 0;
    int32_t SkinnCheckHintergrund = 0;
    int32_t SkinnCheckSchrift = 0;
    int32_t SkinnOptHintergrund = 0;
    int32_t SkinnOptSchrift = 0;
    int32_t SkinnCmdSchliessenHintergrund = 0;
    int32_t SkinnCmdSchliessenSchrift = 0;
    int32_t SkinnCmdSonstigeHintergrund = 0;
    int32_t SkinnCmdSonstigeSchrift = 0;
    int16_t SkinnFrameBorderstyle = 0;
    int16_t SkinnCmdBuntAn = 0;
};
extern SkinnFarbenSatz SkinnFarben;

// A control's back and fore colour from one background/text pair of the skin.
template <class Steuerelement>
void SkinnPaarSetzen(Steuerelement& c, int32_t Hintergrund, int32_t Schrift) {
    c.SetBackColor(Hintergrund);
    c.SetForeColor(Schrift);
}

// The built-in skin: dark grey windows with light text.
SkinnFarbenSatz StandardSkinn();
// The second colour of the alternating output rows of the routing matrices: white minus half
// the window text colour (the packed value, rounded half to even), or minus a quarter where
// that would be the window background. Where the quarter too gives the background, the rows
// take the window text colour so that none vanishes.
int32_t SkinnKontrastFarbe(const SkinnFarbenSatz& s);
// Reads the sixteen values of settings section "Skinn" in key order, each with its current
// value as default; any non-zero "Skinn.CmdBuntAn" reads as True (-1).
void SkinnLesen(const std::string& Datei = "");
// Hands the sixteen values to `Schreibe` in key order; "Skinn.CmdBuntAn" as 1 or 0.
void SkinnSchreiben(const std::function<void(const char* Abschnitt, const char* Schluessel, int32_t Wert)>& Schreibe);
