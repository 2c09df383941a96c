#pragma once

// A read of the keyboard status ($FF08) that finds no key latched, noted only
// while a run asks for it, so that a batch run can stop where the program
// waits for a key that no one will give it. Only the I/O page's read path
// looks here, so a run that does not ask pays nothing.
struct KeyWaitNote {
    bool noting = false;
    bool seen = false;  // a status read found no key since noting began or was last cleared
};

inline KeyWaitNote key_wait_note;
