/*
 * Converts DMX macros to and from the record form and reads the older text form. Each reader
 * checks the start of its input first and reports a foreign format without setting Grund, then
 * builds a local macro and moves it into Ziel after the last value is read, so an early return
 * leaves Ziel as it was. The record reader checks the whole length before decoding; the text
 * reader takes one number per line and checks each as it comes.
 */
#include "editor/dmx/DmxMacroFile.h"

#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/VbError.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace {

// Why a macro file is refused, in the session's language.
std::string DmxGrundText(int n) { return MessageTable(Sprache, n); }

// The low byte goes first whatever the host's byte order; the unsigned copy keeps the shift free
// of sign bits, so -2 is written as FE FF.
void DmxSchreibe16(std::string& b, int16_t v) {
    const auto u = static_cast<uint16_t>(v);
    b.push_back(static_cast<char>(u & 0xFF));
    b.push_back(static_cast<char>(u >> 8));
}
void DmxSchreibe32(std::string& b, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}
// The caller must make sure that at + 1 lies inside b. The uint8_t casts stop a byte such as FF
// from sign-extending over the high byte: FF 00 reads as 255, not -1.
int16_t DmxLies16(const std::string& b, std::size_t at) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint8_t>(b[at])) |
                                static_cast<uint16_t>(static_cast<uint8_t>(b[at + 1])) << 8);
}
int32_t DmxLies32(const std::string& b, std::size_t at) {
    uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = u << 8 | static_cast<uint8_t>(b[at + static_cast<std::size_t>(i)]);
    return static_cast<int32_t>(u);
}

} // namespace

DmxMacro LeeresDmxMakro() {
    DmxMacro m;
    m.Schritte.ReDim(0, 0);
    m.Schritte(0) = LeererDmxSchritt();
    m.Einstellungen = vb::VBFixedArray<int32_t, 0, 400>{};
    m.Einstellungen(3) = 1;
    return m;
}

// Needs a dimensioned step array. Three steps from 0 give last index 2, count 3 and first index 0
// in the header; one step gives 15 + 2560 + 1604 = 4179 bytes. The reader accepts the result only
// when the array starts at 0.
std::string DmxMakroBytes(const DmxMacro& m) {
    const long n = m.Schritte.UBound() - m.Schritte.LBound() + 1;
    std::string b;
    b.reserve(static_cast<std::size_t>(kDmxKopfBytes + kDmxSchrittBytes * n + kDmxEinstellungenBytes));
    b.push_back(3);
    DmxSchreibe32(b, static_cast<int32_t>(m.Schritte.UBound()));
    DmxSchreibe16(b, 1);
    DmxSchreibe32(b, static_cast<int32_t>(n));
    DmxSchreibe32(b, static_cast<int32_t>(m.Schritte.LBound()));
    for (long i = m.Schritte.LBound(); i <= m.Schritte.UBound(); ++i) {
        const DmxSchritt& s = m.Schritte(i);
        for (long c = 1; c <= kDmxKanaele; ++c) DmxSchreibe16(b, s.Wert(c));
        for (long c = 1; c <= kDmxKanaele; ++c) DmxSchreibe16(b, s.Gesetzt(c));
        for (long c = 1; c <= kDmxKanaele; ++c) b.push_back(static_cast<char>(s.Flag(c)));
    }
    for (long e = 0; e <= 400; ++e) DmxSchreibe32(b, m.Einstellungen(e));
    return b;
}

DmxLeseErgebnis DmxMakroAusBytes(const std::string& b, DmxMacro& Ziel, std::string& Grund) {
    // This test comes first so that a text macro, whose first byte is a letter, counts as another
    // version and not as damage.
    if (b.empty() || static_cast<uint8_t>(b[0]) != 3) return DmxLeseErgebnis::AndereVersion;
    // The header reads below go up to offset 14 and do no bounds check of their own.
    if (b.size() < static_cast<std::size_t>(kDmxKopfBytes)) {
        Grund = DmxGrundText(1308);
        return DmxLeseErgebnis::Beschaedigt;
    }
    // A hostile header could ask for any size: only one dimension from 0 with 1 … 32768 steps
    // that the file really holds is read.
    const int16_t dimensionen = DmxLies16(b, 5);
    const int32_t n = DmxLies32(b, 7);
    const int32_t unten = DmxLies32(b, 11);
    if (dimensionen != 1 || unten != 0 || n < 1 || n > kDmxMaxSchritte) {
        Grund = DmxGrundText(1309);
        return DmxLeseErgebnis::Beschaedigt;
    }
    // With n at most 32768 this is at most 83,887,699, which fits a 32-bit long. Once the length
    // is enough, the loops below need no further checks; extra bytes at the end are ignored.
    const auto noetig = static_cast<std::size_t>(kDmxKopfBytes + kDmxSchrittBytes * static_cast<long>(n) +
                                                 kDmxEinstellungenBytes);
    if (b.size() < noetig) {
        Grund = DmxGrundText(1308);
        return DmxLeseErgebnis::Beschaedigt;
    }
    DmxMacro m;
    m.Schritte.ReDim(0, n - 1);
    std::size_t at = static_cast<std::size_t>(kDmxKopfBytes);
    for (long i = 0; i < n; ++i) {
        DmxSchritt& s = m.Schritte(i);
        // The three loops advance at by 1024, 1024 and 512 bytes, one step's 2560, in the order
        // DmxMakroBytes writes them; the settings follow directly after the last step.
        for (long c = 1; c <= kDmxKanaele; ++c, at += 2) s.Wert(c) = DmxLies16(b, at);
        for (long c = 1; c <= kDmxKanaele; ++c, at += 2) s.Gesetzt(c) = DmxLies16(b, at);
        for (long c = 1; c <= kDmxKanaele; ++c, ++at) s.Flag(c) = static_cast<uint8_t>(b[at]);
    }
    for (long e = 0; e <= 400; ++e, at += 4) m.Einstellungen(e) = DmxLies32(b, at);
    Ziel = std::move(m);
    return DmxLeseErgebnis::Gelesen;
}

