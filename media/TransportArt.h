#pragma once
// Pictures of the video's transport controls, drawn: the play and pause
// pictures of the pause/play button and the fast forward and fast reverse
// arrows. Gold symbols on a dark rounded plate, the program's colours.
#include <QPixmap>
#include <QSize>

namespace bb {

enum class TransportSymbol { Play, Pause, FastForward, FastReverse };

QPixmap DrawTransportPicture(TransportSymbol symbol, QSize size);

} // namespace bb
