#pragma once
// Shared pieces of the ILDA and palette tests: a fixture with the standard colour table and
// recognisable message texts, an encoder of ILDA sections written byte by byte independently
// of the program's writers, and a parser that lists the sections of a written file.
#include "LibraryTestSupport.h"

#include "editor/core/Globals.h"
#include "editor/library/IldaGlobals.h"
#include "editor/options/formOptionen.h"
#include "platform/forms/Dialogs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ildatest {

// The text of message n in the tests.
inline std::string T(int n) { return "<text " + std::to_string(n) + ">"; }

class IldaTest : public librarytest::LibraryTest {
protected:
    void SetUp() override {
        librarytest::LibraryTest::SetUp();
        ResetIldaGlobals();
        FortschrittAbbruchMoeglich = false;
        FortschrittAbgebrochen = false;
        for (int n : {45, 88, 89, 90, 91, 92, 195, 196, 197, 745, 746, 747, 748, 749, 750, 751, 825, 1097, 1172, 1370, 1412})
            MessageTable.Set(Sprache, n, T(n));
        frmHaupt.Standard_QDL_Palette_erstellen();
        frmHaupt.DateiNameIlda.clear();
        frmHaupt.DateinameFarbpalette.clear();
        frmHaupt.Farbe = 0;
        // The reader starts with New, whose undo snapshot needs the start-up's temporary
        // folder, which these tests do not set up; they are about the files read.
        formOptionen.checkWriteUndos.SetValue(rt::vbUnchecked);
    }
    void TearDown() override {
        ResetIldaGlobals();
        FortschrittAbbruchMoeglich = false;
        FortschrittAbgebrochen = false;
        librarytest::LibraryTest::TearDown();
    }

    // Reads `bytes` as an ILDA file through the reader.
    void Lesen(const std::string& bytes, const std::string& name = "in.ild") {
        editortest::WriteFile(Path(name), bytes);
        frmHaupt.DateiNameIlda = Path(name);
        frmHaupt.IldaLaden();
    }
    // The figure the editor edits.
    static const Figure& Fig() { return Figures(Tracks(EditorSpur).Figur); }
    // Messages shown so far (their prompts).
    static std::vector<std::string> Boxen() {
        std::vector<std::string> texts;
        for (const auto& d : rt::Dialogs::Shown())
            if (d.kind == rt::DialogRecord::Kind::MsgBox) texts.push_back(d.text);
        return texts;
    }
};

// ---- encoder ----------------------------------------------------------------------------
inline void B(std::string& s, int v) { s.push_back(static_cast<char>(static_cast<uint8_t>(v))); }
inline void W(std::string& s, int v) {  // 16 bits, high byte first
    B(s, (v >> 8) & 0xFF);
    B(s, v & 0xFF);
}

// A 32-byte header (formats 0, 1, 2, 4, 5).
inline std::string Kopf(int format, int anzahl, int frame = 0, int gesamt = 0, const char* sig = "ILDA") {
    std::string s(sig, 4);
    B(s, 0), B(s, 0), B(s, 0), B(s, format);
    s += "TESTNAMETESTCOMP";
    W(s, anzahl), W(s, frame), W(s, gesamt);
    B(s, 0), B(s, 0);
    return s;
}
// A 16-byte colour-table header for n colours (n may exceed what follows).
inline std::string Kopf3(uint32_t n) {
    std::string s("ILDA", 4);
    B(s, 0), B(s, 0), B(s, 0), B(s, 3);
    const uint32_t laenge = 3 * n + 4;
    for (uint32_t v : {laenge, n})
        for (int shift : {24, 16, 8, 0}) B(s, static_cast<int>((v >> shift) & 0xFF));
    return s;
}
inline std::string Rec1(int x, int y, int status, int index) {
    std::string s;
    W(s, x), W(s, y), B(s, status), B(s, index);
    return s;
}
inline std::string Rec0(int x, int y, int z, int status, int index) {
    std::string s;
    W(s, x), W(s, y), W(s, z), B(s, status), B(s, index);
    return s;
}
// True-colour records with the colour bytes as they lie in the file.
inline std::string Rec5(int x, int y, int status, int b6, int b7, int b8) {
    std::string s;
    W(s, x), W(s, y), B(s, status), B(s, b6), B(s, b7), B(s, b8);
    return s;
}
inline std::string Rec4(int x, int y, int z, int status, int b8, int b9, int b10) {
    std::string s;
    W(s, x), W(s, y), W(s, z), B(s, status), B(s, b8), B(s, b9), B(s, b10);
    return s;
}
inline std::string Ende(int format = 1, int gesamt = 0) { return Kopf(format, 0, 0, gesamt); }

// ---- parser of written files --------------------------------------------------------------
struct Abschnitt {
    int format = 0;
    long anzahl = 0, frame = 0, gesamt = 0, projektor = 0;
    std::string name;     // bytes 9 … 24 (32-byte headers)
    long laenge3 = 0;     // data length of a colour table
    std::string records;  // the bytes after the header
};
// The sections of a file as the writers lay them out (throws on a malformed file).
inline std::vector<Abschnitt> Abschnitte(const std::string& d) {
    auto u8 = [&](std::size_t i) { return static_cast<long>(static_cast<uint8_t>(d.at(i))); };
    auto u16 = [&](std::size_t i) { return u8(i) * 256 + u8(i + 1); };
    std::vector<Abschnitt> out;
    std::size_t pos = 0;
    while (pos < d.size()) {
        if (d.substr(pos, 4) != "ILDA") throw std::runtime_error("no signature at " + std::to_string(pos));
        Abschnitt a;
        a.format = static_cast<int>(u8(pos + 7));
        std::size_t groesse = 0;
        if (a.format == 3) {
            a.laenge3 = u16(pos + 10) + 65536 * u16(pos + 8);
            a.anzahl = u16(pos + 14) + 65536 * u16(pos + 12);
            pos += 16;
            groesse = 3;
        } else {
            a.name = d.substr(pos + 8, 16);
            a.anzahl = u16(pos + 24);
            a.frame = u16(pos + 26);
            a.gesamt = u16(pos + 28);
            a.projektor = u8(pos + 30);
            pos += 32;
            groesse = a.format == 0 ? 8 : a.format == 1 ? 6 : a.format == 2 ? 3 : a.format == 4 ? 10 : 8;
        }
        const std::size_t n = static_cast<std::size_t>(a.anzahl) * groesse;
        if (pos + n > d.size()) throw std::runtime_error("section beyond the end");
        a.records = d.substr(pos, n);
        pos += n;
        out.push_back(a);
    }
    return out;
}
inline int Byte(const std::string& s, std::size_t i) { return static_cast<uint8_t>(s.at(i)); }

// A figure in slot 0 on the edited track from frames of points.
inline void Figur(const std::vector<std::vector<LaserPoint>>& frames) {
    Figure f = LeereFigur();
    f.Frames.ReDim(0, static_cast<long>(frames.size()) - 1);
    for (std::size_t fr = 0; fr < frames.size(); ++fr) {
        auto& pts = f.Frames(static_cast<long>(fr)).Punkte;
        pts.ReDim(0, static_cast<long>(frames[fr].size()));  // point 0 is not written
        for (std::size_t i = 0; i < frames[fr].size(); ++i) pts(static_cast<long>(i) + 1) = frames[fr][i];
    }
    Figures(0) = f;
    Tracks(EditorSpur).Figur = 0;
}

} // namespace ildatest