namespace {

// Lines ending in CR LF; past the end the last line read counts again.
class DmxTextZeilen {
public:
    // Keeps only a view, so the text must outlive this object.
    explicit DmxTextZeilen(std::string_view t) : text_(t) {}
    // The returned reference is to letzte_, which the next call overwrites; a caller that needs
    // the line longer must copy it. "3", "5" and then the end gives "3", "5", "5", and the line
    // number stays at 2.
    const std::string& Naechste() {
        if (pos_ < text_.size()) {
            std::size_t ende = text_.find('\n', pos_);
            if (ende == std::string_view::npos) ende = text_.size();
            std::string_view z = text_.substr(pos_, ende - pos_);
            if (!z.empty() && z.back() == '\r') z.remove_suffix(1);
            letzte_.assign(z);
            pos_ = ende + 1;
            ++nummer_;
        }
        return letzte_;
    }
    long Nummer() const { return nummer_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::string letzte_;
    long nummer_ = 0;
};

// The line's leading number (period only, after the separator check), rounded half to even.
bool DmxTextZahl(const std::string& zeile, long& wert) {
    double v = 0;
    try {
        v = vb::Val(Modul_Global::TrennzeichenCheck(zeile));
    } catch (const vb::VbError&) {
        return false;
    }
    const double r = vb::Round(v);
    // The range is tested after rounding, so 32767.4 passes and 32767.5 does not. The negated form
    // also refuses a NaN. Callers rely on this range when they narrow to int16_t.
    if (!(r >= -32768.0 && r <= 32767.0)) return false;
    wert = static_cast<long>(r);
    return true;
}

} // namespace

DmxTextErgebnis DmxTextMakroLesen(const std::string& text, DmxMacro& Ziel, std::string& Grund) {
    DmxTextZeilen zeilen(text);
    const std::string kopf = zeilen.Naechste();
    const std::string_view anfang = std::string_view(kopf).substr(0, 5);
    if (anfang != "Ulbor" && anfang != "Vantr") return DmxTextErgebnis::KeinTextFormat;
    // The prefix test guarantees at least five characters, so back() has a character to return.
    const char version = kopf.back();
    if (version != '1' && version != '2') return DmxTextErgebnis::AndereVersion;

    long wert = 0;
    // Reads the next line as a number, or fills Grund with the line number and text; each caller
    // then returns ZahlZuGross.
    auto zahl = [&](long& ziel) {
        const std::string& z = zeilen.Naechste();
        if (DmxTextZahl(z, ziel)) return true;
        Grund = DmxGrundText(1310) + " " + std::to_string(zeilen.Nummer()) + ": \"" + z + "\"";
        return false;
    };
    long letzter = 0;
    if (!zahl(letzter)) return DmxTextErgebnis::ZahlZuGross;
    if (letzter < 0 || letzter > kDmxMaxSchritte - 1) {
        Grund = DmxGrundText(1311) + " " + std::to_string(letzter);
        return DmxTextErgebnis::UngueltigeAnzahl;
    }
    DmxMacro m;
    // The text form carries only settings 1, 3 and 4, so the others are taken over from Ziel
    // before it is replaced.
    m.Einstellungen = Ziel.Einstellungen;
    m.Schritte.ReDim(0, letzter);
    if (!zahl(wert)) return DmxTextErgebnis::ZahlZuGross;
    m.Einstellungen(1) = static_cast<int32_t>(wert);
    // Values come step by step, 512 lines each. A text that ends early does not fail here: the
    // remaining channels take the last number read.
    for (long i = 0; i <= letzter; ++i) {
        DmxSchritt& s = m.Schritte(i);
        for (long c = 1; c <= kDmxKanaele; ++c) {
            if (!zahl(wert)) return DmxTextErgebnis::ZahlZuGross;
            s.Wert(c) = static_cast<int16_t>(wert);
            // The text has no switches per channel, so they get the same values as in
            // LeererDmxSchritt.
            s.Gesetzt(c) = -1;
            s.Flag(c) = 255;
        }
    }
    if (!zahl(wert)) return DmxTextErgebnis::ZahlZuGross;
    m.Einstellungen(3) = wert == 0 ? 1 : static_cast<int32_t>(wert);
    if (!zahl(wert)) return DmxTextErgebnis::ZahlZuGross;
    // Version 1 values are scaled by 1000, so 2 becomes 2000; the largest, 32,767,000, still fits
    // int32_t.
    m.Einstellungen(4) = static_cast<int32_t>(version == '1' ? wert * 1000 : wert);
    for (int i = 0; i < 8; ++i) zeilen.Naechste();
    Ziel = std::move(m);
    return DmxTextErgebnis::Gelesen;
}
