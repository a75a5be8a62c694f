/*
 * Converts values between the runtime's representation and Qt's, so the widget code never handles
 * raw colour numbers, 1252 bytes or cursor constants itself. Most conversions are stateless. The
 * font path is the exception: ToQFont registers font files with Qt and NarrowedStretch measures
 * text, and both keep their results in static maps for the life of the process. ReadableOn builds
 * on Luminance and Blend to adjust text colours.
 */
#include "frontend/qt/Convert.h"

#include "platform/forms/Constants.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Cp1252.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace qtfe {

QString ToQt(std::string_view cp1252) { return QString::fromUtf8(vb::Cp1252ToUtf8(cp1252)); }

std::string FromQt(const QString& text) { return vb::Utf8ToCp1252(text.toUtf8().toStdString()); }

// QRgb is laid out as 0xAARRGGBB, so the OR supplies an opaque alpha byte.
QColor ToQColor(std::int32_t vbColor) { return QColor::fromRgb(0xFF000000u | gfx::ToPixel(vbColor)); }

// Alpha is dropped, and a system colour that went through ToQColor comes back as its resolved RGB
// value, not as the system colour.
std::int32_t FromQColor(const QColor& color) { return rt::RGB(color.red(), color.green(), color.blue()); }

namespace {

// Relative luminance (0 black … 1 white) of a colour.
double Luminance(const QColor& c) {
    // Undoes the sRGB curve, because the channel weights below apply only to linear light.
    const auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.red()) + 0.7152 * lin(c.green()) + 0.0722 * lin(c.blue());
}

} // namespace

// Keep share within 0 to 1: it is not clamped, and a channel outside 0 to 255 makes the QColor
// invalid. Alpha is not carried over.
QColor Blend(const QColor& a, const QColor& b, double share) {
    const auto mix = [share](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * share)); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

QColor ReadableOn(const QColor& fore, const QColor& back) {
    // Dark backgrounds only; light text there should reach about the luminance of RGB(235, 235, 235).
    constexpr double kDark = 0.2, kBright = 0.83;
    if (Luminance(back) >= kDark || Luminance(fore) >= kBright || Luminance(fore) < 0.2) return fore;
    QColor c = fore;
    // Each step blends from the original colour, so shares do not compound, and step 20 is pure
    // white, which always passes. Grey 128 (luminance about 0.216) stops at step 17: 128 + 127 *
    // 0.85 gives 236.
    for (int step = 1; step <= 20 && Luminance(c) < kBright; ++step) c = Blend(fore, Qt::white, step / 20.0);
    return c;
}

namespace {

// A face standing in for a missing family is narrowed by the runtime to the widths the windows
// were laid out for; Qt draws the captions, so its stretch is chosen to give the same widths
// (whether Qt finds a condensed face of the family or narrows the glyphs itself).
int NarrowedStretch(QFont q, const gfx::Font& font) {
    // Measuring is repeated for up to 14 stretches, so the result is kept per file, size, weight
    // and slant; underline and strikeout do not affect widths.
    static std::map<std::tuple<std::string, int, bool, bool>, int> chosen;
    const auto key = std::make_tuple(font.FilePath(), font.PixelSize(), q.bold(), q.italic());
    if (auto it = chosen.find(key); it != chosen.end()) return it->second;
    const QString sample = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    const int target = font.TextWidth("abcdefghijklmnopqrstuvwxyz");
    const auto width = [&](int stretch) {
        q.setStretch(stretch);
        return QFontMetrics(q).horizontalAdvance(sample);
    };
    const int natural = width(100);
    int best = 100, bestMiss = std::abs(natural - target);
    if (natural > 0) {
        // The proportional guess is only a starting point, since real widths need not scale
        // evenly. With natural 200 and target 160 it is 80, and 74 to 86 are tried. The cap at 100
        // means text is never widened.
        const int first = static_cast<int>(std::lround(100.0 * target / natural));
        for (int s = std::max(1, first - 6); s <= std::min(100, first + 6); ++s)
            if (const int miss = std::abs(width(s) - target); miss < bestMiss) best = s, bestMiss = miss;
    }
    chosen.emplace(key, best);
    return best;
}

} // namespace

