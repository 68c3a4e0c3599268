#include "ExpTable.h"

#include <cmath>

double gExpTable[kExpTableSize];

void BuildExpTable() noexcept
{
  const double step = 52.0 / 4095.0;  // correctly rounded: the double nearest to 52/4095
  for (int32_t i = 0; i < kExpTableSize; ++i)
    gExpTable[i] = std::exp(static_cast<double>(i) * step - 24.0);
}

namespace
{
// Fills the table during static initialisation, before any solver can run.
// The priority puts it ahead of ordinary static constructors of the module
// (for example a plug-in object built at load time).
struct ExpTableFiller final
{
  ExpTableFiller() noexcept { BuildExpTable(); }
};

#if defined(__GNUC__)
ExpTableFiller gExpTableFiller __attribute__((init_priority(101)));
#else
ExpTableFiller gExpTableFiller;
#endif
}  // namespace
