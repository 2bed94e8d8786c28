// Sampling a picture from several threads at once, as a renderer's workers
// do: bands of rows are handed out from a shared counter, so a band that
// costs many tile renders doesn't hold up the others. Bands, not single
// rows: threads on neighbouring rows need the same tiles in the same order
// and would mostly wait for each other's renders; a few bands per thread
// keep them apart and still share the work out evenly. Each row writes only
// its own pixels, so the picture doesn't depend on which thread took which.
#pragma once

#include "run_report.hpp"

#include <functional>

namespace dorlin::host {

// Every core the machine offers, at least one.
int every_core();

// Calls draw_row(row) once for each row 0..rows-1 from `threads` threads
// (the calling one among them), and moves the bar as rows finish. The
// first exception a row throws is rethrown here once every thread stopped.
void sample_rows(int rows, int threads, progress_bar& bar, const std::function<void(int row)>& draw_row);

// The same for pieces of a picture that the caller numbers so that pieces
// taken at the same time need different tiles (side by side on the screen)
// and lie close together: they are handed out one at a time, in order, so
// the threads stay within a few pieces of each other and the tiles they
// need at once stay few, however many the whole picture needs.
void sample_pieces(int pieces, int threads, progress_bar& bar, const std::function<void(int piece)>& draw_piece);

} // namespace dorlin::host
