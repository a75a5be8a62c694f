/*
 * Turns figure files of versions 1 up to the newest into a Figure and writes figures back in the
 * newest version. VersionLesen finds the version and the length of the prefix, and RecordLesen
 * uses both to decode the rest, checking the counts against the file size before it allocates for
 * them. The values come back as stored; P400Version1, P400Mal50, ParameterAnheben and
 * LeereEffektStellungErsetzen are separate steps that alter parameters in place. For saving,
 * ZumSpeichernVorbereiten adjusts the parameters, and Schreiben puts the bytes built by Version15
 * on disk.
 */
#include "editor/library/FigureFile.h"

#include "platform/vb/Cp1252Literal.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Records.h"
#include "platform/vb/VbError.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

using vb::literals::operator""_cp;

namespace FigurDatei {

namespace {

// The 10-byte header Put writes before a dynamic array.
struct ArrayKopf {
    uint16_t Dimensionen = 0;
    uint32_t Anzahl = 0;
    int32_t Untergrenze = 0;
    template <class A>
    void Fields(A& a) {
        // The order here is the order in the file: 2 + 4 + 4 bytes. The struct in memory may be
        // padded, so its size is no substitute for kArrayKopfBytes.
        a(Dimensionen)(Anzahl)(Untergrenze);
    }
};
constexpr uint64_t kArrayKopfBytes = 10;

// Point records of versions 1 and 2, and of version 3.
struct PunktV12 {
    int16_t X = 0, Y = 0;
    uint8_t Farbe = 0;
    template <class A>
    void Fields(A& a) {
        // Read field by field as 2 + 2 + 1 = 5 bytes, which must agree with PunktBytes.
        a(X)(Y)(Farbe);
    }
};
struct PunktV3 {
    int16_t X = 0, Y = 0;
    int32_t Farbe = 0;
    template <class A>
    void Fields(A& a) {
        a(X)(Y)(Farbe);
    }
};

constexpr long kParameterAnzahl = kParameterObergrenze + 1;

// Whatever the damage, the error number stays the same and only the text tells the cases apart.
[[noreturn]] void Beschaedigt(const std::string& was) {
    vb::Raise(vb::ErrInputPastEnd, "", "Damaged figure file: " + was);
}

void Brauche(const vb::RecordReader& r, uint64_t bytes, const std::string& was) {
    if (r.Remaining() < bytes) Beschaedigt("the file ends inside " + was);
}

// Consumes the 10 header bytes, so the reader stands on the first element afterwards. The element
// count is stored twice in the file, here and in the count list, and both must agree.
void KopfPruefen(vb::RecordReader& r, uint64_t erwartet, const std::string& was) {
    Brauche(r, kArrayKopfBytes, "the array header of " + was);
    ArrayKopf k;
    r(k);
    if (k.Dimensionen != 1 || k.Untergrenze != 0)
        Beschaedigt("the array of " + was + " is not a list from index 0");
    if (k.Anzahl != erwartet)
        Beschaedigt("the array header of " + was + " disagrees with the count list");
}

// KopfPruefen on bytes known to lie in the file; moves q past the header.
void ArrayKopfPruefen(const unsigned char*& q, uint64_t erwartet, const std::string& was) {
    uint16_t dimensionen;
    uint32_t anzahl;
    int32_t untergrenze;
    // Copied with memcpy because q can stand at an odd address; the caller guarantees that 10
    // bytes are there.
    std::memcpy(&dimensionen, q, 2);
    std::memcpy(&anzahl, q + 2, 4);
    std::memcpy(&untergrenze, q + 6, 4);
    q += kArrayKopfBytes;
    if (dimensionen != 1 || untergrenze != 0) Beschaedigt("the array of " + was + " is not a list from index 0");
    if (anzahl != erwartet) Beschaedigt("the array header of " + was + " disagrees with the count list");
}

// n point records of 9 bytes (X, Y, Farbe, Status, little-endian, unaligned) into `ziel`;
// returns the position after them. X, Y and Farbe lie in the record as in LaserPoint, so
// they go over as one 8-byte piece.
static_assert(offsetof(LaserPoint, X) == 0 && offsetof(LaserPoint, Y) == 2 && offsetof(LaserPoint, Farbe) == 4 &&
              offsetof(LaserPoint, Status) == 8 && std::endian::native == std::endian::little);
const unsigned char* PunkteDekodieren(const unsigned char* q, LaserPoint* ziel, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i, q += 9) {
        LaserPoint& p = ziel[i];
        std::memcpy(static_cast<void*>(&p), q, 8);
        p.Status = q[8];
    }
    return q;
}

// Bytes per point in the file. RecordLesen computes the needed size from this, so it must match
// the record type that is actually read for the version.
uint64_t PunktBytes(int version) { return version <= 2 ? 5 : version == 3 ? 8 : 9; }
// The widths of int16_t, int32_t and double, in step with the choice of ParameterLesen in
// RecordLesen.
uint64_t ParameterBytes(int version) { return version <= 2 ? 2 : version <= 5 ? 4 : 8; }

template <class Alt>
void AltePunkteLesen(vb::RecordReader& r, vb::VBArray<LaserPoint>& punkte) {
    // One record serves as buffer for all points. Status is not in these records and is filled in
    // at the end of RecordLesen.
    Alt alt;
    for (LaserPoint& p : punkte) {
        r(alt);
        p.X = alt.X;
        p.Y = alt.Y;
        p.Farbe = alt.Farbe;
    }
}

template <class T>
void ParameterLesen(vb::RecordReader& r, vb::VBArray<double>& params) {
    // T is the number type in the file; both integer types used here fit into a double without
    // loss.
    T v{};
    for (double& p : params) {
        r(v);
        p = static_cast<double>(v);
    }
}

// Demands what RecordLesen will demand on loading. A frame without points, for instance, would be
// stored with last index -1, which the reader rejects as negative.
void InvariantenPruefen(const Figure& f) {
    auto kaputt = [](const char* was) {
        vb::Raise(vb::ErrSubscriptOutOfRange, "", std::string("Figure cannot be saved: ") + was);
    };
    if (!f.Frames.IsDimensioned() || f.Frames.Count() == 0 || f.Frames.LBound() != 0 ||
        f.Frames.Count() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        kaputt("its frame list is not 0 … n"_cp);
    for (const FigureFrame& frame : f.Frames)
        if (!frame.Punkte.IsDimensioned() || frame.Punkte.Count() == 0 || frame.Punkte.LBound() != 0)
            kaputt("a frame's point list is not 0 … n"_cp);
    if (!f.Params.IsDimensioned() || f.Params.LBound() != 0 || f.Params.UBound() != kParameterObergrenze)
        kaputt("its parameters are not 0 … 400"_cp);
}

} // namespace

Kopf VersionLesen(std::string_view Datei) {
    Kopf k;
    if (Datei.empty()) return k;
    std::size_t pos = 0;
    // Gives the next byte as 0 to 255 and moves on; running out of bytes raises the damage error.
    auto naechster = [&]() -> int {
        if (pos >= Datei.size()) Beschaedigt("the file ends inside its version bytes");
        return static_cast<unsigned char>(Datei[pos++]);
    };
    const int v = naechster();
    k.ErsterByte = v;
    k.Laenge = pos;
    // A first byte of 0 ends the search: ErsterByte and Laenge are set, Version keeps its default.
    if (v == 0) return k;
    int version = v;
    // Up to 12 the first byte is itself the version. 13 is followed by the version, 14 by one
    // skipped byte and then the version: 13, 7 gives version 7 with length 2.
    if (v == 13) {
        version = naechster();
    } else if (v == 14) {
        naechster();
        version = naechster();
    }
    // Tested on the result of the step above, so it also applies behind a 13 or 14. The bytes 15,
    // 15, 15 give version 15 with length 3. Whether the version exists is checked only in
    // RecordLesen.
    if (version == 15) {
        naechster();
        version = naechster();
    }
    k.Version = version;
    k.Laenge = pos;
    return k;
}

Figure RecordLesen(std::string_view Datei, const Kopf& kopf) {
    const int v = kopf.Version;
    if (v < 1 || v > kNeuesteVersion) Beschaedigt("version " + std::to_string(v) + " does not exist");
    const uint64_t punktBytes = PunktBytes(v);
    const uint64_t parameterBytes = ParameterBytes(v);
    // Capped because substr throws when the start lies beyond the end.
    const std::string_view rest = Datei.substr(std::min(kopf.Laenge, Datei.size()));
    vb::RecordReader r(rest, vb::ReadMode::Strict);

    // The count list, checked against the file before anything is allocated for it.
    Brauche(r, 4, "the count list");
    int32_t letzterFrame = 0;
    r(letzterFrame);
    if (letzterFrame < 0) Beschaedigt("the frame count is negative");
    // The file holds the last index, so 0 means one frame. Widening before the + 1 keeps the
    // largest int32_t from overflowing.
    const uint64_t frames = static_cast<uint64_t>(letzterFrame) + 1;
    // Each frame needs 4 bytes in the count list, so this bounds the vector below by the file's
    // size.
    if (frames > r.Remaining() / 4) Beschaedigt("the frame count exceeds the file");
    std::vector<int32_t> letztePunkte(static_cast<std::size_t>(frames));
    for (uint64_t i = 0; i < frames; ++i) {
        r(letztePunkte[i]);
        if (letztePunkte[i] < 0) Beschaedigt("the point count of frame " + std::to_string(i) + " is negative");
    }
    // The fixed part is the headers of the frame list and of the parameters plus 401 parameters:
    // 20 + 3208 = 3228 bytes with doubles. A frame with last index 99 and 9-byte points adds 10 +
    // 900.
    uint64_t noetig = 2 * kArrayKopfBytes + kParameterAnzahl * parameterBytes;
    for (int32_t letzter : letztePunkte) {
        noetig += kArrayKopfBytes + (static_cast<uint64_t>(letzter) + 1) * punktBytes;
        // Tested after each frame, so the sum stays close to the file size and cannot overflow.
        // The pointer decoding below has no bounds checks of its own and relies on this one.
        if (noetig > r.Remaining()) Beschaedigt("the point counts exceed the file");
    }

    // The figure record: its array headers must agree with the count list.
    Figure f;
    std::size_t nachFrames = 0;  // where the parameters' array header lies in `rest`
    if (v >= 4) {
        // The current point record: every frame's block is decoded at once, straight from the
        // file's bytes (all of them lie in the file: checked above).
        const std::size_t start = static_cast<std::size_t>(r.Position());
        const auto* q = reinterpret_cast<const unsigned char*>(rest.data()) + start;
        const unsigned char* const anfang = q;
        ArrayKopfPruefen(q, frames, "the frames");
        f.Frames.ReDim(0, letzterFrame);
        for (uint64_t i = 0; i < frames; ++i) {
            const int32_t letzter = letztePunkte[i];
            ArrayKopfPruefen(q, static_cast<uint64_t>(letzter) + 1, "the points of frame " + std::to_string(i));
            const auto n = static_cast<std::size_t>(letzter) + 1;
            f.Frames(static_cast<long>(i)).Punkte.ReDimWritten(0, letzter, 0, [&](LaserPoint* ziel) {
                // Moves q on as a side effect, so that the next pass finds its array header there.
                q = PunkteDekodieren(q, ziel, n);
                return n;
            });
        }
        // The reader r did not move while q did, so the position is worked out from the bytes q
        // has passed.
        nachFrames = start + static_cast<std::size_t>(q - anfang);
    } else {
        KopfPruefen(r, frames, "the frames");
        f.Frames.ReDim(0, letzterFrame);
        for (uint64_t i = 0; i < frames; ++i) {
            const int32_t letzter = letztePunkte[i];
            KopfPruefen(r, static_cast<uint64_t>(letzter) + 1, "the points of frame " + std::to_string(i));
            vb::VBArray<LaserPoint>& punkte = f.Frames(static_cast<long>(i)).Punkte;
            punkte.ReDim(0, letzter);
            if (v == 3) AltePunkteLesen<PunktV3>(r, punkte);
            else AltePunkteLesen<PunktV12>(r, punkte);
        }
        nachFrames = static_cast<std::size_t>(r.Position());
    }
    // A fresh reader at nachFrames lets both branches continue alike, whether r or q did the
    // reading.
    vb::RecordReader p(rest.substr(nachFrames), vb::ReadMode::Strict);
    KopfPruefen(p, kParameterAnzahl, "the parameters");
    f.Params.ReDim(0, kParameterObergrenze);
    if (v <= 2) ParameterLesen<int16_t>(p, f.Params);
    else if (v <= 5) ParameterLesen<int32_t>(p, f.Params);
    else ParameterLesen<double>(p, f.Params);

    // Points of versions 1 … 3 carry no Status: derive it from the corner optimisation.
    if (v <= 3) {
        // One value for the whole figure: 3 when parameter 398 is not zero, otherwise 2. The
        // parameters must therefore be read first.
        const uint8_t status = f.Params(398) != 0 ? 3 : 2;
        for (FigureFrame& frame : f.Frames)
            for (LaserPoint& p : frame.Punkte) p.Status = status;
    }
    return f;
}

void P400Version1(Figure& f) {
    double& p400 = f.Params(400);
    // Replaces the value by 1000 divided by it, as a whole number: 40 becomes 25. Zero and
    // negative values stay, which also avoids dividing by zero.
    if (p400 > 0) p400 = vb::CInt(1000.0 / p400);
}

void P400Mal50(Figure& f) {
    double& p400 = f.Params(400);
    const double produkt = p400 * 50;  // exact: p400 is a whole number of at most 32 bits
    // Checked before the assignment, so the figure is unchanged when this raises. 42949672 still
    // fits with 2147483600, one more does not.
    if (produkt < std::numeric_limits<int32_t>::min() || produkt > std::numeric_limits<int32_t>::max())
        vb::Raise(vb::ErrOverflow);
    p400 = produkt;
}

// Raises the parameters step by step. The conditions are not exclusive: a version 6 figure runs
// through all the steps, a version 11 figure only through the last. Their order matters, because
// later steps read what earlier ones set.
void ParameterAnheben(Figure& f, int Version) {
    vb::VBArray<double>& p = f.Params;
    if (Version < 7) {
        p(180) = 1;
        p(181) = 1;
        p(182) = 100;
        for (long i = 183; i <= 186; ++i) p(i) = 0;
        if (p(165) == 1.0) {
            p(180) = 2;
            p(182) = 50;
            p(185) = 1;
            p(183) = 2 * p(166);
        }
    }
    if (Version < 8) {
        for (long i = 14; i <= 16; ++i) {
            // Touches 154 to 156, 134 to 136 and 14 to 16. With 134 to 136 at 1, the step for
            // versions below 11 copies 154 to 156 over 14 to 16.
            p(140 + i) = 0;
            p(120 + i) = 1;
            p(i) = 0;
        }
        p(190) = 654000;
    }
    if (Version < 9) {
        // Fills three parallel rows of 17 values, starting at 240, 260 and 280.
        for (long i = 0; i <= 16; ++i) {
            if (i == 1 || i == 14 || i == 15 || i == 16) {
                p(240 + i) = 360;
                p(260 + i) = 0;
                p(280 + i) = 0;
            } else if (i == 0) {
                p(240) = 100;
                p(260) = 0;
                p(280) = 1;
            } else {
                p(240 + i) = 1;
                p(260 + i) = -1;
                p(280 + i) = 1;
            }
        }
    }
    if (Version < 10) {
        p(20) = 1;
        // Figures below version 9 already got 100 and 0 just above, so these two limits only
        // matter for version 9 itself.
        if (p(240) > 100) p(240) = 100;
        if (p(260) < 0) p(260) = 0;
    }
    if (Version < 11) {
        for (long i = 0; i <= 16; ++i) {
            // The value at 120 + i decides which side wins: 0 copies i to 140 + i, anything else
            // copies the other way. Both are equal afterwards, and 60 + i then gets the same
            // value.
            if (p(120 + i) == 0) p(140 + i) = p(i);
            else p(i) = p(140 + i);
        }
        for (long i = 0; i <= 16; ++i) p(60 + i) = p(i);
    }
    if (Version < 12) {
        // An upper bound above 0 means at least two frames. With a single frame parameter 400 is
        // cleared too, whatever it held.
        if (f.Frames.UBound() > 0) {
            if (p(400) > 0) {
                p(33) = 0;
                p(153) = 0;
                p(13) = 0;
            } else {
                p(33) = 1;
            }
        } else {
            p(400) = 0;
            p(33) = 0;
            p(13) = 0;
            p(153) = 0;
        }
    }
}

bool LeereEffektStellungErsetzen(Figure& f) {
    vb::VBArray<double>& p = f.Params;
    // Guards the accesses below, which reach from 20 to 276.
    if (!p.IsDimensioned() || p.LBound() > 20 || p.UBound() < 296) return false;
    bool grenzen = false;
    for (long i = 240; i <= 276; ++i) grenzen = grenzen || p(i) != 0;
    if (!grenzen) return false;
    // A single value other than zero in 20 to 36 or 120 to 136 counts as a real setting, and the
    // figure is left alone.
    for (long k = 0; k <= 16; ++k)
        if (p(20 + k) != 0 || p(120 + k) != 0) return false;
    // Only 20 to 32 become 1, while 33 to 36 stay 0. The result true tells the caller that
    // parameters were changed.
    for (long k = 0; k <= 12; ++k) p(20 + k) = 1;
    for (long k = 0; k <= 16; ++k) p(120 + k) = 1;
    return true;
}

// Changes the given figure itself, copying 140 to 156 over 0 to 16. Neither Version15 nor
// Schreiben calls it, so it has to run before them.
void ZumSpeichernVorbereiten(Figure& f) {
    for (long i = 0; i <= 16; ++i) f.Params(i) = f.Params(140 + i);
    f.Params(355) = 0;
}

std::string Version15(const Figure& f) {
    InvariantenPruefen(f);
    uint64_t punkte = 0;
    for (const FigureFrame& frame : f.Frames) punkte += frame.Punkte.Count();
    std::string out;
    // The fixed 3235 bytes are 3 for the version, 4 for the last frame index, two headers of 10
    // and 401 × 8 for the parameters. Each frame adds 4 in the count list and 10 for its header,
    // each point 9.
    out.reserve(static_cast<std::size_t>(3235 + 14 * f.Frames.Count() + 9 * punkte));
    vb::RecordWriter w(out);
    const uint8_t version = kNeuesteVersion;
    // VersionLesen takes the first byte as the marker, skips the second and reads the version from
    // the third.
    w(version)(version)(version);
    w(static_cast<int32_t>(f.Frames.UBound()));
    for (const FigureFrame& frame : f.Frames) w(static_cast<int32_t>(frame.Punkte.UBound()));
    w(f);
    return out;
}

void Schreiben(const std::string& Pfad, const Figure& f, vb::FileKind art) {
    // Built completely before the file is opened, so a figure that fails the check raises before
    // the target is touched.
    const std::string bytes = Version15(f);
    const int nr = vb::FreeFile();
    vb::OpenReplacing(nr, Pfad, vb::OpenMode::Binary, 0, art);
    try {
        vb::Put(nr, bytes);
        // Closing belongs inside the try: if it fails, the file is abandoned just as after a
        // failed Put, and the caller gets the original error.
        vb::Close(nr);
    } catch (...) {
        vb::CloseAbandon(nr);
        throw;
    }
}

} // namespace FigurDatei
