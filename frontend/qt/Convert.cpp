#include "frontend/qt/Convert.h"

#include "platform/forms/Constants.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Cp1252.h"

#include <QFontDatabase>

#include <map>

namespace qtfe {

QString ToQt(std::string_view cp1252) { return QString::fromUtf8(vb::Cp1252ToUtf8(cp1252)); }

std::string FromQt(const QString& text) { return vb::Utf8ToCp1252(text.toUtf8().toStdString()); }

QColor ToQColor(std::int32_t vbColor) { return QColor::fromRgb(0xFF000000u | gfx::ToPixel(vbColor)); }

std::int32_t FromQColor(const QColor& color) { return rt::RGB(color.red(), color.green(), color.blue()); }

QFont ToQFont(const gfx::FontSpec& fontSpec) {
    const gfx::Font& font = gfx::Font::Get(fontSpec);
    // The runtime's font file, registered once, so widgets measure as the runtime does.
    static std::map<std::string, QString> families;
    auto it = families.find(font.FilePath());
    if (it == families.end()) {
        QString family;
        int id = font.FilePath().empty() ? -1 : QFontDatabase::addApplicationFont(QString::fromStdString(font.FilePath()));
        QStringList names = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        family = names.isEmpty() ? QString::fromStdString(font.FamilyName()) : names.front();
        it = families.emplace(font.FilePath(), family).first;
    }
    QFont q(it->second);
    q.setPixelSize(std::max(1, font.PixelSize()));
    q.setBold(fontSpec.bold);
    q.setItalic(fontSpec.italic);
    q.setUnderline(fontSpec.underline);
    q.setStrikeOut(fontSpec.strikethrough);
    return q;
}

QImage WrapImage(const gfx::Image& image) {
    if (image.Empty()) return {};
    // Pixels are 0x00RRGGBB; RGB32 ignores the top byte.
    return QImage(reinterpret_cast<const uchar*>(image.Data()), image.Width(), image.Height(),
                  image.Width() * 4, QImage::Format_RGB32);
}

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

int ShiftBits(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= 1;
    if (m & Qt::ControlModifier) s |= 2;
    if (m & Qt::AltModifier) s |= 4;
    return s;
}

int ButtonBits(Qt::MouseButtons b) {
    int s = 0;
    if (b & Qt::LeftButton) s |= rt::vbLeftButton;
    if (b & Qt::RightButton) s |= rt::vbRightButton;
    if (b & Qt::MiddleButton) s |= rt::vbMiddleButton;
    return s;
}

} // namespace qtfe
