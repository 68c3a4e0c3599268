// Reference counting shared by every object the module hands to the host.
#pragma once

#include <cstdint>

class AAX_IACFUnknown
{
public:
  virtual uint32_t AddRef() = 0;
  // Drops one reference; the object deletes itself at zero.
  virtual uint32_t Release() = 0;

protected:
  virtual ~AAX_IACFUnknown() = default;
};
