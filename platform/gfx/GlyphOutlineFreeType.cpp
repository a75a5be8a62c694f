/*
 * Turns a character of a named font into polygon records of 16.16 words, with FreeType loading and
 * scaling the glyph. Build resolves the name to a file, takes the face from the cache in Faces and
 * hands each contour to WriteContour, which sends lines and conic runs straight to PolygonWriter
 * and cubics through CubicAsQuadratics. The cache, a face's size and its glyph slot are shared
 * state, so Build holds the mutex from the cache lookup until it returns.
 */
#include "platform/gfx/Font.h"
#include "platform/gfx/GlyphOutline.h"
#include "platform/vb/Cp1252.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <mutex>

namespace gfx {

// Faces opened once per file and kept for the source's life.
struct FreeTypeGlyphSource::Faces {
    std::mutex mutex;
    FT_Library library = nullptr;
    std::map<std::string, FT_Face> open;

    // Faces belong to the library, and FT_Done_FreeType frees those still open, so they are closed
    // first.
    ~Faces() {
        for (auto& [key, face] : open)
            if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    // The caller holds the mutex. Null means either that FreeType would not start, which is tried
    // again on the next call, or that the file would not open, which is remembered.
    FT_Face Get(const Font::FaceFile& file) {
        if (!library && FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            return nullptr;
        }
        const std::string key = file.file + "|" + std::to_string(file.index);
        auto it = open.find(key);
        if (it != open.end()) return it->second;
        FT_Face face = nullptr;
        if (FT_New_Face(library, file.file.c_str(), file.index, &face) != 0) face = nullptr;
        if (face) FT_Select_Charmap(face, FT_ENCODING_UNICODE);
        open.emplace(key, face);
        return face;
    }
};

namespace {

// A point in 26.6 pixels.
struct Pt {
    double x = 0, y = 0;
};

Pt Mid(Pt a, Pt b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

int32_t ToFixed(double v26_6) {
    // 26.6 to 16.16; far outside any glyph the words saturate rather than wrap.
    const double f = std::nearbyint(v26_6 * 1024.0);
    // Clamped before the cast because converting an out-of-range double to int32_t is undefined.
    // One pixel is 64 in 26.6, and 64 * 1024 gives 65536.
    return static_cast<int32_t>(std::clamp(f, -2147483647.0, 2147483647.0));
}

// Writes one polygon's words: header, then records; a record never holds more than 65535
// points (the count field).
class PolygonWriter {
public:
    explicit PolygonWriter(std::vector<int32_t>& words) : words_(words) {}

    void Start(Pt p) {
        header_ = words_.size();
        words_.insert(words_.end(), {0, kPolygonType, ToFixed(p.x), ToFixed(p.y)});
    }
    void Record(uint16_t type, const std::vector<Pt>& points) {
        std::size_t done = 0;
        while (done < points.size()) {
            const std::size_t n = std::min<std::size_t>(points.size() - done, 65535);
            words_.push_back(static_cast<int32_t>(type | (static_cast<uint32_t>(n) << 16)));
            for (std::size_t i = done; i < done + n; ++i) {
                words_.push_back(ToFixed(points[i].x));
                words_.push_back(ToFixed(points[i].y));
            }
            done += n;
        }
    }
    // A square takes 4 header words, 1 record word and 3 points of 2 words: 11 words, so 44 bytes.
    void Finish() { words_[header_] = static_cast<int32_t>((words_.size() - header_) * 4); }

private:
    std::vector<int32_t>& words_;
    std::size_t header_ = 0;
};

// A cubic piece as quadratic pieces, each within a sixteenth of a pixel of the curve.
void CubicAsQuadratics(PolygonWriter& out, Pt p0, Pt c1, Pt c2, Pt p3) {
    const double ex = p3.x - 3 * c2.x + 3 * c1.x - p0.x, ey = p3.y - 3 * c2.y + 3 * c1.y - p0.y;
    const double error = std::sqrt(3.0) / 36.0 * std::hypot(ex, ey);
    // The error is in 1/64 pixel, so 4 is the sixteenth allowed, and it falls with the cube of the
    // piece count: 100 gives cbrt(25) = 2.92, so 3 pieces at about 3.7 each.
    const int n = std::clamp(static_cast<int>(std::ceil(std::cbrt(error / 4.0))), 1, 32);
    const auto at = [&](double t) {
        const double u = 1 - t;
        return Pt{u * u * u * p0.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * p3.x,
                  u * u * u * p0.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * p3.y};
    };
    const auto slope = [&](double t) {
        const double u = 1 - t;
        return Pt{3 * (u * u * (c1.x - p0.x) + 2 * u * t * (c2.x - c1.x) + t * t * (p3.x - c2.x)),
                  3 * (u * u * (c1.y - p0.y) + 2 * u * t * (c2.y - c1.y) + t * t * (p3.y - c2.y))};
    };
    for (int i = 0; i < n; ++i) {
        // A cubic's control point lies a third of the parameter span along the tangent at its end,
        // hence h. The last piece ends on p3 itself, so rounding leaves no gap.
        const double t0 = static_cast<double>(i) / n, t1 = static_cast<double>(i + 1) / n, h = (t1 - t0) / 3;
        const Pt a = at(t0), b = i + 1 == n ? p3 : at(t1), da = slope(t0), db = slope(t1);
        const Pt k1{a.x + h * da.x, a.y + h * da.y}, k2{b.x - h * db.x, b.y - h * db.y};
        // For a cubic raised from a quadratic this gives back the single control point: ends 0 and
        // 6 with controls 2 and 4 give (3 * 6 - 6) / 4 = 3.
        const Pt q{(3 * (k1.x + k2.x) - a.x - b.x) / 4, (3 * (k1.y + k2.y) - a.y - b.y) / 4};
        out.Record(kQSpline, {q, b});
    }
}

// One contour of points with FreeType's tags (on-curve, conic or cubic control).
void WriteContour(PolygonWriter& out, const std::vector<Pt>& pts, const std::vector<char>& tags) {
    const std::size_t n = pts.size();
    // Start at the first on-curve point; a contour of control points only starts midway
    // between its last and first point.
    std::size_t first = n;
    for (std::size_t i = 0; i < n; ++i)
        if (tags[i] == FT_CURVE_TAG_ON) {
            first = i;
            break;
        }
    Pt start;
    std::vector<Pt> seq;
    std::vector<char> seqTags;
    if (first < n) {
        start = pts[first];
        // Rotated so that the start point comes last: with first = 1 of 4 points the order is 2,
        // 3, 0, 1. A trailing conic run thus still meets an on-curve end.
        for (std::size_t k = 1; k <= n; ++k) {
            seq.push_back(pts[(first + k) % n]);
            seqTags.push_back(tags[(first + k) % n]);
        }
    } else {
        start = Mid(pts[n - 1], pts[0]);
        seq = pts;
        seqTags = tags;
        seq.push_back(start);
        seqTags.push_back(FT_CURVE_TAG_ON);
    }
    out.Start(start);
    std::vector<Pt> line, conic;
    Pt current = start;
    const auto flushLine = [&] {
        if (!line.empty()) out.Record(kLine, line);
        line.clear();
    };
    for (std::size_t j = 0; j < seq.size();) {
        const char tag = seqTags[j];
        const bool last = j + 1 == seq.size();
        if (tag == FT_CURVE_TAG_ON) {
            // A spline record has to name its end, so the start point is written here even when it
            // closes the contour.
            if (!conic.empty()) {
                conic.push_back(seq[j]);
                out.Record(kQSpline, conic);
                conic.clear();
            } else if (!last) {
                line.push_back(seq[j]);  // the closing line back to the start is implied
            }
            current = seq[j];
            ++j;
        } else if (tag == FT_CURVE_TAG_CONIC) {
            // Pending straight segments go out first, so that records keep the contour's order.
            flushLine();
            conic.push_back(seq[j]);
            ++j;
        } else {
            flushLine();
            if (!conic.empty()) {  // not a valid outline: end the conic run here
                conic.push_back(seq[j]);
                out.Record(kQSpline, conic);
                conic.clear();
                current = seq[j];
            }
            const Pt c1 = seq[j];
            std::size_t k = j + 1;
            Pt c2 = c1;
            if (k < seq.size() && seqTags[k] == FT_CURVE_TAG_CUBIC) c2 = seq[k++];
            const Pt end = k < seq.size() ? seq[k] : start;
            CubicAsQuadratics(out, current, c1, c2, end);
            current = end;
            j = k + 1;
        }
    }
    flushLine();
    out.Finish();
}

} // namespace

FreeTypeGlyphSource::FreeTypeGlyphSource() : faces_(std::make_unique<Faces>()) {}
FreeTypeGlyphSource::~FreeTypeGlyphSource() = default;

bool FreeTypeGlyphSource::Build(const OutlineFace& request, unsigned char code, const Mat2& transform,
                                std::vector<int32_t>& words, GlyphMetrics& metrics) {
    // Written as !(x > 0) so that NaN is refused as well. False reaches the caller as size 0, no
    // outline, not as kOutlineError.
    if (!(request.points > 0) || !(request.dpi > 0) || request.points > 16384 || request.dpi > 4800) return false;
    FontSpec wanted;
    wanted.name = request.name;
    const Font::FaceFile file = Font::Locate(wanted);
    if (!file.found) return false;

    std::lock_guard<std::mutex> lock(faces_->mutex);
    FT_Face face = faces_->Get(file);
    if (!face || !FT_IS_SCALABLE(face)) return false;
    const auto dpi = static_cast<FT_UInt>(std::lround(request.dpi));
    // Set on every call because a cached face is shared between sizes. 300 points become 19200 in
    // 26.6, and a width of 0 means the same as the height.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(request.points * 64)), dpi, dpi) != 0) return false;
    // A character the face lacks gives index 0, the face's missing-glyph shape, not a failure.
    const FT_UInt index = FT_Get_Char_Index(face, vb::Cp1252ToCodePoint(code));
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_contours <= 0) return false;
    FT_Outline& outline = slot->outline;
    const Mat2 identity;
    if (transform.m11 != identity.m11 || transform.m12 != identity.m12 || transform.m21 != identity.m21 ||
        transform.m22 != identity.m22) {
        // FT_Matrix lists xx, xy, yx, yy, so m21 comes before m12.
        FT_Matrix m{transform.m11, transform.m21, transform.m12, transform.m22};
        FT_Outline_Transform(&outline, &m);
    }

