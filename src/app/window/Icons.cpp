#include "app/window/Icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

#include <array>

namespace pellucid::gui {

namespace {

// Indexed by TEntryState.
constexpr std::array<const char*, 6> kStateIconFiles = {
    ":/icons/state-processing.svg",
    ":/icons/state-ok.svg",
    ":/icons/state-missing.svg",
    ":/icons/state-open-error.svg",
    ":/icons/state-crc-error.svg",
    ":/icons/state-long-name.svg",
};

// Drawn by QSvgRenderer itself, so the program needs no SVG image-format plugin.
QPixmap render(QSvgRenderer& renderer, QSize size, qreal pixelRatio, const QColor& background, const QRectF& target)
{
    QPixmap pixmap(size * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(background);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, target);
    return pixmap;
}

QIcon iconFromSvg(const char* file, std::initializer_list<int> sizes)
{
    QSvgRenderer renderer{QString(file)};
    QIcon icon;
    for (const int side : sizes)
        icon.addPixmap(render(renderer, QSize(side, side), 1.0, Qt::transparent, QRectF(0, 0, side, side)));
    return icon;
}

qreal screenPixelRatio()
{
    return qGuiApp->devicePixelRatio();
}

} // namespace

QIcon stateIcon(TEntryState state)
{
    static const std::array<QIcon, kStateIconFiles.size()> icons = [] {
        std::array<QIcon, kStateIconFiles.size()> made;
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = iconFromSvg(kStateIconFiles[i], {16, 32});
        return made;
    }();
    if (state < 0 || static_cast<std::size_t>(state) >= icons.size())
        return {};
    return icons[static_cast<std::size_t>(state)];
}

QPixmap logoPixmap(QSize size)
{
    QSvgRenderer renderer{QString(":/icons/logo.svg")};
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    return render(renderer, size, screenPixelRatio(), Qt::white, QRectF(QPointF(0, 0), size));
}

QPixmap titlePixmap(QSize size)
{
    QSvgRenderer renderer{QString(":/icons/title.svg")};
    const QSizeF natural = renderer.defaultSize();
    const QRectF target(0, 0, natural.width() * size.height() / natural.height(), size.height());
    return render(renderer, size, screenPixelRatio(), Qt::white, target);
}

QIcon programIcon()
{
    static const QIcon icon = iconFromSvg(":/icons/pellucid.svg", {16, 24, 32, 48, 64, 128, 256});
    return icon;
}

} // namespace pellucid::gui
