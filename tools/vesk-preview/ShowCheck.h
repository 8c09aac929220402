#pragma once

// vesk-preview --check: reads the show in the current folder as the engine would at
// start-up (every block, picture, model and the soundtrack) without a window, prints the
// diagnostics the engine would print and then the warnings. 0 when the engine would play
// the show, 1 when it would refuse it; warnings never change that.
int checkShow();
