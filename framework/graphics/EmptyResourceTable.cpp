// An empty resource table, linked when the module embeds no resources.

#include "EmbeddedResourceTable.h"

extern "C" int MorvaneResourceCount(void)
{
  return 0;
}

extern "C" int MorvaneResourceAt(int, const char**, const char**, unsigned short*, const unsigned char**,
                                 unsigned long*)
{
  return 0;
}
