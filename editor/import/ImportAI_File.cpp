// The import of drawings in the text form of the *.ai format: the bounding box sets the scale,
// move, line and cubic-curve operators give points, CMYK and RGB operators the colour; every
// other line is skipped. The points go to frame 0 of the working figure after the point the
// New command leaves.
#include "editor/import/ImportAI_File.h"

#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/editing/FigureReplacement.h"
#include "editor/generators/QDB_Import_Export.h"
#include "editor/import/Bezier.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kAiTextNichtLesbar = 1895;
constexpr int kAiTextFrameVoll = 1896;

// Splits at blanks; runs of blanks count as one separator, blanks at both ends are dropped.
// The remaining text is the last token even when it is empty, so a line always yields at
// least one token (its operator). A tab is no separator.
std::vector<std::string> AiTokens(std::string rest) {
    std::vector<std::string> tokens;
    for (;;) {
        const size_t blank = rest.find(' ');
        if (blank == std::string::npos) {
            tokens.push_back(rest);
            return tokens;
        }
        if (blank == 0) {
            rest.erase(0, 1);
        } else if (rest.back() == ' ') {
            rest.pop_back();
        } else {
            tokens.push_back(rest.substr(0, blank));
            rest.erase(0, blank + 1);
        }
    }
}

// A token as a single-precision number after the decimal-separator check; nothing for a token
// that is no number or lies beyond the single range.
std::optional<float> AiZahl(const std::string& token) {
    const std::string text = Modul_Global::TrennzeichenCheck(token);
    float wert = 0;
    if (rt::Guard([&] { wert = vb::CSng(text); })) return std::nullopt;
    if (!std::isfinite(wert)) return std::nullopt;
    return wert;
}

// Nearest whole canvas unit, halves to the even neighbour, kept inside the canvas range.
int16_t AiKoordinate(float v) {
    if (std::isnan(v)) return 0;
    const double r = std::nearbyint(static_cast<double>(v));
    return static_cast<int16_t>(std::clamp(r, -32768.0, 32767.0));
}

