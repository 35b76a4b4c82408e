#pragma once
// The program's pictures, drawn from the SVG files compiled into the program.

#include "filelist/FileEntry.h"

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace pellucid::gui {

// A null icon for esNone.
QIcon stateIcon(TEntryState state);

// Sizes are in device-independent pixels; the pixmaps are drawn for the screen's pixel ratio.
// The logo keeps its proportions, centred on white.
QPixmap logoPixmap(QSize size);
// The title fills the height and is cut off on the right when the size is narrower.
QPixmap titlePixmap(QSize size);

QIcon programIcon();

} // namespace pellucid::gui
