#pragma once

// The module's embedded resources: the editor's seven PNG strips and the
// Roboto font, linked in from the morvane_resources library. Names carry a
// double quote before and after them ("\"BG@2X.PNG\""); types are "PNG" or
// "TTF"; every entry is in resource language 0x0809.
extern "C" {

// Number of entries in the table.
int MorvaneResourceCount(void);

// Entry `index` (0 .. count - 1): returns 1 and fills every output that is not
// null; returns 0 for any other index and leaves the outputs untouched. The
// data stay valid for the life of the module.
int MorvaneResourceAt(int index, const char** name, const char** type, unsigned short* language,
                      const unsigned char** data, unsigned long* size);
}
