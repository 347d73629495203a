// The splash's image transition: a picture revealed over another pixel by
// pixel, the window repainted as it goes.
//
// The source's pixels are copied one at a time into the destination
// picture's bitmap, over the area both sizes allow (the given size cut to
// the source's), in the order of the mode:
//
//   1 (and any mode other than 2, 3, 4): a scattered dissolve that sweeps
//     left to right over the even columns and back over the odd ones. The
//     pixels are shuffled by w·h/2 random swaps of their slots first, and
//     the slots are taken column by column.
//   2: an even dissolve: 3·w·h swaps, then the slots column by column.
//   3 and 4: a spiral from the centre outward, until it has left the area.
//
// The control repaints every 10000 copied pixels and once at the end of
// each pass, so the window shows the progress; the call returns when the
// transition is done. The random slot picks come from TransitionRandom.
#pragma once

class TBitmap;
class TControl;
class TPicture;

// The counted copies between repaints.
constexpr int kTransitionRepaintEvery = 10000;

// duration is not used: the transition runs as fast as it copies.
void PlayImageTransition(TControl* control, TPicture* destination, int width, int height,
                         TBitmap* source, int mode, int duration);
