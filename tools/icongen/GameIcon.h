#pragma once
// The game's application icon: a glossy magnet tube lifting coloured balls
// out of a tray, on a rounded blue tile. Painted at any square size from one
// 256-unit layout so that every size shows the same picture.

#include "tools/uiart/Canvas.h"

namespace icongen {

// The sizes installed under share/icons/hicolor.
inline constexpr int kIconSizes[] = {48, 64, 128, 256};

// Paints the icon onto a square canvas.
void PaintGameIcon(uiart::Canvas& canvas);

}  // namespace icongen