    PolygonWriter out(words);
    int from = 0;
    for (int c = 0; c < outline.n_contours; ++c) {
        // contours holds the index of each contour's last point: ends 3 and 7 mean points 0 to 3
        // and 4 to 7. An end out of order or past the points stops the loop, keeping the polygons
        // already written.
        const int to = outline.contours[c];
        if (to < from || to >= outline.n_points) break;
        // A contour of one point draws nothing.
        if (to > from) {
            std::vector<Pt> pts;
            std::vector<char> tags;
            for (int i = from; i <= to; ++i) {
                pts.push_back({static_cast<double>(outline.points[i].x), static_cast<double>(outline.points[i].y)});
                tags.push_back(static_cast<char>(FT_CURVE_TAG(outline.tags[i])));
            }
            WriteContour(out, pts, tags);
        }
        from = to + 1;
    }
    if (words.empty()) return false;

    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    // Box sizes round up, originX down, originY up and advances to the nearest pixel: xMin 70 and
    // xMax 200 give width 3 and originX 1, and an advance of 100 gives 2. The box encloses the
    // control points, so it can exceed the ink.
    metrics.blackBoxX = static_cast<uint32_t>((box.xMax - box.xMin + 63) >> 6);
    metrics.blackBoxY = static_cast<uint32_t>((box.yMax - box.yMin + 63) >> 6);
    metrics.originX = static_cast<int32_t>(box.xMin >> 6);
    metrics.originY = static_cast<int32_t>((box.yMax + 63) >> 6);
    metrics.cellIncX = static_cast<int16_t>((slot->advance.x + 32) >> 6);
    metrics.cellIncY = static_cast<int16_t>((slot->advance.y + 32) >> 6);
    return true;
}

} // namespace gfx