QFont ToQFont(const gfx::FontSpec& fontSpec) {
    const gfx::Font& font = gfx::Font::Get(fontSpec);
    // The runtime's font file, registered once, so widgets measure as the runtime does.
    static std::map<std::string, QString> families;
    auto it = families.find(font.FilePath());
    if (it == families.end()) {
        QString family;
        // A failed load also gives -1, and the family name is then used instead. Either outcome is
        // stored, so a failing file is not tried again.
        int id = font.FilePath().empty() ? -1 : QFontDatabase::addApplicationFont(QString::fromStdString(font.FilePath()));
        QStringList names = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        family = names.isEmpty() ? QString::fromStdString(font.FamilyName()) : names.front();
        it = families.emplace(font.FilePath(), family).first;
    }
    QFont q(it->second);
    // Qt rejects pixel sizes of zero or less.
    q.setPixelSize(std::max(1, font.PixelSize()));
    q.setBold(fontSpec.bold);
    q.setItalic(fontSpec.italic);
    q.setUnderline(fontSpec.underline);
    q.setStrikeOut(fontSpec.strikethrough);
    // Must follow setBold and setItalic: NarrowedStretch measures with them and uses them in its
    // key.
    if (font.WidthScale() < 1.0) q.setStretch(NarrowedStretch(q, font));
    return q;
}

// The QImage does not own the buffer, so the image must outlive it; whoever keeps the pixels
// longer takes a copy().
QImage WrapImage(const gfx::Image& image) {
    if (image.Empty()) return {};
    // Pixels are 0x00RRGGBB; RGB32 ignores the top byte.
    return QImage(reinterpret_cast<const uchar*>(image.Data()), image.Width(), image.Height(),
                  image.Width() * 4, QImage::Format_RGB32);
}

// Unknown values also give nullopt, which makes FormWindow unset the cursor.
std::optional<QCursor> CursorFor(int p) {
    switch (p) {
    case rt::vbArrow: return QCursor(Qt::ArrowCursor);
    case rt::vbCrosshair: return QCursor(Qt::CrossCursor);
    case rt::vbIbeam: return QCursor(Qt::IBeamCursor);
    case rt::vbIconPointer: return QCursor(Qt::ArrowCursor);
    case rt::vbSizePointer: return QCursor(Qt::SizeAllCursor);
    case rt::vbSizeNESW: return QCursor(Qt::SizeBDiagCursor);
    case rt::vbSizeNS: return QCursor(Qt::SizeVerCursor);
    case rt::vbSizeNWSE: return QCursor(Qt::SizeFDiagCursor);
    case rt::vbSizeWE: return QCursor(Qt::SizeHorCursor);
    case rt::vbUpArrow: return QCursor(Qt::UpArrowCursor);
    case rt::vbHourglass: return QCursor(Qt::WaitCursor);
    case rt::vbNoDrop: return QCursor(Qt::ForbiddenCursor);
    case rt::vbArrowHourglass: return QCursor(Qt::BusyCursor);
    case rt::vbArrowQuestion: return QCursor(Qt::WhatsThisCursor);
    case rt::vbSizeAll: return QCursor(Qt::SizeAllCursor);
    case rt::vbCustom: return QCursor(Qt::ArrowCursor); // no MouseIcon in the model
    default: return std::nullopt;
    }
}

// Ctrl+Alt gives 2 | 4 = 6; other modifiers, such as Meta, are ignored.
int ShiftBits(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= 1;
    if (m & Qt::ControlModifier) s |= 2;
    if (m & Qt::AltModifier) s |= 4;
    return s;
}

// Buttons held together are combined, so left with middle gives 5; extra buttons are ignored.
int ButtonBits(Qt::MouseButtons b) {
    int s = 0;
    if (b & Qt::LeftButton) s |= rt::vbLeftButton;
    if (b & Qt::RightButton) s |= rt::vbRightButton;
    if (b & Qt::MiddleButton) s |= rt::vbMiddleButton;
    return s;
}

} // namespace qtfe