// A colour channel as the 16-bit value it is kept in.
int16_t AiKanal(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

class AiLeser {
public:
    // Set when a point found the frame full.
    bool Voll = false;
    // False: the import ends at this line (wrong operand count, an operand that is no number,
    // a bounding box without extent, a full frame).
    bool Zeile(const std::string& zeile) {
        const size_t box = zeile.find("BoundingBox:");
        if (box != std::string::npos) return Box(zeile.substr(box + 12));
        std::vector<std::string> tokens = AiTokens(zeile);
        const std::string op = tokens.back();
        tokens.pop_back();
        size_t noetig = 0;
        if (op == "m" || op == "l" || op == "L")
            noetig = 2;
        else if (op == "c" || op == "C")
            noetig = 6;
        else if (op == "k" || op == "K" || op == "Xa" || op == "XA")
            noetig = 4;
        else
            return true;
        if (tokens.size() != noetig) return false;
        float w[6] = {};
        for (size_t i = 0; i < noetig; ++i) {
            const auto z = AiZahl(tokens[i]);
            if (!z) return false;
            w[i] = *z;
        }
        if (op == "m") return Punkt(w[0], w[1], 0, 0, 0, true);
        if (op == "L") return Punkt(w[0], w[1], r_, g_, b_, true);
        if (op == "l") return Punkt(w[0], w[1], r_, g_, b_, false);
        if (op == "c" || op == "C") return Kurve(w);
        if (op == "k" || op == "K") {
            r_ = AiKanal(std::nearbyint((1.0f - (w[0] + w[3])) * 255.0f));
            g_ = AiKanal(std::nearbyint((1.0f - (w[1] + w[3])) * 255.0f));
            b_ = AiKanal(std::nearbyint((1.0f - (w[2] + w[3])) * 255.0f));
            DunkleFarbe();
            return true;
        }
        r_ = AiKanal(std::floor(w[1] * 255.0f));
        g_ = AiKanal(std::floor(w[2] * 255.0f));
        b_ = AiKanal(std::floor(w[3] * 255.0f));
        return true;
    }

private:
    bool Box(const std::string& text) {
        const std::vector<std::string> tokens = AiTokens(text);
        if (tokens.size() != 4) return false;
        float v[4] = {};
        for (size_t i = 0; i < 4; ++i) {
            const auto z = AiZahl(tokens[i]);
            if (!z) return false;
            v[i] = *z;
        }
        const float ox = -(v[0] + (v[2] - v[0]) / 2.0f);
        const float oy = -(v[1] + (v[3] - v[1]) / 2.0f);
        const float hx = v[2] + ox, hy = v[3] + oy;
        // A box without width or height gives no scale.
        if (hx == 0.0f || hy == 0.0f) return false;
        const float sx = 32000.0f / hx, sy = 32000.0f / hy;
        if (!std::isfinite(sx) || !std::isfinite(sy)) return false;
        oX_ = ox;
        oY_ = oy;
        s_ = std::min(sx, sy);
        return true;
    }

    float MapX(float x) const { return (x + oX_) * s_; }
    float MapY(float y) const { return (y + oY_) * s_; }

    bool Anhaengen(float x, float y, int16_t r, int16_t g, int16_t b, bool ecke) {
        // A channel outside 0 … 255 counts as its nearest end.
        auto byte = [](int16_t c) { return static_cast<int32_t>(std::clamp<int16_t>(c, 0, 255)); };
        const int32_t rgb = byte(r) + 256 * byte(g) + 65536 * byte(b);
        const bool zweites = true;
        // A full frame raises overflow; the points so far stay.
        if (!rt::Guard([&] {
                QDB_Import_Export::PunktAnhaengen(AiKoordinate(x), AiKoordinate(y), rgb, 0, ecke, zweites);
            }))
            return true;
        Voll = true;
        return false;
    }

    bool Punkt(float x, float y, int16_t r, int16_t g, int16_t b, bool ecke) {
        cx_ = MapX(x);
        cy_ = MapY(y);
        return Anhaengen(cx_, cy_, r, g, b, ecke);
    }

    bool Kurve(const float* w) {
        const float x1 = MapX(w[0]), y1 = MapY(w[1]), x2 = MapX(w[2]), y2 = MapY(w[3]);
        const float x3 = MapX(w[4]), y3 = MapY(w[5]);
        Bezier::KurvePunkteBerechnen(cx_, cy_, x1, y1, x2, y2, x3, y3, BezierPunktzahl, BezierFestePunktzahl,
                                     BezierX, BezierY);
        cx_ = x3;
        cy_ = y3;
        for (long i = BezierX.LBound(); i <= BezierX.UBound(); ++i)
            if (!Anhaengen(static_cast<float>(BezierX(i)), static_cast<float>(BezierY(i)), r_, g_, b_, false))
                return false;
        return true;
    }

    void DunkleFarbe() {
        // The plain sum, which colour and black parts above 1 can make negative.
        if (static_cast<int>(r_) + g_ + b_ > 99) return;
        if (rt::MsgBox(MessageTable(Sprache, 1660), rt::vbYesNo) != rt::vbYes)
            return;
        const long nr = static_cast<long>(frmHaupt.Farbe);
        if (nr < Farbtabelle.LBound(1) || nr > Farbtabelle.UBound(1)) return;
        r_ = AiKanal(std::nearbyint(Farbtabelle(nr, 0)));
        g_ = AiKanal(std::nearbyint(Farbtabelle(nr, 1)));
        b_ = AiKanal(std::nearbyint(Farbtabelle(nr, 2)));
    }

    float s_ = 0, oX_ = 0, oY_ = 0;
    float cx_ = 0, cy_ = 0;
    int16_t r_ = 0, g_ = 0, b_ = 0;
};

} // namespace

namespace ImportAI_File {

void AIDateiImportieren(const std::string& Dateiname) {
    // The drawing takes the working figure's place: its unsaved changes are asked about first,
    // and one Undo brings it back.
    FigurErsetzen ersetzen(0, FigurErsetzen::Art::Ersetzen);
    if (!ersetzen.Weiter()) return;
    frmHaupt.cmdNeu_Click();
    rt::DoEvents();
    std::ifstream datei(Dateiname, std::ios::binary);
    std::string inhalt;
    if (datei) inhalt.assign(std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>());
    if (!datei.is_open() || datei.bad()) {
        rt::MsgBox(MessageTable(Sprache, kAiTextNichtLesbar) + " " + Dateiname, rt::vbOKOnly);
        return;
    }
    datei.close();
    AiLeser leser;
    // A line ends at CR (an LF right after it belongs to it) or at a lone LF.
    size_t anfang = 0;
    while (anfang < inhalt.size()) {
        size_t ende = inhalt.find_first_of("\r\n", anfang);
        const size_t zeilenEnde = ende == std::string::npos ? inhalt.size() : ende;
        if (!leser.Zeile(inhalt.substr(anfang, zeilenEnde - anfang))) {
            if (leser.Voll) rt::MsgBox(MessageTable(Sprache, kAiTextFrameVoll), rt::vbOKOnly);
            return;
        }
        if (ende == std::string::npos) break;
        if (inhalt[ende] == '\r' && ende + 1 < inhalt.size() && inhalt[ende + 1] == '\n') ++ende;
        anfang = ende + 1;
    }
}

} // namespace ImportAI_File
