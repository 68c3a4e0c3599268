#pragma once

// The table of resources compiled into the module (bitmaps and the font).
// The module links one library that defines these two functions; the
// graphics layer only reads through them.
//
// Names are stored with a double-quote character before and after them, e.g.
// "\"BG@2X.PNG\"" of type "PNG"; the type is the file extension in upper case.
extern "C" int MorvaneResourceCount(void);

// Fills the out-parameters for the entry at index and returns 1, or returns 0
// for an index outside 0 .. count - 1 (out-parameters then untouched).
extern "C" int MorvaneResourceAt(int index, const char** name, const char** type, unsigned short* language,
                                 const unsigned char** data, unsigned long* size);
